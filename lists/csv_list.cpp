#include "lists/csv_list.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <unordered_map>

#include "core/lang.h"
#include "core/lookups.h"
#include "core/run_settings.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_text.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/fixed_text.h"
#include "platform/pages.h"

namespace tz {

bool CellQuotedAtEnds(std::string_view line, const CsvSplit* split, std::string_view cell) {
  if (line.empty() || cell.empty()) return false;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  // A cell the splitter left in the line: a quoted one stands between its two quotes, a plain
  // one between a comma or blank and the next.
  if (cell.data() >= begin && cell.data() + cell.size() <= end)
    return cell.data() > begin && cell.data()[-1] == '"' && cell.data() + cell.size() < end &&
           cell.data()[cell.size()] == '"';
  // A cell built apart (doubled quotes inside, or quoted pieces): its place among the split's
  // cells, and the line's text of that cell, whose first and last bytes past the layout blanks
  // are quotes where it is quoted at both its ends.
  if (!split) return false;
  int index = -1;
  for (int i = 0; i < split->Count && index < 0; ++i)
    if (split->Fields[static_cast<std::size_t>(i)].data() == cell.data()) index = i;
  if (index < 0) return false;
  // The line's text of cell `index`: commas inside quotes are text (a doubled quote leaves the
  // quoting as it was).
  std::string_view raw;
  bool quoted = false;
  int at = 0;
  const char* start = begin;
  for (const char* q = begin;; ++q) {
    if (q == end || (*q == ',' && !quoted)) {
      if (at == index) {
        raw = std::string_view(start, static_cast<std::size_t>(q - start));
        break;
      }
      if (q == end) return false;
      ++at;
      start = q + 1;
    } else if (*q == '"') {
      quoted = !quoted;
    }
  }
  while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
  return raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
}

bool SameNameOn() { return Settings().SameNameMode > 0; }

namespace {

std::string TextIn(int lang, std::int32_t key, std::string_view section = "OTHER") {
  return lang == 0 ? GetLangText(key, section) : GetLangTextIn(lang, key, section);
}

// The texts looked up while a scope is open. A file compares millions of cells with a few
// texts: each text is found through a small table by its key before the map is asked. Each
// language keeps its own texts, so that an apply going from one list's file to another's,
// written in other languages, looks each text up once.
class TextCache {
 public:
  int depth = 0;

  const std::string& Text(std::int32_t key) {
    Words& w = words_[static_cast<std::size_t>(language_)];
    Slot& s = w.slots[static_cast<std::uint32_t>(key) % kSlots];
    if (s.text && s.key == key) return *s.text;
    auto it = w.texts.find(key);
    if (it == w.texts.end()) it = w.texts.emplace(key, TextIn(language_, key)).first;
    s = {key, &it->second};  // map nodes stay where they are until the map is cleared
    return it->second;
  }
  int Language() const { return language_; }
  void SetLanguage(int lang) { language_ = lang >= 0 && lang <= kLanguages ? lang : 0; }
  void Clear() {
    for (Words& w : words_) {
      w.texts.clear();
      w.slots.fill({});
    }
    language_ = 0;
  }

