#include "editors/signalling/alert_editor.h"
#include "editors/common/widget_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/codeplug.h"
#include "core/filler_queries.h"
#include "core/lang.h"
#include "platform/codepage.h"
#include "shell/quick_help.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

// The channels of one kind (0 analog, 1 digital) by ID, each keeping its index (ID - 1).
ValueList Channels(std::int16_t type) {
  return [type](QComboBox* l) {
    FillChannelCombo(l, type, "", 0);
    for (int i = 0; i < l->count(); ++i) l->setItemData(i, l->itemData(i).toInt() - 1);
  };
}

// Text `offKey`, then 1..255, stored as their positions.
ValueList OffThenCounts(std::int32_t offKey) {
  return [offKey](QComboBox* l) {
    l->clear();
    AddValue(l, GetLangText(offKey), 0);
    for (int n = 1; n <= 255; ++n) AddValue(l, NumberText(n), n);
  };
}

// 1..256 followed by the unit text, stored as the shown number - 1.
ValueList CountsWithUnit(std::int32_t unitKey) {
  return [unitKey](QComboBox* l) {
    l->clear();
    const std::string unit = GetLangText(unitKey);
    for (int n = 1; n <= 256; ++n) AddValue(l, NumberText(n) + unit, n - 1);
  };
}

template <std::size_t N>
void PutText(FixedText<N>& field, const QLineEdit* box) {
  field.Assign(FromUtf8(RTrimNull(box->text().toStdString())));
}

}  // namespace

AlertEditor::AlertEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "FrmAlert", .TitleKey = 2600, .HelpNode = "FrmAlarmSetting", .SingleRecord = true, .ButtonAlign = Qt::AlignRight}, parent), bind_(work_, *this) {
  Build();
}

AlertEditor::~AlertEditor() = default;

void AlertEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* frames = new QHBoxLayout;
  outer->addLayout(frames);

  struct Frame {
    QGroupBox* Box;
    QGridLayout* Grid;
    int Row = 0;
  };
  auto makeFrame = [&](int i, std::int32_t key, const char* help) {
    auto* box = new QGroupBox(content);
    box->setObjectName(QString("Frame1_%1").arg(i));
    SetKey(box, key);
    SetHelp(box, help);
    frames->addWidget(box, 0, Qt::AlignTop);
    return Frame{box, new QGridLayout(box)};
  };
  Frame analog = makeFrame(0, 30200, "AnalogAlarm");
  Frame digital = makeFrame(1, 30201, "DigitalAlarm");
  Frame alone = makeFrame(2, 30202, "WorkAlone");

  auto addList = [](Frame& f, const QString& array, int i, std::int32_t labelKey, const char* help) {
    auto* label = new QLabel(f.Box);
    label->setObjectName(QString("Label%1_%2").arg(array).arg(i));
    SetKey(label, labelKey);
    auto* list = new QComboBox(f.Box);
    list->setObjectName(QString("ComboBox%1_%2").arg(array).arg(i));
    if (help) SetHelp(list, help);
    f.Grid->addWidget(label, f.Row, 0, Qt::AlignRight);
    f.Grid->addWidget(list, f.Row++, 1);
    return std::pair{label, list};
  };
  // Every list shows its value from the show on (OK stores what is shown), and its rule runs
  // while the window loads.
  auto bindList = [this](QComboBox* list, const char* field, ValueList values, RecordBinder<alert_Information>::Rule then = {}) {
    bind_.Choice(list, field, std::move(values), std::move(then), false);
  };

  static constexpr struct {
    int Index;
    std::int32_t Key;
    const char* Help;
  } kAnalog[] = {{0, 2602, "EmergencyAlarm"}, {1, 2603, "ENITypeSelected"}, {2, 2604, "EmergencyID"},
                 {3, 2605, "AlarmTimes"},      {4, 2606, "DurationOfTX"},    {5, 2607, "DurationOfRX"},
                 {6, 2608, "EmergencyENI"},    {7, 2609, "EmergencyChannel"}, {8, 2610, "EmergencyCycle"}};
  for (const auto& a : kAnalog) analog_[static_cast<std::size_t>(a.Index)] = addList(analog, "1", a.Index, a.Key, a.Help).second;
  bindList(Analog(0), "AnaKind", values::Keys({2630, 2631, 2632, 2633}), [this] { AlarmKindRule(); });
  bindList(Analog(1), "ToneType",
           [](QComboBox* l) {
             l->clear();
             AddValue(l, GetLangText(2436), 0);
             AddValue(l, std::string("DTMF"), 1);
             AddValue(l, std::string("5Tone"), 2);
           },
           [this] { CodeListRule(); });
  // The code list (ComboBox1(2)) offers the codes of the type chosen, each by its number,
  // stored from 0; the type's rule refills it.
  bindList(Analog(2), "Tone_ID", [this](QComboBox* l) {
    l->clear();
    std::vector<std::int32_t> numbers;
    switch (ChosenValue(Analog(1), 0)) {
      case 1: numbers = DtmfCodeNumbers(); break;
      case 2: numbers = Tone5CodeNumbers(); break;
      default: break;
    }
    for (std::int32_t n : numbers) AddValue(l, QString::number(n), n - 1);
  }, [this] {
    if (!typeChanging_) chosenCode_ = work_.Tone_ID;
  });
  for (int i : {3, 4, 5}) bindList(Analog(i), i == 3 ? "Time" : i == 4 ? "Tx_Time" : "Rx_Time", values::Numbers(1, 255));
  bindList(Analog(6), "Set1", values::Keys({2634, 2635}),
           [this] { Analog(7)->setEnabled(ChosenValue(Analog(6), -1) == 0); });
  bindList(Analog(7), "AnaChan", Channels(0));
  bindList(Analog(8), "Cycle", OffThenCounts(2636));

  static constexpr struct {
    int Index;
    std::int32_t Key;
    const char* Help;
  } kDigital[] = {{0, 2602, "EmergencyAlarm"}, {1, 2609, "EmergencyChannel"}, {3, 20521, "CallType"},
                  {2, 20520, nullptr},           {4, 20522, "AlarmTime"},        {5, 20523, "DurationOfTX"},
                  {6, 20524, "DurationOfRX"},    {7, 20525, "EmergencyENI"},     {8, 20526, "EmergencyCycle"}};
  QLabel* ringLabel = nullptr;
  for (const auto& d : kDigital) {
    auto [label, list] = addList(digital, "2", d.Index, d.Key, d.Help);
    digital_[static_cast<std::size_t>(d.Index)] = list;
    if (d.Index == 2) ringLabel = label;
  }
  // The ring setting is carried, never shown.
  ringLabel->hide();
  Digital(2)->hide();
  bindList(Digital(0), "DigiKind", values::Keys({2630, 2631, 30234, 30235}));
  bindList(Digital(1), "DigiChan", Channels(1));
  bindList(Digital(3), "AlarmContact.Call_Type", values::Keys({20550, 20551, 20552}), [this] { CallTypeRule(); });
  bindList(Digital(2), "AlarmContact.Ring", values::Keys({20553, 20554, 20555, 20556}));
  for (int i : {4, 5, 6})
    bindList(Digital(i), i == 4 ? "Digi_Time" : i == 5 ? "Digi_Tx_Time" : "Digi_Rx_Time", values::Numbers(1, 255));
  bindList(Digital(7), "Digi_Set", values::Keys({2634, 2635}),
           [this] { Digital(1)->setEnabled(ChosenValue(Digital(7), -1) == 0); });
  bindList(Digital(8), "Digi_Cycle", OffThenCounts(2636));

  // The contact number: digits only, at most 8, as the radio takes 0 to 99999999.
  auto* codeLabel = new QLabel(digital.Box);
  codeLabel->setObjectName("Label3_0");
  SetKey(codeLabel, 20510);
  text_[0] = new QLineEdit(digital.Box);
  text_[0]->setObjectName("Text1_0");
  SetHelp(text_[0], "TG/DMRID");
  bind_.Text(text_[0], {admit::kDigits, false, true, true, true, 8},
             [](const alert_Information& a) { return QString::number(a.AlarmContact.Code); }, {});
  digital.Grid->addWidget(codeLabel, digital.Row, 0, Qt::AlignRight);
  digital.Grid->addWidget(text_[0], digital.Row++, 1);
  receive_ = new QCheckBox(digital.Box);
  receive_->setObjectName("CheckBox2");
  SetKey(receive_, 30250);
  SetHelp(receive_, "ReceiveAlarm");
  bind_.Flag(receive_, "DigiAlarmRevEn");
  digital.Grid->addWidget(receive_, digital.Row++, 1);

  // The contact's name and city and the four texts are carried in hidden fields, each holding
  // what its field's statement takes.
  static constexpr std::int32_t kHiddenKeys[] = {20511, 20512, 30210, 30211, 30212, 30213};
  static constexpr std::string_view kHiddenFields[] = {"AlarmContact.Name", "AlarmContact.City", "SMS_Str",
                                                       "D_Stun_Str",        "D_Kill_Str",        "D_Awake_Str"};
  for (int i = 1; i <= 6; ++i) {
    auto* label = new QLabel(digital.Box);
    label->setObjectName(QString("Label3_%1").arg(i));
    SetKey(label, kHiddenKeys[i - 1]);
    label->hide();
    text_[static_cast<std::size_t>(i)] = new QLineEdit(digital.Box);
    text_[static_cast<std::size_t>(i)]->setObjectName(QString("Text1_%1").arg(i));
    text_[static_cast<std::size_t>(i)]->hide();
    // A text box holds what the data can keep.
    FilterText(text_[static_cast<std::size_t>(i)],
               {.SingleByte = OneBytePerCharacter<alert_Information>(kHiddenFields[i - 1])});
  }

  static constexpr struct {
    int Index;
    std::int32_t Key;
    const char* Help;
  } kAlone[] = {{0, 30220, "ResponseTime"}, {1, 30221, "WarningTime"}, {2, 30222, "Response"}};
  for (const auto& a : kAlone) alone_[static_cast<std::size_t>(a.Index)] = addList(alone, "3", a.Index, a.Key, a.Help).second;
  bindList(Alone(0), "AloneTime", CountsWithUnit(30230));
  bindList(Alone(1), "AloneProTime", CountsWithUnit(30231));
  bindList(Alone(2), "AloneAck", values::Keys({30232, 30233}));

  for (Frame* f : {&analog, &digital, &alone}) f->Grid->setRowStretch(f->Row, 1);
}

