/*
 * Fetches texts from the current language file and builds a combo box filler from a run of keys.
 */
#include "editors/signalling/option_texts.h"

#include <QComboBox>
#include <string>
#include <vector>

#include "core/lang.h"
#include "platform/folders.h"
#include "platform/ini.h"

namespace tz {

QString OptionText(std::int32_t key) {
  return QString::fromStdString(GetLangTextNoFallback(std::to_string(key), "OPTION"));
}

QString MessageText(std::string_view key) {
  std::string text = ReadProfileString(DataDir() / "language" / Language().LangFileName, "MSG", key, "", 512);
  // Drops leading spaces; a text that is empty or all spaces gives an empty string.
  const std::size_t first = text.find_first_not_of(' ');
  return QString::fromStdString(first == std::string::npos ? std::string() : text.substr(first));
}

ValueList OptionKeys(std::initializer_list<std::int32_t> keys) {
  // The keys are copied into the closure because an initializer_list's array does not outlive the
  // call, while the filler runs later.
  return [k = std::vector<std::int32_t>(keys)](QComboBox* list) {
    list->clear();
    for (std::size_t i = 0; i < k.size(); ++i) AddValue(list, OptionText(k[i]), static_cast<std::int32_t>(i));
  };
}

}  // namespace tz
