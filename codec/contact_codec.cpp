#include "codec/contact_codec.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "codec/radio_contact_index.h"
#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/contact_packing.h"
#include "core/hex_text.h"
#include "core/radio_text.h"
#include "core/transfer_map.h"
#include "core/xref.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "platform/text_scans.h"

namespace tz {
namespace {

using radio_map::ContactAddr;
using radio_map::kPackedContacts;

constexpr std::int32_t kContactBitmapBytes = 1251;
// Above this many digital contacts the write's progress window follows the packing.
constexpr std::int32_t kShowProgressAbove = 3000;

// The 32 bits an index entry keeps of `key`.
std::uint32_t IndexKey(std::int64_t key) {
  if (key < 0 || key > 0xFFFFFFFFLL) {
    // The record's own encoding refuses an ID without a key, naming it; a dry run took the
    // nearest ID there, and the open asks again with it, so this key is not the one asked.
    if (!CodecState().DryRunSource || CodecState().DryRunTaken.empty()) throw OverflowError("Overflow");
    key = std::clamp<std::int64_t>(key, 0, 0xFFFFFFFFLL);
  }
  return static_cast<std::uint32_t>(key);
}

void PutIndexEntry(std::int32_t a, std::int64_t key, std::int64_t reference) {
  PutLe32(a, IndexKey(key));
  PutLe32(a + 4, static_cast<std::uint32_t>(reference));
}

void PutFillerEntry(std::int32_t a) {
  PutLe32(a, 0xFFFFFFFFu);
  PutLe32(a + 4, 0xFFFFFFFFu);
}

void PutContactRecord(std::int32_t a, const Contacts& c) {
  PutByte(a, c.Call_Type);
  SetTextAt(a + 1, c.Name, 16);
  PutByte(a + 17, 0);
  PutByte(a + 18, 0);
  SetTextAt(a + 19, c.City, 15);
  PutByte(a + 34, 0);
  PutBcdNumber(a + 35, c.Code, 4, kLargestKeyedCode);
  PutByte(a + 39, c.Ring);
  SetTextAt(a + 40, c.CallSign, 8);
  PutByte(a + 48, 0);
  SetTextAt(a + 49, c.Prov, 16);
  PutByte(a + 65, 0);
  SetTextAt(a + 66, c.Country, 16);
  PutByte(a + 82, 0);
  SetTextAt(a + 83, c.Remarks, 16);
  PutByte(a + 99, 0);
}

// What PutContactRecord can refuse or take, in its order, writing nothing: the call type's
// byte, a text holding a character the radio ends its texts at (taken in its form) and the
// ID's digits. Its ring is masked, so it cannot fail.
void CheckContactRecord(const Contacts& c) {
  ByteToPut(c.Call_Type);
  // Texts of 7 bits, nearly every contact's, hold no such character: told by one test of
  // their fields' words taken together.
  std::uint64_t high = 0;
  ForEachPackedText(c, [&](const auto& text) { high |= word_scan::Marked<&word_scan::HighBytes>(text.bytes.data(), text.kSize); });
  if (high != 0) {
    CpText taken;
    ForEachPackedText(c, [&](const auto& text) { TakesRadioTextForm(text, taken); });
  }
  BcdNumberToPut(c.Code, 4, kLargestKeyedCode);
}

// A dry run of EncodeContacts: it asks the records in use and the keys of the index what the
// write would refuse or take, and writes no byte. Nothing after this encoder reads the image.
void CheckContacts() {
  for (const Contacts& c : std::as_const(EncodeSource().Contacts).Head()) {
    if (c.Valid <= 0) continue;
    // A failure names the record after what the value helpers noted (as EncodingRecord
    // does, without asking for the exceptions in flight at every record).
    try {
      CheckContactRecord(c);
    } catch (...) {
      NoteRefusedValue(RefusedField::Of(c));
      throw;
    }
  }
  const RadioContactIndexData& index = RadioContactIndex();
  for (std::int32_t m = 0; m < index.ContactIndexCount; ++m) IndexKey(index.ContactKeys[static_cast<std::size_t>(m)]);
}

void GetContactRecord(std::int32_t a, Contacts& c) {
  c.Call_Type = GetByte(a);
  c.Name.Assign(GetTextAt(a + 1, 18));
  c.City.Assign(GetTextAt(a + 19, 16));
  const auto code = GetBcd(a + 35, 4);
  if (!code) throw ConversionError("contact ID is not decimal");
  c.Code = static_cast<std::int32_t>(*code);
  // The whole byte: a ring the radio does not offer is taken and listed by the read.
  c.Ring = GetByte(a + 39);
  c.CallSign.Assign(GetTextAt(a + 40, 9));
  c.Prov.Assign(GetTextAt(a + 49, 17));
  c.Country.Assign(GetTextAt(a + 66, 17));
  c.Remarks.Assign(GetTextAt(a + 83, 17));
}

// A cursor over the packed area: every step goes through GetContactDataAddr, so the
// unused tail of each block is skipped.
struct PackedCursor {
  std::int32_t pos = kPackedContacts;

