#pragma once
// The codec dispatch: one call encodes the working tables into the radio image before a
// write, one call decodes the image into the tables after a read. Every codec reports a
// failure through the outcome flags and one message box of its own.
//
// The transfer reaches this layer only through the interface the shell wires: EncodeAll
// and DecodeAll below are what that interface's two calls do.
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value_place.h"

namespace tz {

struct ChannelData;
struct Codeplug;

// [0] digital contacts, [1] other data; a kind takes part when its flag is above 0.
using CodecDataKinds = std::array<std::int16_t, 2>;

struct CodecRunState {
  CodecDataKinds DataKinds{0, 1};
  // False once any encoder of the current write failed; the write then sends nothing.
  bool EncodeOK = true;
  // False once a decoder failed; every later decoder then returns at once.
  bool DecodeOK = true;
  // What the failing encoder noted about the value it could not encode, innermost first
  // (the value, then the field or record it came from): the failure message names the
  // first that is a working field.
  std::vector<RefusedField> RefusedValues;
  // Set while the encoders run as a dry run (DryRunRefusal): the codeplug they read instead
  // of the working tables. A failure is then not shown; the notes of the first one are kept.
  Codeplug* DryRunSource = nullptr;
  std::vector<RefusedField> DryRunRefused;
  // The values of the source the radio cannot hold, each with the nearest value it takes
  // (the encoders go on with that value, so one dry run finds them all).
  std::vector<TakenValue> DryRunTaken;
  // Values the decoders of the read in progress took themselves, where the radio's bytes
  // spell no value (digits that are not decimal): the read lists them with the others.
  std::vector<TakenValue> DecodeTaken;
  // The values the last read took into their fields' statements, as lines of the list of
  // changes ("<place>: <read> -> <taken>"), for the shell to show.
  std::vector<std::string> ReadTaken;
};
CodecRunState& CodecState();

// The codeplug the encoders read: the working tables, or the source of a dry run.
Codeplug& EncodeSource();
// True while the encoders run for a write. A write first prepares the working tables as the
// radio keeps them (the contact lists and the address book compacted with their references,
// every group list cut at its first empty member, a zone without members out of use), and the
// user sees that form afterwards. A dry run leaves its source as it was: the encoders send
// the records as they stand, which refuses exactly what the prepared ones would (the
// preparations only move records in use and take records out of use).
inline bool PreparesSource() { return CodecState().DryRunSource == nullptr; }

// Notes `field` as what the running encoder refuses, outside the notes made so far.
void NoteRefusedValue(RefusedField field);

// A decoder read bytes that spell no value into a field of the working tables as `taken.To`
// (the field holds it already): the read lists it, the bytes as the radio holds them as From.
void NoteDecodeTaken(TakenValue taken);

// In a dry run, reports a field of the source that the radio cannot hold together with the
// nearest value it takes, and gives true: the encoder then goes on with that value. False
// outside a dry run and for a value the source does not hold (one computed from fields): the
// encoder then refuses it as a write does.
bool TakeInDryRun(TakenValue taken);

inline bool DigitContactsChosen() { return CodecState().DataKinds[0] > 0; }
inline bool OtherDataChosen() { return CodecState().DataKinds[1] > 0; }

// What the codecs need of the windows and the traffic log; the shell installs an
// implementation, and without one every call does nothing.
class CodecEvents {
 public:
  virtual ~CodecEvents() = default;
  // The traffic log: whether it is on, and one line for it.
  virtual bool LogEnabled() { return false; }
  virtual void AddLog(std::string_view line) {}
  // The write's progress window while many digital contacts are packed and ordered: the
  // phase starts (over false) and ends (over true); the value is a whole per-cent figure.
  // The implementation lets window messages through.
  virtual void ReadDataToWrite(bool over) {}
  virtual void OrderDataToWrite(bool over) {}
  virtual void SetProgressValue(std::int32_t value) {}
  // While the factory test is open, each channel written becomes a row of its table.
  virtual void FillTestTable(const ChannelData& channel, std::int16_t displayOffset, std::int16_t commOffset) {}
};
CodecEvents& CodecHooks();
// Installs `events` (not owned); nullptr restores the silent default.
void SetCodecEvents(CodecEvents* events);
// A notice of an encoder that does not stop the write (shown as it stands; nothing in a dry
// run, which shows nothing).
void EncoderNotice(std::string_view text);
// Adds a line to the traffic log while it is on.
void CodecLog(std::string_view line);

// Encodes the working tables of the chosen kinds into the image in the radio's write-all
// order, marking the blocks written. Every encoder runs even after one failed. The
// contact preparation compacts the contact, digital-contact and address-book tables.
void SetCommData();
// The encoders of SetCommData alone, without the checks of what the data hold before them:
// the image of data no write of this program sends (the tests' radio another program wrote).
void RunEncoders();
// Decodes the image into the working tables of the chosen kinds in the read-all order.
// After a failure the later decoders change nothing.
void GetFromCommData();

// The transfer's two calls. EncodeAll: SetCommData with `kinds`, true when every encoder
// succeeded. DecodeAll: GetFromCommData with `kinds`; on a failure the working tables are
// put back as they were before the call and the result is false.
bool EncodeAll(const CodecDataKinds& kinds);
bool DecodeAll(const CodecDataKinds& kinds);

// Whether the radio write would take `source` whole, asked of the encoders themselves
// without a write: they encode it into a scratch radio image, marking no block, show nothing
// and change neither `source` nor the working tables, the program's radio image, its transfer
// map or the codec state a write uses. Nothing when every encoder took its values; otherwise
// what the first encoder that failed noted about the value (innermost first, perhaps
// nothing). The digital contacts are asked only whether the radio's packed area holds them
// (DigitContactsFitArea): the packed form of the files is the only form a file gives them in,
// and every other value of it a packed record takes.
std::optional<std::vector<RefusedField>> DryRunRefusal(Codeplug& source);
// The same dry run, answering also which values of `source` the radio cannot hold and the
// nearest value each takes (RadioAnswer::Taken): the encoders encode that value and go on, so
// that an open can take them all and ask again. Refused holds what no value taken would mend
// (a value computed from fields, a length, the digital contacts' area).
RadioAnswer DryRun(Codeplug& source);

// ---- Failure reporting of the codecs ----
// An encoder failed: EncodeOK false and its fixed text, with the list, record and field of
// the value it refused on the line under it when one was noted.
void EncodeFailed(std::string_view text);
// A decoder failed: DecodeOK false and the whole message.
void DecodeFailed(const std::string& message);
// One area of a decoder's message: the address in hexadecimal, CR LF and the dump of
// `length` bytes (cut at the end of the image).
std::string DumpArea(std::int64_t address, std::int32_t length);

// Runs an encoder's body and turns any failure of its own work (a value that does not fit,
// an address outside the image) into EncodeFailed(text).
template <class Body>
void RunEncoder(std::string_view text, Body&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    EncodeFailed(text);
  }
}

// Runs a decoder's body while DecodeOK holds; a failure of its own work becomes
// DecodeFailed(message()), the message built after the failure from what it had reached.
template <class Body, class Message>
void RunDecoder(Body&& body, Message&& message) {
  if (!CodecState().DecodeOK) return;
  try {
    body();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    DecodeFailed(message());
  }
}

}  // namespace tz
