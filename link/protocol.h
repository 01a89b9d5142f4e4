#pragma once
// The programming protocol: the five frames (handshake "PROGRAM", identify, block read,
// block write, "END"), the sender that keeps the last frame for resends, the recognisers
// of the radio's answers and the check of the radio's identity.
//
//   handshake  50 52 4F 47 52 41 4D               -> tag0 tag1 06
//   identify   02                                 -> 'I' model(7) band version(4) xx xx 06
//   read       'R' address(4, MSB first) 10       -> BlockFrame
//   write      BlockFrame                         -> 06
//   end        45 4E 44                           -> 06
//
// BlockFrame: 'W', address (4, MSB first), 10, 16 data bytes, sum of bytes 1..21 mod 256, 06.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/radio_map.h"
#include "link/block_runs.h"

namespace tz {

inline constexpr const char* kModelName = "TZ741";
inline constexpr const char* kDataVersion = "V200";

// The block that holds the radio's programming password (core/radio_map.h), and where in
// its data.
using radio_map::kPasswordBlock;
inline constexpr std::size_t kPasswordOffset = 8;  // data bytes 8 to 11

// Where a BlockFrame carries its data and its checksum.
inline constexpr std::size_t kBlockDataAt = 6;
inline constexpr std::size_t kBlockChecksumAt = 22;

// The 2-byte tag by which a radio of the family this program serves accepts the
// handshake. Key "ProgramTag" of the setup file (four hex digits) overrides it.
inline constexpr std::array<std::uint8_t, 2> kDefaultProgramTag = {0x54, 0x5A};
std::array<std::uint8_t, 2> LoadProgramTag();

inline constexpr std::size_t kFrameBufferSize = 128;

// How an answer is told whole: by its head alone (the handshake answer, the acknowledgement of
// END), as a block (head, checksum over bytes 1 to 21, closing 06), as the answer to a block
// write (06, or a refusal), or as an identify answer in the form a radio gives it.
enum class AnswerForm { Head, Block, BlockWriteAnswer, Identity };

// The answer a frame asks for: the bytes it starts with, its length and its form. The traffic
// log places received bytes by it. A block answer starts with 'W', the block's address and its
// length; the handshake answer is the tag and 06; an acknowledgement the one byte 06; an
// identify answer 'I'.
struct AwaitedAnswer {
  std::vector<std::uint8_t> head;
  std::size_t length = 0;
  AnswerForm form = AnswerForm::Head;
};
// Nothing for any other frame: the frames of the APRS-information read are not this protocol's.
std::optional<AwaitedAnswer> AnswerAwaited(std::span<const std::uint8_t> frame);
// Whether `gathered` is, whole and alone, the answer `awaited` describes: its length, its head
// and its form. Bytes that only start like it (a late fragment of another answer whose own bytes
// look like its head) are not.
bool IsWholeAnswer(std::span<const std::uint8_t> gathered, const AwaitedAnswer& awaited);
// Whether a 16-byte answer has the form of the radio's identify answer: 'I', a model text of
// printable characters filled up with 00 or FF, a band code of 0 to 18, version characters
// (00 and FF skipped), two free bytes and 06.
bool HasIdentityForm(std::span<const std::uint8_t> answer);

// The refusal a radio may give a block write instead of its acknowledgement.
inline constexpr std::uint8_t kRefusal = 0x15;

// A frame that was about to go out when the read-backs of earlier blocks began: it goes out
// after them, as it would have (a resend keeps its count).
struct HeldBackFrame {
  std::vector<std::uint8_t> Frame;
  std::int16_t AnswerLen = 0;
  bool IsResend = false;
  std::int16_t ResendCount = 0;
};

// The sender's state: the frame kept for resends and the answer being gathered.
struct FrameState {
  std::vector<std::uint8_t> KeptFrame;
  std::optional<AwaitedAnswer> Awaited;  // the answer the kept frame asks for
  // No answer to an earlier frame can still come. An answer that went missing (or came
  // unrecognised) may yet arrive, late, while a later frame awaits its own. The radio answers
  // in order, so the line is in step again once the answer to a block read has come whose
  // block no earlier read still owed names: every answer before it has come and gone by then.
  // An acknowledgement tells nothing of the frame it answers, so a block write goes out only on
  // a line in step. It outlives the transfer and the port: the radio may finish an answer in
  // the next transfer.
  bool LineInStep = true;
  // The blocks of the reads whose answers went missing since the line was last in step: a late
  // answer of one of them names its block as the answer of a later read of that block would.
  std::vector<std::int32_t> OwedReads;
  // The kept frame reads a block that no owed read names: its answer puts the line in step.
  bool AnswerPutsInStep = false;
  // The last answer was a block read's, whole and checked (its own address and checksum), and
  // put the line in step; nothing went out since. Bytes the next purge finds came behind it, when
  // no frame owed an answer, so they answer none (a radio or a cable that sends more than it was
  // asked for): they are no second answer and leave the line in step.
  bool AnsweredInStep = false;
  // The block writes taken by an acknowledgement alone since a block read's answer last put the
  // line in step. Each took the one byte that came for it; should a second answer to some frame
  // come, the line is out of step, and any of them may have taken another frame's answer.
  BlockRuns AckedAlone;
  // The blocks to read back, once a second answer came, before anything else goes out; whether
  // their read-backs run, and the frame they hold back.
  BlockRuns Recheck;
  bool Rechecking = false;
  HeldBackFrame HeldBack;
  // The blocks of the write counted as written, in the order of the write, up to the first that a
  // second answer made doubtful (NoteSecondAnswer drops it and those after it until read back):
  // a write that stops names the last of them before its block. Kept across a Retry.
  BlockRuns Confirmed;
  // The rounds a write went since it last counted a block as written: each time the line was
  // found out of step, each read of a check and each resend of a block, across checks. They
  // are bounded (block_check.h), and say whether bytes nobody asked for came in them: bytes that
  // came on a line that owed no answer, or behind a whole answer. A read counts them from one
  // block it took to the next.
  std::int16_t Rounds = 0;
  bool RoundsMetExtraBytes = false;
  // Bytes the reads brought since the kept frame last went out, and the sends of the kept frame
  // that brought bytes but not its answer: a radio that answers every send so has answered.
  std::int32_t SendReceived = 0;
  std::int16_t SendsAnsweredAmiss = 0;
  std::int16_t KeptAnswerLen = 0;
  std::int16_t ResendCount = 0;
  std::int16_t ReceivedCount = 0;
  std::array<std::uint8_t, kFrameBufferSize> FrameBuffer{};
  std::array<std::uint8_t, 2> ProgramTag = kDefaultProgramTag;  // taken at every transfer start
};
FrameState& Frames();

using AnswerBytes = std::span<const std::uint8_t>;
using BlockFrame = std::array<std::uint8_t, 24>;

// A port was opened for a new transfer: the handshake tag is taken from the settings.
void BeginFrames();

// The start of every send, by this protocol and by the APRS-information read: a new frame
// is kept for resends with its answer length (a resend keeps both), the answer is awaited
// afresh and the port drops whatever it still holds. The count of bytes it dropped, where it
// tells something (before a block write, or while blocks taken by an acknowledgement alone may
// have to be read back); else 0. A port that cannot tell has failed: it throws.
std::size_t PrepareSend(const std::vector<std::uint8_t>& frame, std::int16_t answerLen, bool isResend);
// Adds the `count` bytes of the last read to the answer being gathered (starting it again
// when they would not fit) and logs what is gathered so far, placed against the awaited
// answer. Once the expected count is there, the whole answer, and the gathering starts
// afresh; before that nothing.
std::optional<std::vector<std::uint8_t>> GatherAnswer(std::int32_t count);
// Gathers the `count` bytes of the last read like GatherAnswer, for a block read whose answer
// may come behind late answers of earlier frames or bytes nobody asked for: bytes that cannot
// start the answer naming the block read are dropped (and logged hidden). The answer once it is
// whole; nothing before. Bytes it drops on a line in step are a second answer (NoteSecondAnswer).
// Bytes behind the whole answer are passed over (logged hidden) as those the purge finds behind
// it (FrameState::AnsweredInStep): when the answer puts the line in step they answer no frame,
// and only say that bytes nobody asked for came (RoundsMetExtraBytes); else they may be the
// answer of this read behind a late one of an earlier read, and are a second answer.
std::optional<std::vector<std::uint8_t>> SeekBlockAnswer(std::int32_t count);
// More bytes than the late answers a read can meet before its own (acknowledgements, refusals and
// the block answers of owed reads) make: the line is noisy, and the read counts as unanswered.
inline constexpr std::int32_t kMostLateBytes = static_cast<std::int32_t>(kFrameBufferSize);
// The answer the kept frame awaited went missing or came unrecognised: the line is out of step,
// and a read's block is owed.
void NoteAnswerMissing();
// Bytes came that answer no frame the line owed an answer: a second answer to some frame, so
// the line is out of step from an earlier frame on, and the blocks taken by an acknowledgement
// alone since it was last in step are to be read back (Recheck).
void NoteSecondAnswer();
// The answer to the kept block read came: the line is in step when no owed read names its block,
// and the acknowledgements taken before it were the frames' own.
void NoteReadAnswered();
// The write counted `block` as written (its acknowledgement, or its read-back holding it).
void NoteConfirmed(std::int32_t block);
// The block address of a block read or write frame.
std::int32_t FrameBlock(std::span<const std::uint8_t> frame);
// Sends `frame` expecting `answerLen` bytes. The first frame of a transfer runs the whole
// transfer in the receive pump and returns when it is over. A block write on a line out of
// step is not sent: its block is read first (StartBlockCheck). Bytes its purge drops while the
// line owed no answer are a second answer, unless they came behind a checked answer that put
// the line in step (AnsweredInStep): the frame waits until the blocks to read back are
// (HoldBackForRechecks). A resent block counts as a round of its write (CountRound). An
// unexpected failure, a port that cannot tell what it dropped among them, closes the port and
// shows text 2002.
void SendCommFrame(const std::vector<std::uint8_t>& frame, std::int16_t answerLen, bool isResend = false);
void SendPendingFrame();
void SendProgramCommand();
void SendIdentifyCommand();
void SendEndCommand();
std::vector<std::uint8_t> BlockReadFrame(std::int32_t address);
// The write frame of the block at `address`, its data taken from the radio image.
BlockFrame BuildBlockFrame(std::int32_t address);
// The write frame of the block at `address` carrying `data`.
BlockFrame BuildBlockFrame(std::int32_t address, std::span<const std::uint8_t, 16> data);

// Whether `frame` writes a block of data (of the codeplug or a picture): all the radio says
// to it is an acknowledgement, which alone tells the transfer that the block was taken.
bool IsBlockWriteFrame(std::span<const std::uint8_t> frame);
bool IsBlockReadFrame(std::span<const std::uint8_t> frame);

bool IsProgramAnswer(AnswerBytes answer);
bool IsAckReply(AnswerBytes answer);
// Stores the radio's identity (held apart from the data's until a transfer succeeds).
bool ParseIdentifyAnswer(AnswerBytes answer);
bool IsCurrentBlock(std::int32_t address, std::uint8_t length);
bool IsReadBlockAnswer(AnswerBytes answer);
// Copies the data bytes of a block answer into the radio image.
void StoreReadBlock(AnswerBytes answer);
bool IsLastFrameProgram();

// Sum of bytes[first..last] mod 256; last 0 means the third byte from the end.
std::uint8_t SumBytes(std::span<const std::uint8_t> bytes, std::int16_t first, std::int16_t last);
// SumBytes equals bytes[position]; position 0 means the second byte from the end.
[[nodiscard]] bool CheckSumByte(std::span<const std::uint8_t> bytes, std::int16_t first, std::int16_t last, std::int16_t position);

// The radio's model, version and, for a write, band against this program's (messages
// 99107, 99110, 99111).
[[nodiscard]] bool CheckModelVersion();

}  // namespace tz
