// Checks the five language files as shipped: well formed, complete against the English
// file, and keeping the rules of data/language/text-rules.md that behaviour depends on
// (texts that are compared, matched in lists, joined or tested for emptiness).
// A missing file fails every check for it: the program needs all five.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"english.ini", "chinese.ini", "Tchinese.ini", "German.ini", "Russian.ini"};

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One language file read line by line. Sections and keys are kept in upper case, since the
// profile reader matches them without regard to case; a repeated key is a problem because
// the reader would silently take the first one.
struct LangFile {
  bool found = false;
  std::string raw;
  std::map<std::string, std::map<std::string, std::string>> texts;
  std::vector<std::string> problems;

  std::string Text(std::string_view section, std::string_view key) const {
    auto s = texts.find(Upper(section));
    if (s == texts.end()) return "";
    auto k = s->second.find(Upper(key));
    return k == s->second.end() ? "" : k->second;
  }
};

LangFile Parse(const fs::path& path) {
  LangFile f;
  std::ifstream in(path, std::ios::binary);
  if (!in) return f;
  f.found = true;
  f.raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::string_view body = f.raw;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  std::string section;
  std::istringstream lines{std::string(body)};
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view t = Trim(line);
    const std::string at = "line " + std::to_string(n) + ": ";
    if (t.empty() || t.front() == ';' || t.front() == '#') continue;
    if (t.front() == '[') {
      section = Upper(Trim(t.substr(1, t.find(']') - 1)));
      continue;
    }
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos || section.empty()) {
      f.problems.push_back(at + "not a key=text line inside a section");
      continue;
    }
    std::string key = Upper(Trim(t.substr(0, eq)));
    std::string_view value = t.substr(eq + 1);
    if (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      f.problems.push_back(at + "text starts with a blank");
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      f.problems.push_back(at + "text in quotes (the reader removes them)");
    if (value.size() > 254) f.problems.push_back(at + "text over 254 bytes");
    if (!f.texts[section].emplace(key, std::string(value)).second)
      f.problems.push_back(at + "key " + key + " repeated in [" + section + "]");
  }
  return f;
}

const LangFile& Load(const std::string& name) {
  static std::map<std::string, LangFile> files;
  auto it = files.find(name);
  if (it == files.end()) it = files.emplace(name, Parse(fs::path(TZ_SOURCE_DATA_DIR) / "language" / name)).first;
  return it->second;
}

// Texts named by a pattern: "{k}" is the text of key k of section OTHER, "{O:k}" of
// section OPTION, and one "[a-b]" stands for each number from a to b in turn (inside braces
// it numbers keys, outside it is written into the text). Nothing when a named text is empty.
std::vector<std::optional<std::string>> Expand(const LangFile& f, std::string_view pattern) {
  std::vector<std::string> raw;
  std::size_t open = pattern.find('[');
  if (open == std::string_view::npos) {
    raw.emplace_back(pattern);
  } else {
    std::size_t close = pattern.find(']', open);
    std::string range(pattern.substr(open + 1, close - open - 1));
    int from = std::stoi(range.substr(0, range.find('-')));
    int to = std::stoi(range.substr(range.find('-') + 1));
    for (int n = from; n <= to; ++n)
      raw.push_back(std::string(pattern.substr(0, open)) + std::to_string(n) + std::string(pattern.substr(close + 1)));
  }
  std::vector<std::optional<std::string>> out;
  for (const std::string& p : raw) {
    std::string text;
    bool complete = true;
    for (std::size_t i = 0; i < p.size();) {
      if (p[i] != '{') {
        text += p[i++];
        continue;
      }
      std::size_t end = p.find('}', i);
      std::string ref = p.substr(i + 1, end - i - 1);
      std::string section = "OTHER";
      if (ref.rfind("O:", 0) == 0) {
        section = "OPTION";
        ref.erase(0, 2);
      }
      std::string t = f.Text(section, ref);
      complete = complete && !t.empty();
      text += t;
      i = end + 1;
    }
    out.push_back(complete ? std::optional<std::string>(text) : std::nullopt);
  }
  return out;
}

