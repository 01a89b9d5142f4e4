// The APRS-information read against the radio emulator over a pseudo-terminal.
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/lang.h"
#include "link/aprs_read.h"
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

using Texts = std::vector<std::string>;

// The expected messages in their English wording: SetUp sets LangIndex to 1, so what Shown() gives
// can be compared with them word for word.
const std::string kSuccess = "Read Aprs Information Success!";
const std::string kCannotOpen = "Cannot Open Communication Port.";
const std::string kReadFailed = "Read Failed.";
const std::string kCommFailed = "Communication failed!";
const std::string kIdError = "ID Error!";
const std::string kReadDone = "Read Completed.";
const std::string kBusy = "Is Playing!";

// Stands in for the window that shows the result of a read. It counts the initgrid calls, so a
// test can tell a read that reached its end (1) from one that broke off (0), and on request it
// throws from the call.
class FakeAprsWindow : public AprsReadWindow {
 public:
  void initgrid() override {
    // Counted before the throw, so a call that fails still shows as 1.
    ++grids;
    if (fail) throw std::runtime_error("the grid cannot be filled");
  }
  int grids = 0;
  bool fail = false;
};

// Nothing here checks the room: `at` plus the length of the text must stay within 256. The longest
// use in this file puts 203 characters at 50 and ends at byte 252.
void PutText(std::array<std::uint8_t, 256>& body, std::size_t at, std::string_view text) {
  std::copy(text.begin(), text.end(), body.begin() + at);
}

// A list-1 entry received on 2024-5-7 9:3:0.
AprsEntryBytes Packet(std::string_view call, std::uint8_t type) {
  AprsEntryBytes e;
  std::copy(call.begin(), call.end(), e.data.begin() + 2);
  // The year has its low byte first: 0xE8, 0x07 is 0x07E8 = 2024. Month, day, hour, minute and
  // second follow with one byte each, which fills bytes 12 to 18, right up to the type in byte 19.
  const std::uint8_t date[] = {0xE8, 0x07, 5, 7, 9, 3, 0};
  std::copy(std::begin(date), std::end(date), e.data.begin() + 12);
  // This is the type as the radio sends it, not the one the packet list shows: the tests below
  // expect 0 to become 2, 2 to become 4 and 4 to become 6, while 5 goes to the weather list.
  e.data[19] = type;
  return e;
}

// A list-2 report whose body holds an NMEA sentence from byte 5 on.
AprsEntryBytes Report(std::uint8_t id, std::string_view sentence) {
  AprsEntryBytes e;
  // Byte 5 is the last of the sender's four bytes. With the three before it zero, an id of 0x11 is
  // shown as the call sign "11".
  e.data[5] = id;
  PutText(e.body, 5, sentence);
  return e;
}

