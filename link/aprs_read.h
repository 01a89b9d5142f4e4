#pragma once
// The APRS-information read: the radio's two lists of received APRS data (list 1, the
// packets heard; list 2, the digital position reports) read over the programming cable
// with a small command protocol of its own, then decoded into the received-APRS lists.
//
//   start       "kaprs"                              -> tag0 tag1 06, or 'r' 00|01 06
//   list-1 count 'X' 00 00 00 00 06                  -> 'X' count(4, first byte < 0x80) 06
//   list-2 count 'X' 80 00 00 00 06                  -> 'X' 80 count(3) 06
//   entry       'V' index(4) 06                      -> 'V' index(4) data(32) 06
//   body piece  'M' index(4) offset(4) 20            -> 'M' index(4) offset(4) len body(32) xx 06
//   end         "END"                                   (not awaited)
//
// Indices, offsets and counts are big-endian; list-2 indices carry 0x80 in their first
// byte and 3 bytes of index. The read runs on the programming transfer's port, mode, step,
// kept frame and receive buffer, but with its own time-outs, receive loop and steps; the
// whole read runs inside SendAprsStart, which returns when the port has been closed.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/aprs_records.h"

namespace tz {

// The received-APRS window as the read sees it. Without one installed the read only
// leaves its result in the display lists.
class AprsReadWindow {
 public:
  virtual ~AprsReadWindow() = default;
  // Redraws the window's grids from the display lists; called when a read has succeeded,
  // before the success message. A failure it throws ends the read as an unexpected error.
  virtual void initgrid() {}
};

// The read's time-outs. Tests shorten them.
struct AprsReadTimings {
  std::uint32_t StartReadMs = 1000;  // the first send of the start frame
  std::uint32_t ReadMs = 100;        // every other frame and every resend
  std::uint32_t WriteMs = 300;
};
AprsReadTimings& AprsTimings();

// No list of the radio comes near this many entries (the program keeps 513): a larger
// count is a garbled answer, refused before anything is sized from it.
inline constexpr std::int64_t kAprsMaxRadioCount = 0xFFFF;

struct AprsReadState {
  std::int32_t AprsList1Count = 0;
  std::int32_t AprsList2Count = 0;
  std::vector<AprsRawEntry> AprsList1Raw;
  std::vector<AprsRawEntry> AprsList2Raw;
  std::int32_t AprsCurEntry = 0;   // list-1 entry, and entry of the body piece, last asked for
  std::int32_t AprsCurEntry2 = 0;  // list-2 entry last asked for
  std::int32_t AprsMsgOffset = 0;  // offset of the body piece last asked for
  bool LoopRunning = false;        // the receive loop is running: frames sent inside it return at once
  AprsReadWindow* Window = nullptr;  // not owned
};
AprsReadState& AprsRead();

// The read's messages, in the interface language (languages without their own texts use
// the English ones).
enum class AprsMessage { CannotOpen, ReadFailed, CommFailed, IdError, ReadDone };
std::string AprsMessageText(AprsMessage which);
inline constexpr const char* kAprsReadSuccessText = "Read Aprs Information Success!";
// The radio's answer while it is busy playing (the single byte 0x0B), and what it shows.
inline constexpr std::uint8_t kAprsBusyAnswer = 0x0B;
inline constexpr const char* kAprsBusyText = "Is Playing!";

// Before each read: both entry counts 0 and the raw lists released.
void ResetAprsRawLists();

// Opens and sets up the port for the read (CommMode 1 or 2); shows the cannot-open
// message and returns false when it cannot.
bool OpenAprsPort();
// Runs the whole read. The window calls it with CommMode 1, the port open, the lists
// emptied and AprsReadActive set; without AprsReadActive it does nothing.
void SendAprsStart();

// The read's own sender, receive loop, steps and answer checks.
void SendFrame(const std::vector<std::uint8_t>& frame, std::int16_t answerLength, bool isResend, bool longWait);
void ResendAprsFrame();
void SendAprsCountRequest();
void SendAprsList2CountRequest();
bool SendAprsEntryRequest(bool first);
bool SendAprsList2EntryRequest(bool first);
bool SendAprsMessage1Request(bool first);
bool SendAprsMessage2Request(bool first);
void AprsReceiveLoop();
void HandleAprsReceive();
void AprsReadNextStep();
// How a read ends through AbortAprsRead: failed (the read-failed message), told that the
// read completed (the read-completed message), or quietly after a message of its own.
enum class AprsEnd { Failed, Completed, Quiet };
// Ends the read: port closed, AprsReadActive cleared, the message of `end` (only while the
// transfer is in read mode), transfer idle.
void AbortAprsRead(AprsEnd end = AprsEnd::Failed);

using AprsAnswer = std::span<const std::uint8_t>;
bool IsAprsRAnswer(AprsAnswer a);
// The count checks refuse a count above kAprsMaxRadioCount and store the accepted count,
// limited so that both lists together fit the packet list, and size the raw list.
bool IsAprsList1CountAnswer(AprsAnswer a);
bool IsAprsList2CountAnswer(AprsAnswer a);
bool IsAprsList1EntryAnswer(AprsAnswer a);
bool IsAprsList2EntryAnswer(AprsAnswer a);
bool IsAprsMessage1Answer(AprsAnswer a);
bool IsAprsMessage2Answer(AprsAnswer a);
void StoreAprsList1Entry(AprsAnswer a);
void StoreAprsList2Entry(AprsAnswer a);
void StoreAprsMessage1(AprsAnswer a);
void StoreAprsMessage2(AprsAnswer a);

}  // namespace tz
