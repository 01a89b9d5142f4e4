#include "tests/common/run_state.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "codec/dispatch.h"
#include "codec/radio_contact_index.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/compact_tables.h"
#include "core/contact_packing.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/extended_flags.h"
#include "core/file_image.h"
#include "core/general_settings.h"
#include "core/lang.h"
#include "core/list_clipboard.h"
#include "core/list_edit.h"
#include "core/model_identity.h"
#include "core/progress.h"
#include "core/run_settings.h"
#include "core/transfer_map.h"
#include "core/view_hooks.h"
#include "files/container.h"
#include "files/field_stream.h"
#include "files/field_stream_frame.h"
#include "files/importers.h"
#include "link/aprs_read.h"
#include "link/aprs_records.h"
#include "link/block_check.h"
#include "link/pass_plan.h"
#include "link/port.h"
#include "link/product_info.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "link/transfer_hooks.h"
#include "platform/serial_port.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/pages.h"
#include "platform/port_list.h"
#include "platform/prompt.h"
#include "platform/text_scans.h"
#include "platform/tone_player.h"
#include "tests/common/test_support.h"

namespace tz::test {

namespace {

// A new default codeplug in the working tables and the file image, as start-up makes it: every
// table back to its fresh start, then the defaults. A table holds only the slots something
// reached, so this costs what an empty codeplug costs, whatever the test before it filled.
void PutBackNewCodeplug() {
  ClearAllTables(Live());
  InitAllData();  // copies every working table and record into the file image
}

// The radio's contact index as at start-up: no room yet.
void ClearContactIndex() { RadioContactIndex() = RadioContactIndexData{}; }

// The transfer map zero again. Every transfer makes a new plan over the whole map (ten megabytes):
// its pages that the test before had in memory are zeroed where they stand, as pages given back
// would all be faulted in again by the next transfer, some forty milliseconds of a transfer
// test's CPU; the others (never made, or swapped out) are given back, so a run whose tests never
// transfer makes none.
void ClearTransferMap() {
  std::vector<std::uint8_t>& map = TransferMap();
  map.resize(static_cast<std::size_t>(kTransferBlockCount));
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(map.data());
  const std::uintptr_t end = begin + map.size();
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = end / page * page;
  std::vector<unsigned char> inMemory(last > first ? (last - first) / page : 0);
  if (inMemory.empty() || mincore(reinterpret_cast<void*>(first), last - first, inMemory.data()) != 0) {
    ZeroBytes(map.data(), map.size());
    return;
  }
  std::memset(map.data(), 0, first - begin);
  std::memset(reinterpret_cast<void*>(last), 0, end - last);
  for (std::size_t i = 0; i < inMemory.size();) {
    std::size_t j = i;
    const bool resident = inMemory[i] & 1;
    while (j < inMemory.size() && static_cast<bool>(inMemory[j] & 1) == resident) ++j;
    void* at = reinterpret_cast<void*>(first + i * page);
    if (resident || madvise(at, (j - i) * page, MADV_DONTNEED) != 0) std::memset(at, 0, (j - i) * page);
    i = j;
  }
}

using ResetStep = void (*)();
ResetStep& ShellReset() {
  static ResetStep reset = nullptr;
  return reset;
}

void EmptyFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

void SetShellReset(void (*reset)()) { ShellReset() = reset; }

bool PlainScansRun() {
  static const bool plain = [] {
    const char* set = std::getenv("TZ_TEST_PLAIN_SCANS");
    return set && std::strcmp(set, "1") == 0;
  }();
  return plain;
}

void ResetRunState() { ResetRunState(Profiles::Forget); }

void ResetRunState(Profiles profiles) {
  // Platform: folders, settings files, code page, injected faults, prompt and tones.
  SetDataDir(TZ_SOURCE_DATA_DIR);
  SetConfigDir(TestConfigDir());
  EmptyFolder(TestConfigDir());
  if (profiles == Profiles::Forget) ClearProfileCache();
  SetDataCodePage(936);
  InjectWriteFailures(0);
  RefuseUnnamedFiles(false);
  InjectSyncFailures(SyncOf::NewFile, 0);
  InjectSyncFailures(SyncOf::Folder, 0);
  InjectAttributeFailures(0);
  SetProfileWriteNotice(nullptr);
  SetUnconfirmedWriteNotice(nullptr);
  InjectNoRoomForPages(0);
  GiveBackReadRoom();  // a read takes new pages, as a run's first does
  PortListing() = PortListSource{};
  SetTonePlayer(nullptr);
  TestPrompt().Reset();
  SetPrompt(&TestPrompt());
  TextScans() = TextScanChoice{.Plain = PlainScansRun()};

  // Core: language, settings, identity, hooks, edit state, and a new default codeplug in
  // both the working tables and the file image.
  Language() = LanguageState{};
  Settings() = RunSettings{};
  Features() = FeatureSwitches{};
  ResetModelIdentity();
  SetViewHooks(nullptr);
  SetProgress(nullptr);
  SetClearCommDataHook(nullptr);
  ResetEditState();
  EditCopies() = EditorCopies{};
  Clipboard() = ListClipboard{};
  DefaultChannelTemplate() = DefaultChannelState{};
  TableCounts() = TableCountArray{};
  ContactStream().Clear();
  CurrentFile() = FileState{};
  CodeplugStream::GiveBackRoom();  // a save grows its stream as a run's first save does
  PutBackNewCodeplug();
  ClearClipboardFlags();
  ClearCommData();
  ClearTransferMap();
  Marking() = BlockMarking{};

  // Codec and files: run state, events, the importers, and the radio's encoders wired to Open
  // as the start-up wires them.
  CodecState() = CodecRunState{};
  SetCodecEvents(nullptr);
  ClearContactIndex();
  ClearImporters();
  SetRadioCheck(&DryRun);

  // Link: port, time-outs, frames, passes, APRS, product record, log and hooks.
  Timings() = LinkTimings{};
  Port() = PortState{};
  Frames() = FrameState{};
  EndBlockCheck();
  ForgetDoubts();
  SetSerialLinePeer(nullptr);
  Transfer() = TransferState{};
  Pass() = PassState{};
  AprsTimings() = AprsReadTimings{};
  AprsRead() = AprsReadState{};
  ReceivedAprs() = ReceivedAprsState{};
  ProductInfo() = ProductInfoRecord{};
  TrafficLog() = TrafficLogState{};
  Hooks() = TransferHooks{};

  if (ShellReset()) ShellReset()();
  TestPrompt().Reset();
}

}  // namespace tz::test