// A text of `n` characters that differs from piece to piece of the body.
std::string Counting(std::size_t n) {
  std::string s;
  // A body piece has 32 bytes and the alphabet 26 letters, so each piece starts 6 letters further
  // on than the one before. Pieces that were swapped or stored twice would therefore change the
  // text; a period of 32 would hide it.
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

void Append(Texts& to, const Texts& more) { to.insert(to.end(), more.begin(), more.end()); }

// The body-piece frames of `entries` entries: "M<list><entry>+<offset>".
Texts Pieces(const std::string& list, int entries) {
  Texts out;
  // Eight frames an entry, at offsets 0, 32 and so on to 224, cover its 256 bytes. All pieces of
  // one entry come before the first of the next, and `list` is empty for list 1 or "2:" for list
  // 2, as Sent() writes them.
  for (int e = 0; e < entries; ++e)
    for (int offset = 0; offset <= 224; offset += 32) out.push_back("M" + list + std::to_string(e) + "+" + std::to_string(offset));
  return out;
}

// Runs whole APRS reads against the emulated radio. The read keeps its state in objects reached
// through functions such as AprsRead(), Port() and Transfer(), which outlive a test, so SetUp puts
// them in a known state and TearDown takes back what points into the fixture or the test.
class AprsReadTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    // Replaces the whole state, the window pointer with it, so the pointer must be set after this
    // line.
    AprsRead() = AprsReadState{};
    AprsRead().Window = &window;
    ResetAprsRawLists();
    EmptyAprsDisplayLists();
    Language().LangIndex = 1;
  }

  void TearDown() override {
    // The window is a member of the fixture and goes away with it, so a pointer kept beyond the
    // test would dangle. The same holds for ProcessEvents, which one test sets to a lambda that
    // refers to its local variables.
    AprsRead().Window = nullptr;
    Port().ProcessEvents = nullptr;
    Port().AprsReadActive = false;
    TrafficLog().LogEnabled = false;
    LinkTest::TearDown();
  }

  // What the received-APRS window does: open the port and, from its timer, empty the
  // lists and run the read. False when the port could not be opened.
  bool Download() {
    // The mode must be set before the port is opened: OpenAprsPort refuses in idle mode, as
    // APortThatCannotBeOpenedIsReported checks.
    Transfer().CommMode = kCommRead;
    if (!OpenAprsPort()) {
      Transfer().CommMode = kCommIdle;
      return false;
    }
    ResetAprsRawLists();
    EmptyAprsDisplayLists();
    Port().AprsReadActive = true;
    // The whole read has run when this returns, so a test can look at the result at once. The true
    // that follows says only that the port was opened; whether the read succeeded shows in
    // Shown().
    SendAprsStart();
    return true;
  }

  // Makes ready for another read within one test. The APRS lists given to the radio stay, so a
  // loop can set them once before its first round.
  void Again() {
    radio.ClearFaults();
    ResetJournal();
    TestPrompt().Reset();
    window.grids = 0;
  }

  // Whatever its outcome, a read leaves no port open and the transfer idle.
  static void ExpectEnded() {
    EXPECT_EQ(Port().PortHandle, 0);
    EXPECT_FALSE(Port().AprsReadActive);
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
    EXPECT_EQ(Transfer().CommStep, 0);
  }

  // The frames the radio saw: "kaprs", "X", "X2" (list 2), "V<entry>", "V2:<entry>",
  // "M<entry>+<offset>", "M2:<entry>+<offset>", "END".
  Texts Sent() {
    SettleJournal();
    Texts out;
    for (const SeenFrame& f : radio.Journal()) {
      // The list is marked by a flag in the address and the entry index is in the low 24 bits, so
      // the mask below removes the flag: kAprsList2 | 1 becomes "V2:1".
      const std::string list = f.address & kAprsList2 ? "2:" : "";
      const std::string index = std::to_string(f.address & 0xFFFFFF);
      switch (f.kind) {
        case FrameKind::AprsStart: out.push_back("kaprs"); break;
        case FrameKind::AprsCount: out.push_back(f.address & kAprsList2 ? "X2" : "X"); break;
        case FrameKind::AprsEntry: out.push_back("V" + list + index); break;
        case FrameKind::AprsPiece: out.push_back("M" + list + index + "+" + std::to_string(f.offset)); break;
        case FrameKind::End: out.push_back("END"); break;
        // A frame of any other kind gets a mark that no expected list contains, so an exact
        // comparison fails instead of passing over it.
        default: out.push_back("?"); break;
      }
    }
    return out;
  }

  FakeAprsWindow window;
};