struct TextGroup {
  const char* what;
  std::vector<const char*> patterns;
};

// Texts that the program tells apart by comparing them: each group must hold different,
// non-empty texts. CSV headers are recognised by their text within one list; list entries
// are found again by their text; names are compared with fixed names.
const TextGroup kDistinct[] = {
    {"key-function names",
     {"{39006}", "{[30050-30055]}", "{[30057-30079]}", "{[39200-39227]}", "{39380}", "{39381}"}},
    {"hot-key names", {"{[30068-30073]}", "{30304}[0-9]", "{30304}*", "{30304}#", "P[1-6]"}},
    {"call types", {"{[20550-20552]}"}},
    {"channel references", {"{2430}", "{10320}"}},
    {"scrambler off and custom", {"{29980}", "{29979}"}},
    {"5-tone standard names",
     {"{3102}", "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "CCIR1", "CCIR2", "PCCIR", "EEA",
      "EURO SIGNAL", "NATEL", "MODAT", "CCITT", "EIA"}},
    {"off entry of the pause and stop code lists", {"{1755}", "B", "C", "D", "F"}},
    {"none entry of the separator list", {"{O:60318}", "A", "B", "C", "D", "E", "F"}},
    // CSV column headers, list by list
    {"channel CSV headers",
     {"{10000}", "{10002}", "{[19900-19901]}", "{[19904-19906]}", "{20001}", "{20002}", "{20010}", "{20012}",
      "{[20020-20026]}", "{20027}/{20081}", "{[20028-20037]}", "{[20039-20049]}", "{[20150-20155]}", "{20159}",
      "{20160}", "{20165}", "{20166}", "{20025} {20521}", "{20025} {20510}"}},
    {"radio ID CSV headers", {"{10100}", "{10101}", "{10103}"}},
    {"address book CSV headers", {"{[10400-10402]}"}},
    {"zone CSV headers",
     {"{10200}", "{20211}", "{20202}", "{20202} {99014}", "{20202} {99015}", "{20221}", "{20221} {99014}",
      "{20221} {99015}", "{20222}", "{20222} {99014}", "{20222} {99015}", "Zone Hide"}},
    {"scan list CSV headers",
     {"{10300}", "{20301}", "{20303}", "{20303} {99014}", "{20303} {99015}", "{[2402-2410]}", "{2404} {99014}",
      "{2404} {99015}", "{2405} {99014}", "{2405} {99015}"}},
    {"contact CSV headers", {"{[10500-10509]}"}},
    {"SMS CSV headers", {"{11200}", "{11204}"}},
    {"FM channel CSV headers", {"{[11300-11302]}"}},
    {"auto-repeater offset CSV headers", {"{11800}", "{11801}"}},
    {"AM channel CSV headers", {"{[10900-10903]}"}},
    {"roaming channel CSV headers", {"{[11900-11905]}"}},
    {"roaming zone CSV headers", {"{[10600-10602]}"}},
    {"group call list CSV headers",
     {"{11500}", "{11501}", "{11503}", "{11503} {20510}", "{11516}[1-14]", "{11516} [1-14]",
      "{11516}[1-14] {20510}", "{11516} [1-14] {20510}"}},
    {"5-tone CSV headers", {"{O:60053}", "{O:60079}", "{O:60061}", "{O:60080}", "{O:60305}"}},
    {"2-tone CSV headers", {"{O:60053}", "{O:60054}", "{O:60055}", "{O:60304}"}},
    {"DTMF CSV headers", {"{20030}", "{1602}"}},
    {"quick call CSV headers", {"{[30310-30312]}"}},
    {"status text CSV headers", {"{30320}", "{30321}"}},
    {"hot key CSV headers", {"{[30330-30336]}", "{30334} {20510}", "{30334} {20521}"}},
    {"APRS CSV headers",
     {"{[29905-29911]}", "{29916}", "{[29931-29938]}", "{[29943-29948]}", "{[29952-29955]}", "{[299985-299993]}",
      "{29917}[0-7]", "{299977}[1-32]", "{299978}[1-32]", "{299979}[1-32]", "LatiDegree", "LatiMinInt",
      "LatiMinMark", "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "channel[1-8]", "slot[1-8]", "Aprs Tg[1-8]",
      "Call Type[1-8]"}},
    {"zone bar CSV headers",
     {"{[22000-22002]}", "{22005}", "{22006}", "{22009}", "{22003}", "{22003}1", "{22007}", "{22007}1",
      "{22010}({299998})"}},
    // CSV values and choice-list entries that are found again by their text
    {"channel types", {"{[20053-20056]}"}},
    {"transmit powers", {"{[20057-20060]}"}},
    {"band widths", {"{20061}", "{20062}"}},
    {"busy lock and TX permit", {"{20066}", "{20067}", "{20083}", "{20084}", "{20088}", "{20050}"}},
    {"digital TX permit", {"{20082}", "{20083}", "{20084}", "{20088}"}},
    {"squelch modes", {"{[20068-20072]}"}},
    {"optional signals", {"{[20063-20065]}", "{20050}"}},
    {"PTT ID", {"{[20073-20075]}", "{20050}"}},
    {"channel switches", {"{20085}", "{20050}"}},
    {"encryption kinds", {"{20086}", "{20087}"}},
    {"analog APRS PTT modes", {"{[29980-29982]}"}},
    {"digital APRS PTT modes", {"{29980}", "{29985}"}},
    {"APRS report types", {"{29980}", "{29992}", "{29993}"}},
    {"call alert", {"{20553}", "{20554}", "{20557}", "Online Tips"}},
    {"call alert with friends", {"{20553}", "{20554}", "{20558}", "Online Tips"}},
    {"FM scan", {"{21350}", "{21351}"}},
    {"scan modes", {"{2430}", "{2431}"}},
    {"priority channel choices", {"{2430}", "{2403}1", "{2403}2", "{2403}1 + {2403}2"}},
    {"revert channels",
     {"{2432}", "{2432} + {2433}", "{2403}1", "{2403}2", "{2434}", "{2435}", "{2403}1 + {2433}",
      "{2403}2 + {2433}"}},
    {"roaming slots", {"{[11910-11912]}"}},
    {"roaming colour code", {"{11912}", "[0-15]"}},
    {"quick call kinds", {"{[30350-30353]}"}},
    {"hot key modes", {"{30350}", "{30354}", "{30355}"}},
    {"call target types", {"{30350}", "{30356}", "{30357}"}},
    {"call kinds", {"{30350}", "{[30358-30362]}", "{30383}"}},
    {"menu functions", {"{30350}", "{[30370-30382]}", "{30384}", "{30385}"}},
};

