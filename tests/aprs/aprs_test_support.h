#pragma once
// The received lists emptied and English texts before every test of the received-APRS data.
#include <gtest/gtest.h>

#include <string_view>

#include "core/lang.h"
#include "link/aprs_records.h"
#include "tests/common/test_support.h"

namespace tz::test {

class ReceivedAprsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguage(1);
    EmptyAprsDisplayLists();
    TestPrompt().Reset();
  }
  void TearDown() override { EmptyAprsDisplayLists(); }

  // A used packet record of a type with its sender.
  static AprsPacketData Packet(std::int16_t type, std::string_view call = "AB1CD", std::uint8_t ssid = 7) {
    AprsPacketData r{};
    r.Valid = 1;
    r.CallSign.AssignEnded(CpBytes(call));
    r.Ssid = ssid;
    r.Type = type;
    r.DateTime.AssignEnded("2024-5-6 9:3:7");
    return r;
  }
  static void AddPacket(const AprsPacketData& r) {
    ReceivedAprsState& s = ReceivedAprs();
    s.AprsPacketList[static_cast<std::size_t>(s.AprsPacketCount++)] = r;
  }
  static void AddStation(std::string_view call, std::string_view pressure) {
    ReceivedAprsState& s = ReceivedAprs();
    AprsStationData w{};
    w.Valid = 1;
    w.CallSign.AssignEnded(CpBytes(call));
    w.Pressure.AssignEnded(CpBytes(pressure));
    s.AprsStationList[static_cast<std::size_t>(s.AprsStationCount++)] = w;
  }
};

}  // namespace tz::test
