/*
 * Gives a test a known starting state in the global codeplug returned by Live(). Construction
 * loads the language text, clears the tables and single records, resets the edit state, clipboard
 * flags and prompt, and then registers a redraw log as the view hooks. Tests then place records by
 * zero-based slot through the static helpers, run the logic under test, and read the results back
 * with Members or from redraws_. Since the codeplug outlives each test, a table that is not
 * cleared here still holds whatever an earlier test left in it.
 */
#pragma once
// A blank codeplug and a small language file for the tests of the lookups, the list-edit
// operations and the cross-reference upkeep, with helpers that put records in use.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/list_clipboard.h"
#include "core/view_hooks.h"
#include "tests/core/lang_fixture.h"

namespace tz::test {

// The numbers are the keys the logic looks texts up by, so an expected string in a test has to
// match its entry here. Key 3102, for instance, supplies the name "User Defined" that the tone
// standard test compares.
inline const char* kServicesLang =
    "[OTHER]\n"
    "20089=None\n20550=Private Call\n20551=Group Call\n20552=All Call\n"
    "2430=Off\n10320=Current Channel\n3102=User Defined\n"
    "30068=Hot Key 1\n30069=Hot Key 2\n30070=Hot Key 3\n30071=Hot Key 4\n30072=Hot Key 5\n30073=Hot Key 6\n"
    "30304=Key\n"
    "12001=Radio ID List\n12002=Zone List\n12005=Contact List\n12006=Roaming Zone List\n"
    "99125=is empty.\n99150=The last slot is in use.\n";

// Records which grids the logic asked to redraw.
class RedrawLog : public ViewHooks {
 public:
  // Kinds are appended in call order and repeats are kept, so a test can check how often and in
  // which order grids were redrawn.
  void ReShow_GridData(std::int16_t listKind) override { kinds.push_back(listKind); }
  std::vector<std::int16_t> kinds;
};

class ServicesTest : public ::testing::Test {
 protected:
  // The language text is loaded in the initialiser list, before the body runs, so it is already in
  // place while the records and the edit state are reset.
  ServicesTest() : lang_(kServicesLang) {
    Codeplug& c = Live();
    c.Channels.Fill(ChannelData{});
    c.SelfCode.Fill(SelfCodeData{});
    c.Zones.Fill(zones{});
    c.ScanLists.Fill(ScanList{});
    c.CBs.Fill(CommunicationUnit{});
    c.Contacts.Fill(Contacts{});
    c.RoamZones.Fill(Cur_RomaZones{});
    c.ZoneBars.Fill(ZoneBarData{});
    c.AmChannels.Fill(AmChannelData{});
    c.SmsBox3.Fill(SMSData{});
    c.PreSMS.Fill(SMSData{});
    c.FmChannels.Fill(Fmdata{});
    c.GCallList.Fill(GroupCallS_64{});
    c.AutoRepFreqs.Fill(0.0);
    c.RoamChannels.Fill(Wander_Channel{});
    c.Tone2Decodes.Fill(Tone2_Decode{});
    c.RadioData = RadioData{};
    c.OptionalEx = Optional_Ex{};
    ResetEditState();
    ClearClipboardFlags();
    // Registered by address: the log must stay alive for as long as the hooks point at it.
    SetViewHooks(&redraws_);
    TestPrompt().Reset();
  }
  // The destructor body runs before the members are destroyed, so the hooks are detached while
  // redraws_ still exists.
  ~ServicesTest() override { SetViewHooks(nullptr); }

  // The 500,000 digital contacts are cleared only by the tests that use them.
  static void ClearDigitContacts() { Live().DigitContacts.Fill(Contacts{}); }

  // Members `values` with their count; the slots after them hold -1.
  template <class C, class M, std::size_t N, class V>
  static void SetMembers(C& count, std::array<M, N>& slots, std::initializer_list<V> values) {
    // Unused slots must read -1, because 0 is a valid zero-based index. Members {3, 5} give a
    // count of 2 and slots 3, 5, -1, -1 and so on. The list may hold at most N values.
    slots.fill(-1);
    count = 0;
    for (V v : values) slots[static_cast<std::size_t>(count++)] = v;
  }
  template <class C, class M, std::size_t N>
  static std::vector<M> Counted(C count, const std::array<M, N>& slots) {
    // Only the first count slots are returned, so the count must lie between 0 and N; what stands
    // after it is not compared.
    return {slots.begin(), slots.begin() + count};
  }