void AlertEditor::FillLists() { bind_.FillLists(); }

void AlertEditor::AlarmKindRule() {
  const bool plain = ChosenValue(Analog(0), -1) == 0;
  Analog(3)->setEnabled(plain);
  for (int i : {1, 2, 4, 5}) Analog(i)->setEnabled(!plain);
}

void AlertEditor::CodeListRule() {
  QComboBox* codes = Analog(2);
  if (Loading()) chosenCode_ = work_.Tone_ID;
  bind_.Refill(codes);
  if (codes->count() == 0) {
    work_.Tone_ID = static_cast<std::int16_t>(chosenCode_);  // no code type: the code is kept
    return;
  }
  typeChanging_ = true;
  if (!Loading()) {
    // The user chose another type: its entry of the code, else its first.
    const int at = PositionOfValue(codes, chosenCode_);
    bind_.SetIndex(codes, at >= 0 ? at : 0);
  } else {
    // The record shown: a code number the list has no entry for is shown as itself, and kept.
    bind_.ShowText(codes, QString::number(chosenCode_ + 1));
  }
  typeChanging_ = false;
}

void AlertEditor::CallTypeRule() {
  const bool toOne = ChosenValue(Digital(3), 0) == 0;
  // A call to many rings no one: so the user's choice of such a call type says, while a
  // record shown keeps the ring it holds.
  if (!toOne && !Loading()) bind_.SetIndex(Digital(2), 0);
  Digital(2)->setEnabled(toOne);
}

void AlertEditor::ShowRecord() {
  work_ = Live().RadioData.alert_Information;
  bind_.Show(Analog(0));
  bind_.Show(Analog(1));
  for (int i : {3, 4, 5, 6, 7, 8}) bind_.Show(Analog(i));
  bind_.Show(Digital(0));
  bind_.Show(Digital(1));
  // The ring first: the call type's rule reads it.
  bind_.Show(Digital(2));
  bind_.Show(Digital(3));
  for (int i : {4, 5, 6, 7, 8}) bind_.Show(Digital(i));
  for (int i : {0, 1, 2}) bind_.Show(Alone(i));
  bind_.Show(Text(0));
  const alert_Information& a = work_;
  const CpView hidden[] = {a.AlarmContact.Name.View(), a.AlarmContact.City.View(), a.SMS_Str.View(),
                           a.D_Stun_Str.View(),        a.D_Kill_Str.View(),       a.D_Awake_Str.View()};
  for (int i = 1; i <= 6; ++i) {
    Text(i)->setText(QString::fromStdString(ToUtf8(hidden[i - 1])));
    shownTexts_[static_cast<std::size_t>(i)] = Text(i)->text();
  }
  bind_.Show(receive_);
}

bool AlertEditor::StoreRecord() {
  alert_Information& a = work_;
  // The lists wrote their fields as they were shown and chosen; boxes left as shown keep what
  // the record holds.
  if (!bind_.Untouched(Text(0))) a.AlarmContact.Code = ValOrDefault(Text(0)->text().toStdString(), 0);
  const auto put = [this](auto& field, int i) {
    if (Text(i)->text() != shownTexts_[static_cast<std::size_t>(i)]) PutText(field, Text(i));
  };
  put(a.AlarmContact.Name, 1);
  put(a.AlarmContact.City, 2);
  put(a.SMS_Str, 3);
  put(a.D_Stun_Str, 4);
  put(a.D_Kill_Str, 5);
  put(a.D_Awake_Str, 6);
  Live().RadioData.alert_Information = a;
  return true;
}

}  // namespace tz
