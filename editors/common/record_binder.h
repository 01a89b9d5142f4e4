#pragma once
// The binding of an editor's controls to the fields of its working copy, by the fields'
// names (RecordFields). An editor states each control once: which field it shows, which
// values its list offers (value_lists.h) and which rule follows a change; the binder fills
// the lists, shows the fields and writes a change back.
//
// Change rules run on every change, the user's or the code's: setting a control from code
// through the binder (Show, SetIndex, SetChecked) runs the control's rule even when the
// value stays the same. A choice list's rule stays quiet while the window loads unless it
// is bound with `quietWhileLoading` false; a check box's rule runs unless it is bound with
// `quietWhileLoading` true (a rule that clears another field must not rewrite what the
// window shows).
//
// A window shows what the data hold, so that OK with nothing touched stores what it found:
// a stored value that no entry of a list holds is shown as an entry of its own (AddKeptValue)
// and stored as it is until the user picks another entry; a check box whose field holds
// neither 0 nor 1 shows checked (above 0) or not, and keeps the value until the user clicks
// it to the other state.
//
// A list bound to a field whose values are stated (core/field_values.h) is cut to those
// values, whatever entries the editor's value list made: the statement is the one place
// that says what a field may hold, so a row stated later reaches here without a line of the
// editor's own.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/field_by_name.h"
#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/value_text.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "editors/common/record_editor.h"
#include "shell/ui/text_rules.h"
#include "editors/common/value_lists.h"

namespace tz {

// Whether a text field of R keeps one byte per character, as its statement says: its box takes
// a double-byte character in the radio's form, "?" (TextRules::SingleByte).
template <class R>
bool OneBytePerCharacter(std::string_view field) {
  if constexpr (kStatedRecord<R>) {
    const FieldValues* stated = StatedValues<R>(field);
    return stated && stated->Chars == TextChars::SingleByte;
  } else {
    return false;
  }
}

template <class R>
class RecordBinder {
 public:
  using Rule = std::function<void()>;

  RecordBinder(R& record, RecordEditor& frame) : record_(record), frame_(frame) {}

  R& Record() { return record_; }

  // A choice list for a number field: the chosen entry's value is the field.
  QComboBox* Choice(QComboBox* list, std::string_view field, ValueList values, Rule then = {},
                    bool quietWhileLoading = true) {
    AddChoice(list, NumberField<R>(field), std::move(values), std::move(then), quietWhileLoading);
    choices_.back().Stated = StatedOf(field);
    choices_.back().Ref = RefRowOf<R>(field);
    return list;
  }
  // A choice list whose rule writes the record itself (a value kept in two fields).
  QComboBox* ChoiceRule(QComboBox* list, ValueList values, Rule then, bool quietWhileLoading = true) {
    return AddChoice(list, std::nullopt, std::move(values), std::move(then), quietWhileLoading);
  }
  // A check box for a flag: checked when the field is above 0; a change writes 1 or 0.
  QCheckBox* Flag(QCheckBox* box, std::string_view field, Rule then = {}, bool quietWhileLoading = false) {
    flags_.push_back({box, NumberField<R>(field), std::move(then), quietWhileLoading});
    const std::size_t i = flags_.size() - 1;
    QObject::connect(box, &QCheckBox::toggled, box, [this, i] { OnFlag(flags_[i]); });
    return box;
  }