  void Put(std::int64_t value) {
    PutByte(pos, value);
    pos = GetContactDataAddr(pos, 1);
  }
  std::uint8_t Get() {
    const std::uint8_t b = GetByte(pos);
    pos = GetContactDataAddr(pos, 1);
    return b;
  }
  void PutText(CpView text, std::int32_t maxLen) {
    pos = GetContactDataAddr(pos, SetPackedTextAt(pos, text, maxLen));
    Put(0);
  }
  CpText GetText(std::int16_t maxLen) {
    CpText text;
    pos = GetContactDataAddr(pos, GetPackedTextAt(text, pos, maxLen));
    return text;
  }
};

// A packed record: the call type, the ID in four BCD bytes and a byte of friend mark and
// ring, then the texts (ForEachPackedText), each with at most its field's bytes and a 0 after
// it.
constexpr std::int64_t kPackedHeadBytes = 6;

void PutPackedRecord(PackedCursor& w, const Contacts& c) {
  w.Put(c.Call_Type);
  RefusingField(c.Code, [&] {
    // The index keeps the ID doubled in 32 bits (kLargestKeyedCode).
    if (c.Code > kLargestKeyedCode) throw OverflowError("Overflow");
    for (std::uint8_t b : BcdBytes(DecimalDigits(c.Code, 8), 4)) w.Put(b);
  });
  w.Put(c.MyFriend * 16 + (c.Ring & 15));
  // A text holding a character the radio ends its texts at would end early there and shift
  // every text and record after it: SetPackedTextAt refuses it, naming the field.
  ForEachPackedText(c, [&](const auto& text) {
    RefusingField(text, [&] { w.PutText(text.View(), static_cast<std::int32_t>(text.kSize)); });
  });
}

// False, and nothing changed but the cursor, when the ID is not decimal.
bool GetPackedRecord(PackedCursor& r, Contacts& c) {
  const std::uint8_t callType = r.Get();
  std::string hex;
  for (int k = 0; k < 4; ++k) hex += ByteToHex2(r.Get());
  const auto code = DecimalValue(hex);
  if (!code) return false;
  c.Call_Type = callType;
  c.Code = static_cast<std::int32_t>(*code);
  const std::uint8_t b = r.Get();
  c.Ring = b & 15;
  c.MyFriend = b / 16;
  c.Name.Assign(r.GetText(18));
  c.City.Assign(r.GetText(16));
  c.CallSign.Assign(r.GetText(9));
  c.Prov.Assign(r.GetText(17));
  c.Country.Assign(r.GetText(17));
  c.Remarks.Assign(r.GetText(17));
  return true;
}

// The count the decoder takes from the count block: none unless its high byte is 0.
std::int64_t DigitCountOfImage() {
  return GetByte(radio_map::kDigitCount + 3) == 0 ? std::int64_t{GetLe32(radio_map::kDigitCount)} : 0;
}

// The address after the last packed record (bytes 4 to 7 of the count block); with its top
// bit set the radio names none, and then holds no record.
std::int64_t DigitEndOfImage() {
  return GetByte(radio_map::kDigitCount + 7) > 0x7F ? std::int64_t{kPackedContacts} : GetLe32(radio_map::kDigitCount + 4);
}

std::string FailureHead(std::int32_t i) { return "GetContactFromCommData_Error:" + std::to_string(i) + "---\r\n"; }

std::int64_t PackedOffset(std::int32_t address) {
  return GetContactAddr(address, kPackedContacts, radio_map::kPackedBlock, radio_map::kPackedUsed);
}

// Sorts entries [first, last) of the index by key, moving `refs` with the keys, into the
// order the radio's index has always had: for each position in turn, the first entry with
// the smallest key among it and the ones after it is exchanged with it. Entries with equal
// keys can change places that way (the radio and the phone app see that order), so the
// exchanges are replayed, each found through a tree of minima in logarithmic time.
template <class Ref>
void SortEntries(std::vector<std::int64_t>& keys, std::vector<Ref>& refs, std::int32_t first, std::int32_t last) {
  const std::size_t n = last > first ? static_cast<std::size_t>(last - first) : 0;
  if (n < 2) return;
  std::int64_t* key = keys.data() + first;
  Ref* ref = refs.data() + first;
  // Leaf i holds position i; an inner node the position of the smaller key below it, the
  // earlier position among equal keys. Positions already placed count as past every key.
  std::size_t leaves = 1;
  while (leaves < n) leaves *= 2;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> tree(2 * leaves, kNone);
  const auto better = [&](std::size_t a, std::size_t b) {
    if (a == kNone) return b;
    if (b == kNone) return a;
    return key[b] < key[a] ? b : a;
  };
  for (std::size_t i = 0; i < n; ++i) tree[leaves + i] = i;
  for (std::size_t v = leaves - 1; v > 0; --v) tree[v] = better(tree[2 * v], tree[2 * v + 1]);
  const auto update = [&](std::size_t i, std::size_t value) {
    std::size_t v = leaves + i;
    tree[v] = value;
    for (v /= 2; v > 0; v /= 2) tree[v] = better(tree[2 * v], tree[2 * v + 1]);
  };
  for (std::size_t l = 0; l + 1 < n; ++l) {
    const std::size_t m = tree[1];  // the first smallest key among l and the entries after it
    update(l, kNone);
    if (m == l) continue;
    std::swap(key[l], key[m]);
    std::swap(ref[l], ref[m]);
    update(m, m);  // the entry that was at l now stands at m
  }
}

void EncodeContacts(bool mark) {
  const Codeplug& live = EncodeSource();
  RadioContactIndexData& index = RadioContactIndex();
  std::fill_n(CommData().Span(radio_map::kContactBitmap, kContactBitmapBytes), kContactBitmapBytes, std::uint8_t{0xFF});
  for (std::int32_t j = 0; j < kContactCount; ++j) {
    const Contacts& c = live.Contacts[static_cast<std::size_t>(j)];
    const EncodingRecord encoding(c);
    const std::int32_t word = radio_map::kContactNumbers + j * 4;
    const std::int32_t bitmapByte = radio_map::kContactBitmap + j / 8;
    if (c.Valid > 0) {
      if (mark) {
        MarkCommDataBlocks(word, 4);
        MarkCommDataBlocks(bitmapByte, 1);
      }
      PutLe32(word, static_cast<std::uint32_t>(j));
      ClearBit(radio_map::kContactBitmap, j);
      PutContactRecord(ContactAddr(j), c);
      if (mark) MarkCommDataBlocks(ContactAddr(j), 100);
    } else {
      // The radio must see every unused number word erased, whatever was counted as changed.
      PutLe32(word, 0xFFFFFFFFu);
      MarkCommDataBlocks(word, 4);
      MarkCommDataBlocks(bitmapByte, 1);
    }
  }
  const std::int32_t count = index.ContactIndexCount;
  // A dry run asks what the radio would refuse or take of the data; the order of its index
  // changes neither, and the open of every file would sort ten thousand entries for nothing.
  if (!CodecState().DryRunSource) SortEntries(index.ContactKeys, index.ContactSlots, 0, count);
  index.ContactIndexPadded = count + count % 2;
  for (std::int32_t m = 0; m < index.ContactIndexPadded; ++m) {
    const std::int32_t a = radio_map::kContactIndex + m * 8;
    if (m < count)
      PutIndexEntry(a, index.ContactKeys[static_cast<std::size_t>(m)], index.ContactSlots[static_cast<std::size_t>(m)]);
    else
      PutFillerEntry(a);
    if (mark) MarkCommDataBlocks(a, 8);
  }
}

// Throws, naming the first digital contact in use past the radio's packed area, when the
// area does not hold them all.
void RefuseDigitContactsPastArea() {
  const auto& list = std::as_const(EncodeSource().DigitContacts);
  // The open that made the records knows their length: the area holds them all when it holds
  // that, and only a list longer than the area is measured to name its first contact past it.
  const KnownTextBytes& known = DigitContactTextBytes();
  if (known.Stamp != 0 && known.Stamp == list.ContentStamp() &&
      known.Records * (kPackedHeadBytes + 6) + known.TextBytes <= radio_map::kPackedCapacity)
    return;
  // In slot order, as the write packs them once they stand at the front. Past the fresh tail
  // no contact is in use.
  std::int64_t used = 0;
  for (const Contacts& c : list.Head()) {
    if (c.Valid < 1) continue;
    used += PackedRecordBytes(c);
    if (used > radio_map::kPackedCapacity) {
      const EncodingRecord encoding(c);
      throw ImageRangeError("the packed digital contacts run past their area");
    }
  }
}

void EncodeDigitContacts(bool mark) {
  // Before anything is packed, so a write that cannot hold them all says so at once.
  RefuseDigitContactsPastArea();
  const Codeplug& live = EncodeSource();
  RadioContactIndexData& index = RadioContactIndex();
  CodecEvents& events = CodecHooks();
  const std::int32_t first = index.ContactIndexCount;
  const std::int32_t n = index.ContactIndexTotal - first;
  const bool showProgress = n > kShowProgressAbove;
  PackedCursor w;
  if (showProgress) events.ReadDataToWrite(false);
  std::int32_t shown = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const Contacts& c = live.DigitContacts[static_cast<std::size_t>(i)];
    const EncodingRecord encoding(c);
    if (c.Valid < 1) break;
    const std::int64_t offset = PackedOffset(w.pos);
    if (mark) {
      // A record takes at most 100 bytes; the marked range never runs past the area.
      const auto length = static_cast<std::int32_t>(std::min<std::int64_t>(100, radio_map::kPackedCapacity - offset));
      MarkPackedCommDataBlocks(w.pos, length);
    }
    index.DigitContactOffsets[static_cast<std::size_t>(first + i)] = offset;
    PutPackedRecord(w, c);
    if (showProgress) {
      const std::int32_t percent = static_cast<std::int32_t>(std::int64_t{i} * 100 / n);
      if (percent > shown) {
        shown = percent;
        events.SetProgressValue(percent);
      }
    }
  }
  if (showProgress) events.ReadDataToWrite(true);

