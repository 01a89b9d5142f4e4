/*
 * Describes the lists of the settings window as one table and supplies the code for lists that
 * need more than plain numbering. A row ties a list number K to a page, a field, item runs and
 * optional functions. ItemEntries turns runs into texts with their stored values, while rows with
 * custom mapping bring show and store functions that move values between a list and EditCopies().
 * Rules enable, block or refill the lists that depend on another one. The table is built on first
 * use, then only read, by number through SettingListAt.
 */
#include "editors/settings/settings_lists.h"

#include <array>
#include <stdexcept>

#include "core/extended_flags.h"
#include "core/lang.h"
#include "core/value_text.h"
#include "editors/settings/frm_opt.h"
#include "editors/common/value_lists.h"
#include "core/codeplug.h"
#include "core/formatters.h"
#include "core/lookups.h"
#include "platform/codepage.h"
#include "core/run_settings.h"
#include "shell/quick_help.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/fillers.h"

#include <QComboBox>
#include <QGroupBox>

namespace tz {

// Expands the runs in order, each into zero or more texts; ItemEntries relies on that order when
// it numbers the entries. Language texts are looked up on every call, so the table can hold bare
// keys and need not be rebuilt when the language changes.
std::vector<std::string> ItemTexts(const std::vector<ItemRun>& runs) {
  std::vector<std::string> texts;
  for (const ItemRun& r : runs) {
    switch (r.Kind) {
      case ItemRun::KeyText: texts.push_back(GetLangText(r.Key)); break;
      case ItemRun::FixedText: texts.emplace_back(r.Text); break;
      case ItemRun::Numbers: {
        // The unit is the language text of SuffixKey, if there is one, followed by the fixed Text.
        // N(10, 1000, 10, 0, "MS") has no key, so its hundred numbers from 10 to 1000 each get
        // just "MS".
        const std::string suffix = (r.SuffixKey ? GetLangText(r.SuffixKey) : std::string()) + r.Text;
        // Last is included when the steps land on it: 30 to 240 by 30 gives eight texts. Step must
        // be positive, because with zero the loop would never end.
        for (std::int32_t n = r.First; n <= r.Last; n += r.Step) texts.push_back(NumberText(n) + suffix);
        break;
      }
      case ItemRun::Decimals: {
        const std::string suffix = (r.SuffixKey ? GetLangText(r.SuffixKey) : std::string()) + r.Text;
        // Decimal runs count entries instead of comparing with an end value. Entry i stands for
        // First + i * Tenths tenths, so a run from 5 in steps of 1 with 26 entries ends at 30
        // tenths.
        for (std::int32_t i = 0; i < r.Count; ++i) texts.push_back(TenthsText(r.First + i * r.Tenths) + suffix);
        break;
      }
      // Zone names add no text here, so a list described only by them comes out of this function
      // empty and must get its entries elsewhere.
      case ItemRun::ZoneNames: break;
      case ItemRun::Receivers:
        // Both variants keep position 0 for no receiver and position 1 for FM, which ReceiverRule
        // depends on. Positions 2 and 3 exist only while the AM receiver feature is on.
        for (std::int32_t key : FeatureOn(Feature::AmReceiver) ? std::vector<std::int32_t>{39006, 30787, 30783, 30784}
                                                               : std::vector<std::int32_t>{39006, 39007})
          texts.push_back(GetLangText(key));
        break;
      case ItemRun::KeyFunctions: {
        // For this kind Key holds a KeyFunVariant, not a language key, so it must not be passed to
        // GetLangText.
        const auto more = KeyFunListTexts(static_cast<KeyFunVariant>(r.Key), KeyFunMasterTexts());
        texts.insert(texts.end(), more.begin(), more.end());
        break;
      }
    }
  }
  return texts;
}

// Pairs each text with the value it stores. Ordinary texts store their position plus firstValue;
// key functions store what KeyFunStoredValue finds for the text in the master list, which may be
// nothing, and firstValue plays no part for them.
std::vector<ItemEntry> ItemEntries(const std::vector<ItemRun>& runs, std::int32_t firstValue) {
  std::vector<ItemEntry> entries;
  std::vector<std::string> master;
  for (const ItemRun& r : runs) {
    // Runs are expanded one at a time because the kind decides how a value is found; expanding the
    // whole list at once would lose which run a text came from.
    const std::vector<std::string> texts = ItemTexts({r});
    // The master list is fetched at the first key-function run and reused for later ones; lists
    // without such a run do not ask for it.
    if (r.Kind == ItemRun::KeyFunctions && master.empty()) master = KeyFunMasterTexts();
    for (const std::string& text : texts) {
      // The position counts the entries of all runs so far. In {K(39006), N(1, 5)} the numbers
      // begin at position 1, so with a firstValue of 0 the text "1" stores 1 and "5" stores 5.
      const auto position = static_cast<std::int32_t>(entries.size());
      entries.push_back({text, r.Kind == ItemRun::KeyFunctions ? KeyFunStoredValue(master, text)
                                                               : std::optional<std::int32_t>(position + firstValue)});
    }
  }
  return entries;
}

namespace {

// Feature numbers as plain ints, the form in which the rows below give them to SwitchByte.
constexpr int kGps = static_cast<int>(Feature::Gps);
constexpr int kBluetooth = static_cast<int>(Feature::Bluetooth);
constexpr int kRecording = static_cast<int>(Feature::LongRecording);

// Items that several lists share.
std::vector<ItemRun> OffOn() { return {K(39006), K(39007)}; }
// "1" .. "30" seconds, "30min", then text 30766; stored from 1 on (FirstValue 1).
std::vector<ItemRun> HoldTimes() { return {N(1, 30, 1, 39005), T("30min"), K(30766)}; }

void DisplayModeRule(FrmOpt& w, int mode) { w.SetDisplayModeDeps(mode); }

// ---- Lists whose entries carry their stored value.

int PositionOrFirst(const QComboBox* list, int value) {
  // findData returns -1 when no entry carries the value. Position 0 then takes its place, which is
  // how StartZoneRule falls back to the first entry of a refilled channel list.
  const int found = list->findData(value);
  return found >= 0 ? found : 0;
}
// Chooses the entry that carries `value`; a value none carries is shown as itself.
void ShowByItemValue(FrmOpt& w, int k, std::int32_t value, const QString& text = {}) {
  // Looks the value up in the entries' data, not by position. In a list carrying 0, 1 and 4 the
  // value 4 selects position 2, while 3 has no entry and goes to ShowKeptValue instead of being
  // replaced by a neighbour.
  const int found = w.List(k)->findData(value);
  if (found >= 0) w.SelectPosition(k, found);
  else w.ShowKeptValue(k, value, text);
}
void ShowItemValue(FrmOpt& w, const SettingList& row) {
  // The field is read from the edit copies and an empty list is left alone, since there is nothing
  // to choose from.
  if (w.List(row.K)->count() > 0) ShowByItemValue(w, row.K, row.Field.Get(EditCopies()));
}
void StoreItemValue(FrmOpt& w, const SettingList& row) {
  const QComboBox* list = w.List(row.K);
  // An index of -1 means that nothing is chosen, and the field then keeps its value. Without the
  // check the invalid data of a missing entry would convert to 0 and overwrite the setting.
  if (list->currentIndex() >= 0) row.Field.Set(EditCopies(), list->currentData().toInt());
}
// Selects the entry with `text` when storing it gives back `value` (`gives`), else shows the
// value as itself, by that text (or its number when the text is empty); nothing in an empty
// list.
void ShowText(FrmOpt& w, int k, const std::string& text, std::int32_t value, bool gives = true) {
  QComboBox* list = w.List(k);
  if (list->count() == 0) return;
  const QString shown = QString::fromStdString(text);
  // The whole text must match, including case. An empty text is not searched for, because it would
  // match any entry whose own text is empty.
  const int found = shown.isEmpty() ? -1 : list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A text an entry of another value has would show two entries alike: the number then.
  if (found >= 0 && gives) w.SelectPosition(k, found);
  else w.ShowKeptValue(k, value, found >= 0 ? QString() : shown);
}

// Priority zones: "no priority zone" (0), then each valid zone as its index + 1.
void FillPriorityZones(QComboBox* list) {
  // The entry for no zone is added before the loop, so the list has at least one entry even when
  // no zone is valid.
  list->addItem(QString::fromStdString(GetLangText(39006)), 0);
  const Codeplug& c = Live();
  // A zone that is not valid leaves a gap in the values but not in the positions: with zones 0 and
  // 3 valid the entries carry 0, 1 and 4. The priority zone rows therefore show and store the
  // entries' data rather than their positions.
  for (int i = 0; i < kZoneCount; ++i)
    if (c.Zones[i].Valid >= 1)
      list->addItem(QString::fromStdString(ToUtf8(GetZoneName(static_cast<std::int16_t>(i)))), i + 1);
}

// ---- Page 3: which receiver is on decides which settings apply.

bool ItselfEnabled(const QWidget* widget) { return !widget->testAttribute(Qt::WA_Disabled); }
void ReceiverRule(FrmOpt& w, int receiver) {
  // A negative position means nothing is chosen; the dependent lists then keep their present
  // state. Otherwise 0 disables all lists handled below, 1 enables the FM ones and 2 or more the
  // AM ones.
  if (receiver < 0) return;
  const bool fm = receiver == 1;
  const bool am = receiver >= 2;
  for (int k : {8, 40}) w.List(k)->setEnabled(fm);
  // The channel list depends on two things, the receiver and the mode in list 8: it is open only
  // with receiver 1 and mode value 0. List 175 follows the receiver and list 174 in the same way.
  w.List(9)->setEnabled(fm && w.Value(8) == 0);
  for (int k : {174, 176, 177}) w.List(k)->setEnabled(am);
  w.List(175)->setEnabled(am && w.Value(174) == 0);
  // Disabling the frame also disables the widgets inside it, while enabling it leaves a child
  // disabled that was disabled explicitly, so list 175 can stay closed in an open frame.
  w.AM->setEnabled(am);
}
// Reaches the same condition as ReceiverRule from the mode side. ReceiverRule enables list 8 only
// for FM, so its enabled state stands for the receiver here; changing one rule's condition means
// changing the other's. AmModeRule does this with lists 174 and 175.
void FmModeRule(FrmOpt& w, int mode) { w.List(9)->setEnabled(ItselfEnabled(w.List(8)) && mode == 0); }
void AmModeRule(FrmOpt& w, int mode) { w.List(175)->setEnabled(ItselfEnabled(w.List(174)) && mode == 0); }

// ---- Page 6.

// The radio's menu language: the edition decides which languages are offered, and the
// edition without a choice always stores the second.
void FillLanguages(QComboBox* list) {
  const RunSettings& s = Settings();
  if (s.EditionFlag) {
    // The only entry sits at position 0 but carries 1. The row must store the entry's data, since
    // storing the position would write the other language.
    list->addItem(QString::fromStdString(GetLangText(39019)), 1);
    return;
  }
  list->addItem(QString::fromStdString(GetLangText(39018)), 0);
  // Only in this edition are both languages offered, and there position and stored value agree.
  if (s.EditionName == "Soft_TChina") list->addItem(QString::fromStdString(GetLangText(39019)), 1);
}
// A language the edition does not offer (a new codeplug's, another edition's) is shown as
// itself and kept.
void ShowLanguage(FrmOpt& w, const SettingList& row) {
  if (w.List(row.K)->count() > 0) ShowByItemValue(w, row.K, row.Field.Get(EditCopies()));
}

// ---- Page 8: the start-up channel of A and B, a zone and a member of that zone.

void StartChannelRule(FrmOpt& w, int) { w.SetStartChannelDeps(); }
// The channel list of a zone list: "VFO" (0) and each valid member as its place j + 1.
void ShowStartChannel(FrmOpt& w, const SettingList& row) {
  // Needs the zone list at K - 1 to hold its value already, because the channels offered are those
  // of that zone. The rows keep to this numbering: 118 with 119, and 120 with 121.
  QComboBox* list = w.List(row.K);
  {
    // Refilling changes the current index several times. The signals are held back until the block
    // ends, so nothing reacts to a half-filled list.
    const QSignalBlocker quiet(list);
    FillZoneChannelCombo(list, w.Value(row.K - 1));
    w.OfferStatedValues(row.K);
    // Qt selects the first item added to an empty combo box by itself. Clearing that choice makes
    // the selection after the block a real change of index even when it lands on position 0.
    list->setCurrentIndex(-1);
  }
  ShowByItemValue(w, row.K, row.Field.Get(EditCopies()));
}
void StoreStartChannel(FrmOpt& w, const SettingList& row) {
  // Unlike StoreItemValue this has no check for a missing choice and writes the field on every
  // call.
  row.Field.Set(EditCopies(), GetComboValue(w.List(row.K), 0));
}
// Refills the channel list at ZoneK + 1 when its zone list changes. The list number is a template
// argument because Rule is a plain function pointer, which cannot carry it as captured data.
template <int ZoneK>
void StartZoneRule(FrmOpt& w, int) {
  QComboBox* channels = w.List(ZoneK + 1);
  // Read before the refill, which drops the current choice. What is kept is the place within the
  // zone, not the channel itself: place 2 selects whatever is second in the new zone.
  const int kept = GetComboValue(channels, 0);
  {
    const QSignalBlocker quiet(channels);
    FillZoneChannelCombo(channels, w.Value(ZoneK));
    w.OfferStatedValues(ZoneK + 1);
    channels->setCurrentIndex(-1);
  }
  // Runs after the signal blocker is gone, so the final choice is announced like any other. If
  // place 7 was chosen and the new zone has only three members, the lookup fails and the first
  // entry is taken.
  w.SelectPosition(ZoneK + 1, PositionOrFirst(channels, kept));
}

// ---- Page 10.

std::vector<ItemRun> Colours() { return {K(39081), K(39082), K(39083), K(39084), K(39085), K(39086), K(39087)}; }

// ---- Page 11.

void AreaSqlRule(FrmOpt& w, int) { w.List(194)->setEnabled(EditCopies().EditOption.Gps == 1); }
// The order of the texts is part of the stored format, because ItemEntries numbers them by
// position: "UTC" is at 13 and "UTC+05:45" at 22. A text inserted in the middle would shift the
// meaning of all values behind it, and several steps are half or quarter hours, so the value
// cannot be computed from the offset.
std::vector<ItemRun> TimeZones() {
  std::vector<ItemRun> items;
  for (const char* t : {"UTC-12:00", "UTC-11:00", "UTC-10:00", "UTC-09:00", "UTC-08:00", "UTC-07:00", "UTC-06:00",
                        "UTC-05:00", "UTC-04:00", "UTC-03:30", "UTC-03:00", "UTC-02:00", "UTC-01:00", "UTC",
                        "UTC+01:00", "UTC+02:00", "UTC+03:00", "UTC+03:30", "UTC+04:00", "UTC+04:30", "UTC+05:00",
                        "UTC+05:30", "UTC+05:45", "UTC+06:00", "UTC+07:00", "UTC+08:00", "UTC+08:30", "UTC+09:00",
                        "UTC+10:00", "UTC+11:00", "UTC+12:00", "UTC+13:00"})
    items.push_back(T(t));
  return items;
}

// ---- Page 13.

// The repeater offsets: "no offset" (0), then each offset entry of 0.001 MHz or more as its
// number n. A stored value is shown by its entry, so of two equal texts the stored one shows.
void FillOffsets(QComboBox* list) {
  list->addItem(QString::fromStdString(GetLangText(39006)), 0);
  const Codeplug& c = Live();
  // Number n reads element n - 1, since 0 is taken by the entry for no offset. An entry without
  // text is skipped but its number is not reused: if the second one is empty the list carries 0,
  // 1, 3 and so on.
  for (int n = 1; n <= kAutoRepFreqCount; ++n) {
    const std::string text = FreUnitText(c.AutoRepFreqs[n - 1]);
    if (!text.empty()) list->addItem(QString::fromStdString(text), n);
  }
}
void ShowOffset(FrmOpt& w, const SettingList& row) {
  const int v = row.Field.Get(EditCopies());
  const Codeplug& c = Live();
  // The range is tested before the narrowing cast, which would turn -1 into 255 and 256 into 0 and
  // so name a wrong offset. A number out of range gets an empty text.
  const std::string text = v >= 0 && v <= kAutoRepFreqCount
                               ? AutoRepFreText(static_cast<std::uint8_t>(v),
                                                std::span<const double>(c.AutoRepFreqs.data(), kAutoRepFreqCount))
                               : std::string();
  // The text matters only when no entry carries the value; ShowByItemValue then hands it to
  // ShowKeptValue along with the number.
  if (w.List(row.K)->count() > 0) ShowByItemValue(w, row.K, v, QString::fromStdString(text));
}
// The roaming zones in use, each keeping its index.
void FillRoamZones(QComboBox* list) { FillRoamZoneCombo(list, ""); }

// ---- Key lists: a stored byte is a position in the master list (the window's ComboBox3).

std::vector<std::string> MasterTexts(const FrmOpt& w) {
  // Copies the texts in combo box order, so an index into the result is the master position and
  // with it the stored byte. Sorting or filtering ComboBox3 would change the meaning of stored
  // values.
  std::vector<std::string> texts;
  for (int i = 0; i < w.ComboBox3->count(); ++i) texts.push_back(w.ComboBox3->itemText(i).toStdString());
  return texts;
}

// Shows the master entry of the stored value; a function the list does not offer (or whose
// text stands for another value) is shown as itself and kept.
void ShowKeyFunction(FrmOpt& w, const SettingList& row) {
  const std::vector<std::string> master = MasterTexts(w);
  const std::int32_t v = row.Field.Get(EditCopies());
  const std::string text = KeyFunShownText(master, v);
  // The last argument checks the way back: storing the text must give v again. If values 5 and 9
  // shared a text that is found as 5, then showing 9 fails the check, and ShowText presents it by
  // its number instead of selecting the entry for 5. A text without a stored value fails as well.
  ShowText(w, row.K, text, v, KeyFunStoredValue(master, text) == std::optional<int>(v));
}

// Stores the master position of the chosen text. A text without a master entry (a code
// whose text is empty) has no value to store: the setting keeps its previous one.
void StoreKeyFunction(FrmOpt& w, const SettingList& row) {
  const std::string text = w.List(row.K)->currentText().toStdString();
  // The chosen position is of no use here, because each variant offers its own selection of
  // functions. The text is translated back into its place in the master list instead.
  const std::optional<int> value = KeyFunStoredValue(MasterTexts(w), text);
  if (!value) return;
  // ComboBox3 follows the choice, so the window's master list stands on the function stored last.
  // This comes after the check for a missing value, which leaves both it and the field untouched.
  w.ComboBox3->setCurrentIndex(*value);
  row.Field.Set(EditCopies(), *value);
  // Choices made while the window is loading are not the user's, so they must not bring up the
  // help of one key after another.
  if (!w.Loading()) ShowKeyFunHelp(text);
}

// A long press is blocked while its short press holds one of these functions.
bool HoldsOneOf(const FrmOpt& w, int k, std::initializer_list<std::int32_t> keys) {
  // Compares the shown text with the language texts of the keys rather than comparing positions,
  // so the same test works for lists of different variants. The stored field is not consulted, so
  // the list itself must already show the new choice.
  const std::string text = w.List(k)->currentText().toStdString();
  for (std::int32_t key : keys)
    if (text == GetLangText(key)) return true;
  return false;
}
// Disables the long-press list while the short press holds one of the listed functions and enables
// it again otherwise. Both list numbers are template arguments, so each key gets its own function
// that fits the Rule pointer; the position passed in is ignored.
template <int Short, int Long>
void BlockNumberedLong(FrmOpt& w, int) {
  w.List(Long)->setEnabled(!HoldsOneOf(w, Short, {30060, 30066, 39222}));
}
// Same scheme for the letter keys with a different set: 39380 and 39381 block the long press here,
// and 39222 does not.
template <int Short, int Long>
void BlockLetterLong(FrmOpt& w, int) {
  w.List(Long)->setEnabled(!HoldsOneOf(w, Short, {30066, 30060, 39381, 39380}));
}
// A handset key has two further lists, and both follow the one short press together.
// BlockHandsetLong<184, 187, 199> opens or closes 187 and 199 according to list 184.
template <int Short, int Long1, int Long2>
void BlockHandsetLong(FrmOpt& w, int) {
  const bool blocked = HoldsOneOf(w, Short, {30060, 30066, 39222});
  w.List(Long1)->setEnabled(!blocked);
  w.List(Long2)->setEnabled(!blocked);
}
// List 162 is the only short press of its kind, so its numbers are written out instead of being
// template arguments. 39222 is not among its blocking functions.
void BlockFurtherLong(FrmOpt& w, int) { w.List(163)->setEnabled(!HoldsOneOf(w, 162, {30066, 30060})); }

// Builds the row of a key list, so all of them share the same show and store functions and the
// custom mapping. Short presses pass the rule that blocks their long press; long presses pass no
// rule, so whoever calls Rule has to test it for null.
SettingList KeyRow(int k, int page, const char* tag, SettingField field, KeyFunVariant variant,
                   void (*rule)(FrmOpt&, int) = nullptr, Place where = Place::Left) {
  // Designated initialisers must follow the order in which SettingList declares its fields; a
  // field left out takes its default.
  return {.K = k, .Page = page, .Where = where, .Tag = tag, .Field = field, .Items = {KeyFuns(variant)},
          .Map = Mapping::Custom, .Rule = rule, .RuleAlways = true, .ShowValue = ShowKeyFunction,
          .StoreValue = StoreKeyFunction};
}

// The rows in the window's order: page by page, each page top to bottom, its left column
// first. The pages whose settings have no rows yet hold only their lists' places.
std::vector<SettingList> BuildRows() {
  using P = Place;
  // K alone identifies a row: the numbers are out of sequence, and tags repeat, as with lists 40
  // and 213. For lists of fixed items the order of the runs decides what is stored, so entries may
  // be appended but not reordered. List 177, for example, has six entries, K(39006) followed by
  // the numbers 1 to 5.
  std::vector<SettingList> rows = {
      // Page 0: working and display mode.
      {.K = 0, .Page = 0, .Tag = "DisplayMode", .Field = TZ_OPTION(DSP), .Items = {K(39000), K(39002)},
       .Rule = DisplayModeRule, .RuleAlways = true},
      {.K = 1, .Page = 0, .Tag = "VFO/MEMA", .Field = TZ_OPTION(RMV1), .Items = {K(39003), K(39004)}},
      {.K = 2, .Page = 0, .Tag = "MEMZoneA", .Field = TZ_OPTION(Work_Zone1), .Items = {ZoneNames()}},
      {.K = 47, .Page = 0, .Tag = "VFO/MEMB", .Field = TZ_OPTION(RMV2), .Items = {K(39003), K(39004)}},
      {.K = 48, .Page = 0, .Tag = "MEMZoneB", .Field = TZ_OPTION(Work_Zone2), .Items = {ZoneNames()}},
      {.K = 41, .Page = 0, .Tag = "MainChannelSet", .Field = TZ_OPTION(MainState), .Items = {K(30087), K(30088)}},
      {.K = 42, .Page = 0, .Tag = "Sub-ChannelMode", .Field = TZ_OPTION(SubMode), .Items = OffOn()},
      {.K = 166, .Page = 0, .Tag = "choose working mode", .Field = TZ_OPTEX(comVersion), .Items = {K(30776), K(30777)}},

      // Page 2: squelch tail elimination.
      {.K = 5, .Page = 2, .Tag = "STETypeCTCSS", .Field = TZ_OPTION(STE_Type),
       .Items = {K(39006), K(39008), K(39009), K(39010), K(39011), T("55HZ")}},
      {.K = 6, .Page = 2, .Tag = "STEWhenNoSignal", .Field = TZ_OPTION(STE_Freq), .Items = {K(39006), K(39012), K(39013)}},
      {.K = 169, .Page = 2, .Tag = "STE Time", .Field = TZ_OPTEX(SteTime), .Items = {N(10, 1000, 10, 0, "MS")}},

      // Page 3: FM and AM radio. The FM band takes effect at OK (CommitGeneralSettings).
      {.K = 7, .Page = 3, .Tag = "AM/FM", .Field = TZ_OPTION(FM_En), .Items = {Receivers()}, .Rule = ReceiverRule,
       .RuleAlways = true},
      {.K = 8, .Page = 3, .Tag = "FMVFO/MEM", .Field = TZ_OPTION(FM_VFO), .Items = {K(39003), K(39004)},
       .Rule = FmModeRule, .RuleAlways = true},
      {.K = 9, .Page = 3, .Tag = "FMWorkChannel", .Field = TZ_OPTION(Work_FMCH), .Map = Mapping::Custom,
       .ShowValue = ShowItemValue, .StoreValue = StoreItemValue, .Fill = FillFmNumberCombo},
      {.K = 40, .Page = 3, .Tag = "FMMonitor", .Field = TZ_OPTION(FmMon), .Items = OffOn()},
      {.K = 213, .Page = 3, .Tag = "FMMonitor", .Field = TZ_OPTEX_AT(FmBandRange),
       .Items = {T("87.5-108MHz"), T("76-108MHz")}},
      {.K = 174, .Page = 3, .Where = P::AmFrame, .Tag = "AM VFO/MEM", .Field = TZ_OPTEX_AT(AmVfoMem),
       .Items = {K(30786), K(30785)}, .Rule = AmModeRule, .RuleAlways = true},
      {.K = 175, .Page = 3, .Where = P::AmFrame, .Tag = "AM work channel", .Field = TZ_OPTEX_AT(CurAmChan),
       .Map = Mapping::Custom, .ShowValue = ShowItemValue, .StoreValue = StoreItemValue, .Fill = FillAmNumberCombo},
      {.K = 176, .Page = 3, .Where = P::AmFrame, .Tag = "AM Offset", .Field = TZ_OPTEX_AT(AmOffset),
       .Items = {K(30788), K(30789)}},
      {.K = 177, .Page = 3, .Where = P::AmFrame, .Tag = "AM Sqlevel", .Field = TZ_OPTEX_AT(AmSqlLevel),
       .Items = {K(39006), N(1, 5)}},

      // Page 4: automatic power-off.
      {.K = 10, .Page = 4, .Tag = "AutoShutdown", .Field = TZ_OPTION(AutoPowerOff),
       .Items = {K(39006), K(39014), K(39015), K(39016), K(39017)}},
      {.K = 173, .Page = 4, .Tag = "Auto ShutDown Type", .Field = TZ_OPTEX_AT(AutoPowerOffKind),
       .Items = {K(30781), K(30782)}},
  };

  // Page 1: Bluetooth and the Bluetooth handset.
  {
    using V = KeyFunVariant;
    // Several lists here store positions that are not the amounts they show. In list 192 the
    // seconds 5 to 25 take positions 1 to 5, the minutes 1 to 5 take 6 to 10, and "1Hour" is at
    // 14. The handset keys go in threes: short presses 184 to 186 block 187 to 189 and 199 to 201.
    const std::vector<SettingList> page1 = {
        {.K = 92, .Page = 1, .Tag = "BT ON/OFF", .Field = TZ_OPTION(BlueToothOn), .Items = OffOn(),
         .SwitchByte = kBluetooth},
        {.K = 93, .Page = 1, .Tag = "BT +int mic", .Field = TZ_OPTION(MicInBlueTooth), .Items = OffOn(),
         .SwitchByte = kBluetooth},
        {.K = 94, .Page = 1, .Tag = "BTintspk", .Field = TZ_OPTION(SpkInBlueTooth), .Items = OffOn(),
         .SwitchByte = kBluetooth},
        {.K = 97, .Page = 1, .Tag = "BT MIC Gain", .Field = TZ_OPTION(BhtMicGain), .Items = {N(1, 5)},
         .SwitchByte = kBluetooth},
        {.K = 98, .Page = 1, .Tag = "BT SPK Gain", .Field = TZ_OPTION(BhtSpkGain), .Items = {N(1, 5)},
         .SwitchByte = kBluetooth},
        {.K = 153, .Page = 1, .Tag = "BT Hold Time", .Field = TZ_OPTEX(BhtHoldTime),
         .Items = {K(39006), N(1, 30, 1, 0, "s"), K(30766)}},
        {.K = 168, .Page = 1, .Tag = "BT RX Dealy", .Field = TZ_OPTEX(BhtHoldDelay),
         .Items = {T("30ms"), T("1.0s"), T("1.5s"), T("2.0s"), T("2.5s"), T("3.0s"), T("3.5s"), T("4.0s"), T("4.5s"),
                   T("5.0s"), T("5.5s")}},
        {.K = 155, .Page = 1, .Tag = "BT Ptt Hold", .Field = TZ_OPTEX(BhtPttHold), .Items = {K(30758), K(30759)}},
        {.K = 156, .Page = 1, .Tag = "BT Ptt Sleep Time", .Field = TZ_OPTEX(PttSleepTime),
         .Items = {K(30778), N(1, 4, 1, 0, "min")}},
        {.K = 205, .Page = 1, .Where = P::Frame2, .Tag = "VOXLevel", .Field = TZ_OPTEX_AT(BtVoxLevel), .Items = {N(1, 9)}},
        {.K = 206, .Page = 1, .Where = P::Frame2, .Tag = "VOXDelay", .Field = TZ_OPTEX_AT(BtVoxDelay),
         .Items = {T("0.5"), T("1.0"), T("1.5"), T("2.0"), T("2.5"), T("3.0"), T("3.5"), T("4.0"), T("4.5"), T("5.0")}},
        {.K = 207, .Page = 1, .Where = P::Frame2, .Tag = "BT VOL A", .Field = TZ_OPTEX_AT(BtVolA), .Items = {N(0, 32)}},
        {.K = 208, .Page = 1, .Where = P::Frame2, .Tag = "BT VOL B", .Field = TZ_OPTEX_AT(BtVolB), .Items = {N(0, 32)}},
        KeyRow(184, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunA1), V::HandsetShort, BlockHandsetLong<184, 187, 199>,
               P::HandsetFrame),
        KeyRow(185, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunA2), V::HandsetShort, BlockHandsetLong<185, 188, 200>,
               P::HandsetFrame),
        KeyRow(186, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunA3), V::HandsetShort, BlockHandsetLong<186, 189, 201>,
               P::HandsetFrame),
        KeyRow(187, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunB1), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(188, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunB2), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(189, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunB3), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(199, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunC1), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(200, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunC2), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(201, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunC3), V::HandsetLong, nullptr, P::HandsetFrame),
        {.K = 190, .Page = 1, .Where = P::HandsetFrame, .Tag = "Mic Gain", .Field = TZ_OPTEX_AT(HsMicGain),
         .Items = {N(1, 5)}},
        {.K = 191, .Page = 1, .Where = P::HandsetFrame, .Hidden = true, .Tag = "BT ON/OFF",
         .Field = TZ_OPTEX_AT(HsHiddenValue), .Items = {N(1, 32)}},
        {.K = 192, .Page = 1, .Where = P::HandsetFrame, .Tag = "Backlight Duration",
         .Field = TZ_OPTEX_AT(HsBacklightTime),
         .Items = {K(39044), N(5, 25, 5, 0, "s"), N(1, 5, 1, 0, "min"), T("15min"), T("35min"), T("45min"),
                   T("1Hour")}},
        {.K = 193, .Page = 1, .Where = P::HandsetFrame, .Tag = "UpDn Kind", .Field = TZ_OPTEX_AT(HsUpDownKind),
         .Items = {K(30790), K(30791)}},
        {.K = 202, .Page = 1, .Where = P::HandsetFrame, .Tag = "RX Filter Level",
         .Field = TZ_OPTEX_AT(HsRxFilterLevel), .Items = {K(39006), N(1, 9)}},
        {.K = 204, .Page = 1, .Where = P::HandsetFrame, .Tag = "TX Filter level",
         .Field = TZ_OPTEX_AT(HsTxFilterLevel), .Items = {K(39006), N(1, 9)}},
        {.K = 203, .Page = 1, .Where = P::HandsetFrame, .Tag = "BT ShutDown RF", .Field = TZ_OPTEX_AT(HsShutdownRf),
         .Items = OffOn()},
    };
    // These rows land behind those of pages 0, 2, 3 and 4, so the rows of a page are to be found
    // by their Page field and not by their place in the vector.
    rows.insert(rows.end(), page1.begin(), page1.end());
  }

  // Page 5: keys and key locks. The short presses block their long presses.
  {
    using V = KeyFunVariant;
    // Each short press from list 14 to 23 has its long press 121 numbers higher and its TZ_PF
    // index 10 higher: list 14 with index 0 pairs with list 135 and index 10. The pair is written
    // out in the rule's template arguments, and nothing checks that it matches the rows.
    const std::vector<SettingList> page5 = {
        {.K = 13, .Page = 5, .Tag = "KeyLock", .Field = TZ_OPTION(KeyLock), .Items = {K(39025), K(39026)}},
        KeyRow(14, 5, "ShortKey1", TZ_PF(0), V::Short, BlockNumberedLong<14, 135>),
        KeyRow(15, 5, "ShortKey2", TZ_PF(1), V::Short, BlockNumberedLong<15, 136>),
        KeyRow(16, 5, "ShortKey3", TZ_PF(2), V::Short, BlockNumberedLong<16, 137>),
        KeyRow(17, 5, "ShortKey4", TZ_PF(3), V::Short, BlockNumberedLong<17, 138>),
        KeyRow(18, 5, "ShortKey5", TZ_PF(4), V::Short, BlockNumberedLong<18, 139>),
        KeyRow(19, 5, "ShortKey6", TZ_PF(5), V::Short, BlockNumberedLong<19, 140>),
        KeyRow(20, 5, "ShortKeyA", TZ_PF(6), V::ShortPlusPair, BlockLetterLong<20, 141>),
        KeyRow(21, 5, "ShortKeyB", TZ_PF(7), V::ShortPlusPair, BlockLetterLong<21, 142>),
        KeyRow(22, 5, "ShortKeyC", TZ_PF(8), V::ShortPlusPair, BlockLetterLong<22, 143>),
        KeyRow(23, 5, "ShortKeyD", TZ_PF(9), V::ShortPlusPair, BlockLetterLong<23, 144>),
        KeyRow(162, 5, "ForcedLockKey", TZ_OPTEX(KeyPushS), V::ShortWithout39222, BlockFurtherLong),
        {.K = 105, .Page = 5, .Tag = "KnobLock", .Field = TZ_OPTION_BIT(Ext_Opt1, 3), .Items = OffOn()},
        {.K = 106, .Page = 5, .Tag = "KeyboardLock", .Field = TZ_OPTION_BIT(Ext_Opt1, 4), .Items = OffOn()},
        {.K = 107, .Page = 5, .Tag = "SideKeyLock", .Field = TZ_OPTION_BIT(Ext_Opt1, 5), .Items = OffOn()},
        {.K = 113, .Page = 5, .Tag = "ForcedLockKey", .Field = TZ_OPTION_BIT(Ext_Opt1, 0), .Items = OffOn()},
        {.K = 69, .Page = 5, .Tag = "LongKeyTime", .Field = TZ_OPTION(PfLongTime), .Items = {N(1, 5)}},
        KeyRow(135, 5, "LongKey1", TZ_PF(10), V::Long, nullptr, Place::Right),
        KeyRow(136, 5, "LongKey2", TZ_PF(11), V::Long, nullptr, Place::Right),
        KeyRow(137, 5, "LongKey3", TZ_PF(12), V::Long, nullptr, Place::Right),
        KeyRow(138, 5, "LongKey4", TZ_PF(13), V::Long, nullptr, Place::Right),
        KeyRow(139, 5, "LongKey5", TZ_PF(14), V::Long, nullptr, Place::Right),
        KeyRow(140, 5, "LongKey6", TZ_PF(15), V::Long, nullptr, Place::Right),
        KeyRow(141, 5, "LongKeyA", TZ_PF(16), V::Long, nullptr, Place::Right),
        KeyRow(142, 5, "LongKeyB", TZ_PF(17), V::Long, nullptr, Place::Right),
        KeyRow(143, 5, "LongKeyC", TZ_PF(18), V::Long, nullptr, Place::Right),
        KeyRow(144, 5, "LongKeyD", TZ_PF(19), V::Long, nullptr, Place::Right),
        KeyRow(163, 5, "ForcedLockKey1", TZ_OPTEX(KeyPushL), V::Long, nullptr, Place::Right),
    };
    // Lists 105, 106, 107 and 113 share the field Ext_Opt1, with bits 3, 4, 5 and 0. A new switch
    // in that field needs a bit number that none of them uses.
    rows.insert(rows.end(), page5.begin(), page5.end());
  }

  // Page 6: general radio settings.
  const std::vector<SettingList> page6 = {
      {.K = 115, .Page = 6, .Tag = "Address Book is sent with its Own Code", .Field = TZ_OPTEX(BookOwnId),
       .Items = OffOn()},
      {.K = 24, .Page = 6, .Tag = "TOT", .Field = TZ_OPTION(TOT), .Items = {K(39006), N(30, 240, 30, 39005)}},
      {.K = 146, .Page = 6, .Tag = "TOT rekey time", .Field = TZ_OPTEX(TimeTotForbid), .Items = {K(39006), N(1, 255)}},
      {.K = 167, .Page = 6, .Field = TZ_OPTEX(TotPreEn), .Items = OffOn()},
      {.K = 25, .Page = 6, .Tag = "Language", .Field = TZ_OPTION(Language), .Map = Mapping::Custom,
       .ShowValue = ShowLanguage, .StoreValue = StoreItemValue, .Fill = FillLanguages},
      {.K = 26, .Page = 6, .Tag = "FrequencyStep", .Field = TZ_OPTION(Step),
       .Items = {T("2.5K"), T("5K"), T("6.25K"), T("8.33K"), T("10K"), T("12.5K"), T("20K"), T("25K"), T("30K"),
                 T("50K")}},
      {.K = 27, .Page = 6, .Tag = "SQLLevelA", .Field = TZ_OPTION(SQL1), .Items = {K(39006), N(1, 5)}},
      {.K = 46, .Page = 6, .Tag = "SQLLevelB", .Field = TZ_OPTION(SQL2), .Items = {K(39006), N(1, 5)}},
      {.K = 43, .Page = 6, .Tag = "TBST", .Field = TZ_OPTION(TBST), .Items = {K(30089), K(30090), K(30091), K(30092)}},
      {.K = 75, .Page = 6, .Tag = "Analog Call Hold Time", .Field = TZ_OPTION(AnaHoldTime), .Items = {N(0, 30)}},
      {.K = 79, .Page = 6, .Hidden = true, .Tag = "CallChannelmaintained", .Field = TZ_OPTION(CurTalkPathHold),
       .Items = OffOn()},
      {.K = 80, .Page = 6, .Tag = "PriorityZoneA", .Field = TZ_OPTION(PriZoneA), .Map = Mapping::Custom,
       .ShowValue = ShowItemValue, .StoreValue = StoreItemValue, .Fill = FillPriorityZones},
      {.K = 81, .Page = 6, .Tag = "PriorityZoneB", .Field = TZ_OPTION(PriZoneB), .Map = Mapping::Custom,
       .ShowValue = ShowItemValue, .StoreValue = StoreItemValue, .Fill = FillPriorityZones},
      {.K = 147, .Page = 6, .Hidden = true, .Field = TZ_OPTEX(VOX), .Items = {K(39006), N(1, 3)}},
      {.K = 148, .Page = 6, .Hidden = true, .Field = TZ_OPTEX(VoxDelay), .Items = {DFrom(5, 1, 26)}},
      {.K = 150, .Page = 6, .Tag = "Weather Alarm", .Field = TZ_ALIAS(WxAlarm), .Items = {K(30758), K(30759)}},
      {.K = 154, .Page = 6, .Where = P::Right, .Tag = "HandSpkPath", .Field = TZ_OPTEX(HandSpkPath),
       .Items = {K(30767), K(30768)}},
      {.K = 157, .Page = 6, .Where = P::Right, .Tag = "Fan Open", .Field = TZ_OPTEX(FanCtrl),
       .Items = {K(30770), K(30771), K(30775)}},
      {.K = 151, .Page = 6, .Where = P::Right, .Tag = "Speaker Mode", .Field = TZ_ALIAS(SpkMode),
       .Items = {K(30761), K(30762), K(30763)}},
      {.K = 165, .Page = 6, .Where = P::Right, .Tag = "Encryption Type", .Field = TZ_OPTEX(DigiEmgKind),
       .Items = {K(39096), K(39097)}},
      {.K = 158, .Page = 6, .Where = P::Right, .Tag = "Weather Channel", .Field = TZ_OPTEX(CurWxChan),
       .Items = {N(1, 10)}},
      {.K = 170, .Page = 6, .Where = P::Right, .Tag = "HandOpMode", .Field = TZ_OPTEX_AT(HandOpKind),
       .Items = {K(30780), K(30779)}},
      {.K = 209, .Page = 6, .Where = P::Right, .Tag = "HandOpMode", .Field = TZ_OPTEX_AT(HandOpSwitch1),
       .Items = OffOn()},
      {.K = 210, .Page = 6, .Where = P::Right, .Tag = "HandOpMode", .Field = TZ_OPTEX_AT(HandOpSwitch2),
       .Items = OffOn()},
      {.K = 211, .Page = 6, .Where = P::Right, .Tag = "HandOpMode", .Field = TZ_OPTEX_AT(HandOpSwitch3),
       .Items = OffOn()},
      {.K = 212, .Page = 6, .Where = P::Right, .Tag = "HandOpMode", .Field = TZ_OPTEX_AT(HandOpSwitch4),
       .Items = OffOn()},
  };
  // Whether a number equals its position depends on the first run. List 75 starts at 0 and list
  // 146 puts one text before 1, so there they agree; list 158 starts directly at 1, so "1" is at
  // position 0. Lists 25, 80 and 81 carry their values in the entries, as their contents vary with
  // the edition or the zones.
  rows.insert(rows.end(), page6.begin(), page6.end());

  // Page 7: digital calls and monitoring.
  const std::vector<SettingList> page7 = {
      {.K = 30, .Page = 7, .Tag = "Manual Dial - Group TG Hold Time", .Field = TZ_OPTION(GroupTalkHold),
       .Items = HoldTimes(), .FirstValue = 1},
      {.K = 49, .Page = 7, .Tag = "Manual Dial - Private Hold Time", .Field = TZ_OPTION(PersonTalkHold),
       .Items = HoldTimes(), .FirstValue = 1},
      {.K = 160, .Page = 7, .Tag = "DigaGroupCallHoldTime", .Field = TZ_OPTEX(DialGroupHold), .Items = HoldTimes(),
       .FirstValue = 1},
      {.K = 161, .Page = 7, .Tag = "DigaPersonCallHoldTime", .Field = TZ_OPTEX(DialPrivateHold), .Items = HoldTimes(),
       .FirstValue = 1},
      {.K = 35, .Page = 7, .Tag = "PrewaveTime", .Field = TZ_OPTEX_AT(PreWaveTime), .Items = {N(2, 10)}},
      {.K = 31, .Page = 7, .Tag = "WakeHeadPeriod", .Field = TZ_OPTION(Preamble), .Items = {N(0, 1200, 20, 39022)}},
      {.K = 60, .Page = 7, .Tag = "FilterOwnIDInMissCall", .Field = TZ_OPTION(MissCallFilter), .Items = OffOn()},
      {.K = 64, .Page = 7, .Tag = "DigitalRemoteStun/Kill", .Field = TZ_OPTION(DigiStunKillEn), .Items = OffOn()},
      {.K = 72, .Page = 7, .Tag = "DigitalMonitor", .Field = TZ_OPTION(DigiMoni), .Items = {K(39006), K(39045), K(39046)}},
      {.K = 84, .Page = 7, .Tag = "DigitalMonitorCC", .Field = TZ_OPTION(DigiMoniCc), .Items = {K(39052), K(39053)}},
      {.K = 85, .Page = 7, .Tag = "DigitalMonitorID", .Field = TZ_OPTION(DigiMoniId), .Items = {K(39052), K(39053)}},
      {.K = 86, .Page = 7, .Tag = "MonitorSlotHold", .Field = TZ_OPTION(DigiMoniSlot), .Items = OffOn()},
      {.K = 66, .Page = 7, .Tag = "RemoteMonitor", .Field = TZ_OPTION(RemoteMoniEn), .Items = OffOn()},
      {.K = 112, .Page = 7, .Tag = "SMSFormat", .Field = TZ_OPTEX_AT(SmsFormat), .Items = {K(39070), K(39071), K(39098)}},
  };
  // FirstValue 1 makes the four hold-time lists store 1 to 30 for the seconds, 31 for "30min" and
  // 32 for text 30766. List 31 has 61 entries, 0 to 1200 in steps of 20, so 1200 is at position
  // 60.
  rows.insert(rows.end(), page7.begin(), page7.end());

  // Page 8: power-on display, password, start-up channel. A start-up zone list refills its
  // channel list, which shows and stores a member's place in the zone.
  const std::vector<SettingList> page8 = {
      {.K = 44, .Page = 8, .Tag = "Power-onInterface", .Field = TZ_OPTION(StartDspSet),
       .Items = {K(39027), K(39028), K(39049)}},
      {.K = 45, .Page = 8, .Tag = "Power-onPassword", .Field = TZ_OPTION(Password), .Items = OffOn()},
      {.K = 117, .Page = 8, .Tag = "Default Startup Channel", .Field = TZ_OPTEX(StartChUse), .Items = OffOn(),
       .Rule = StartChannelRule, .RuleAlways = true},
      {.K = 118, .Page = 8, .Tag = "Startup Zone A", .Field = TZ_OPTEX(StartZone1), .Items = {ZoneNames()},
       .Rule = StartZoneRule<118>},
      {.K = 119, .Page = 8, .Tag = "Startup Channel A", .Field = TZ_OPTEX(StartCurChan1), .Map = Mapping::Custom,
       .ShowValue = ShowStartChannel, .StoreValue = StoreStartChannel},
      {.K = 120, .Page = 8, .Tag = "Startup Zone B", .Field = TZ_OPTEX(StartZone2), .Items = {ZoneNames()},
       .Rule = StartZoneRule<120>},
      {.K = 121, .Page = 8, .Tag = "Startup Channel B", .Field = TZ_OPTEX(StartCurChan2), .Map = Mapping::Custom,
       .ShowValue = ShowStartChannel, .StoreValue = StoreStartChannel},
  };
  // The channel rows have no items of their own; their lists are filled by ShowStartChannel and by
  // StartZoneRule. Those two find each other's list as K - 1 and ZoneK + 1, so a zone and its
  // channel must keep neighbouring numbers.
  rows.insert(rows.end(), page8.begin(), page8.end());

  // Page 9: alert tones.
  const std::vector<SettingList> page9 = {
      {.K = 38, .Page = 9, .Tag = "SMSAlert", .Field = TZ_OPTION(MsgRing), .Items = {K(30081), K(30082)}},
      {.K = 51, .Page = 9, .Tag = "CallAlert", .Field = TZ_OPTION(CallRing), .Items = {K(30081), K(30082)}},
      {.K = 54, .Page = 9, .Tag = "DigiCallResetTone", .Field = TZ_OPTION(OverVoice), .Items = OffOn()},
      {.K = 53, .Page = 9, .Tag = "TalkPermit", .Field = TZ_OPTION(TalkTips),
       .Items = {K(39006), K(39038), K(39039), K(39040)}},
      {.K = 12, .Page = 9, .Tag = "KeyTone", .Field = TZ_OPTION(Beep), .Items = {K(39006), N(1, 8), K(39079), K(39080)}},
      {.K = 58, .Page = 9, .Tag = "IdleChannelTone", .Field = TZ_OPTION(SqOnVoice),
       .Items = {K(39006), K(390699), K(390700), K(390701)}},
      {.K = 61, .Page = 9, .Tag = "StartupSound", .Field = TZ_OPTION(Boot_Sound), .Items = OffOn()},
      {.K = 181, .Page = 9, .Tag = "IdleChannelTone", .Field = TZ_OPTEX_AT(IdleChanToneEn), .Items = OffOn()},
      {.K = 95, .Page = 9, .Where = P::Right, .Field = TZ_OPTION(WtRecordNote), .Items = OffOn(),
       .SwitchByte = kRecording},
  };
  // List 12 mixes runs: one text at position 0, the numbers 1 to 8 at the positions of the same
  // value, then two texts at 9 and 10. Lists 58 and 181 carry the same tag but belong to different
  // fields.
  rows.insert(rows.end(), page9.begin(), page9.end());

  // Page 10: display.
  const std::vector<SettingList> page10 = {
      {.K = 36, .Page = 10, .Tag = "Brightness", .Field = TZ_OPTION(Lightness), .Items = {N(1, 5)}},
      {.K = 132, .Page = 10, .Hidden = true, .Field = TZ_OPTEX(RxDimWait), .Items = {K(39006), N(1, 30)}},
      {.K = 59, .Page = 10, .Tag = "MenuExitTime", .Field = TZ_OPTION(IdleWait), .Items = {N(5, 60, 5)}},
      {.K = 76, .Page = 10, .Tag = "TimeDisplay", .Field = TZ_OPTION(DateDisKind), .Items = OffOn()},
      {.K = 87, .Page = 10, .Tag = "LastCaller", .Field = TZ_OPTION(LastCallDis),
       .Items = {K(39006), K(39055), K(39056), K(39058)}},
      {.K = 91, .Page = 10, .Tag = "CallDisplayMode", .Field = TZ_OPTION(CallModeDisKind), .Items = {K(39059), K(39060)}},
      {.K = 103, .Page = 10, .Tag = "CallSignDisplayColor", .Field = TZ_OPTEX(CallSignRedDis), .Items = Colours()},
      {.K = 62, .Page = 10, .Tag = "CallEndPromptBox", .Field = TZ_OPTION(TalkOverPoint), .Items = OffOn()},
      {.K = 99, .Page = 10, .Tag = "display channel number", .Field = TZ_OPTION(ChanNumDisKind),
       .Items = {K(39061), K(39062)}},
      {.K = 100, .Page = 10, .Tag = "CurrentContactDisplay", .Field = TZ_OPTION(MenuDisWorkContact), .Items = OffOn()},
      {.K = 108, .Page = 10, .Tag = "Standby Char Color", .Field = TZ_OPTEX(WorkCharDisColour),
       .Items = {K(39088), K(39089), K(39090), K(39091), K(39092), K(39093), K(39094), K(39095)}},
      {.K = 109, .Page = 10, .Tag = "Standby BK picture", .Field = TZ_OPTEX(bkpic),
       .Items = {K(39068), K(39069), K(390690)}},
      {.K = 111, .Page = 10, .Tag = "Show Last Call on Launch", .Field = TZ_OPTION_BIT(Ext_Opt2, 0), .Items = OffOn()},
      {.K = 128, .Page = 10, .Tag = "Separate Display", .Field = TZ_OPTEX(DiviDisEn), .Items = OffOn()},
      {.K = 129, .Page = 10, .Tag = "CH Switching keeps Last Caller", .Field = TZ_OPTEX(LastHeardChanSet),
       .Items = OffOn()},
      {.K = 130, .Page = 10, .Where = P::Right, .Tag = "Channel Name Color A", .Field = TZ_OPTEX(ChanNameColour),
       .Items = Colours()},
      {.K = 164, .Page = 10, .Where = P::Right, .Tag = "Channel Name Color B", .Field = TZ_OPTEX(ChanNameColourB),
       .Items = Colours()},
      {.K = 171, .Page = 10, .Where = P::Right, .Tag = "Zone Name Colour A", .Field = TZ_OPTEX_AT(ZoneNameColour),
       .Items = Colours()},
      {.K = 172, .Page = 10, .Where = P::Right, .Tag = "Zone Name Colour B", .Field = TZ_OPTEX_AT(ZoneNameColourB),
       .Items = Colours()},
      // The channel information byte: bits 0 to 2, the bits above them kept.
      {.K = 178, .Page = 10, .Where = P::Right, .Tag = "Display Channel Type", .Field = TZ_OPTEX_BIT(ChanInfoDis, 0),
       .Items = OffOn()},
      {.K = 179, .Page = 10, .Where = P::Right, .Tag = "Display time slot", .Field = TZ_OPTEX_BIT(ChanInfoDis, 1),
       .Items = OffOn()},
      {.K = 180, .Page = 10, .Where = P::Right, .Tag = "Display color code", .Field = TZ_OPTEX_BIT(ChanInfoDis, 2),
       .Items = OffOn()},
      {.K = 182, .Page = 10, .Where = P::Right, .Tag = "Date Display Format", .Field = TZ_OPTEX_AT(DateDisFormat),
       .Items = {T("yyyy/m/d"), T("d/m/yyyy")}},
      {.K = 70, .Page = 10, .Where = P::Right, .Tag = "VolumeChangePrompt", .Field = TZ_OPTION(VolNoteEn),
       .Items = OffOn()},

      // Page 11: GPS. The area squelch applies only while GPS is on.
      {.K = 37, .Page = 11, .Tag = "GPS", .Field = TZ_OPTION(Gps), .Items = OffOn(), .Rule = AreaSqlRule,
       .RuleAlways = true, .SwitchByte = kGps},
      {.K = 67, .Page = 11, .Tag = "GetGPSPositioning", .Field = TZ_OPTION(GpsReplyEn), .Items = OffOn()},
      {.K = 52, .Page = 11, .Tag = "TimeZone", .Field = TZ_OPTION(TmZone), .Items = TimeZones()},
      {.K = 96, .Page = 11, .Tag = "RangingInterval", .Field = TZ_OPTION(MeasurePeriod), .Items = {N(5, 255)},
       .FirstValue = 5, .SwitchByte = kGps},
      {.K = 104, .Page = 11, .Tag = "RangingDisplay", .Field = TZ_OPTEX(DisUnitSet), .Items = {K(39065), K(39066)},
       .SwitchByte = kGps},
      {.K = 89, .Page = 11, .Tag = "GPSTemplateInform", .Field = TZ_OPTION(GpsTextUsed), .Items = OffOn(),
       .SwitchByte = kGps},
      {.K = 152, .Page = 11, .Hidden = true, .Tag = "GPSTemplateInform", .Field = TZ_ALIAS(GpsAntMode),
       .Items = {K(30764), K(30765)}},
      {.K = 159, .Page = 11, .Tag = "GPS Mode", .Field = TZ_OPTEX(GpsMode), .Items = {K(30772), K(30773), K(30774)}},
      {.K = 194, .Page = 11, .Tag = "Area SQL", .Field = TZ_OPTEX_AT(AreaSql), .Items = OffOn()},
  };
  // page10 holds the rows of page 11 too. AreaSqlRule, the rule of list 37, reads the GPS field in
  // the edit copies and not the list, so a new choice must be stored before the rule runs. List 96
  // starts at 5 with FirstValue 5, so it stores the very number it shows: 5 at position 0 up to
  // 255 at position 250.
  rows.insert(rows.end(), page10.begin(), page10.end());

  // Page 12: VFO scan.
  rows.push_back({.K = 28, .Page = 12, .Tag = "VFOScanType", .Field = TZ_OPTION(ScanType),
                  .Items = {K(39020), K(39021), K(39041)}});

  // Page 13: repeater and roaming.
  const std::vector<SettingList> page13 = {
      {.K = 71, .Page = 13, .Tag = "AutoRepeater", .Field = TZ_OPTION(AutoRepeater),
       .Items = {K(39006), K(39050), K(39051)}},
      {.K = 114, .Page = 13, .Tag = "Auto Repeater B", .Field = TZ_OPTEX(AutoRepeaterB),
       .Items = {K(39006), K(39050), K(39051)}},
      {.K = 77, .Page = 13, .Tag = "AutoRepeaterUHF", .Field = TZ_OPTION(UhfAutoRep), .Map = Mapping::Custom,
       .ShowValue = ShowOffset, .StoreValue = StoreItemValue, .Fill = FillOffsets},
      {.K = 78, .Page = 13, .Tag = "AutoRepeaterVHF", .Field = TZ_OPTION(VhfAutoRep), .Map = Mapping::Custom,
       .ShowValue = ShowOffset, .StoreValue = StoreItemValue, .Fill = FillOffsets},
      {.K = 123, .Page = 13, .Tag = "Repeater Check", .Field = TZ_OPTEX(BsModeCheck), .Items = OffOn()},
      {.K = 124, .Page = 13, .Tag = "DetectionTime", .Field = TZ_OPTEX(TimeBsCheck), .Items = {N(5, 50, 5)}},
      {.K = 125, .Page = 13, .Tag = "Repeater Check Reconnections", .Field = TZ_OPTEX(BsCheckTimes),
       .Items = {N(1, 3)}},
      {.K = 131, .Page = 13, .Tag = "AlertOutofRepeatRange", .Field = TZ_OPTEX(OutRepNote),
       .Items = {K(39006), K(39077), K(39078)}},
      {.K = 145, .Page = 13, .Tag = "AlertTimesOutofRepeat Range", .Field = TZ_OPTEX(OutNoteTimes), .Items = {N(1, 10)}},
      {.K = 133, .Page = 13, .Tag = "Auto Roaming", .Field = TZ_OPTEX(TimeRoamOn), .Items = OffOn()},
      {.K = 126, .Page = 13, .Tag = "TimedRoamingStartCondition", .Field = TZ_OPTEX(FixRomanStartOp),
       .Items = {K(39073), K(39074)}},
      {.K = 101, .Page = 13, .Tag = "Auto Roaming at Fixed Time", .Field = TZ_OPTION(WanderPerod), .Items = {N(1, 256)}},
      {.K = 110, .Page = 13, .Tag = "Roaming Effect Wait", .Field = TZ_OPTION(WanderEffectWait),
       .Items = {K(39006), N(1, 30)}},
      {.K = 134, .Page = 13, .Tag = "Roaming Zone", .Field = TZ_OPTEX(CurRoamZone), .Map = Mapping::Custom,
       .ShowValue = ShowItemValue, .StoreValue = StoreItemValue, .Fill = FillRoamZones},
      {.K = 149, .Page = 13, .Where = P::Right, .Tag = "Repeater Mode", .Field = TZ_ALIAS(RepMode),
       .Items = {K(30758), K(30759)}},
      {.K = 195, .Page = 13, .Where = P::Right, .Tag = "Rep CC Limit", .Field = TZ_OPTEX_AT(RepCcLimit),
       .Items = {K(39006), K(390691), K(390692)}},
      {.K = 196, .Page = 13, .Where = P::Right, .Hidden = true, .Tag = "Repeater Mode", .Field = TZ_OPTEX_AT(RepModeEx),
       .Items = {K(39006), K(390693), K(390694)}},
      {.K = 197, .Page = 13, .Where = P::Right, .Tag = "Rep Slot Path A", .Field = TZ_OPTEX_AT(RepSlotPathA),
       .Items = {K(39006), K(390695), K(390696)}},
      {.K = 198, .Page = 13, .Where = P::Right, .Tag = "Rep Slot Path B", .Field = TZ_OPTEX_AT(RepSlotPathB),
       .Items = {K(39006), K(390697), K(390698)}},
  };
  // List 101 offers 1 to 256 without an entry before them, so position 255 stands for 256 and the
  // whole list fits the range 0 to 255. List 110 has a text in front, so there the positions 1 to
  // 30 equal the numbers. Lists 77, 78 and 134 are filled from the codeplug and carry their values
  // in the entries.
  rows.insert(rows.end(), page13.begin(), page13.end());

  // List 90 names the same feature switch as list 95 on page 9 but with SwitchInverted, so the two
  // react to it in opposite ways. The hidden rows at the end give no page.
  const std::vector<SettingList> rest = {
      // Page 14: recording.
      {.K = 32, .Page = 14, .Tag = "RecordFunction", .Field = TZ_OPTION(Record_En), .Items = OffOn()},
      {.K = 90, .Page = 14, .Tag = "RecordDelay", .Field = TZ_OPTION(RecordDelay), .Items = {D(26, 2, 39005)},
       .SwitchByte = kRecording, .SwitchInverted = true},

      // Page 15: audio.
      {.K = 63, .Page = 15, .Tag = "MaximumVolume", .Field = TZ_OPTION(MaxVol), .Items = {K(39057), N(1, 8)}},
      {.K = 29, .Page = 15, .Tag = "MicGain", .Field = TZ_OPTION(MicLevel), .Items = {N(1, 5)}},
      {.K = 82, .Page = 15, .Tag = "EnhancedAudio", .Field = TZ_OPTION(EnSoundEffect), .Items = OffOn()},
      {.K = 183, .Page = 15, .Tag = "MicGain", .Field = TZ_OPTEX_AT(MicLevel2), .Items = {N(1, 5)}},

      // Outside the pages, never shown: four keep their fields in range, sixteen hold nothing.
      {.K = 34, .Hidden = true, .Field = TZ_OPTION(MonType), .Items = {K(39023), K(39024)}},
      {.K = 39, .Hidden = true, .Field = TZ_OPTION(FreqDis), .Items = {K(30085), K(30086)}},
      {.K = 50, .Hidden = true, .Tag = "AutoBacklightDuration", .Field = TZ_OPTION(AutoBKLightTime),
       .Items = {K(39044), N(5, 30, 5, 39005)}},
      {.K = 127, .Hidden = true, .Field = TZ_OPTEX(TxDimWait), .Items = {K(39006), N(1, 30)}},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  // These numbers get rows without field, items or functions. That gives them a place in the
  // index, so SettingListAt(3) returns a row instead of throwing, and a later row that reuses one
  // of the numbers is reported as a duplicate.
  for (int k : {3, 4, 11, 33, 55, 56, 57, 65, 68, 73, 74, 83, 88, 102, 116, 122})
    rows.push_back({.K = k, .Hidden = true});
  return rows;
}

