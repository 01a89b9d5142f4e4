#include "link/transfer.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/comm_data.h"
#include "core/hex_text.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "link/block_check.h"
#include "link/pass_plan.h"
#include "link/port.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/ini.h"
#include "platform/prompt.h"

namespace tz {
namespace {

void Show(std::int32_t key) { MsgBox(GetLangText(key)); }

void LogLine(const std::string& text) {
  if (TrafficLog().LogEnabled) AddLog(text);
}

// A write refused by the password or the identity check has sent nothing: the radio holds
// what it held, and the message says only that the write was refused.
constexpr std::int32_t kWriteRefusedText = 99500;
// A write that failed before its first block of data (no answer to the handshake or the
// identify, none to the block reads before the writes) has changed nothing either.
constexpr std::int32_t kNothingWrittenText = 2009;
// The line of a write that sent blocks: the last block it confirmed before the one it stopped at,
// or that it confirmed none.
constexpr std::int32_t kLastConfirmedText = 99624;
constexpr std::int32_t kNoneConfirmedText = 99625;

// The words of each way a transfer stops: the Retry/Cancel question and the failure's line, where
// it names the block it stopped at and where it names none. A block is a written one (also when a
// read-back of it failed) or a read one. 0: nothing is said (no question comes for a failed line;
// a radio that does not answer is said by the question alone where no block is named).
struct TroubleWords {
  BlockTrouble trouble;
  std::int32_t question;       // naming the block (%1)
  std::int32_t plainQuestion;  // naming none
  std::int32_t writeLine;      // naming the block written
  std::int32_t readLine;       // naming the block read
  std::int32_t plainLine;      // naming none
};
constexpr TroubleWords kTroubleWords[] = {
    {BlockTrouble::NoAnswer, 2003, 2003, 2010, 99626, 0},
    {BlockTrouble::Refused, 99600, 2003, 99602, 0, 0},
    {BlockTrouble::HeldOther, 99601, 2003, 99603, 0, 0},
    {BlockTrouble::NotHeld, 2011, 2003, 99603, 0, 0},
    {BlockTrouble::ExtraBytes, 99606, 99620, 99607, 99627, 99621},
    {BlockTrouble::LineFailed, 0, 0, 99622, 99628, 99623},
    // Only once END has gone out; they name the first block that may not be held.
    {BlockTrouble::EndOutOfStep, 99604, 2003, 99605, 0, 0},
    {BlockTrouble::EndRefused, 99608, 2003, 99609, 0, 0},
};

const TroubleWords& WordsOf(BlockTrouble trouble) {
  for (const TroubleWords& w : kTroubleWords)
    if (w.trouble == trouble) return w;
  return kTroubleWords[0];
}

std::string BlockName(std::int32_t block) { return "0x" + HexPad(block, 8); }

bool IsWrite(std::int32_t mode) { return mode == kCommWrite || mode == kCommPictureWrite; }

std::int32_t FailureText(std::int32_t mode, bool refused) {
  switch (mode) {
    case kCommRead:
    case kCommPictureRead: return 2006;
    case kCommWrite:
    case kCommPictureWrite:
      if (refused) return kWriteRefusedText;
      return Transfer().BlockWriteSent ? 2007 : kNothingWrittenText;
    default: return 2008;
  }
}

// The failure's words: what failed; why, at which block; and, once a write has sent blocks, the
// last block it confirmed.
std::string FailureMessage(std::int32_t mode, bool refused) {
  const TransferState& t = Transfer();
  const bool sent = IsWrite(mode) && t.BlockWriteSent;
  // A failed line under a write that changed nothing in the radio is said as the port's failure. A
  // read says, as any read that stops, that the data in the program are unchanged, and where the
  // line failed.
  if (!refused && t.Trouble == BlockTrouble::LineFailed && IsWrite(mode) && !sent) return GetLangText(2002);
  std::string text = GetLangText(FailureText(mode, refused));
  if (refused || !t.Trouble) return text;
  const TroubleWords& w = WordsOf(*t.Trouble);
  const std::int32_t line = t.TroubleBlock < 0 ? w.plainLine : t.TroubleAtRead ? w.readLine : w.writeLine;
  if (line != 0) text += "\n" + GetLangTextWith(line, {BlockName(t.TroubleBlock)});
  if (sent)
    text += "\n" + (t.LastConfirmed >= 0 ? GetLangTextWith(kLastConfirmedText, {BlockName(t.LastConfirmed)})
                                         : GetLangText(kNoneConfirmedText));
  return text;
}

// Notes why and where the transfer stopped, and the last block the write confirmed before it:
// blocks after the first one a second answer made doubtful are no longer among the confirmed.
void NoteTrouble(BlockTrouble trouble, std::int32_t block, bool readBlock) {
  TransferState& t = Transfer();
  t.Trouble = trouble;
  t.TroubleBlock = block;
  t.TroubleAtRead = readBlock;
  const bool atWrittenBlock = block >= 0 && !readBlock;
  t.LastConfirmed = Frames().Confirmed.LastBelow(atWrittenBlock ? block : std::int64_t{1} << 40);
}

// The block the transfer was at when the line failed: the block a check reads back, the block a
// write frame carries, or the block a read asks for.
void NoteLineFailure() {
  const FrameState& f = Frames();
  if (BlockCheck().Active)
    NoteTrouble(BlockTrouble::LineFailed, FrameBlock(BlockCheck().Write), false);
  else if (IsBlockWriteFrame(f.KeptFrame))
    NoteTrouble(BlockTrouble::LineFailed, FrameBlock(f.KeptFrame), false);
  else if (IsBlockReadFrame(f.KeptFrame))
    NoteTrouble(BlockTrouble::LineFailed, FrameBlock(f.KeptFrame), true);
  else
    NoteTrouble(BlockTrouble::LineFailed, -1, false);
}

struct IdentitySnapshot {
  std::string name;
  std::string version;
  std::int16_t bandCode;
  std::string bandText;
};

IdentitySnapshot TakeIdentity() {
  const ModelIdentity& m = Model();
  return {m.ModelName, m.ModelVersion, m.ModelBandCode, m.ModelBandText};
}

void RestoreIdentity(const IdentitySnapshot& s) {
  ModelIdentity& m = Model();
  m.ModelName = s.name;
  m.ModelVersion = s.version;
  m.ModelBandCode = s.bandCode;
  m.ModelBandText = s.bandText;
  ParseModelBands();
}

// The radio passed the identity check and the transfer succeeded: its model and version
// become the data's, and after a read its band too.
void AdoptRadioIdentity(bool withBand) {
  const TransferState& t = Transfer();
  ModelIdentity& m = Model();
  m.ModelName = t.RadioModelName;
  m.ModelVersion = t.RadioModelVersion;
  if (withBand) {
    m.ModelBandCode = t.RadioBandCode;
    m.ModelBandText = t.RadioBandText;
    ParseModelBands();
  }
}

void BecomeIdle() {
  TransferState& t = Transfer();
  t.CommStep = kStepOpened;
  t.CommMode = kCommIdle;
}

void CheckPasswordBlock(const std::vector<std::uint8_t>& answer) {
  TransferState& t = Transfer();
  if (CheckRadioPassword(answer)) {
    CommNextStep();
    return;
  }
  std::string typed = ToUtf8(t.PasswordTyped);
  if (Hooks().Password().Ask(typed)) t.PasswordTyped = RTrimNull(FromUtf8(typed));
  if (CheckRadioPassword(answer))
    CommNextStep();
  else
    CommRefused();
}

// The one byte that came whole for a block write. The block went out on a line in step, so it
// is taken for the block's own answer; should a second answer to some frame come later (bytes
// the next purge drops, bytes a read-back passes over), it may have been another frame's, and
// the block is read back then (NoteSecondAnswer). An acknowledgement of a doubted block does not
// count: its read-back does. Any other byte is a refusal (or a busy radio's answer), and the block
// is read back before it goes again: the byte may have been one nobody asked for, the block's own
// answer still to come (with the radio holding it), and a block sent again at once would then be
// answered by that late answer, its own acknowledgement left to stand for the next block's. Had a
// stray byte stood in for an earlier block's answer, the refusal would be that block's, one frame
// late. The read's answer comes behind any late answer, which is a second answer, and puts the
// line in step; after the third send the question comes once the read-back has shown the block
// not held.
void TakeBlockWriteAnswer(const std::vector<std::uint8_t>& answer) {
  FrameState& f = Frames();
  const auto sends = static_cast<std::int16_t>(f.ResendCount + 1);
  if (IsAckReply(answer)) {
    if (Doubted(f.KeptFrame)) {
      StartBlockCheck(f.KeptFrame, sends, BlockTrouble::HeldOther);
      return;
    }
    // A read-back builds the block from the radio image, which then holds what the radio took
    // (a picture's block too).
    StoreReadBlock(f.KeptFrame);
    f.AckedAlone.Add(FrameBlock(f.KeptFrame));
    NoteConfirmed(FrameBlock(f.KeptFrame));
    ForgetRounds();
    BlockWritten();
  } else {
    // A byte that is neither answer (a busy radio's) is still an answer.
    StartBlockCheck(f.KeptFrame, sends, answer.front() == kRefusal ? BlockTrouble::Refused : BlockTrouble::ExtraBytes);
  }
}

// The answer to the kept frame, whole: the transfer goes on by it; false when it is not the
// frame's answer.
bool TakeFrameAnswer(const std::vector<std::uint8_t>& answer) {
  const TransferState& t = Transfer();
  if (IsBlockWriteFrame(Frames().KeptFrame)) {
    TakeBlockWriteAnswer(answer);
    return true;
  }
  if (IsProgramAnswer(answer) || IsAckReply(answer)) {
    CommNextStep();
    return true;
  }
  if (ParseIdentifyAnswer(answer)) {
    if (CheckModelVersion())
      CommNextStep();
    else
      CommRefused();
    return true;
  }
  // A block taken from the radio: the read went on, whatever came around the answers before.
  if ((t.CommMode == kCommPictureRead || t.CommMode == kCommPictureWrite) &&
      Hooks().Pictures().IsPicReadAnswer(answer)) {
    NoteReadAnswered();
    ForgetRounds();
    StoreReadBlock(answer);
    CommNextStep();
    return true;
  }
  if (IsReadBlockAnswer(answer)) {
    NoteReadAnswered();
    ForgetRounds();
    StoreReadBlock(answer);
    if (Pass().CurBlockAddr == kPasswordBlock)
      CheckPasswordBlock(answer);
    else
      CommNextStep();
    return true;
  }
  return false;
}

}  // namespace

TransferState& Transfer() {
  static TransferState state;
  return state;
}

bool ChooseDataKinds() {
  TransferState& t = Transfer();
  DataKindFlags kinds = t.DataKinds;
  // Closed without OK: the choice stays as it was and the command ends.
  if (!Hooks().DataKinds().Choose(kinds)) return false;
  t.DataKinds = kinds;
  if (t.DataKinds[0] <= 0 && t.DataKinds[1] <= 0) {
    Show(99022);
    return false;
  }
  return true;
}

bool RunCodeplugTransfer(std::int32_t mode) {
  TransferState& t = Transfer();
  t.CommMode = mode;
  t.LastTransferOk = false;
  if (!CommBegin()) {
    t.CommMode = kCommIdle;
    return false;
  }
  // A read notes in the traffic log how far its preparation got.
  const bool read = mode == kCommRead;
  if (read) LogLine("初始化读取数据");
  ClearCommData();
  if (read) {
    LogLine("初始化读取数据完毕");
    LogLine("初始化读取优化");
  }
  BuildTransferMap(mode);
  if (read) LogLine("初始化读取优化完毕");
  Hooks().Progress().Run([] {
    LogLine("准备联机");
    SendProgramCommand();
  });
  // A progress window closed before its timer started the transfer leaves the port open.
  if (Port().PortHandle != 0) {
    ClosePort();
    BecomeIdle();
  }
  return t.LastTransferOk;
}

bool RunEmbeddedInfoRead() {
  TransferState& t = Transfer();
  t.CommMode = kCommEmbeddedInfo;
  t.LastTransferOk = false;
  if (!CommBegin()) {
    t.CommMode = kCommIdle;
    return false;
  }
  BuildTransferMap(kCommEmbeddedInfo);
  SendProgramCommand();
  return t.LastTransferOk;
}

bool CommBegin() {
  TransferState& t = Transfer();
  if (t.CommMode < 1 || t.CommMode > 8) return false;
  PortState& p = Port();
  try {
    t.CommStep = kStepOpened;
    t.BlockWriteSent = false;
    t.Trouble.reset();
    t.TroubleBlock = -1;
    t.LastConfirmed = -1;
    Frames().Confirmed.Clear();
    EndBlockCheck();
    ForgetRechecks();
    ForgetDoubts();
    if (TrafficLog().LogEnabled) {
      ClearLog();
      AddLog("数字联系人：" + std::to_string(t.DataKinds[0]));
      AddLog("其他数据：" + std::to_string(t.DataKinds[1]));
      AddLog("打开串口");
    }
    BeginFrames();
    p.PortHandle = OpenPort(p.ComPort);
    WriteProfileString(SetupFile(), kSetupSection, "CommHandle", std::to_string(p.PortHandle));
    LogLine("打开串口完毕");
    if (p.PortHandle == 0) {
      MsgBox(PortOpenFailureText(p.ComPort, p.LastOpenFailure));
      return false;
    }
    LogLine("设置串口");
    if (!SetPortState(p.PortHandle, 921600, 8, 0, 0, 26)) {
      LogLine("关闭串口");
      ClosePort();
      Show(2002);
      return false;
    }
    LogLine("设置串口完毕");
    SetPortTimeouts(p.PortHandle, Timings().ReadMs, Timings().WriteMs);
    p.ReceiveLoopArmed = true;
    return true;
  } catch (const std::exception&) {
    ClosePort();
    Show(2002);
    return false;
  }
}

void CommNextStep() {
  TransferState& t = Transfer();
  const std::int32_t mode = t.CommMode;
  switch (t.CommStep) {
    case kStepHandshake:
      t.CommStep = kStepIdentify;
      if (mode == kCommRead || mode == kCommWrite) Hooks().Progress().SetProgressValue(0);
      SendIdentifyCommand();
      break;
    case kStepIdentify:
    case kStepBlockReads:
      t.CommStep = kStepBlockReads;
      if (mode == kCommPictureRead)
        Hooks().Pictures().SendPicReadRequest();
      else if (mode == kCommPictureWrite)
        Hooks().Pictures().SendPicWriteBlock();
      else
        ReadNextBlock();
      break;
    case kStepBlockWrites:
      if (mode == kCommWrite) WriteNextBlock();
      break;
    case kStepEndAfterFailure:
      CommEnd(false);
      Show(99005);
      break;
    case kStepEndAfterSuccess:
      CommEnd(true);
      break;
    default:
      break;
  }
}

void ReadNextBlock() {
  TransferState& t = Transfer();
  PassState& p = Pass();
  p.CurBlockAddr = NextBlockAddress(p.CurBlockAddr + 16);
  if (p.CurBlockAddr != -16) {
    if (IsPassKind(t.CommMode)) StepTransferProgress();
    SendCommFrame(BlockReadFrame(p.CurBlockAddr), 24);
    return;
  }
  if (!NextTransferPass(t.CommMode)) {
    EndSession(true);
  } else if (t.CommMode == kCommWrite && p.CurPass == 1) {
    if (t.EncodeOK) {
      ++t.CommStep;  // from block reads to block writes
      CommNextStep();
    } else {
      EndSession(false);
    }
  } else {
    CommNextStep();
  }
}

void WriteNextBlock() {
  TransferState& t = Transfer();
  PassState& p = Pass();
  p.CurBlockAddr = NextBlockAddress(p.CurBlockAddr + 16);
  if (p.CurBlockAddr != -16) {
    if (IsPassKind(t.CommMode)) StepTransferProgress();
    const BlockFrame frame = BuildBlockFrame(p.CurBlockAddr);
    SendCommFrame(std::vector<std::uint8_t>(frame.begin(), frame.end()), 1);
  } else if (NextTransferPass(t.CommMode)) {
    CommNextStep();
  } else {
    EndSession(true);
  }
}

void EndSession(bool success) {
  Transfer().CommStep = success ? kStepEndAfterSuccess : kStepEndAfterFailure;
  SendEndCommand();
}

void RestartSession() {
  Transfer().Trouble.reset();
  Transfer().TroubleBlock = -1;
  EndBlockCheck();
  ForgetRechecks();
  const std::int32_t mode = Transfer().CommMode;
  BuildTransferMap(mode);
  if (mode == kCommPictureRead || mode == kCommPictureWrite) Hooks().Pictures().ResetPicOffset();
  SendProgramCommand();
}

void HandleCommReceive() {
  PortState& p = Port();
  FrameState& f = Frames();
  TransferState& t = Transfer();
  p.FramePending = false;
  if (p.ProcessEvents) p.ProcessEvents();
  if (BlockCheck().Active) {
    HandleBlockCheckReceive();
    return;
  }
  const bool blockWrite = IsBlockWriteFrame(f.KeptFrame);
  // A block answer names its block: it is found behind bytes nobody asked for, as a read-back's.
  const bool blockRead = IsBlockReadFrame(f.KeptFrame);
  const std::int32_t n = ReadPort(p.PortHandle);
  bool refusal = false;  // the answer came whole, and was a refusal
  if (n > 0) {
    f.SendReceived += n;
    const std::optional<std::vector<std::uint8_t>> gathered = blockRead ? SeekBlockAnswer(n) : GatherAnswer(n);
    if (!gathered && (!blockRead || f.SendReceived <= kMostLateBytes)) {
      p.FramePending = true;  // the next read brings the rest, or nothing
      return;
    }
    if (gathered && TakeFrameAnswer(*gathered)) return;
    // A read found no answer among more bytes than late answers make: bytes nobody asked for.
    if (!gathered) f.RoundsMetExtraBytes = true;
    refusal = gathered && gathered->size() == 1 && gathered->front() == kRefusal;
  }
  // Nothing came in time, or what came is not the answer: the radio's answer, or part of one, may
  // still be on its way. A whole answer that is not this frame's, on a line that owed none, is a
  // second answer to some frame (a read's were found so as they came).
  if (n > 0 && f.LineInStep && !blockRead) NoteSecondAnswer();
  NoteAnswerMissing();
  if (f.SendReceived > 0) ++f.SendsAnsweredAmiss;
  if (blockWrite) {
    // Whether the radio took the block only the block itself can tell.
    StartBlockCheck(f.KeptFrame, static_cast<std::int16_t>(f.ResendCount + 1));
    return;
  }
  if (t.CommStep == kStepEndAfterSuccess && !f.Recheck.Empty()) {
    // END has gone out: the blocks whose acknowledgement may have been another frame's can no
    // longer be read back, and the write cannot say it completed. A refusal is what the radio
    // said to END, as far as anyone can tell: the question says so.
    const std::int32_t first = f.Recheck.First();
    ForgetRechecks();
    AskRetryOrCancel(refusal ? BlockTrouble::EndRefused : BlockTrouble::EndOutOfStep, first);
    return;
  }
  // Send the frame again, at most three sends in all, then ask. A radio that answered every send
  // with bytes that made no answer, or whose answers brought bytes nobody asked for, did answer:
  // the question says so.
  if (f.ResendCount < 2) {
    SendPendingFrame();
  } else if (t.CommStep >= kStepHandshake && t.CommStep <= kStepBlockWrites) {
    const bool answered = f.RoundsMetExtraBytes || f.SendsAnsweredAmiss > f.ResendCount;
    AskRetryOrCancel(answered ? BlockTrouble::ExtraBytes : BlockTrouble::NoAnswer,
                     blockRead ? FrameBlock(f.KeptFrame) : -1, blockRead);
  } else if (t.CommStep == kStepEndAfterSuccess) {
    CommEnd(true);
  } else {
    // The end frame of a failed transfer went unanswered.
    ClosePort();
    Hooks().Progress().Close();
    Show(99017);
    t.LastTransferOk = false;
    BecomeIdle();
  }
}

void AskRetryOrCancel(BlockTrouble trouble, std::int32_t block, bool readBlock) {
  NoteTrouble(trouble, block, readBlock);
  const TroubleWords& w = WordsOf(trouble);
  const std::string question =
      block < 0 ? GetLangText(w.plainQuestion) : GetLangTextWith(w.question, {BlockName(block)});
  if (MsgBox(question, Buttons::RetryCancel) == tz::Answer::Retry)
    RestartSession();
  else
    CommEnd(false);
}

namespace {

// Ends every transfer; `refused` when the password or the identity check refused it.
void FinishTransfer(bool success, bool refused) {
  TransferState& t = Transfer();
  const std::int32_t mode = t.CommMode;
  bool ok = false;
  std::optional<IdentitySnapshot> restore;
  EndBlockCheck();
  ForgetRechecks();
  try {
    Hooks().Progress().Close();
    Hooks().Pictures().HideProgress();
    ClosePort();
    if (!success) {
      MsgBox(FailureMessage(mode, refused));
    } else if (mode == kCommRead) {
      restore = TakeIdentity();
      AdoptRadioIdentity(true);
      const bool decoded = Hooks().Codec().DecodeAll(t.DataKinds);
      if (TrafficLog().LogEnabled) Save_Log();
      if (decoded) {
        restore.reset();
        Hooks().Results().ReadAdopted();
        ok = true;
        Show(2004);
      } else {
        // The working tables are as they were before the read; so is their identity.
        RestoreIdentity(*restore);
        restore.reset();
        Show(2006);
      }
    } else if (mode == kCommWrite) {
      AdoptRadioIdentity(false);
      if (TrafficLog().LogEnabled) Save_Log();
      ok = true;
      Show(2005);
    } else if (mode == kCommEmbeddedInfo) {
      AdoptRadioIdentity(false);
      ok = true;
      Hooks().Results().EmbeddedInfoRead();
    } else if (mode == kCommPictureRead) {
      AdoptRadioIdentity(false);
      Hooks().Pictures().PictureRead();
      ok = true;
      Show(2004);
    } else if (mode == kCommPictureWrite) {
      AdoptRadioIdentity(false);
      ok = true;
      Show(2005);
    }
  } catch (const std::exception&) {
    if (restore) RestoreIdentity(*restore);
    ok = false;
    MsgBox("CommEnd_Error");
  }
  t.LastTransferOk = ok;
  BecomeIdle();
}

}  // namespace

void CommEnd(bool success) { FinishTransfer(success, false); }

void CommRefused() { FinishTransfer(false, true); }

void EndAfterFailedLine() {
  TransferState& t = Transfer();
  NoteLineFailure();
  EndBlockCheck();
  ForgetRechecks();
  Hooks().Progress().Close();
  MsgBox(FailureMessage(t.CommMode, false));
  t.LastTransferOk = false;
  BecomeIdle();
}

bool CheckRadioPassword(std::span<const std::uint8_t> answer) {
  if (answer.size() < 6 + kPasswordOffset + 4) return false;
  std::string password;
  for (std::size_t i = 6 + kPasswordOffset; i < 6 + kPasswordOffset + 4; ++i) {
    if (answer[i] == 0x00 || answer[i] == 0xFF) break;
    password += static_cast<char>(answer[i]);
  }
  const CpView stored = RTrimNullView(CpView::OfBytes(password));
  return stored.empty() || stored == Transfer().PasswordTyped;
}

}  // namespace tz