  // IDs are one-based while slots are zero-based: index 4 gets ID 5. Fields not set here keep what
  // the slot already held, which is the blank record after construction.
  static ChannelData& Channel(int index, CpView name, double rx = 440.0, std::int16_t type = 0) {
    ChannelData& ch = Live().Channels[index];
    ch.ID = static_cast<std::int16_t>(index + 1);
    ch.Valid = 1;
    ch.Name.AssignEnded(name);
    ch.RX_Fre = rx;
    ch.Type = type;
    return ch;
  }
  static zones& Zone(int index, CpView name, std::initializer_list<std::int16_t> members) {
    zones& z = Live().Zones[index];
    z.ID = static_cast<std::int16_t>(index + 1);
    z.Valid = 1;
    z.ZoneName.AssignEnded(name);
    SetMembers(z.CH_Count, z.CH_Index, members);
    return z;
  }
  static ScanList& Scan(int index, CpView name, std::initializer_list<std::int16_t> members) {
    ScanList& s = Live().ScanLists[index];
    s.ID = static_cast<std::int16_t>(index + 1);
    s.Valid = 1;
    s.Name.AssignEnded(name);
    SetMembers(s.CH_Count, s.CH_Index, members);
    return s;
  }
  template <std::size_t N>
  static Contacts& ContactIn(Table<Contacts, N>& t, int index, CpView name, std::int32_t code,
                             std::int16_t callType) {
    Contacts& r = t[index];
    // Stored without the 16-bit cast of the other helpers, since this one also serves tables as
    // long as the 500,000 digital contacts.
    r.ID = index + 1;
    r.Valid = 1;
    r.Name.AssignEnded(name);
    r.Code = code;
    r.Call_Type = callType;
    return r;
  }
  static Contacts& Contact(int index, CpView name, std::int32_t code, std::int16_t callType) {
    return ContactIn(Live().Contacts, index, name, code, callType);
  }
  static GroupCallS_64& GroupList(int index, CpView name, std::initializer_list<std::int32_t> members) {
    GroupCallS_64& g = Live().GCallList[index];
    g.ID = static_cast<std::int16_t>(index + 1);
    g.Valid = 1;
    g.G_Name.AssignEnded(name);
    SetMembers(g.G_Count, g.G_Call, members);
    return g;
  }
  static SelfCodeData& RadioId(int index, CpView name, std::int32_t code) {
    SelfCodeData& r = Live().SelfCode[index];
    r.ID = static_cast<std::int16_t>(index + 1);
    r.Valid = 1;
    r.Name.AssignEnded(name);
    r.Code = code;
    return r;
  }
  static Cur_RomaZones& RoamZone(int index, CpView name, std::initializer_list<std::int16_t> members) {
    Cur_RomaZones& z = Live().RoamZones[index];
    z.ID = static_cast<std::int16_t>(index + 1);
    z.Valid = 1;
    z.Name.AssignEnded(name);
    SetMembers(z.RomaCH_Count, z.RomaCH_Index, members);
    return z;
  }
  static Wander_Channel& RoamChannel(int index, CpView name) {
    // This helper writes no ID, unlike its neighbours; only the in-use mark and the name are set.
    Wander_Channel& r = Live().RoamChannels[index];
    r.Valid = 1;
    r.WCName.AssignEnded(name);
    return r;
  }
  static std::vector<std::int16_t> Members(const zones& z) { return Counted(z.CH_Count, z.CH_Index); }
  static std::vector<std::int16_t> Members(const ScanList& s) { return Counted(s.CH_Count, s.CH_Index); }
  static std::vector<std::int32_t> Members(const GroupCallS_64& g) { return Counted(g.G_Count, g.G_Call); }
  static std::vector<std::int16_t> Members(const Cur_RomaZones& z) { return Counted(z.RomaCH_Count, z.RomaCH_Index); }

  RedrawLog redraws_;

 private:
  LangFixture lang_;
};

}  // namespace tz::test