// The rows together with an index from list number to row. byK[k] is a position in rows, or -1
// where no row has that number; list 47 is the fourth row, so byK[47] is 3. The index holds
// positions, so it is valid only as long as rows is neither reordered nor shortened.
struct RowTable {
  std::vector<SettingList> rows;
  std::array<int, kSettingListCount> byK{};
};

// Builds the table on the first call and returns the same constant object afterwards, so
// references into it stay valid until the program ends. C++ guards the initialisation of a local
// static, so simultaneous first calls still build it once.
const RowTable& TheTable() {
  static const RowTable table = [] {
    RowTable t;
    t.rows = BuildRows();
    // The array starts as zeros, and 0 is a valid row position. Without this fill each number
    // without a row would point to the first one, and the duplicate check below would reject the
    // very first entry.
    t.byK.fill(-1);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const int k = t.rows[i].K;
      // The range is tested first, since an index outside the array must not be read. A number
      // that already has a row also ends the build with an exception; the static then stays
      // uninitialised, so the next call builds again and throws again.
      if (k < 0 || k >= kSettingListCount || t.byK[static_cast<std::size_t>(k)] >= 0)
        throw std::logic_error("settings list " + std::to_string(k) + " placed twice or out of range");
      // Set only after both checks, so an entry of 0 or more here means that an earlier row has
      // claimed the number.
      t.byK[static_cast<std::size_t>(k)] = static_cast<int>(i);
    }
    return t;
  }();
  return table;
}

}  // namespace

// Does nothing when the function has no help text or when no SetText handler is installed; calling
// an empty std::function would throw. StoreKeyFunction calls this after a choice made outside
// loading.
void ShowKeyFunHelp(const std::string& name) {
  const std::optional<std::string> text = KeyFunHelpText(name);
  if (text && QuickHelp().SetText) QuickHelp().SetText(*text);
}

// Returns the rows in the order BuildRows added them, including hidden ones and those without a
// field, so a loop over them has to tell these apart.
const std::vector<SettingList>& SettingLists() { return TheTable().rows; }

// Finds a row by its list number through the index, without a search. Throws std::out_of_range for
// a negative number, one of kSettingListCount or more, and one inside the range that has no row;
// the checks come before the casts, which would turn a negative number into a huge index.
const SettingList& SettingListAt(int k) {
  const RowTable& t = TheTable();
  if (k < 0 || k >= kSettingListCount || t.byK[static_cast<std::size_t>(k)] < 0)
    throw std::out_of_range("no settings list " + std::to_string(k));
  return t.rows[static_cast<std::size_t>(t.byK[static_cast<std::size_t>(k)])];
}

}  // namespace tz
