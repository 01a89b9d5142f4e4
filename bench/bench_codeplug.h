#pragma once
// The full codeplug the benchmarks work on: every channel, zone, scan list, group list and
// prefab SMS text in use with their members, 10,000 contacts and 500,000 digital contacts
// with all their texts.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <string>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/field_refs.h"
#include "core/file_image.h"
#include "platform/folders.h"

namespace tz::bench {

// A temporary folder of this run, made once and removed with what it holds (the files a
// benchmark lays down run to hundreds of megabytes) when the program ends; the config folder
// points at it.
inline const std::filesystem::path& UseTempConfig() {
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tz741-bench-XXXXXX").string();
    return Folder{std::filesystem::path(mkdtemp(tmpl.data()))};
  }();
  SetConfigDir(dir.path);
  return dir.path;
}

inline void FillContact(Contacts& c, std::size_t i) {
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(i % 2);
  c.Code = static_cast<std::int32_t>(i + 1);
  c.Name.AssignEnded(FromUtf8("Contact " + std::to_string(i + 1)));
  c.City.AssignEnded("Berlin");
  c.CallSign.AssignEnded("DL1ABC");
  c.Prov.AssignEnded("Berlin");
  c.Country.AssignEnded("Germany");
  c.Remarks.AssignEnded("remark");
}

// True while the working tables hold the full codeplug (a benchmark that resets the tables
// ends it).
inline bool HasFullCodeplug() {
  const auto& made = std::as_const(Live()).DigitContacts.Head();
  return made.size() == kDigitContactCount && made.back().Valid == 1;
}

// Makes the full codeplug in the working tables and the same in the file image.
inline void MakeFullCodeplug() {
  UseTempConfig();
  InitAllData();
  Codeplug& c = Live();
  for (std::size_t i = 0; i < c.Channels.size(); ++i) {
    c.Channels[i].Valid = 1;
    c.Channels[i].RX_Fre = 430.0 + static_cast<double>(i % 1000) / 100;
    c.Channels[i].Name.AssignEnded(FromUtf8("CH " + std::to_string(i + 1)));
  }
  for (std::size_t i = 0; i < c.Contacts.size(); ++i) FillContact(c.Contacts[i], i);
  for (std::size_t i = 0; i < c.DigitContacts.size(); ++i) FillContact(c.DigitContacts[i], i);
  for (std::size_t z = 0; z < c.Zones.size(); ++z) {
    c.Zones[z].Valid = 1;
    c.Zones[z].CH_Count = kZoneMemberCount;
    for (int k = 0; k < kZoneMemberCount; ++k) c.Zones[z].CH_Index[k] = static_cast<std::int16_t>((z * 16 + k) % 4000);
    // The work channels among the members, as the zone window keeps them: an open takes nothing.
    c.Zones[z].CurWorkCH = c.Zones[z].CH_Index[0];
    c.Zones[z].CurWorkCH_Sub = c.Zones[z].CH_Index[1];
  }
  for (std::size_t s = 0; s < c.ScanLists.size(); ++s) {
    c.ScanLists[s].Valid = 1;
    c.ScanLists[s].CH_Count = kScanMemberCount;
    for (int k = 0; k < kScanMemberCount; ++k) c.ScanLists[s].CH_Index[k] = static_cast<std::int16_t>(k);
  }
  for (std::size_t g = 0; g < c.GCallList.size(); ++g) {
    c.GCallList[g].Valid = 1;
    c.GCallList[g].G_Count = kGroupListMemberCount;
    for (int k = 0; k < kGroupListMemberCount; ++k) c.GCallList[g].G_Call[k] = static_cast<std::int32_t>(g + k);
  }
  for (auto& s : c.PreSMS) {
    s.Valid = 1;
    s.Context.AssignEnded("Prefab text message");
  }
  for (auto& r : c.SpareRecords) r.Valid = 1;
  // What else the fill leaves that may not stand (the alarm's analog channel naming a channel of
  // the other kind) takes what an open would give it, so that every open of it takes nothing.
  std::vector<TakenValue> taken;
  if (!TakeOutsideReferencesInto(c, taken)) throw std::logic_error("the full codeplug's references never settle");
  GetCurAllData();
}

}  // namespace tz::bench
