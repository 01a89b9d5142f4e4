#pragma once
// The digital contacts in the open's check (ImageFitsFile): the image is written as this
// model's stream and read back over itself, so that the data open as a save and a reopen
// give them. The packed block of the digital contacts is nearly all of that stream and of
// its work, yet almost every record comes back from it byte for byte: one in use in its own
// slot, numbers within their packed bits, texts of 7-bit characters, each ended by one NUL
// and blanks (or filling its field), nothing in the bytes the packing does not carry. So the
// check's write measures the block instead of packing it, and notes the few slots the
// reading would change; its reading changes only those, each as the full reading would.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/contact_packing.h"
#include "core/records/contact_records.h"
#include "core/value_place.h"
#include "platform/fixed_text.h"

namespace tz {

// What the check's write learned of the digital contacts' block it left out of the stream.
struct KeptDigitBlock {
  bool Kept = false;        // the stream holds the block's length only
  std::int64_t Length = 0;  // the block's length, its filler byte included
  // What the reading does to each slot of the table's head (kAsRead: nothing): a record in
  // use that comes back otherwise is ended or repacked (a text holds a character the 7 bits
  // do not carry), a slot not in use is reset; a friend mark is cleared.
  static constexpr std::uint8_t kAsRead = 0, kEnded = 1, kRepacked = 2, kReset = 3, kForm = 3, kMarked = 4;
  std::vector<std::uint8_t> Slots;
  // The records in use and the sizes of their texts (TextSize) as the reading leaves them,
  // the repacked records aside: those are added as they are read.
  std::int64_t Records = 0;
  std::int64_t TextBytes = 0;
  // Found on the same pass, for the writer: whether a record in use holds a number past its
  // packed bits (the packing cuts it, TakeWhatPackingCuts), and the slots of the records
  // that carry a friend mark (FriendMarkIndexes).
  bool NumbersPastPacking = false;
  std::vector<std::int32_t> FriendMarks;
};

// How a packed contact comes back from the packed form.
enum class PackedText : std::uint8_t {
  Same,      // byte for byte
  Ended,     // its characters kept; its numbers, text endings or other bytes as the reading gives them
  Repacked,  // a character above kLastSevenBit comes back as "?"
};

// Whether every text of a packed contact is of 7-bit characters up to its end (TextSize).
bool SevenBitTexts(const Contacts& c);
// Whether the numbers of a record in use lie within the bits the packing keeps of them: the
// code in 24 bits, the record number 1 to 2^20 - 1, the call type and ring in two bits each.
bool NumbersWithinPacking(const Contacts& c);
// Which texts of a packed contact hold a character past the 7 bits (up to their ends): bit k
// for the k-th text in the packed order (ForEachPackedText); 0 exactly when SevenBitTexts.
unsigned TextsPastSevenBits(const Contacts& c);

// How contact `c`, in use in slot `slot` (from 0), comes back from its packed record, the
// friend mark aside (the reading clears it and sets it again from the marks). Adds the
// record's packed length to `bytes` and its texts' sizes to `textBytes` unless Repacked.
PackedText PackedRecordForm(const Contacts& c, std::size_t slot, std::int64_t& bytes, std::int64_t& textBytes);

// The record the reading gives for contact `c` in use: packed, then unpacked (friend mark 0).
// Its packed length is added to `bytes`, its texts' sizes to `textBytes`.
Contacts AsPackedAndRead(const Contacts& c, std::int64_t& bytes, std::int64_t& textBytes);
// The same, made in place without packing, for a record whose texts are of 7-bit
// characters up to their ends (SevenBitTexts): its friend mark, reserved bytes and padding 0.
void EndAsRead(Contacts& c);

// Measures the block the head of a digital contact table packs to (every record in use in
// slot order, then the filler byte) and notes what the reading changes. False, nothing
// kept, when the block is not one the reading stores record for record in the same slots
// (a record in use that names another slot, or a block longer than the packing's buffer).
bool MeasureKeptBlock(std::span<const Contacts> head, KeptDigitBlock& kept);

namespace kept_block {
// The packed length of a record whose texts hold `texts` bytes: each text's codes and its
// ending zero, 7 bits each, after the 6-byte head; the record ends on the byte holding its
// last bit.
constexpr std::int64_t PackedLength(std::int64_t texts) { return 6 + (7 * (texts + 6) + 7) / 8; }
}  // namespace kept_block
// The room the packing needs free from a record's first byte on to pack it at all.
inline constexpr std::int64_t kPackingRoom = 6 + 83;

// What MeasureKeptBlock finds of a head, told slot by slot by the code that makes the records
// (the import's reading of other models' contacts), while each record is at hand: when every
// record in use comes back from the packed form byte for byte and every other slot already
// holds what the reading resets it to, the head is noted as read (DigitContactTextBytes), so
// the open's check neither measures it nor ends its records again.
class AsReadTally {
 public:
  // Slot `slot` (from 0) as it now holds `c`. The slots are told in order, each once; a slot
  // passed over leaves the head not known as read.
  void Add(const Contacts& c, std::size_t slot);
  // The same for a record the caller has just written, in use, each of its six texts ended
  // as the reading ends them (the text, then one NUL and blanks, or the field full): their
  // sizes (TextSize) sum to `textBytes`, and `sevenBit` tells whether every byte of them is
  // at most kLastSevenBit. Its texts are not looked at again.
  void AddEnded(const Contacts& c, std::size_t slot, std::size_t textBytes, bool sevenBit);
  // The same for slot `slot` holding a record that a packed reading made (PackedContactReader),
  // in use in the slot its head names, whose texts (TextSize summing to `textBytes`) hold no
  // character above kLastSevenBit: such a record is as the reading leaves it, which is not
  // looked at again. A friend mark it gets afterwards is told by Mark.
  void AddUnpacked(std::size_t slot, std::size_t textBytes) {
    // As AddEnded: in use as 1 in its own slot, its numbers no wider than the packed head that
    // gave them, nothing in the bytes no field carries (the reading zeroes the record first).
    asRead_ = asRead_ && slot == next_ && position_ + kPackingRoom <= static_cast<std::int64_t>(kContactStreamSize);
    next_ = slot + 1;
    const auto texts = static_cast<std::int64_t>(textBytes);
    position_ += kept_block::PackedLength(texts);
    textBytes_ += texts;
    ++records_;
  }
  // The same for slot `slot` holding the reset's unused form (numbered, not in use, texts
  // empty, no mark).
  void AddUnused(std::size_t slot) {
    asRead_ = asRead_ && slot == next_;
    next_ = slot + 1;
  }
  // A friend mark set since in slot `slot`, one of the slots told (any order; told again,
  // counted once).
  void Mark(std::size_t slot) { marked_.push_back(static_cast<std::int32_t>(slot)); }
  // Whether every slot told so far is as the reading leaves it.
  bool AsRead() const { return asRead_; }
  // Notes the head as read when it is, and when it is the first `headSlots` slots, all of
  // them told, of a table now carrying `stamp` (Table::ContentStamp), with its marked slots.
  // True when noted.
  bool NoteAsRead(std::size_t headSlots, std::uint64_t stamp) const;