 private:
  static constexpr std::size_t kSlots = 64;
  static constexpr int kLanguages = 5;
  struct Slot {
    std::int32_t key = 0;
    const std::string* text = nullptr;
  };
  struct Words {
    std::unordered_map<std::int32_t, std::string> texts;
    std::array<Slot, kSlots> slots{};
  };
  int language_ = 0;  // 0 the current language
  std::array<Words, kLanguages + 1> words_;
};
TextCache& Cache() {
  static TextCache cache;
  return cache;
}

}  // namespace

CsvTextScope::CsvTextScope() { ++Cache().depth; }
CsvTextScope::~CsvTextScope() {
  if (--Cache().depth == 0) Cache().Clear();
}
void CsvTextScope::SetLanguage(int lang) { Cache().SetLanguage(lang); }

CsvWordsOf::CsvWordsOf(int lang) : before_(Cache().Language()) { Cache().SetLanguage(lang); }
CsvWordsOf::~CsvWordsOf() { Cache().SetLanguage(before_); }

std::string CsvLangText(std::int32_t key) {
  TextCache& c = Cache();
  if (c.depth == 0) return GetLangText(key);
  return c.Text(key);
}

bool IsCsvLangText(std::string_view cell, std::int32_t key) { return IsCleanedCsvLangText(TrimNullView(cell), key); }

bool IsCleanedCsvLangText(std::string_view cleaned, std::int32_t key) {
  TextCache& c = Cache();
  if (c.depth == 0) return cleaned == GetLangText(key);
  return cleaned == c.Text(key);
}

std::string CsvKeyNameText(std::int32_t keyCode) {
  if (keyCode >= 1 && keyCode <= 6) return CsvLangText(30068 + keyCode - 1);
  if (keyCode >= 7 && keyCode <= 16) return CsvLangText(30304) + static_cast<char>('0' + keyCode - 7);
  if (keyCode == 17) return CsvLangText(30304) + "*";
  if (keyCode == 18) return CsvLangText(30304) + "#";
  return {};
}

bool ColumnPresent(const CsvHeader& h) {
  switch (h.When) {
    case CsvWhen::Always:
      return true;
    case CsvWhen::SameName:
      return Settings().SameNameMode > 0;
    case CsvWhen::ImportOnly:
      return false;
  }
  return false;
}

std::string ColumnTitle(const CsvHeader& h) { return ColumnTitleIn(h, 0); }

std::string ColumnTitleIn(const CsvHeader& h, int lang) {
  std::string t;
  if (h.Key == 0) {
    t = h.Fixed;
  } else {
    t = TextIn(lang, h.Key, h.Section);
    if (h.Key2 != 0) {
      t.push_back(h.Join);
      t += TextIn(lang, h.Key2, h.Section);
    }
  }
  return t + h.Suffix;
}

namespace {

using PartTable = std::array<std::unique_ptr<CsvListPart>, kListNoCount>;

void GiveBackListTemps(bool all);

// Built on first use: the temporaries of the large lists are allocated only when an
// import resets them, and kept for the next import until New.
PartTable& Parts() {
  static PartTable parts = [] {
    JoinGiveBack(&GiveBackListTemps);
    PartTable p;
    p[kListRadioIds] = MakeRadioIdList();
    p[kListContacts] = MakeContactList();
    p[kListDmrIds] = MakeDmrIdList();
    p[kListTone5Codes] = MakeTone5CodeList();
    p[kListTone2Codes] = MakeTone2CodeList();
    p[kListDtmfCodes] = MakeDtmfCodeList();
    p[kListQuickCalls] = MakeQuickCallList();
    p[kListStatusTexts] = MakeStatusTextList();
    p[kListHotKeys] = MakeHotKeyList();
    p[kListRoamChannels] = MakeRoamChannelList();
    p[kListRoamZones] = MakeRoamZoneList();
    p[kListAprs] = MakeAprsList();
    p[kListZoneBars] = MakeZoneBarList();
    p[kListAesKeys] = MakeAesKeyList();
    p[kListArc4Keys] = MakeArc4KeyList();
    p[kListChannels] = MakeChannelList();
    p[kListZones] = MakeZoneList();
    p[kListScanLists] = MakeScanList();
    p[kListAddressBook] = MakeAddressBookList();
    p[kListSms] = MakeSmsList();
    p[kListFmChannels] = MakeFmChannelList();
    p[kListGroupLists] = MakeGroupListList();
    p[kListAutoRepOffsets] = MakeAutoRepOffsetList();
    p[kListAmChannels] = MakeAmChannelList();
    return p;
  }();
  return parts;
}

void GiveBackListTemps(bool all) {
  if (!all) return;
  for (const std::unique_ptr<CsvListPart>& part : Parts())
    if (part) part->GiveBackTemps();
}

}  // namespace

CsvListPart* CsvListOf(int k) { return IsListNo(k) ? Parts()[static_cast<std::size_t>(k)].get() : nullptr; }

std::unique_ptr<CsvListPart> SwapCsvListPart(int k, std::unique_ptr<CsvListPart> part) {
  if (!IsListNo(k)) return part;
  std::swap(Parts()[static_cast<std::size_t>(k)], part);
  return part;
}

std::string HeaderLine(int k) {
  std::string line;
  const CsvListPart* part = CsvListOf(k);
  if (!part) return line;
  bool first = true;
  for (std::size_t i = 0; i < part->ColumnCount(); ++i) {
    const CsvHeader& h = part->Header(i);
    if (!ColumnPresent(h)) continue;
    if (!first) line.push_back(',');
    first = false;
    AppendCsvField(line, ColumnTitle(h));
  }
  line += part->HeaderLineEnd();
  return line;
}

namespace {

// The titles a column is known by in one language: its title, its fixed English name and
// the language text older files name it by.
struct ColumnNames {
  std::string Title, English, Older;
  bool Names(std::string_view t) const { return t == Title || (!English.empty() && t == English) || (!Older.empty() && t == Older); }
};
ColumnNames NamesIn(const CsvHeader& h, int lang) {
  ColumnNames n;
  n.Title = ColumnTitleIn(h, lang);
  n.English = std::string(h.English);
  if (h.ImportKey != 0) n.Older = TextIn(lang, h.ImportKey, h.Section);
  return n;
}

}  // namespace

std::int16_t HeaderColumnIndex(int k, std::string_view cell, int lang) {
  const CsvListPart* part = CsvListOf(k);
  if (!part) return -1;
  const std::string t = HeaderCellTitle(cell);
  for (std::size_t i = 0; i < part->ColumnCount(); ++i) {
    const CsvHeader& h = part->Header(i);
    if (h.Field >= 0 && NamesIn(h, lang).Names(t)) return h.Field;
  }
  return part->ExtraHeaderField(t, lang == 0 ? Language().LangIndex : lang);
}

HeaderMatch MatchHeader(int k, const std::string_view* cells, int count) {
  HeaderMatch best;
  const CsvListPart* part = CsvListOf(k);
  if (!part || count <= 0) return best;
  std::vector<std::string> trimmed;
  trimmed.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) trimmed.push_back(HeaderCellTitle(cells[i]));
  const int current = Language().LangIndex >= 1 && Language().LangIndex <= kLanguageCount ? Language().LangIndex : 1;
  std::vector<int> order{current};
  for (int lang = 1; lang <= kLanguageCount; ++lang)
    if (lang != current) order.push_back(lang);
  bool first = true;
  for (int lang : order) {
    std::vector<ColumnNames> names;
    names.reserve(part->ColumnCount());
    for (std::size_t c = 0; c < part->ColumnCount(); ++c) names.push_back(NamesIn(part->Header(c), lang));
    HeaderMatch m;
    m.Language = lang;
    m.Map.assign(trimmed.size(), -1);
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
      // A column the import does not read (Field -1) is known all the same.
      bool known = false;
      for (std::size_t c = 0; c < names.size(); ++c) {
        const CsvHeader& h = part->Header(c);
        if (!names[c].Names(trimmed[i])) continue;
        known = true;
        if (h.Field < 0) continue;
        m.Map[i] = h.Field;
        break;
      }
      if (m.Map[i] < 0) {
        m.Map[i] = part->ExtraHeaderField(trimmed[i], lang);
        if (m.Map[i] >= 0) m.ExtraTitles = true;
      }
      if (m.Map[i] > 0) ++m.Fields;
      if (!known && m.Map[i] < 0 && !trimmed[i].empty()) m.Unknown.push_back(i);
    }
    // A needed column is there when a cell names its field (per-member titles name the
    // field of the joined member column they stand for).
    for (std::size_t c = 0; c < names.size(); ++c) {
      const CsvHeader& h = part->Header(c);
      if (h.Needed && ColumnPresent(h) && std::find(m.Map.begin(), m.Map.end(), h.Field) == m.Map.end())
        m.Missing.push_back(c);
    }
    // Every cell of the header names a field or the record number in the current language:
    // no other language can name more fields (the record number's title names no field's
    // column in any language), so the other languages' titles are not loaded. A first
    // import in the user's language reads one language file, not five.
    const bool whole = std::all_of(m.Map.begin(), m.Map.end(), [](std::int16_t f) { return f >= 0; });
    if (first || m.Fields > best.Fields) best = std::move(m);
    if (first && whole && best.Fields > 0) break;
    first = false;
  }
  return best;
}

