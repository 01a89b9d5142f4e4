/*
 * Fills combo boxes whose entries carry their stored number as item data, and finds entries again
 * by that number. The functions in `values` return closures that touch nothing until run on a
 * list. PositionShowingValue searches first and adds a marked entry only when the search fails.
 * OfferStated removes entries and leaves its statement's address on the widget as a property,
 * which StatementOfList turns back into a pointer.
 */
#include "editors/common/value_lists.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVariant>
#include <vector>

#include "core/field_values.h"
#include "core/lang.h"

namespace tz {

namespace values {

ValueList Keys(std::initializer_list<std::int32_t> keys) {
  return [k = std::vector<std::int32_t>(keys)](QComboBox* list) {
    list->clear();
    for (std::size_t i = 0; i < k.size(); ++i) AddValue(list, GetLangText(k[i]), static_cast<std::int32_t>(i));
  };
}

ValueList Words(const ChoiceTexts& choices) {
  // The closure holds a reference, so `choices` must outlive every copy of the returned ValueList.
  return [&choices](QComboBox* list) {
    list->clear();
    for (const Choice& c : choices.Choices) AddValue(list, GetLangText(c.Key), c.Value);
  };
}

ValueList Texts(std::initializer_list<const char*> texts) {
  // Copies the pointers, not the characters: the strings must live as long as the closure, as
  // string literals do.
  return [t = std::vector<const char*>(texts)](QComboBox* list) {
    list->clear();
    for (std::size_t i = 0; i < t.size(); ++i) AddValue(list, QString::fromUtf8(t[i]), static_cast<std::int32_t>(i));
  };
}

// Numbers(1, 3, 1) offers 1, 2 and 3 with the values 0, 1 and 2; `first` above `last` leaves the
// list empty.
ValueList Numbers(std::int32_t first, std::int32_t last, std::int32_t valueOffset) {
  return [=](QComboBox* list) {
    list->clear();
    for (std::int32_t n = first; n <= last; ++n) AddValue(list, NumberText(n), n - valueOffset);
  };
}

}  // namespace values

void AddValue(QComboBox* list, const QString& text, std::int32_t value) { list->addItem(text, QVariant(value)); }
void AddValue(QComboBox* list, const std::string& text, std::int32_t value) {
  AddValue(list, QString::fromStdString(text), value);
}

std::int32_t ChosenValue(const QComboBox* list, std::int32_t otherwise) {
  const int i = list->currentIndex();
  if (i < 0) return otherwise;
  bool ok = false;
  const int v = list->itemData(i).toInt(&ok);
  return ok ? v : otherwise;
}

int PositionOfValue(const QComboBox* list, std::int32_t value) {
  for (int i = 0; i < list->count(); ++i) {
    bool ok = false;
    // toInt gives 0 for data that is no number, so without `ok` a search for 0 would match such an
    // entry.
    if (list->itemData(i).toInt(&ok) == value && ok) return i;
  }
  return -1;
}

namespace {
// The item role that marks an entry made for a stored value the list does not offer.
constexpr int kKeptValueRole = Qt::UserRole + 1;
}  // namespace

int AddKeptValue(QComboBox* list, std::int32_t value, const QString& text) {
  list->addItem(text.isEmpty() ? QString::number(value) : text, QVariant(value));
  const int at = list->count() - 1;
  list->setItemData(at, true, kKeptValueRole);
  return at;
}

bool IsKeptValue(const QComboBox* list, int i) {
  return i >= 0 && i < list->count() && list->itemData(i, kKeptValueRole).toBool();
}

int PositionShowingValue(QComboBox* list, std::int32_t value, const QString& text) {
  const int at = PositionOfValue(list, value);
  if (at >= 0) return at;
  const QSignalBlocker quiet(list);  // adding an entry chooses nothing
  return AddKeptValue(list, value, text);
}

namespace {
// The property that names the statement a list was cut to.
constexpr const char* kStatementProperty = "tzStatement";
}  // namespace

bool OfferedByStatement(const FieldValues& v, std::int64_t x) {
  // Without listed values the range decides, both ends included; with them Lo and Hi are not
  // consulted.
  if (v.ListSize == 0) return x >= v.Lo && x <= v.Hi;
  for (std::uint16_t i = 0; i < v.ListSize; ++i)
    if (v.List[i] == x) return true;
  return false;
}

void OfferStated(QComboBox* list, const FieldValues& stated) {
  if (stated.Kind != FieldValues::Form::Whole) return;
  // Removing the chosen entry makes Qt choose another, which listeners would take for a user's
  // pick.
  const QSignalBlocker quiet(list);
  // Runs from the end, since each removal shifts the later entries down by one.
  for (int i = list->count() - 1; i >= 0; --i) {
    bool ok = false;
    const int v = list->itemData(i).toInt(&ok);
    if (ok && !OfferedByStatement(stated, v)) list->removeItem(i);
  }
  // Statements are compiled tables that live as long as the program.
  list->setProperty(kStatementProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&stated)));
}

const FieldValues* StatementOfList(const QComboBox* list) {
  const QVariant v = list->property(kStatementProperty);
  return v.isValid() ? reinterpret_cast<const FieldValues*>(v.value<quintptr>()) : nullptr;
}

}  // namespace tz