  // A text box: `show` gives its text from the record; `leave` is its rule when it loses
  // the focus (and at the store, when its text changed since), which converts the text,
  // writes the record and corrects the box.
  QLineEdit* Text(QLineEdit* box, const TextRules& rules, std::function<QString(const R&)> show, Rule leave) {
    ApplyTextRules(box, rules);
    texts_.push_back({box, std::move(show)});
    if (leave) frame_.AddLeaveRule(box, std::move(leave));
    return box;
  }
  // A text box for a whole-number field shown through its value text: a text the format
  // refuses, or a value the field's statement does not hold, leaves the field as it was and
  // shows it again.
  QLineEdit* Number(QLineEdit* box, std::string_view field, const IntFormat& format, const TextRules& rules) {
    NumberField<R> f(field);
    const FieldValues* stated = StatedOf(field);
    return Text(
        box, rules, [f, format](const R& r) { return QString::fromStdString(IntText(format, f.GetInt(r))); },
        [this, box, f, format, stated] {
          const Parsed<std::int64_t> v = IntValue(format, box->text().toStdString());
          if (v && (!stated || stated->Holds(v.Value))) f.Set(record_, static_cast<double>(v.Value));
          box->setText(QString::fromStdString(IntText(format, f.GetInt(record_))));
        });
  }
  // A text box for a number with fixed decimals (a frequency, a time in tenths), read back
  // within [min, max] and within the field's statement; a refused text shows the field again.
  QLineEdit* Decimal(QLineEdit* box, std::string_view field, int decimals, double min, double max,
                     const TextRules& rules) {
    NumberField<R> f(field);
    if (const FieldValues* stated = StatedOf(field); stated && stated->Kind == FieldValues::Form::Decimal) {
      min = std::max(min, stated->DecimalLo);
      max = std::min(max, stated->DecimalHi);
    }
    return Text(
        box, rules, [f, decimals](const R& r) { return QString::fromStdString(DecimalText(f.Get(r), decimals)); },
        [this, box, f, decimals, min, max] {
          const Parsed<double> v = DecimalValue(box->text().toStdString(), min, max);
          if (v) f.Set(record_, v.Value);
          box->setText(QString::fromStdString(DecimalText(f.Get(record_), decimals)));
        });
  }
  // A name box for a text field (see ApplyNameRules); the store takes its text with
  // NameBytes and writes the field itself. `maxBytes` limits a name that the radio keeps
  // shorter than its field; 0: the field's width. What arrives takes the kept form, one byte
  // per character where the field's statement says so.
  QLineEdit* Name(QLineEdit* box, std::string_view field, const NameRules& rules, Rule changed, int maxBytes = 0) {
    TextField<R> f(field);
    ApplyNameRules(box, maxBytes > 0 ? maxBytes : static_cast<int>(f.Bytes()), rules, std::move(changed),
                   OneBytePerCharacter<R>(field));
    texts_.push_back({box, [f](const R& r) { return QString::fromStdString(ToUtf8(f.Get(r))); }});
    return box;
  }
  // The name as the record stores it: data text, trailing blanks dropped.
  static CpText NameBytes(const QLineEdit* box) { return FromUtf8(RTrimNull(box->text().toStdString())); }