TEST_F(AprsReadTest, ReadsEveryEntryAndEveryBodyPieceThenEnds) {
  AprsEntryBytes position = Packet("AB1CD", 0);
  PutText(position.body, 14, "WIDE1-1");
  // The latitude takes bytes 66 to 73, the longitude 74 to 82, and the free text starts at 83
  // without a separator.
  PutText(position.body, 66, "4903.50N07201.75WNear the pier");
  AprsEntryBytes weather = Packet("WX1", 5);
  PutText(weather.body, 0, "08050930c220s004g005t077r000p000P000h50b10090");
  AprsEntryBytes message = Packet("KD2XY", 2);
  const std::string text = Counting(203);  // runs over body pieces 1 to 7
  PutText(message.body, 50, text);
  radio.SetAprsLists({position, weather, message}, {});

  ASSERT_TRUE(Download());

  // The order matters as much as the frames: the entries of list 1 come before the count of list 2
  // is asked for, and the bodies follow only when the entries of both lists are in. List 2 is
  // empty here, so no "V2:" frame appears.
  Texts expected = {"kaprs", "X", "V0", "V1", "V2", "X2"};
  Append(expected, Pieces("", 3));
  expected.push_back("END");
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(Shown(), Texts{kSuccess});
  EXPECT_EQ(window.grids, 1);
  ExpectEnded();

  const ReceivedAprsState& s = ReceivedAprs();
  // Three entries were read, but the weather report goes to the station list, which leaves two
  // packets. The message thus moves up to index 1.
  ASSERT_EQ(s.AprsPacketCount, 2);
  ASSERT_EQ(s.AprsStationCount, 1);
  EXPECT_EQ(s.AprsPacketList[0].CallSign.Text(), "AB1CD"_cp);
  EXPECT_EQ(s.AprsPacketList[0].DateTime.Text(), "2024-5-7 9:3:0"_cp);
  EXPECT_EQ(s.AprsPacketList[0].Path[0].Text(), "WIDE1-1"_cp);
  EXPECT_EQ(s.AprsPacketList[0].Longitude.Text(), "07201.75W"_cp);
  EXPECT_EQ(s.AprsPacketList[0].Text.Text(), "Near the pier"_cp);
  EXPECT_EQ(s.AprsPacketList[1].Type, 4);
  EXPECT_EQ(s.AprsPacketList[1].Text.Text().Bytes(), text);
  EXPECT_EQ(s.AprsStationList[0].CallSign.Text(), "WX1"_cp);
  EXPECT_EQ(s.AprsStationList[0].Pressure.Text(), "10090"_cp);
}

TEST_F(AprsReadTest, ReadsTheReportsOfListTwoAfterListOne) {
  const std::string rmc = "$GPRMC,123519,A,5321.6802,N,00630.3372,W,0.02,31.66,230394,003.1,W*6A";
  radio.SetAprsLists({Packet("AB1CD", 4)}, {Report(0x11, "no fix"), Report(0x22, rmc)});

  ASSERT_TRUE(Download());

  Texts expected = {"kaprs", "X", "V0", "X2", "V2:0", "V2:1"};
  Append(expected, Pieces("", 1));
  Append(expected, Pieces("2:", 2));
  expected.push_back("END");
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(Shown(), Texts{kSuccess});

  const ReceivedAprsState& s = ReceivedAprs();
  // The reports of list 2 follow the packets of list 1 in the same list: index 0 is the packet, 1
  // and 2 are the reports.
  ASSERT_EQ(s.AprsPacketCount, 3);
  EXPECT_EQ(s.AprsPacketList[0].Type, 6);
  EXPECT_EQ(s.AprsPacketList[1].CallSign.Text(), "11"_cp);
  EXPECT_EQ(s.AprsPacketList[2].CallSign.Text(), "22"_cp);
  EXPECT_EQ(s.AprsPacketList[2].Text.Text().Bytes(), rmc);
  // The sentence holds the value and its hemisphere letter as separate fields; the record has them
  // joined, "5321.6802" and "N" as "5321.6802N".
  EXPECT_EQ(s.AprsPacketList[2].Latitude.Text(), "5321.6802N"_cp);
  EXPECT_EQ(s.AprsPacketList[2].Longitude.Text(), "00630.3372W"_cp);
}

TEST_F(AprsReadTest, EitherStartAnswerStartsTheRead) {
  struct Case {
    bool withTag;
    std::uint8_t ready;
  } cases[] = {{false, 1}, {false, 0}, {true, 0}};
  for (const Case& c : cases) {
    Again();
    Reconfigure([&](RadioConfig& r) {
      r.aprsStartWithTag = c.withTag;
      r.aprsReady = c.ready;
    });
    ASSERT_TRUE(Download());
    // With both lists empty no entry or body frame goes out, yet list 2 is still asked for its
    // count and the session is still closed with END.
    EXPECT_EQ(Sent(), (Texts{"kaprs", "X", "X2", "END"})) << c.withTag << int{c.ready};
    EXPECT_EQ(Shown(), Texts{kSuccess});
    EXPECT_EQ(ReceivedAprs().AprsPacketCount, 0);
    EXPECT_EQ(ReceivedAprs().AprsStationCount, 0);
    ExpectEnded();
  }
}