// Texts that are matched against lists of numbers, or read as a number, and so must not be one.
const char* const kNotNumbers[] = {"{20050}", "{20089}", "{29979}", "{29980}", "{30350}",
                                   "{1755}",  "{39006}", "{11912}", "{[30068-30073]}", "{30304}[0-9]"};

// Texts written into places where a character has a meaning of its own.
const struct {
  const char* pattern;
  const char* forbidden;
} kForbiddenCharacters[] = {
    {"{99116}", "|"}, {"{99121}", "|"}, {"{29104}", "|"}, {"{[30510-30512]}", "|"},  // file filters
    {"{[31007-31025]}", ",\""}, {"{[31030-31042]}", ",\""},                          // received-APRS CSV header
    {"{[29110-29129]}", "\\:*?\"<>|"}, {"{[291100-291103]}", "\\:*?\"<>|"},          // CSV file names
};

class LanguageFile : public ::testing::TestWithParam<const char*> {
 protected:
  const LangFile& File() { return Load(GetParam()); }
};

TEST_P(LanguageFile, IsWellFormedUtf8) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  EXPECT_TRUE(IsValidUtf8(f.raw));
  for (const std::string& p : f.problems) ADD_FAILURE() << GetParam() << " " << p;
  for (const char* section : {"OTHER", "OPTION", "MSG"}) EXPECT_TRUE(f.texts.count(section)) << "[" << section << "]";
}

