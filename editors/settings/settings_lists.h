#pragma once
// The general settings window's 214 choice lists (ComboBox1(k), k = 0..213), described in one
// table: where each list sits, its quick-help tag, the field of the working copies it edits,
// its items, how a stored value maps to a list position and back, the rule that runs after a
// selection, and the feature switch that shows it.
//
// A page is added by filling in its rows (tag, field, items, mapping, rule) and writing its
// own rules; the window (FrmOpt) does the rest: it places, captions, fills, shows, stores,
// hides and enables every list from this table. A row without a field holds no setting: its
// list is placed and captioned but shows and stores nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/edit_state.h"
#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/key_functions.h"
#include "core/records/settings_records.h"

class QComboBox;

namespace tz {

class FrmOpt;

inline constexpr int kSettingListCount = 214;
inline constexpr int kSettingPageCount = 17;
inline constexpr int kOutsidePages = -1;  // the hidden lists below the tab control

// The language key of the caption of list k.
constexpr std::int32_t SettingCaptionKey(int k) {
  return k <= 79 ? 30120 + k : k <= 176 ? 39020 + k : 390823 + k;
}

// ---- Items: runs of texts, built when the window fills its lists.

struct ItemRun {
  enum RunKind : std::uint8_t { KeyText, FixedText, Numbers, Decimals, ZoneNames, KeyFunctions, Receivers };
  RunKind Kind = KeyText;
  std::int32_t Key = 0;           // KeyText: the text of this language key; KeyFunctions: the variant
  const char* Text = "";          // FixedText: the text; Numbers: a fixed text after each number
  std::int32_t First = 0;         // Numbers: first, last and step
  std::int32_t Last = 0;
  std::int32_t Step = 1;
  std::int32_t SuffixKey = 0;     // Numbers, Decimals: a language text right after the number
  std::int32_t Count = 0;         // Decimals: Count items (First + i x Tenths) / 10 with one decimal
  std::int32_t Tenths = 0;
};
// One item: the text of a language key; a fixed text.
inline ItemRun K(std::int32_t key) { return {.Kind = ItemRun::KeyText, .Key = key}; }
inline ItemRun T(const char* text) { return {.Kind = ItemRun::FixedText, .Text = text}; }
// first, first + step, ... last as decimal numbers, each followed by the text of `suffixKey`
// (when not 0) and then by `suffix`.
inline ItemRun N(std::int32_t first, std::int32_t last, std::int32_t step = 1, std::int32_t suffixKey = 0,
                 const char* suffix = "") {
  return {.Kind = ItemRun::Numbers, .Text = suffix, .First = first, .Last = last, .Step = step, .SuffixKey = suffixKey};
}
// `count` numbers i x tenths / 10 (i from 0) as "#0.0", each followed by the text of `suffixKey`.
inline ItemRun D(std::int32_t count, std::int32_t tenths, std::int32_t suffixKey) {
  return {.Kind = ItemRun::Decimals, .SuffixKey = suffixKey, .Count = count, .Tenths = tenths};
}
// `count` numbers (first + i x step) / 10 as "#0.0", each followed by `suffix`.
inline ItemRun DFrom(std::int32_t first, std::int32_t step, std::int32_t count, const char* suffix = "") {
  return {.Kind = ItemRun::Decimals, .Text = suffix, .First = first, .Count = count, .Tenths = step};
}
// The receiver choices: off and FM, and with the AM receiver also the AM choices.
inline ItemRun Receivers() { return {.Kind = ItemRun::Receivers}; }
// The names of the valid zones in record order.
inline ItemRun ZoneNames() { return {.Kind = ItemRun::ZoneNames}; }
// A key list of the key-function catalogue (core/key_functions.h).
inline ItemRun KeyFuns(KeyFunVariant v) { return {.Kind = ItemRun::KeyFunctions, .Key = static_cast<std::int32_t>(v)}; }

// The texts of the runs; Zones gives nothing here (the window fills zone lists itself).
std::vector<std::string> ItemTexts(const std::vector<ItemRun>& runs);

// An entry of a list with the value it stores (none for a key function's text that has no
// place in the master list).
struct ItemEntry {
  std::string Text;
  std::optional<std::int32_t> Value;
};
// The entries of the runs: a key function keeps its place in the master list, any other entry
// its position plus `firstValue`.
std::vector<ItemEntry> ItemEntries(const std::vector<ItemRun>& runs, std::int32_t firstValue);

// ---- Fields of the working copies (EditCopies).

struct SettingField {
  const char* Name = nullptr;  // nullptr: the list holds no setting
  std::int32_t (*Get)(const EditorCopies&) = nullptr;
  void (*Set)(EditorCopies&, std::int32_t) = nullptr;
  // What the field may hold, where its record states it (a whole field of a record only).
  const FieldValues* (*Stated)() = nullptr;
  // The reference the field is (core/field_refs.h), if it is one.
  const RefRow* (*Refers)() = nullptr;
  explicit operator bool() const { return Name != nullptr; }
};

template <auto Record, auto Member>
SettingField CopyField(const char* name) {
  return {name, [](const EditorCopies& e) -> std::int32_t { return (e.*Record).*Member; },
          [](EditorCopies& e, std::int32_t v) {
            using Value = std::remove_cvref_t<decltype((e.*Record).*Member)>;
            (e.*Record).*Member = static_cast<Value>(v);
          },
          []() -> const FieldValues* {
            using Rec = std::remove_cvref_t<decltype(std::declval<EditorCopies&>().*Record)>;
            if constexpr (kStatedRecord<Rec>) return StatedValuesOf(Member);
            else return nullptr;
          },
          []() -> const RefRow* {
            using Rec = std::remove_cvref_t<decltype(std::declval<EditorCopies&>().*Record)>;
            return RefRowOf<Rec>(FieldNameOf(Member));
          }};
}
// The n-th byte after SteTime of Optional_Ex, by its settings name.
template <OptExName N>
SettingField OptExField(const char* name) {
  return {name, [](const EditorCopies& e) -> std::int32_t { return e.EditOptionalEx.OptEx(N); },
          [](EditorCopies& e, std::int32_t v) { e.EditOptionalEx.OptEx(N) = static_cast<std::uint8_t>(v); },
          []() -> const FieldValues* { return StatedValuesOf(kOptExFields[static_cast<std::size_t>(N) - 1]); }};
}
// Bit `Bit` of the n-th byte after SteTime: shown and stored as 0 or 1, the other bits untouched.
template <OptExName N, int Bit>
SettingField OptExBitField(const char* name) {
  return {name, [](const EditorCopies& e) -> std::int32_t { return (e.EditOptionalEx.OptEx(N) >> Bit) & 1; },
          [](EditorCopies& e, std::int32_t v) {
            auto& byte = e.EditOptionalEx.OptEx(N);
            byte = static_cast<std::uint8_t>((byte & ~(1u << Bit)) | ((v & 1u) << Bit));
          }};
}
// Bit `Bit` of a byte of option: shown and stored as 0 or 1, the other bits untouched.
template <auto Member, int Bit>
SettingField OptionBitField(const char* name) {
  return {name, [](const EditorCopies& e) -> std::int32_t { return (e.EditOption.*Member >> Bit) & 1; },
          [](EditorCopies& e, std::int32_t v) {
            auto& byte = e.EditOption.*Member;
            byte = static_cast<std::uint8_t>((byte & ~(1u << Bit)) | ((v & 1u) << Bit));
          }};
}
// Key-function byte pf(I) of option.
template <int I>
SettingField PfField(const char* name) {
  return {name, [](const EditorCopies& e) -> std::int32_t { return e.EditOption.pf(I); },
          [](EditorCopies& e, std::int32_t v) { e.EditOption.pf(I) = static_cast<std::uint8_t>(v); },
          []() -> const FieldValues* {
            static const std::string entry = "PfKey[" + std::to_string(I) + "]";
            return StatedValues<option>(entry);
          }};
}
#define TZ_OPTION(f) CopyField<&EditorCopies::EditOption, &option::f>(#f)
#define TZ_OPTEX(f) CopyField<&EditorCopies::EditOptionalEx, &Optional_Ex::f>(#f)
#define TZ_OPTEX_AT(name) OptExField<OptExName::name>(#name)
#define TZ_OPTION_BIT(f, bit) OptionBitField<&option::f, bit>(#f)
#define TZ_OPTEX_BIT(name, bit) OptExBitField<OptExName::name, bit>(#name)
#define TZ_PF(i) PfField<i>("pf" #i)
#define TZ_ALIAS(f) CopyField<&EditorCopies::EditTalkAlias, &Talk_Alias::f>(#f)

// ---- How a stored value and a list position map.

// Each entry of a list built from Items keeps the value it stores as its item data: a key
// function its place in the master list, any other entry its position plus the row's
// FirstValue. The window cuts every list whose entries keep the field's values to what the
// field's statement says it may hold (core/field_values.h), so a rule or a show reads the
// chosen entry's value, never its position.
enum class Mapping : std::uint8_t {
  Position,  // the entry's value is the field's value
  Custom,    // the row's ShowValue and StoreValue
};

// Where a list sits on its page.
enum class Place : std::uint8_t { Left, Right, Frame2, HandsetFrame, AmFrame };

struct SettingList {
  int K = 0;
  int Page = kOutsidePages;
  Place Where = Place::Left;
  bool Hidden = false;          // never shown
  const char* Tag = nullptr;    // quick-help key
  SettingField Field;
  std::vector<ItemRun> Items;
  Mapping Map = Mapping::Position;
  // The value of the first entry of Items (the hold times count from 1, the ranging interval
  // is its number of seconds).
  std::int32_t FirstValue = 0;
  // Runs after every selection, by the user or the window, with the chosen entry's value (-1:
  // none chosen). Rules that rebuild or re-select other lists are skipped while the window
  // loads; the others (RuleAlways) always run.
  void (*Rule)(FrmOpt&, int value) = nullptr;
  bool RuleAlways = false;
  // The list and its label are shown only while feature byte SwitchByte is not 0 (is 0 with
  // SwitchInverted); -1: no switch.
  int SwitchByte = -1;
  bool SwitchInverted = false;
  // Mapping::Custom: shows the working copy's value in the list; stores the list's choice.
  void (*ShowValue)(FrmOpt&, const SettingList&) = nullptr;
  void (*StoreValue)(FrmOpt&, const SettingList&) = nullptr;
  // Fills the list from the live tables instead of Items; each entry carries in its item
  // data the value it stores.
  void (*Fill)(QComboBox*) = nullptr;
};

// Writes the English description of the key function named exactly `name` into the main
// window's quick-help box; any other name leaves the box as it was.
void ShowKeyFunHelp(const std::string& name);

// The 214 rows by k.
const std::vector<SettingList>& SettingLists();
const SettingList& SettingListAt(int k);

}  // namespace tz