TEST_F(AprsReadTest, OnlyTheFirstSendOfTheStartFrameWaitsLong) {
  radio.SetAprsLists({Packet("AB1CD", 0)}, {});
  // The last two values of a fault are the address it applies to, -1 for any, and how often it
  // strikes, -1 for every time. Here the first start frame alone gets no answer, which forces one
  // resend.
  radio.Inject({FaultKind::Silence, FrameKind::AprsStart, -1, 1});
  // Each pass of the receive loop lets window messages run just before it reads.
  std::vector<std::tuple<char, int, int>> waits;  // frame, resend count, read time-out
  Port().ProcessEvents = [&] {
    waits.emplace_back(static_cast<char>(Frames().KeptFrame[0]), Frames().ResendCount,
                       Port().Timeouts.readTotalConstantMs);
  };

  ASSERT_TRUE(Download());

  EXPECT_EQ(Shown(), Texts{kSuccess});
  // At least two passes belong to the start frame, the silent one and its resend, and one or more
  // to the frames after it.
  ASSERT_GE(waits.size(), 3u);
  const int wait = static_cast<int>(AprsTimings().ReadMs);
  EXPECT_EQ(waits[0], std::make_tuple('k', 0, static_cast<int>(AprsTimings().StartReadMs)));
  // If both waits were equal, the two comparisons around this line could not tell the long wait
  // from the usual one.
  ASSERT_GT(AprsTimings().StartReadMs, AprsTimings().ReadMs);
  EXPECT_EQ(waits[1], std::make_tuple('k', 1, wait));
  for (std::size_t i = 1; i < waits.size(); ++i) EXPECT_EQ(std::get<2>(waits[i]), wait) << i;
}

TEST_F(AprsReadTest, AnEntryOfAnotherIndexIsDroppedAndAskedForAgainThenTheReadFails) {
  radio.SetAprsLists({Packet("A", 0), Packet("B", 0), Packet("C", 0)}, {});
  // The answer to entry 1 names the next index, 2. That lies inside the list of three, so it is
  // dropped without the ID message, and as the fault strikes every time the read gives up after
  // the third send.
  radio.Inject({FaultKind::WrongIndex, FrameKind::AprsEntry, 1, -1});

  ASSERT_TRUE(Download());

  EXPECT_EQ(Sent(), (Texts{"kaprs", "X", "V0", "V1", "V1", "V1"}));
  EXPECT_EQ(Shown(), Texts{kCommFailed});
  EXPECT_EQ(window.grids, 0);
  ExpectEnded();
}