  PutLe32(radio_map::kDigitCount, static_cast<std::uint32_t>(n));
  PutLe32(radio_map::kDigitCount + 4, static_cast<std::uint32_t>(w.pos));
  MarkCommDataBlocks(radio_map::kDigitCount, 8);

  if (showProgress) events.OrderDataToWrite(false);
  SortEntries(index.ContactKeys, index.DigitContactOffsets, first, index.ContactIndexTotal);
  if (showProgress) {
    events.SetProgressValue(100);
    events.OrderDataToWrite(true);
  }
  index.ContactIndexPadded = index.ContactIndexTotal + n % 2;
  for (std::int32_t k = first; k < index.ContactIndexPadded; ++k) {
    const std::int32_t a = radio_map::DigitIndexAddr(k - first);
    if (k < index.ContactIndexTotal)
      PutIndexEntry(a, index.ContactKeys[static_cast<std::size_t>(k)], index.DigitContactOffsets[static_cast<std::size_t>(k)]);
    else
      PutFillerEntry(a);
    if (mark) MarkCommDataBlocks(a, 8);
  }
}

}  // namespace

std::int32_t GetContactAddr(std::int32_t address, std::int32_t base, std::int32_t step, std::int32_t size) {
  const std::int64_t distance = std::int64_t{address} - base;
  const std::int64_t rest = distance % step;
  if (rest >= size) MsgBox("GetContactAddr Error!");
  return static_cast<std::int32_t>((distance / step) * size + rest);
}