  // Refills every bound list quietly (no rule runs); a refilled list has no entry chosen
  // until the show chooses one.
  void FillLists() {
    for (ChoiceBinding& b : choices_)
      if (b.Values) Refill(b.List);
  }
  void Refill(QComboBox* list) {
    ChoiceBinding& b = ChoiceOf(list);
    const QSignalBlocker block(list);
    if (b.Values) b.Values(list);
    if (b.Stated) OfferStated(list, *b.Stated);
    list->setCurrentIndex(-1);
  }
  // The text a bound list shows for a stored value none of its entries holds (a list that
  // offers part of a table shows such a value by the table's text for it); where `text` gives
  // none, the slot's number from 1 of a reference (RefSlotText), the value's number of any
  // other field.
  void KeptText(QComboBox* list, std::function<QString(std::int32_t)> text) { ChoiceOf(list).Kept = std::move(text); }
  // Shows the field of a bound control and runs its rule.
  void Show(QComboBox* list) {
    ChoiceBinding& b = ChoiceOf(list);
    if (!b.Field) return;
    ShowValue(list, static_cast<std::int32_t>(b.Field->GetInt(record_)));
  }
  // Chooses the entry holding `value`, or shows a value no entry holds as itself (by `text`,
  // else by the list's kept text), and runs the rule: for the lists whose rule writes the
  // record itself (a value kept in two fields, a grid cell).
  void ShowValue(QComboBox* list, std::int32_t value, QString text = {}) {
    ChoiceBinding& b = ChoiceOf(list);
    if (text.isEmpty() && PositionOfValue(list, value) < 0) text = KeptTextOf(b, value);
    SetIndex(list, PositionShowingValue(list, value, text));
  }
  void Show(QCheckBox* box) {
    FlagBinding& b = FlagOf(box);
    b.Shown = static_cast<std::int64_t>(b.Field.GetInt(record_));
    SetChecked(box, b.Shown > 0);
  }
  void Show(QLineEdit* box) {
    for (TextBinding& b : texts_)
      if (b.Box == box) {
        b.ShownFrom = b.Show(record_);
        ShowDataText(box, b.ShownFrom);
        b.Shown = box->text();  // as the box's rules left it
        return;
      }
    throw std::invalid_argument("unbound text box");
  }
  // True while a bound text box holds the text its last show put there: the user has not
  // edited it, so the store keeps the field's bytes (a text the box would not let the user
  // type, a text without an end, blanks a name box trims).
  bool Untouched(const QLineEdit* box) const {
    for (const TextBinding& b : texts_)
      if (b.Box == box) return b.Shown && *b.Shown == box->text() && b.Show(record_) == b.ShownFrom;
    throw std::invalid_argument("unbound text box");
  }
  // Notes the text an editor put into a bound box itself as what the record's show puts
  // there (the record's own text, shown through the editor's own rules).
  void MarkShown(QLineEdit* box) {
    for (TextBinding& b : texts_)
      if (b.Box == box) {
        b.ShownFrom = b.Show(record_);
        b.Shown = box->text();
        return;
      }
    throw std::invalid_argument("unbound text box");
  }
  // Every bound control: the text boxes, the lists, then the check boxes, each in the order
  // it was bound.
  void ShowAll() {
    for (TextBinding& b : texts_) Show(b.Box);
    for (ChoiceBinding& b : choices_) Show(b.List);
    for (FlagBinding& b : flags_) Show(b.Box);
  }
  // Writes every bound list and check box into the record as it is shown now (without
  // their rules): for the editors whose store reads the controls, so that a stored value
  // outside its list is written back as the entry the list shows. A list with no entry
  // chosen leaves its field.
  void StoreAll() {
    for (ChoiceBinding& b : choices_)
      if (b.Field && b.List->currentIndex() >= 0) b.Field->Set(record_, ChosenValue(b.List, 0));
    for (FlagBinding& b : flags_) b.Field.Set(record_, static_cast<double>(FlagValue(b)));
  }
  // Sets a bound control from code and runs its rule.
  void SetIndex(QComboBox* list, int index) {
    {
      const QSignalBlocker block(list);
      list->setCurrentIndex(index);
    }
    OnChoice(ChoiceOf(list));
  }
  void SetChecked(QCheckBox* box, bool checked) {
    {
      const QSignalBlocker block(box);
      box->setChecked(checked);
    }
    OnFlag(FlagOf(box));
  }
  // For the lists that show another table's record by its name: a list bound to a field
  // chooses the entry holding the field's value, and shows a value no entry holds by `text`
  // (by the list's kept text when `text` is empty); an unbound list chooses the first entry
  // with the text (entry 0 when none has it). Runs the rule.
  void ShowText(QComboBox* list, const QString& text) {
    ChoiceBinding& b = ChoiceOf(list);
    if (b.Field) {
      // A name that an entry of another value has (the none entry's, a name two records
      // share) would show two entries alike: the value is shown by its number then.
      const auto value = static_cast<std::int32_t>(b.Field->GetInt(record_));
      const bool taken = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
      SetIndex(list, PositionShowingValue(list, value, !taken && !text.isEmpty() ? text : KeptTextOf(b, value)));
      return;
    }
    const int at = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    SetIndex(list, at >= 0 ? at : (list->count() > 0 ? 0 : -1));
  }
  // Chooses the entry holding `value` (entry 0 when none does) and runs the rule.
  void SetValue(QComboBox* list, std::int32_t value) {
    const int at = PositionOfValue(list, value);
    SetIndex(list, at >= 0 ? at : (list->count() > 0 ? 0 : -1));
  }

