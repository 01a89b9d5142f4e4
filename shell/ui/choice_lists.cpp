/*
 * Turns combo box entries into a text, an index or a stored value, and finds the entry to choose
 * for one of these. The searches run from entry 0 and stop at the first match, so of equal entries
 * the lowest one wins. SelectComboText lets FindComboText settle the text and then looks up its
 * index, while the value selectors compare item data. Nothing is kept between calls; the combo box
 * passed in holds all the state.
 */
#include "shell/ui/choice_lists.h"

#include <QComboBox>
#include <QVariant>

#include "platform/numbers.h"

namespace tz {

namespace {

std::string ItemText(const QComboBox* list, int i) { return list->itemText(i).toStdString(); }

bool ItemValueIs(const QComboBox* list, int i, std::int32_t value) {
  bool ok = false;
  // Compared in 64 bits, so item data of 4294967297 does not pass for 1. An entry without item
  // data fails the conversion and so does not match value 0.
  const qlonglong v = list->itemData(i).toLongLong(&ok);
  return ok && v == value;
}

}  // namespace

std::string ComboListText(const std::vector<std::string>& list, int index) {
  if (list.empty()) return {};
  if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
  return list[static_cast<std::size_t>(index)];
}

std::string ComboListText(const QComboBox* list, int index) {
  if (list->count() == 0) return {};
  if (index < 0 || index >= list->count()) index = 0;
  return ItemText(list, index);
}

std::string ListTextOr(int index, const QComboBox* list, std::int32_t defaultIndex) {
  // The default index is not checked in turn: itemText gives an empty text for an index outside
  // the list.
  if (index < 0 || index >= list->count()) index = defaultIndex;
  return ItemText(list, index);
}

std::string FindComboText(const QComboBox* list, std::string_view text, std::string_view defaultText,
                          std::string_view excluded) {
  if (list->count() == 0) return {};
  // With entries "Off" and "A", text and `excluded` both "Off" give "A"; with `excluded` "B" the
  // result is "Off".
  const bool skipText = !excluded.empty() && text == excluded;
  for (int i = 0; i < list->count(); ++i) {
    const std::string entry = ItemText(list, i);
    if (skipText ? entry != text : entry == text) return entry;
  }
  // The default is returned whether or not the list holds it, so the result can be a text without
  // an entry.
  return defaultText.empty() ? ItemText(list, 0) : std::string(defaultText);
}

std::string FindComboBoxText(const QComboBox* list, std::string_view text) {
  if (list->count() == 0) return {};
  for (int i = 0; i < list->count(); ++i)
    if (ItemText(list, i) == text) return std::string(text);
  return ItemText(list, 0);
}

std::int16_t FindListIndex(const QComboBox* list, std::string_view text, std::int16_t defaultIndex) {
  if (list->count() == 0 || text.empty()) return defaultIndex;
  for (int i = 0; i < list->count(); ++i)
    if (ItemText(list, i) == text) return static_cast<std::int16_t>(i);
  return 0;
}

std::int16_t GetComboValue(const QComboBox* list, std::int16_t defaultValue) {
  const int i = list->currentIndex();
  if (i < 0) return defaultValue;
  // Only the low 16 bits are kept: 65535 comes back as -1.
  return static_cast<std::int16_t>(list->itemData(i).toInt());
}

ComboSelection GetComboSelection(const QComboBox* list) {
  const int i = list->currentIndex();
  if (i < 0) return {};
  return {list->currentText().toStdString(), static_cast<std::int32_t>(list->itemData(i).toLongLong())};
}

void SelectComboText(QComboBox* list, std::string_view text, std::string_view defaultText) {
  const std::string found = FindComboText(list, text, defaultText, "");
  // A default that is no entry gets -1 from findText, which leaves nothing chosen.
  list->setCurrentIndex(found.empty() ? -1 : list->findText(QString::fromStdString(found), Qt::MatchExactly));
}

void SelectComboValue(QComboBox* list, std::int32_t value) {
  if (list->count() == 0) {
    list->setCurrentIndex(-1);
    return;
  }
  for (int i = 0; i < list->count(); ++i) {
    if (ItemValueIs(list, i, value)) {
      list->setCurrentIndex(i);
      return;
    }
  }
  list->setCurrentIndex(0);
}

void SelectComboTextValue(QComboBox* list, std::string_view text, std::int32_t value) {
  if (list->count() == 0) {
    list->setCurrentIndex(-1);
    return;
  }
  for (int i = 0; i < list->count(); ++i) {
    if (ItemText(list, i) == text && ItemValueIs(list, i, value)) {
      list->setCurrentIndex(i);
      return;
    }
  }
  list->setCurrentIndex(0);
}

void CopyComboList(const QComboBox* source, QComboBox* target) {
  // Source and target must be different lists, as this would empty the source before it is read.
  target->clear();
  for (int i = 0; i < source->count(); ++i) target->addItem(source->itemText(i), source->itemData(i));
}

std::int16_t BoolToFlag(std::int16_t checkValue) { return checkValue != 0 ? 1 : 0; }

// Not the reverse test of BoolToFlag: -1 becomes 1 there but is false here.
bool FlagToBool(std::int16_t flag) { return flag > 0; }

std::int32_t ValOrDefault(std::string_view text, std::int32_t defaultValue) {
  if (text.empty()) return defaultValue;
  std::optional<double> v = TryValueOfText(text);
  if (!v) return defaultValue;
  try {
    // ToInt32 throws for a value such as 3000000000; the catch turns that into the default.
    return ToInt32(*v);
  } catch (const OverflowError&) {
    return defaultValue;
  }
}

std::string FileNameOfPath(std::string_view path) {
  // Both separators count on every platform; a path that ends in one gives "".
  const std::size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tz