bool DigitContactHeadInRange() {
  const std::int64_t count = DigitCountOfImage();
  if (count > kDigitContactCount) return false;
  // An end address above 0x7FFFFFFF stands for none; the read plans nothing from it. A
  // count of records with no packed area to hold them names records the radio does not have.
  const std::int64_t end = DigitEndOfImage();
  if (count > 0 && end <= kPackedContacts) return false;
  return end < CommImage::kSize;
}

void CheckDigitContactHead() {
  RunDecoder(
      [] {
        if (!DigitContactHeadInRange()) throw std::out_of_range("digital-contact count block");
      },
      [] { return FailureHead(0) + DumpArea(radio_map::kDigitCount, 8) + "\r\n"; });
}

std::int64_t PackedRecordBytes(const Contacts& c) {
  std::int64_t n = kPackedHeadBytes;
  ForEachPackedText(c, [&](const auto& text) {
    n += static_cast<std::int64_t>(TextSize(text)) + 1;
  });
  return n;
}

void CheckDigitContactsFitArea() { RunEncoder("SetCommDataByContactError", RefuseDigitContactsPastArea); }

void SetCommDataByContact() {
  RunEncoder("SetCommDataByContactError", [] {
    const bool mark = IsWriteMarkNeeded(kMarkContacts);
    if (OtherDataChosen()) {
      if (PreparesSource())
        EncodeContacts(mark);
      else
        CheckContacts();
    }
    if (DigitContactsChosen()) EncodeDigitContacts(mark);
  });
}

