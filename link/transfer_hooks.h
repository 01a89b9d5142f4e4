#pragma once
// What a transfer needs of the windows and of the codec layer, as small interfaces that
// the shell implements and tests fake. Without an installed implementation each falls back
// to a headless default.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tz {

// The data kinds of a read or write: [0] digital contacts, [1] other data; a kind takes
// part when its flag is greater than 0.
using DataKindFlags = std::array<std::int16_t, 2>;

// The progress window of a read or a write.
class TransferProgress {
 public:
  virtual ~TransferProgress() = default;
  // Shows the window modally and runs `start` (which runs the whole transfer) from its
  // timer; returns when the transfer is over. Headless: runs `start` at once.
  virtual void Run(const std::function<void()>& start) { start(); }
  virtual void SetProgressValue(std::int32_t value) {}
  // The end of the transfer closes the window.
  virtual void Close() {}
};

// The password dialog: offers `typed` (UTF-8), the password typed last in this run. On OK
// it puts the entry into `typed` and returns true; Cancel returns false. Headless: Cancel.
class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  virtual bool Ask(std::string& typed) { return false; }
};

// The data-kind dialog: starts from `kinds` and on OK stores the choice there; closing it
// otherwise returns false and leaves `kinds` alone. Headless: keeps the current choice.
class DataKindPrompt {
 public:
  virtual ~DataKindPrompt() = default;
  virtual bool Choose(DataKindFlags& kinds) { return true; }
};

// The codec layer, run by the transfer. The shell wires it to the codec dispatch.
class TransferCodec {
 public:
  virtual ~TransferCodec() = default;
  // Encodes the working tables of the chosen kinds into the radio image and marks every
  // block it filled (MarkCommDataBlocks). False when an encoder failed; each failing
  // encoder has shown its own message. Headless: encodes nothing.
  virtual bool EncodeAll(const DataKindFlags& kinds) { return true; }
  // Decodes the radio image into the working tables of the chosen kinds. On failure the
  // failing decoder has shown its message, the working tables are exactly as they were
  // before the call (decode into a scratch copy, commit only when all succeeded) and the
  // result is false. Headless: decodes nothing.
  virtual bool DecodeAll(const DataKindFlags& kinds) { return true; }
  // After pass 3 of a read: true when the numbers it brought that the later passes are
  // planned from (the digital-contact count and end address) lie inside their table and
  // area. When false the read plans and requests nothing further, and DecodeAll fails with
  // the decoder's message. Headless: true.
  virtual bool IndexBlocksInRange(const DataKindFlags& kinds) { return true; }
};

// What follows a successful transfer outside the link layer.
class TransferResults {
 public:
  virtual ~TransferResults() = default;
  // After a read was decoded: the data become untitled "new.rdt", the file image is set
  // equal to the working tables and the main window refills its caption and grids.
  virtual void ReadAdopted() {}
  // After an embedded-information read: decode the information area and show it.
  virtual void EmbeddedInfoRead() {}
};

// The picture windows' steps of a picture read (mode 7) or write (mode 8).
class PictureSteps {
 public:
  virtual ~PictureSteps() = default;
  virtual void ResetPicOffset() {}
  // Sends the next picture block read or write, or ends the session after the last.
  virtual void SendPicReadRequest() {}
  virtual void SendPicWriteBlock() {}
  virtual bool IsPicReadAnswer(std::span<const std::uint8_t> answer) { return false; }
  // Every end of a transfer hides the boot-picture window's progress bar.
  virtual void HideProgress() {}
  // A picture read succeeded: copy the picture out of the image and redraw it.
  virtual void PictureRead() {}
};

struct TransferHooks {
  TransferProgress* progress = nullptr;
  PasswordPrompt* password = nullptr;
  DataKindPrompt* dataKinds = nullptr;
  TransferCodec* codec = nullptr;
  TransferResults* results = nullptr;
  PictureSteps* pictures = nullptr;

  // The installed implementation, or the headless default.
  TransferProgress& Progress();
  PasswordPrompt& Password();
  DataKindPrompt& DataKinds();
  TransferCodec& Codec();
  TransferResults& Results();
  PictureSteps& Pictures();
};
// The run's hooks; install by assigning the members (not owned), nullptr restores a default.
TransferHooks& Hooks();

}  // namespace tz