 private:
  struct ChoiceBinding {
    QComboBox* List;
    std::optional<NumberField<R>> Field;
    ValueList Values;
    Rule Then;
    bool Quiet;
    const FieldValues* Stated = nullptr;  // what the field may hold, when stated
    std::function<QString(std::int32_t)> Kept{};  // the text of a value no entry holds
    const RefRow* Ref = nullptr;                   // the reference the field is, if it is one
    bool Running = false;
  };
  struct TextBinding {
    QLineEdit* Box;
    std::function<QString(const R&)> Show;
    std::optional<QString> Shown{};  // the box's text after the show
    QString ShownFrom;                // the text the show gave it
  };
  struct FlagBinding {
    QCheckBox* Box;
    NumberField<R> Field;
    Rule Then;
    bool Quiet = false;
    bool Running = false;
    std::int64_t Shown = 0;  // the value the last show found
  };

  // The text of a value no entry of the list holds: the list's kept text, a reference's slot
  // by its number from 1 (a none value by its own number), else "" (the value's number).
  static QString KeptTextOf(const ChoiceBinding& b, std::int32_t value) {
    if (b.Kept) return b.Kept(value);
    if (b.Ref && !b.Ref->IsNone(value)) return QString::fromStdString(RefSlotText(*b.Ref, value));
    return {};
  }
  static const FieldValues* StatedOf(std::string_view field) {
    if constexpr (kStatedRecord<R>) return StatedValues<R>(field);
    else return nullptr;
  }
  QComboBox* AddChoice(QComboBox* list, std::optional<NumberField<R>> field, ValueList values, Rule then, bool quiet) {
    choices_.push_back({list, std::move(field), std::move(values), std::move(then), quiet});
    const std::size_t i = choices_.size() - 1;
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this, i] { OnChoice(choices_[i]); });
    return list;
  }
  ChoiceBinding& ChoiceOf(QComboBox* list) {
    for (ChoiceBinding& b : choices_)
      if (b.List == list) return b;
    throw std::invalid_argument("unbound choice list");
  }
  FlagBinding& FlagOf(QCheckBox* box) {
    for (FlagBinding& b : flags_)
      if (b.Box == box) return b;
    throw std::invalid_argument("unbound check box");
  }
  // A rule that sets its own control again (the type rule resets the signalling list,
  // whose rule runs the type rule) does not run a second time inside itself.
  void OnChoice(ChoiceBinding& b) {
    if ((b.Quiet && frame_.Loading()) || b.Running) return;
    b.Running = true;
    if (b.Field && b.List->currentIndex() >= 0) b.Field->Set(record_, ChosenValue(b.List, 0));
    if (b.Then) b.Then();
    b.Running = false;
  }
  // The flag's value as the box shows it: the value shown while the box keeps the state it
  // was shown in, else 1 or 0.
  static std::int64_t FlagValue(const FlagBinding& b) {
    const bool checked = b.Box->isChecked();
    return checked == (b.Shown > 0) ? b.Shown : (checked ? 1 : 0);
  }
  void OnFlag(FlagBinding& b) {
    if (b.Running) return;
    b.Running = true;
    // Once the box leaves the state it was shown in, it holds 1 or 0.
    if (b.Box->isChecked() != (b.Shown > 0)) b.Shown = b.Box->isChecked() ? 1 : 0;
    b.Field.Set(record_, static_cast<double>(FlagValue(b)));
    if (b.Then && !(b.Quiet && frame_.Loading())) b.Then();
    b.Running = false;
  }

  R& record_;
  RecordEditor& frame_;
  std::vector<TextBinding> texts_;
  std::vector<ChoiceBinding> choices_;
  std::vector<FlagBinding> flags_;
};

}  // namespace tz