void GetContactFromCommData() {
  std::int32_t i = 0;
  std::int32_t lastContact = ContactAddr(0);
  PackedCursor r;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        if (OtherDataChosen()) {
          // Each used contact stays at its radio position; the references follow in one walk.
          std::vector<std::int32_t> found(kContactCount, -1);
          for (i = 0; i < kContactCount; ++i) {
            Contacts& c = live.Contacts[static_cast<std::size_t>(i)];
            const bool used = GetByte(radio_map::kContactNumbers + i * 4 + 3) < 0x80 &&
                              !GetBit(radio_map::kContactBitmap, i);
            c.Valid = used ? 1 : 0;
            if (!used) continue;
            lastContact = ContactAddr(i);
            GetContactRecord(lastContact, c);
            found[static_cast<std::size_t>(i)] = i;
          }
          ReplaceContactRefs(found);
        }
        if (DigitContactsChosen()) {
          if (!DigitContactHeadInRange()) throw std::out_of_range("digital-contact count block");
          auto count = static_cast<std::int32_t>(DigitCountOfImage());
          // The read brought the packed area up to the end address only: a record counted
          // beyond it is none the radio holds.
          const std::int64_t end = DigitEndOfImage();
          // A slot never reached holds its fresh-start record, which is not in use: the walk
          // ends at the count or at the last slot reached before, whichever is later, so a
          // read of a few records does not make all the list's slots.
          const auto walk = static_cast<std::int32_t>(
              std::max<std::size_t>(static_cast<std::size_t>(count), live.DigitContacts.FreshFrom()));
          for (i = 0; i < walk; ++i) {
            Contacts& c = live.DigitContacts[static_cast<std::size_t>(i)];
            if (i < count && r.pos >= end) throw std::out_of_range("digital contact past the end address");
            if (i < count && GetPackedRecord(r, c)) {
              if (r.pos > end) throw std::out_of_range("digital contact past the end address");
              // Zero bytes read as a record of ID 0 without a name, which no contact is: the
              // count names more records than the radio holds (a write leaves zeros after
              // its last record).
              if (c.Code == 0 && c.Name.Empty()) throw std::out_of_range("digital contact of ID 0 without a name");
              c.Valid = 1;
              continue;
            }
            // The list ends at the count, or at the first record that is not a contact.
            if (i < count) count = i;
            c.Valid = 0;
          }
        }
      },
      [&] {
        std::string message = FailureHead(i);
        if (OtherDataChosen()) message += DumpArea(lastContact, 100) + "\r\n";
        if (DigitContactsChosen()) message += DumpArea(r.pos, 18) + "\r\n";
        return message;
      });
}

}  // namespace tz