 private:
  std::size_t next_ = 0;
  bool asRead_ = true;
  std::int64_t position_ = 0;  // the length of the block the slots told pack to, so far
  std::int64_t records_ = 0;
  std::int64_t textBytes_ = 0;
  std::vector<std::int32_t> marked_;  // the slots told with a friend mark
};

// MeasureKeptBlock's answer without measuring, for a head known as read: the open's check
// has just read it back, or the code that made it told it (AsReadTally), and
// DigitContactTextBytes names its `stamp` with the block's length. Every record is as the
// reading makes it, so only the friend marks are noted. False, nothing kept, when the head
// is not known so.
bool KeptAsRead(std::span<const Contacts> head, std::uint64_t stamp, KeptDigitBlock& kept);

// After values were taken into the table whose head this is (the open's taking of what the
// radio cannot hold): when the head was known as read under `before` (KeptAsRead) and each
// value taken in it lay in a number the packed head carries beside the texts (call type,
// radio ID, ring) of a record in use that is still as the reading leaves it, the texts, the
// records in use, the block's length and the friend marks are those known: the note is kept
// under the table's new `after` stamp, so the check and the radio's packed area need not
// measure half a million records again. `taken` may hold values of any table. True when
// kept.
bool KeepAsReadThroughTaking(std::span<const Contacts> head, std::uint64_t before, std::uint64_t after,
                             std::span<const TakenValue> taken);
// The same told value by value, each right after it was taken (its record at hand): made
// before the taking with the head and its stamp then, told each field taken, then asked to
// keep the note under the stamp after.
class AsReadThroughTaking {
 public:
  AsReadThroughTaking(std::span<const Contacts> head, std::uint64_t before);
  void Taken(RefusedField field);
  // Keeps the note under `after` when it stays true and the head is still `headSlots` long.
  bool Keep(std::size_t headSlots, std::uint64_t after) const;
  // Whether every field told lay in the head.
  bool OnlyInHead() const { return onlyHere_; }

 private:
  std::span<const Contacts> head_;
  const std::byte* begin_;
  const std::byte* end_;
  bool kept_ = false;
  bool onlyHere_ = true;
};

// After the check's reading of a block it left out of the stream (`kept`, over the same head):
// the friend marks of the head are the ones the write stored, which the note known under
// `stamp` (the table's) takes, so that the next check need not look at every slot for them.
void NoteMarksAsWritten(const KeptDigitBlock& kept, std::uint64_t stamp);

// Whether the reading of the block the check left out (`kept`, over `head`) left the bytes of
// `field` as they were: a field of a slot it leaves as read, but the slot's friend mark. False
// for any other field.
bool ReadingLeftAsItWas(const KeptDigitBlock& kept, std::span<const Contacts> head, RefusedField field);

// The reading of the measured block over the same head: each noted slot as the reading
// leaves it, the friend marks of the head cleared. Gives the records in use and their text
// sizes, as the reading of the whole block would have learned them.
void ReadKeptBlock(std::span<Contacts> head, const KeptDigitBlock& kept, std::int64_t& records,
                   std::int64_t& textBytes);

}  // namespace tz
