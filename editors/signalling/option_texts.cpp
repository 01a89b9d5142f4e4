#include "editors/signalling/option_texts.h"

#include <QComboBox>
#include <string>
#include <vector>

#include "core/lang.h"

namespace tz {

QString OptionText(std::int32_t key) {
  return QString::fromStdString(GetLangTextNoFallback(std::to_string(key), "OPTION"));
}

ValueList OptionKeys(std::initializer_list<std::int32_t> keys) {
  return [k = std::vector<std::int32_t>(keys)](QComboBox* list) {
    list->clear();
    for (std::size_t i = 0; i < k.size(); ++i) AddValue(list, OptionText(k[i]), static_cast<std::int32_t>(i));
  };
}

}  // namespace tz