// An entry answer whose index lies outside its list is reported with that index and
// dropped; the read goes on, and the resend brings the entry asked for.
TEST_F(AprsReadTest, AnEntryIndexOutsideItsListIsReportedAndTheReadGoesOn) {
  struct Case {
    std::vector<AprsEntryBytes> list1, list2;
    std::int64_t entry;  // the entry whose first answer names the next index
    Texts sent;          // up to the resend
    std::string reported;
  };
  // The wrong index is one above the entry asked for, so asking for the last entry gives one just
  // outside: 3 in a list of three, 1 in a list of one. The fault strikes once, and the resend
  // succeeds.
  const Case cases[] = {
      {{Packet("A", 0), Packet("B", 0), Packet("C", 0)}, {}, 2, {"kaprs", "X", "V0", "V1", "V2", "V2"}, kIdError + " 3"},
      {{}, {Report(0x11, "no fix")}, kAprsList2 | 0, {"kaprs", "X", "X2", "V2:0", "V2:0"}, kIdError + " 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    Again();
    EmptyAprsDisplayLists();
    radio.SetAprsLists(c.list1, c.list2);
    radio.Inject({FaultKind::WrongIndex, FrameKind::AprsEntry, c.entry, 1});
    ASSERT_TRUE(Download());
    const Texts sent = Sent();
    // Must hold before the next check, which copies that many frames from the start of `sent` and
    // would otherwise run past its end.
    ASSERT_GE(sent.size(), c.sent.size());
    EXPECT_EQ(Texts(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(c.sent.size())), c.sent);
    EXPECT_EQ(sent.back(), "END");
    EXPECT_EQ(Shown(), (Texts{c.reported, kSuccess}));
    // The sizes can simply be added because none of these entries is a weather report, which would
    // go to the other list.
    EXPECT_EQ(ReceivedAprs().AprsPacketCount, static_cast<std::int32_t>(c.list1.size() + c.list2.size()));
    ExpectEnded();
  }
}

// A radio busy playing answers 0x0B: "Is Playing!", then the read ends as failed, at any step.
TEST_F(AprsReadTest, ABusyRadioEndsTheReadWithIsPlaying) {
  const std::pair<FrameKind, std::int64_t> steps[] = {
      {FrameKind::AprsStart, -1}, {FrameKind::AprsCount, 0}, {FrameKind::AprsEntry, 0}, {FrameKind::AprsPiece, -1}};
  radio.SetAprsLists({Packet("AB1CD", 0)}, {});
  for (const auto& [kind, address] : steps) {
    SCOPED_TRACE(static_cast<int>(kind));
    Again();
    // The fault strikes once, so a resend would get a normal answer and the read would succeed.
    // That it fails shows that a busy answer is not retried.
    radio.Inject({FaultKind::Busy, kind, address, 1});
    ASSERT_TRUE(Download());
    EXPECT_EQ(Shown(), (Texts{kBusy, kReadFailed}));
    EXPECT_NE(Sent().back(), "END");
    EXPECT_EQ(window.grids, 0);
    ExpectEnded();
  }
}

// The read's end tells the user whether it completed; only a read in progress says so.
TEST_F(AprsReadTest, AnAbortToldTheReadCompletedSaysSo) {
  const struct {
    AprsEnd end;
    std::int32_t mode;
    Texts shown;
  } cases[] = {
      {AprsEnd::Completed, kCommRead, {kReadDone}}, {AprsEnd::Failed, kCommRead, {kReadFailed}},
      {AprsEnd::Quiet, kCommRead, {}},             {AprsEnd::Completed, kCommIdle, {}},
  };
  for (const auto& c : cases) {
    TestPrompt().Reset();
    Transfer().CommMode = c.mode;
    // Set by hand, as no read runs here: the test calls the abort directly and checks that it
    // clears the flag and returns to idle in all four cases, also where it shows no message.
    Port().AprsReadActive = true;
    AbortAprsRead(c.end);
    EXPECT_EQ(Shown(), c.shown);
    ExpectEnded();
  }
}

TEST_F(AprsReadTest, ASilentRadioEndsTheReadWithTheMessageOfItsStep) {
  // The message depends on how far the read got: up to the count of list 1 it is "Read Failed.",
  // from the first entry on "Communication failed!".
  struct Case {
    FrameKind kind;
    std::int64_t address;
    std::string frame;
    std::string message;
  } cases[] = {
      {FrameKind::AprsStart, -1, "kaprs", kReadFailed},
      {FrameKind::AprsCount, 0, "X", kReadFailed},
      {FrameKind::AprsEntry, 0, "V0", kCommFailed},
      {FrameKind::AprsCount, kAprsList2, "X2", kCommFailed},
      {FrameKind::AprsPiece, -1, "M0+0", kCommFailed},
  };
  radio.SetAprsLists({Packet("AB1CD", 0)}, {});
  for (const Case& c : cases) {
    Again();
    radio.Inject({FaultKind::Silence, c.kind, c.address, -1});
    ASSERT_TRUE(Download());
    const Texts sent = Sent();
    // One send and two resends. The silent frame is also the last one the radio sees, so a read
    // that gives up sends no END.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.frame), 3) << c.frame;
    EXPECT_EQ(sent.back(), c.frame);
    EXPECT_EQ(Shown(), Texts{c.message}) << c.frame;
    EXPECT_EQ(window.grids, 0);
    ExpectEnded();
  }
}

TEST_F(AprsReadTest, MessagesAreEnglishInEveryLanguageButChinese) {
  const std::pair<AprsMessage, std::string> chinese[] = {
      {AprsMessage::CannotOpen, "不能打开通信端口！"}, {AprsMessage::ReadFailed, "读取失败。"},
      {AprsMessage::CommFailed, "通信失败！"},        {AprsMessage::IdError, "ID错误！"},
      {AprsMessage::ReadDone, "读取完成。"},
  };
  // Must keep the order of the table above, as the loop pairs the two by index. Language 2 is the
  // Chinese one.
  const std::string english[] = {kCannotOpen, kReadFailed, kCommFailed, kIdError, kReadDone};
  for (int lang = 1; lang <= 5; ++lang) {
    Language().LangIndex = static_cast<std::int16_t>(lang);
    for (std::size_t i = 0; i < std::size(english); ++i)
      EXPECT_EQ(AprsMessageText(chinese[i].first), lang == 2 ? chinese[i].second : english[i]) << lang;
  }
}

TEST_F(AprsReadTest, CountsAreLimitedSoThatBothListsFitThePacketList) {
  radio.SetAprsLists(std::vector<AprsEntryBytes>(510, Packet("AB1CD", 0)),
                     std::vector<AprsEntryBytes>(10, Report(0x42, "$GPRMC")));

  ASSERT_TRUE(Download());

  EXPECT_EQ(Shown(), Texts{kSuccess});
  const Texts sent = Sent();
  // List 1 takes 510 of the 513 places, so only 3 of the 10 reports are asked for. Body frames of
  // both lists start with 'M', which makes 513 * 8 = 4104 in the next check.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& f) { return f.starts_with("V2:"); }), 3);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& f) { return f[0] == 'M'; }), 513 * 8);
  EXPECT_EQ(AprsRead().AprsList1Count, 510);
  EXPECT_EQ(AprsRead().AprsList2Count, 3);
  EXPECT_EQ(ReceivedAprs().AprsPacketCount, 513);
  EXPECT_EQ(ReceivedAprs().AprsPacketList[512].CallSign.Text(), "42"_cp);
}

TEST_F(AprsReadTest, CountAnswersAreLimitedOrRefusedBeforeAnythingIsStored) {
  // Bytes 1 to 4 hold the count, high byte first, with the top bit as the mark of list 2; the last
  // byte must be 6. A count up to 0xFFFF is accepted and cut to the room left, while 0x10000 is
  // refused and leaves the list empty. With 256 entries in list 1, list 2 gets 513 - 256 = 257 of
  // its 300.
  struct Case {
    std::vector<std::uint8_t> list1, list2;
    bool accepted1, accepted2;
    std::int32_t count1, count2;
  } cases[] = {
      {{'X', 0, 0, 0, 3, 6}, {'X', 0x80, 0, 0, 4, 6}, true, true, 3, 4},
      {{'X', 0, 0, 0x02, 0x58, 6}, {'X', 0x80, 0, 0, 5, 6}, true, true, 513, 0},       // 600
      {{'X', 0, 0, 0x01, 0x00, 6}, {'X', 0x80, 0, 0x01, 0x2C, 6}, true, true, 256, 257},  // 256 + 300
      {{'X', 0, 0, 0xFF, 0xFF, 6}, {'X', 0x80, 0x01, 0x00, 0x00, 6}, true, false, 513, 0},
      {{'X', 0, 0x01, 0x00, 0x00, 6}, {'X', 0x80, 0, 0, 1, 6}, false, true, 0, 1},
      {{'X', 0x7F, 0xFF, 0xFF, 0xFF, 6}, {'X', 0x80, 0xFF, 0xFF, 0xFF, 6}, false, false, 0, 0},
      {{'X', 0x80, 0, 0, 1, 6}, {'X', 0x80, 0, 0, 1, 0x07}, false, false, 0, 0},  // wrong marks
  };
  for (const Case& c : cases) {
    ResetAprsRawLists();
    // List 1 has to be taken first, since its count decides how much room list 2 has. If it is
    // refused it takes no room.
    EXPECT_EQ(IsAprsList1CountAnswer(c.list1), c.accepted1);
    EXPECT_EQ(IsAprsList2CountAnswer(c.list2), c.accepted2);
    EXPECT_EQ(AprsRead().AprsList1Count, c.count1);
    EXPECT_EQ(AprsRead().AprsList2Count, c.count2);
    EXPECT_EQ(AprsRead().AprsList1Raw.size(), static_cast<std::size_t>(c.count1));
    EXPECT_EQ(AprsRead().AprsList2Raw.size(), static_cast<std::size_t>(c.count2));
  }
}

TEST_F(AprsReadTest, AnAbsurdCountFailsTheRead) {
  Reconfigure([](RadioConfig& r) { r.aprsList1Count = 0x7FFFFFFF; });

  ASSERT_TRUE(Download());

  // The radio does answer, but a refused count is treated like no answer: the frame is sent three
  // times in all and then the read fails.
  EXPECT_EQ(Sent(), (Texts{"kaprs", "X", "X", "X"}));
  EXPECT_EQ(Shown(), Texts{kReadFailed});
  EXPECT_EQ(AprsRead().AprsList1Count, 0);
  EXPECT_TRUE(AprsRead().AprsList1Raw.empty());
  ExpectEnded();
}

TEST_F(AprsReadTest, APortThatCannotBeOpenedIsReported) {
  const std::string emulator = Port().ComPort;
  Port().ComPort = "/dev/no-such-port";
  EXPECT_FALSE(Download());
  EXPECT_EQ(Shown(), Texts{"T2013 /dev/no-such-port"});
  EXPECT_EQ(Port().PortHandle, 0);
  EXPECT_TRUE(radio.Journal().empty());

  // Only a read (or write) mode opens the port.
  TestPrompt().Reset();
  // The working port is put back first, so that the refusal below comes from the idle mode and not
  // from the missing device.
  Port().ComPort = emulator;
  Transfer().CommMode = kCommIdle;
  EXPECT_FALSE(OpenAprsPort());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Port().PortHandle, 0);
}

