#pragma once
// The control of one programming transfer: opening the port, the state machine that
// decides the next frame, the receive handler with its resends, the Retry/Cancel question
// and the password check, and the end of the transfer with everything that follows it.
//
// A transfer runs inside the call that sends its handshake: that call runs the receive
// pump, the pump calls HandleCommReceive for every answer, the handler sends the next
// frame, and closing the port ends the pump.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "link/transfer_hooks.h"
#include "platform/cp_text.h"

namespace tz {

inline constexpr std::int32_t kCommIdle = 0;
inline constexpr std::int32_t kCommRead = 1;
inline constexpr std::int32_t kCommWrite = 2;
inline constexpr std::int32_t kCommEmbeddedInfo = 3;
inline constexpr std::int32_t kCommPictureRead = 7;
inline constexpr std::int32_t kCommPictureWrite = 8;

// Steps of the state machine.
inline constexpr std::int16_t kStepOpened = 0;
inline constexpr std::int16_t kStepHandshake = 1;
inline constexpr std::int16_t kStepIdentify = 2;
inline constexpr std::int16_t kStepBlockReads = 3;
inline constexpr std::int16_t kStepBlockWrites = 4;
inline constexpr std::int16_t kStepEndAfterFailure = 68;
inline constexpr std::int16_t kStepEndAfterSuccess = 69;

// Why a transfer stopped: what the radio did with the frame that did not get through, or the
// line. The Retry/Cancel question and the failure's lines say it, with the block where the
// transfer stopped, from one table (transfer.cpp).
enum class BlockTrouble {
  NoAnswer,   // no answer
  Refused,    // the radio refused the block (15)
  HeldOther,  // the radio acknowledged the block, and a read-back found other data in it
  NotHeld,    // the radio did not acknowledge the block, and a read-back found other data in it
  // The radio answered, but only with bytes nobody asked for (or with bytes around its answers
  // until the write went round one block past its bound).
  ExtraBytes,
  // The line failed: the port could not take a frame whole or say what it dropped (a cable
  // pulled out, the far end gone).
  LineFailed,
  // A second answer came after END had gone out: blocks taken by an acknowledgement alone may
  // have taken another frame's, and can no longer be read back.
  EndOutOfStep,
  // The radio refused END (15): the refusal may as well have been a block's, one frame late, so
  // the blocks taken by an acknowledgement alone may not be held either.
  EndRefused,
};

struct TransferState {
  std::int32_t CommMode = kCommIdle;
  std::int16_t CommStep = kStepOpened;
  DataKindFlags DataKinds = {0, 1};  // at first the other data only
  // The programming password typed last in this run (data code page); never stored.
  CpText PasswordTyped;
  // The identity the radio gave in its identify answer. It becomes the data's only when
  // the transfer succeeds.
  std::string RadioModelName;
  std::string RadioModelVersion;
  std::int16_t RadioBandCode = 0;
  std::string RadioBandText;
  bool EncodeOK = true;
  // Whether a write has sent a block of data since its port opened (a Retry keeps it): a
  // write that fails before then has changed nothing in the radio. The sender sets it.
  bool BlockWriteSent = false;
  // Whether the last transfer ended successfully (for a read: decoded too).
  bool LastTransferOk = false;
  // Why the transfer stopped, when the last Retry/Cancel question came or the line failed; none
  // when it stopped for another reason (a refusal before any block, an encoder that failed). The
  // block it stopped at (-1: a frame that names none), whether the transfer read that block (else
  // it wrote it or read it back), and the last block the write confirmed before it (-1: none).
  // The failure's lines say them.
  std::optional<BlockTrouble> Trouble;
  std::int32_t TroubleBlock = -1;
  bool TroubleAtRead = false;
  std::int32_t LastConfirmed = -1;
};
TransferState& Transfer();

// Asks for the data kinds of a read or write. False, after text 99022, when none is
// chosen, and false when the dialog was closed without OK.
bool ChooseDataKinds();
// A codeplug read (kCommRead) or write (kCommWrite) from opening the port to the result
// message; true when it succeeded. The caller has asked its questions before.
bool RunCodeplugTransfer(std::int32_t mode);
// The embedded-information read, without a progress window; true when it succeeded.
bool RunEmbeddedInfoRead();

// Opens and sets up the port for the transfer of the current CommMode; text 2002 when it
// cannot.
[[nodiscard]] bool CommBegin();
void HandleCommReceive();
void CommNextStep();
void ReadNextBlock();
void WriteNextBlock();
void EndSession(bool success);
void RestartSession();
// A frame did not get through: asks whether to try again, saying what the radio did (text 2003
// when it did not answer; for a block it refused or did not keep, or whose answers carried bytes
// nobody asked for, which block; for answers out of step after END, or END refused, the first
// block that may not be held). `block` is the block the transfer stopped at, -1 for a frame that
// names none; `readBlock` when the transfer read it rather than wrote it. Retry restarts the
// transfer, Cancel ends it as failed, the failure saying why and where.
void AskRetryOrCancel(BlockTrouble trouble = BlockTrouble::NoAnswer, std::int32_t block = -1, bool readBlock = false);
void CommEnd(bool success);
// Ends a transfer that the password or the identity check refused before any block was sent.
void CommRefused();
// The line failed while sending (or anything else failed unexpectedly there): the port is
// already closed. A write that had sent blocks says that the radio may hold incomplete data, at
// which block the line failed and the last block confirmed; any other transfer shows text 2002.
// The transfer is left idle.
void EndAfterFailedLine();

// True when the radio has no programming password (data bytes 8 to 11 of the password
// block, ended by 00 or FF) or it equals the password typed in this run.
[[nodiscard]] bool CheckRadioPassword(std::span<const std::uint8_t> answer);

}  // namespace tz