TEST_P(LanguageFile, HasEveryEnglishText) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  const LangFile& english = Load("english.ini");
  for (const auto& [section, keys] : english.texts)
    for (const auto& [key, text] : keys)
      if (!text.empty()) {
        EXPECT_FALSE(f.Text(section, key).empty()) << "[" << section << "] " << key;
      }
}

// The signalling windows read these captions from the current file alone: a missing one
// would show empty in that language.
TEST_P(LanguageFile, HoldsTheSignallingCaptionsReadWithoutFallback) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  for (int key : {60043, 60044, 60045, 60046, 60047, 60048, 60050, 60051, 60053, 60054, 60055, 60057, 60058,
                  60059, 60061, 60062, 60064, 60069, 60071, 60076, 60079, 60080, 60081, 60085, 60086, 60087,
                  60088, 60093, 60095, 60302, 60303, 60304, 60305, 60307, 60308, 60309, 60310, 60311, 60312,
                  60314, 60315, 60316})
    EXPECT_FALSE(f.Text("OPTION", std::to_string(key)).empty()) << "[OPTION] " << key;
}

TEST_P(LanguageFile, ShowsExactlyTheTreeItemsThatExist) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  // A settings item is in the tree only while its text is not empty; 25, 32 and 34 to 39
  // would do nothing when clicked.
  const std::set<int> items = {20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 33};
  for (int item = 20; item <= 39; ++item)
    EXPECT_EQ(!f.Text("OTHER", std::to_string(12000 + item)).empty(), items.count(item) > 0) << "tree item " << item;
}

TEST_P(LanguageFile, KeepsComparedTextsApart) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  for (const TextGroup& group : kDistinct) {
    std::map<std::string, std::string> seen;  // text -> the pattern that gave it
    for (const char* pattern : group.patterns) {
      for (const auto& text : Expand(f, pattern)) {
        if (!text) {
          ADD_FAILURE() << group.what << ": " << pattern << " has an empty text";
          continue;
        }
        auto [it, added] = seen.emplace(*text, pattern);
        EXPECT_TRUE(added) << group.what << ": \"" << *text << "\" from " << pattern << " and " << it->second;
      }
    }
  }
}

TEST_P(LanguageFile, KeepsContactColumnsApartFromTheFixedNames) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  // The contact CSV import accepts a fixed English name beside the language text of a
  // column; a text must never name another column.
  const struct {
    int key;
    const char* fixedName;
  } columns[] = {{10500, ""},     {10501, "Radio ID"}, {10506, "Callsign"}, {10503, "Name"}, {10504, "City"},
                 {10507, "State"}, {10508, "Country"}, {10509, "Remarks"},  {10505, ""},     {10502, ""}};
  std::map<std::string, int> column;
  for (const auto& c : columns) {
    for (const std::string& name : {f.Text("OTHER", std::to_string(c.key)), std::string(c.fixedName)}) {
      if (name.empty()) continue;
      auto [it, added] = column.emplace(name, c.key);
      EXPECT_TRUE(added || it->second == c.key) << "\"" << name << "\" names columns " << it->second << " and " << c.key;
    }
  }
}