void CsvListPart::NoteMissing(std::int32_t recordNo, std::int16_t field, CpView name) {
  const CpView n = RTrimNullView(name);
  if (!n.empty()) missing_.push_back({recordNo, field, ToUtf8(n)});
}

void CsvListPart::KeepLine(std::int32_t recordNo, const std::string_view* cells, int count) {
  const std::size_t columns = fileFields_.size();
  if (recordNo < 0 || columns == 0) return;
  const auto r = static_cast<std::size_t>(recordNo);
  if (r >= lineAt_.size()) lineAt_.resize(std::max(r + 1, lineAt_.size() * 2), 0);
  lineAt_[r] = static_cast<std::uint32_t>(cellEnds_.size() / columns + 1);
  // Only the cells of fields the list reads: the record number and unknown columns are never
  // compared.
  for (std::size_t c = 0; c < columns; ++c) {
    if (c < static_cast<std::size_t>(std::max(count, 0)) && fileFields_[c] > 0) cellText_.append(cells[c]);
    cellEnds_.push_back(static_cast<std::uint32_t>(cellText_.size()));
  }
}

std::optional<std::string_view> CsvListPart::LineCell(std::int32_t recordNo, std::int16_t field) const {
  const std::int32_t column = FileColumnOf(field);
  if (recordNo < 0 || column < 0 || static_cast<std::size_t>(recordNo) >= lineAt_.size()) return std::nullopt;
  const std::uint32_t place = lineAt_[static_cast<std::size_t>(recordNo)];
  if (place == 0) return std::nullopt;
  const std::size_t i = (place - 1) * fileFields_.size() + static_cast<std::size_t>(column);
  const std::size_t from = i == 0 ? 0 : cellEnds_[i - 1];
  return std::string_view(cellText_).substr(from, cellEnds_[i] - from);
}

