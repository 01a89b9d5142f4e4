#pragma once
// Display texts of the model identity and the model-information window.
#include <QDialog>
#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

// The model text as stored, without trailing blanks and cut at its first NUL.
std::string GetModelName(std::string_view model);
// "V200" as "V2.00": the cleaned version with a point before its last two characters.
std::string VersionText(std::string_view version);
// The frequency ranges of band code 0..18, one range per line (lines end CR LF between
// them); "" for any other code.
std::string GetBandShowText(std::int16_t bandCode);

// The model-information window: model, band ranges and data version of the data in
// memory at the moment it opens. Read-only.
class ModelInfoWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ModelInfoWindow(QWidget* parent = nullptr);
};

}  // namespace tz
