#pragma once
// The channel windows of the two broadcast receivers: the AM air band (list kind 9: a receive
// frequency from 108 to 145 MHz, a scan flag and a name) and FM broadcast (list kind 13: a
// receive frequency in the FM band and a scan flag). Records 1 to 100 are the channels; record
// 101 is the receiver's VFO, which is always in use and never deleted. One window serves both:
// a `BandChannelWindow` states what they differ in. The controls are written straight into
// the table when the record is stored.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/list_desc.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class BandChannelEditor;

// The window's working copy of its record, in the record type of its table.
class BandChannelCopy {
 public:
  virtual ~BandChannelCopy() = default;
  virtual void FillLists() = 0;
  virtual void Show() = 0;
  virtual void Store() = 0;
};

// What one broadcast channel window has of its own.
struct BandChannelWindow {
  ListKind Kind{};             // the list: its table and record type
  const char* Name = "";       // the window's name
  std::int32_t TitleKey = 0;
  const char* HelpNode = "";   // the quick-help node; "": the window has no quick help
  int Vfo = 0;                 // the VFO's record index
  int FrequencyChars = 0;      // what the frequency box takes
  std::string (*FrequencyText)(double mhz) = nullptr;         // a stored frequency as shown
  std::string (*HeldToBand)(std::string_view text) = nullptr;  // a typed frequency held to the band
  void (*FollowBand)() = nullptr;  // brings the band limits up to the settings; nullptr: a fixed band
  const char* FrequencyTip = nullptr;  // quick-help tips of the boxes
  const char* NameTip = nullptr;
  bool Named = false;          // the records have a name, which the window edits
  std::unique_ptr<BandChannelCopy> (*MakeCopy)(BandChannelEditor&) = nullptr;
};

extern const BandChannelWindow kAmChannelWindow;
extern const BandChannelWindow kFmChannelWindow;

template <ListKind K>
class BandChannelCopyOf;

class BandChannelEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit BandChannelEditor(const BandChannelWindow& window, QWidget* parent = nullptr);
  ~BandChannelEditor() override;

  QLineEdit* FrequencyBox() const { return freq_; }
  QLineEdit* NameBox() const { return name_; }  // nullptr for records without a name
  QComboBox* ScanList() const { return scan_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  template <ListKind K>
  friend class BandChannelCopyOf;

  bool IsVfo() const;

  const BandChannelWindow& window_;
  QLineEdit* freq_ = nullptr;
  QComboBox* scan_ = nullptr;
  QLineEdit* name_ = nullptr;
  std::unique_ptr<BandChannelCopy> copy_;
};

}  // namespace tz