namespace {

bool AllDigits(std::string_view d) {
  for (const char c : d)
    if (c < '0' || c > '9') return false;
  return true;
}

// Appends the text of a number written as digits with at most one point and a sign (what our
// export and a spreadsheet write), as DoubleText writes its value: no leading zeros, no zeros
// after the point, no point for a whole number, "0" for minus zero. False (nothing appended)
// for any other text, or one of more digits than a double keeps.
bool AppendPlainNumber(std::string& out, std::string_view t) {
  const bool minus = !t.empty() && t.front() == '-';
  if (minus) t.remove_prefix(1);
  const std::size_t point = t.find('.');
  std::string_view whole = t.substr(0, point), part = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  if (whole.empty() && part.empty()) return false;
  if (!AllDigits(whole) || !AllDigits(part)) return false;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!part.empty() && part.back() == '0') part.remove_suffix(1);
  std::size_t significant = whole.size() + part.size();
  if (whole.empty())
    for (std::size_t i = 0; i < part.size() && part[i] == '0'; ++i) --significant;
  if (significant > 15) return false;
  if (whole.empty() && part.empty()) {
    out.push_back('0');
    return true;
  }
  if (minus) out.push_back('-');
  if (whole.empty())
    out.push_back('0');
  else
    out.append(whole);
  if (!part.empty()) out.append(1, '.').append(part);
  return true;
}

}  // namespace

std::string CellMeaning(std::string_view cell, bool names) {
  std::string out;
  AppendCellMeaning(out, cell, names);
  return out;
}