// The line dies as an entry is asked for (the cable pulled out): the frame after it cannot go out,
// which is the port's failure, not a silent radio's.
TEST_F(AprsReadTest, ALineThatDiesEndsTheReadWithTheCannotOpenMessage) {
  radio.SetAprsLists({Packet("AB1CD", 0)}, {});
  radio.Inject({FaultKind::HangUp, FrameKind::AprsEntry, 0, 1});
  ASSERT_TRUE(Download());
  EXPECT_EQ(Shown(), Texts{kCannotOpen});
  EXPECT_EQ(window.grids, 0);
  ExpectEnded();
}

TEST_F(AprsReadTest, AWindowThatFailsToShowTheResultEndsTheReadWithTheCannotOpenMessage) {
  window.fail = true;
  ASSERT_TRUE(Download());
  // The radio's part is over by then: END has gone out before the window is asked to show the
  // result, so the error concerns the display alone.
  EXPECT_EQ(Sent().back(), "END");
  EXPECT_EQ(window.grids, 1);
  EXPECT_EQ(Shown(), Texts{kCannotOpen});
  ExpectEnded();
}

TEST_F(AprsReadTest, LogsTheFramesOfTheReadInAFreshLog) {
  TrafficLog().LogEnabled = true;
  AddLog("an earlier transfer");
  ASSERT_TRUE(Download());
  const auto& lines = TrafficLog().LogLines;
  ASSERT_FALSE(lines.empty());
  // The bytes are "kaprs", and the last line's are "END". That the start frame is the first line
  // shows that the earlier entry was cleared when the read began.
  EXPECT_EQ(lines.front(), "PC Tx:6B 61 70 72 73 ");
  // Its answers start with nothing a late part of another answer could not start with: they
  // are logged hidden, as every answer but the whole one a transfer awaits.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PC Rx:** ** ** "), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "PC Rx:72 01 06 "), lines.end());
  EXPECT_EQ(lines.back(), "PC Tx:45 4E 44 ");
}

TEST_F(AprsReadTest, ACodeplugReadRunsAfterAnAprsRead) {
  radio.SetAprsLists({Packet("AB1CD", 0)}, {});
  ASSERT_TRUE(Download());
  ASSERT_EQ(Shown(), Texts{kSuccess});
  TestPrompt().Reset();
  // Shows that the APRS read leaves nothing behind that would stop another kind of transfer on the
  // same port.
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(codec.decodes, 1);
}

}  // namespace
}  // namespace tz::test