TEST_P(LanguageFile, KeepsTextsThatAreJoinedOrParsedUsable) {
  const LangFile& f = File();
  ASSERT_TRUE(f.found) << GetParam() << " is missing from data/language";
  for (const char* pattern : kNotNumbers)
    for (const auto& text : Expand(f, pattern)) EXPECT_TRUE(text && !IsNumber(*text)) << pattern;
  for (const auto& rule : kForbiddenCharacters)
    for (const auto& text : Expand(f, rule.pattern))
      EXPECT_TRUE(text && text->find_first_of(rule.forbidden) == std::string::npos) << rule.pattern;
  // The save question follows the quoted file name directly.
  EXPECT_EQ(f.Text("OTHER", "99114").substr(0, 1), ":");
  // The line that names a refused value keeps every mark its list, record and field go to; the
  // message of a box that refused characters, its window, box, code page and characters.
  for (const auto& [key, marks] :
       {std::pair{"99550", 3}, std::pair{"99551", 2}, std::pair{"99552", 2}, std::pair{"99730", 4}})
    for (int m = 1; m <= marks; ++m)
      EXPECT_NE(f.Text("OTHER", key).find("%" + std::to_string(m)), std::string::npos) << key << " %" << m;
  // The group-list marker occurs in the per-member headers and in no header the export writes.
  const std::string marker = f.Text("OTHER", "11515");
  ASSERT_FALSE(marker.empty());
  EXPECT_NE(f.Text("OTHER", "11516").find(marker), std::string::npos);
  for (const char* key : {"11500", "11501", "11503", "20510"})
    EXPECT_EQ(f.Text("OTHER", key).find(marker), std::string::npos) << key;
  // "Export all" names each list's file after its caption without "&", "/" and blanks.
  std::map<std::string, std::string> fileNames;
  for (const char* pattern : {"{[29110-29129]}", "{[291100-291103]}"}) {
    for (const auto& caption : Expand(f, pattern)) {
      if (!caption) continue;  // reported by HasEveryEnglishText
      std::string name;
      for (char c : *caption)
        if (c != '&' && c != '/' && c != ' ') name += c;
      auto [it, added] = fileNames.emplace(Upper(name), *caption);
      EXPECT_TRUE(added) << "\"" << *caption << "\" and \"" << it->second << "\" give one file name";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST(EnglishLanguageFile, UsesTheWordsThatOtherCodeCompares) {
  const LangFile& f = Load("english.ini");
  ASSERT_TRUE(f.found);
  // The contact CSV duplicate check compares call types with these English words.
  EXPECT_EQ(f.Text("OTHER", "20550"), "Private Call");
  EXPECT_EQ(f.Text("OTHER", "20551"), "Group Call");
  EXPECT_EQ(f.Text("OTHER", "20552"), "All Call");
  // The quick help of a key function is found by its English name, letter for letter.
  const std::vector<const char*> names = {
      "Off",            // 39006
      "Voltage", "Power", "Talk Around", "Reverse", "Encrypt/Scram", "Call",  // 30050-30055
      "VFO/MR", "Scan", "FM Radio", "Alarm", "Record Switch", "Record", "SMS", "Dial", "GPS", "Monitor",
      "Main Channel Switch", "Hot Key 1", "Hot Key 2", "Hot Key 3", "Hot Key 4", "Hot Key 5", "Hot Key 6",
      "Work Alone", "Nuisance Delete", "Digital Monitor", "Sub CH On/Off", "Priority Zone", "VFO Scan",  // 30057-30079
      "Enhanced Sound", "LastCall Reply", "Channel Type Switch", "Ranging", "Roaming", "Channel Ranging",
      "Max Volume", "Slot Set", "APRS Type Switch", "Zone Select", "Roaming Setting", "A Channel Mute",
      "B Channel Mute", "APRS Setting", "Speaker Mode", "Repeater",  // 39200-39215
      "Bluetooth", "Zone+", "Zone-", "Mute timing", "CTC/DCS Set", "Gps", "TBST Send", "Ch.Name", "CDT Scan",
      "AM/FM", "GPS Information", "Ana Aprs Info",  // 39216-39227
      "Sub PTT", "APRS Send",                       // 39380, 39381
  };
  std::vector<int> keys = {39006};
  for (int k = 30050; k <= 30079; ++k)
    if (k != 30056) keys.push_back(k);
  for (int k = 39200; k <= 39227; ++k) keys.push_back(k);
  keys.push_back(39380);
  keys.push_back(39381);
  ASSERT_EQ(keys.size(), names.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(f.Text("OTHER", std::to_string(keys[i])), names[i]) << keys[i];
  EXPECT_EQ(f.Text("OTHER", "30056"), "") << "code 7 has no function";
}

}  // namespace
}  // namespace tz