void AppendCellMeaning(std::string& out, std::string_view cell, bool names) {
  for (std::size_t start = 0;;) {
    const std::size_t bar = cell.find('|', start);
    std::string_view item = cell.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (const std::size_t nul = item.find('\0'); nul != std::string_view::npos) item = item.substr(0, nul);
    const std::string_view written = item;
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Most cells are texts or numbers as written; only another form of a number (an exponent,
    // a sign "+", many digits) is read as its value.
    const char first = item.empty() ? ' ' : item.front();
    const bool numeric = (first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.';
    if (names && !numeric && first != '#' && !item.empty()) {
      out += written;
    } else if (!numeric || !AppendPlainNumber(out, item)) {
      if (const std::optional<double> v = numeric ? TryValueOfText(item) : std::nullopt)
        out += DoubleText(*v);
      else
        out += item;
    }
    if (bar == std::string_view::npos) return;
    out.push_back('|');
    start = bar + 1;
  }
}

std::uint64_t CellMeaningHash(std::string_view cell, std::string& scratch) {
  // A cell of one item that already says what it means (a text that is no number, or a number
  // as DoubleText writes it) with no blank at its ends is hashed where it lies: most cells are.
  const auto plain = [](std::string_view t) {
    for (const char c : t)
      if (c == '|' || c == '\0') return false;
    return true;
  };
  if (!cell.empty() && cell.front() != ' ' && cell.back() != ' ' && plain(cell)) {
    const char first = cell.front();
    const bool number = (first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.';
    if (!number) return std::hash<std::string_view>{}(cell);
    // Digits without a zero in front (but a lone "0"), at most one point with a digit before
    // it and none of its zeros at the end, and no more digits than a double keeps.
    std::string_view t = cell;
    if (t.front() == '-') t.remove_prefix(1);
    const std::size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    if (!whole.empty() && AllDigits(whole) && AllDigits(part) && (whole.size() == 1 || whole.front() != '0') &&
        (point == std::string_view::npos || (!part.empty() && part.back() != '0')) && whole.size() + part.size() <= 15 &&
        !(cell.front() == '-' && whole == "0" && part.empty()))
      return std::hash<std::string_view>{}(cell);
  }
  scratch.clear();
  AppendCellMeaning(scratch, cell);
  return std::hash<std::string_view>{}(scratch);
}

std::string CsvChoiceText(const ChoiceTexts& choices, std::int64_t value) {
  const std::int32_t key = ChoiceKey(choices, value);
  return key != 0 ? CsvLangText(key) : std::string();
}

std::string CsvCallTypeText(std::int16_t callType) {
  return callType >= 0 && callType <= 2 ? CsvLangText(20550 + callType) : std::string();
}

std::string ContactCallTypeCell(std::int32_t index) {
  const auto& t = LookupTables().Contacts;
  return RecordInUse(t, index) ? CsvCallTypeText(t[index].Call_Type) : std::string();
}

Parsed<std::int32_t> CsvChoiceValue(const ChoiceTexts& choices, std::string_view cell) {
  for (const Choice& c : choices.Choices)
    if (IsCsvLangText(cell, c.Key)) return {c.Value};
  if (TrimNullView(cell).empty()) return {choices.HasOther ? choices.OtherValue : 0};
  return Parsed<std::int32_t>::Fail(ValueError::NoSuchText);
}

ValueError CsvWordIndex(std::string_view cell, std::initializer_list<std::int32_t> keys, int& index) {
  index = 0;
  for (std::int32_t key : keys) {
    if (IsCsvLangText(cell, key)) return ValueError::None;
    ++index;
  }
  index = -1;
  return TrimNullView(cell).empty() ? ValueError::None : ValueError::NoSuchText;
}

std::int16_t CsvCallTypeOfText(std::string_view cell) {
  const std::string_view t = TrimNullView(cell);
  for (std::int16_t type = 0; type <= 2; ++type)
    if (IsCleanedCsvLangText(t, 20550 + type)) return type;
  return -1;
}

void AppendColumnText(std::string& line, const std::string& text) { AppendCsvField(line, text); }

namespace {

// Why a stated field outside its statement is refused: a number outside; a text longer than
// the statement lets it be, or holding a character its field does not take.
ValueError OutsideReason(const StatedField& row, const std::byte* at) {
  if (row.Values.Kind != FieldValues::Form::Text) return ValueError::OutOfRange;
  const std::string_view text = RTrimNullView(std::string_view(reinterpret_cast<const char*>(at), row.Spot.Size));
  return row.Values.MaxLength && text.size() > row.Values.MaxLength ? ValueError::TooLong : ValueError::BadForm;
}

}  // namespace

StatementCheck::StatementCheck(std::vector<StatedField> rows, bool (*holds)(const void*))
    : rows_(std::move(rows)), holds_(holds) {
  std::size_t to = 0, count = 0;
  from_ = std::numeric_limits<std::size_t>::max();
  for (const StatedField& row : rows_) count += row.Spot.Count;
  spots_.reserve(count);
  for (std::size_t i = 0; i < rows_.size(); ++i)
    for (std::uint16_t e = 0; e < rows_[i].Spot.Count; ++e) {
      const std::size_t offset = rows_[i].Spot.Offset + std::size_t{e} * rows_[i].Spot.Stride;
      spots_.push_back({static_cast<std::uint32_t>(i), rows_[i].Spot.Size, offset, 0});
      from_ = std::min(from_, offset);
      to = std::max(to, offset + rows_[i].Spot.Size);
    }
  if (spots_.empty()) {
    from_ = 0;
    wordFirst_.assign(1, 0);
    return;
  }
  span_ = to - from_;
  kept_.resize(span_);
  // Word w covers the stated bytes from w * 8, the last one the eight bytes ending where they
  // end, as Changed reads them (a span shorter than a word is one word). Each spot is listed
  // at every word it overlaps, the spots of a word in the statement's order.
  const std::size_t words = span_ < 8 ? 1 : (span_ + 7) / 8;
  const auto wordsOf = [&](const Spot& spot, auto each) {
    const std::size_t a = spot.Offset - from_, b = a + spot.Size;
    if (span_ < 8) return each(std::size_t{0});
    for (std::size_t w = a / 8; w < words; ++w) {
      const std::size_t start = std::min(w * 8, span_ - 8);
      if (start >= b) break;
      if (a < start + 8) each(w);
    }
  };
  std::vector<std::uint32_t> next(words + 1, 0);
  for (Spot& spot : spots_) {
    spot.FirstWord = std::numeric_limits<std::uint32_t>::max();
    wordsOf(spot, [&](std::size_t w) {
      spot.FirstWord = std::min(spot.FirstWord, static_cast<std::uint32_t>(w));
      ++next[w + 1];
    });
  }
  for (std::size_t w = 0; w < words; ++w) next[w + 1] += next[w];
  wordFirst_ = next;
  wordSpots_.resize(next[words]);
  for (std::size_t s = 0; s < spots_.size(); ++s)
    wordsOf(spots_[s], [&](std::size_t w) { wordSpots_[next[w]++] = static_cast<std::uint32_t>(s); });
}

ValueError StatementCheck::ChangedIn(const void* record, std::size_t word, const StatedField** outside) const {
  const auto* base = static_cast<const std::byte*>(record);
  const std::byte* r = base + from_;
  const std::byte* k = kept_.data();
  const std::size_t words = wordFirst_.size() - 1;
  std::size_t first = spots_.size();  // the first spot changed outside, in the statement's order
  std::size_t previous = std::numeric_limits<std::size_t>::max();  // the last word found changed
  for (std::size_t w = word; w < words; ++w) {
    if (span_ >= 8) {
      const std::size_t at = std::min(w * 8, span_ - 8);
      std::uint64_t a, b;
      std::memcpy(&a, r + at, 8);
      std::memcpy(&b, k + at, 8);
      if (a == b) continue;
    }
    for (std::uint32_t i = wordFirst_[w]; i < wordFirst_[w + 1]; ++i) {
      const std::uint32_t s = wordSpots_[i];
      // A spot an earlier changed word overlaps was asked there.
      if (s >= first || (previous != std::numeric_limits<std::size_t>::max() && spots_[s].FirstWord <= previous))
        continue;
      if (SpotAsKept(s, base) || Inside(rows_[spots_[s].Row], base + spots_[s].Offset)) continue;
      first = s;
    }
    previous = w;
  }
  if (first == spots_.size()) return ValueError::None;
  return Outside(spots_[first].Row, base + spots_[first].Offset, outside);
}

ValueError StatementCheck::ChangedSpotBySpot(const void* record, const StatedField** outside) const {
  const auto* r = static_cast<const std::byte*>(record);
  for (std::size_t s = 0; s < spots_.size(); ++s) {
    if (SpotAsKept(s, r)) continue;
    if (const ValueError e = Outside(spots_[s].Row, r + spots_[s].Offset, outside); e != ValueError::None) return e;
  }
  return ValueError::None;
}

ValueError ChangedOutside(std::span<const StatedField> stated, const void* before, const void* after,
                          const StatedField** outside) {
  StatementCheck check({stated.begin(), stated.end()});
  check.Keep(before);
  return check.Changed(after, outside);
}

void StatementCheck::NoteFresh(const void* fresh) {
  fresh_.clear();
  freshBytes_.clear();
  const auto* r = static_cast<const std::byte*>(fresh);
  for (std::size_t i = 0; i < spots_.size(); ++i) {
    const std::byte* at = r + spots_[i].Offset;
    if (Inside(rows_[spots_[i].Row], at)) continue;
    fresh_.push_back(i);
    freshBytes_.insert(freshBytes_.end(), at, at + spots_[i].Size);
  }
}

bool StatementCheck::HoldsFresh(const void* record) const {
  const auto* r = static_cast<const std::byte*>(record);
  const std::byte* fresh = freshBytes_.data();
  for (const std::size_t i : fresh_) {
    if (std::memcmp(r + spots_[i].Offset, fresh, spots_[i].Size) == 0) return true;
    fresh += spots_[i].Size;
  }
  return false;
}

void StatementCheck::Scramble(void* record) const {
  auto* r = static_cast<std::byte*>(record);
  const std::byte* fresh = freshBytes_.data();
  for (const std::size_t i : fresh_) {
    for (std::uint32_t b = 0; b < spots_[i].Size; ++b) r[spots_[i].Offset + b] = ~fresh[b];
    fresh += spots_[i].Size;
  }
}

ValueError StatementCheck::StoredOutside(const void* record, const void* probe, const StatedField** outside) const {
  const auto* r = static_cast<const std::byte*>(record);
  const auto* p = static_cast<const std::byte*>(probe);
  const std::byte* fresh = freshBytes_.data();
  for (const std::size_t i : fresh_) {
    const Spot& s = spots_[i];
    const bool asItWas = std::memcmp(r + s.Offset, fresh, s.Size) == 0;
    bool stored = false;
    for (std::uint32_t b = 0; b < s.Size && !stored; ++b) stored = p[s.Offset + b] != ~fresh[b];
    fresh += s.Size;
    if (!asItWas || !stored) continue;
    if (const ValueError e = Outside(s.Row, r + s.Offset, outside); e != ValueError::None) return e;
  }
  return ValueError::None;
}

bool StatementCheck::EachHolds(const void* record) const {
  const auto* r = static_cast<const std::byte*>(record);
  for (const Spot& s : spots_)
    if (!Inside(rows_[s.Row], r + s.Offset)) return false;
  return true;
}

ValueError StatementCheck::Outside(std::size_t row, const std::byte* at, const StatedField** outside) const {
  const StatedField& r = rows_[row];
  if (Inside(r, at)) return ValueError::None;
  if (outside) *outside = &r;
  return OutsideReason(r, at);
}

}  // namespace tz
