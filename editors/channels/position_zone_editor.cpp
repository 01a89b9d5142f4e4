#include "editors/channels/position_zone_editor.h"
#include "editors/common/widget_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/codeplug.h"
#include "core/field_values.h"
#include "core/lang.h"
#include "editors/common/value_lists.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

// The radius the radio holds, in metres (its two bytes): what every way in takes.
std::int64_t MostRadius() { return StatedValues<ZoneBarData>("Radius")->Hi; }
constexpr std::uint8_t kZoneOff = 255;

std::string Minutes(double v) { return FormatNumber(v, "#00.00"); }
std::string Degrees(double v) { return FormatNumber(v, "#0.00000"); }

// The value of a box: 0 for a text that is no number.
double BoxValueOr0(const QLineEdit* box) {
  const auto v = TryValueOfText(box->text().toStdString());
  return v ? *v : 0.0;
}

// The zone entries: every zone whose stored name field holds a name (in use or not), each
// keeping its own zone index, then "Off".
ValueList ZoneEntries() {
  return [](QComboBox* list) {
    list->clear();
    const auto& z = Live().Zones;
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (z[i].ZoneName.Raw().Bytes().front() == '\0') continue;
      const CpView name = z[i].ZoneName.View();
      if (name.Bytes().find_first_not_of(' ') == std::string_view::npos) continue;
      AddValue(list, ToUtf8(name), static_cast<std::int32_t>(i));
    }
    AddValue(list, std::string("Off"), kZoneOff);
  };
}

}  // namespace

PositionZoneEditor::PositionZoneEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::ZoneBars, .Name = "Frm_X_ZONE_BARS", .TitleKey = 22030, .HelpNode = "Frm_X_ZONE_BARS"}, parent),
      bind_(rec_, *this) {
  Build();
}

PositionZoneEditor::~PositionZoneEditor() = default;

bool PositionZoneEditor::Feet() { return Live().OptionalEx.DisUnitSet != 0; }

void PositionZoneEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto label = [](QWidget* parent, const QString& name, std::int32_t key) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setProperty(kTagProperty, QString::number(key));
    return l;
  };
  auto choice = [this](QWidget* parent, int i, const char* help) {
    auto* c = choice_[static_cast<std::size_t>(i)] = new QComboBox(parent);
    c->setObjectName(QString("ComboBox1_%1").arg(i));
    c->setProperty(kHelpTipProperty, QString::fromUtf8(help));
    return c;
  };
  auto box = [this](QWidget* parent, int i, const char* help) {
    auto* b = box_[static_cast<std::size_t>(i)] = new QLineEdit(parent);
    b->setObjectName(QString("TextBox1_%1").arg(i));
    b->setProperty(kHelpTipProperty, QString::fromUtf8(help));
    return b;
  };

  auto* top = new QGridLayout;
  top->addWidget(label(content, "Label1_0", 22000), 0, 0, Qt::AlignRight);
  top->addWidget(choice(content, 0, "On/Off"), 0, 1);
  top->addWidget(label(content, "Label1_1", 22001), 1, 0, Qt::AlignRight);
  top->addWidget(choice(content, 1, "Zone"), 1, 1);
  outer->addLayout(top);

  tabs_ = new QTabWidget(content);
  tabs_->setObjectName("SSTab1");
  tabs_->setProperty(kHelpTipProperty, "ddd.mm.mm");
  auto* minutesTab = new QWidget(tabs_);
  auto* decimalTab = new QWidget(tabs_);
  tabs_->addTab(minutesTab, "ddd.mm.mm");
  tabs_->addTab(decimalTab, "ddd.ddddd");
  auto* g0 = new QGridLayout(minutesTab);
  g0->addWidget(label(minutesTab, "Label3_9", 22002), 0, 0, Qt::AlignRight);
  g0->addWidget(choice(minutesTab, 9, "LatiDegree"), 0, 1);
  g0->addWidget(label(minutesTab, "Label1_14", 22003), 1, 0, Qt::AlignRight);
  g0->addWidget(box(minutesTab, 7, "LatiMinlnt"), 1, 1);
  g0->addWidget(label(minutesTab, "Label3_10", 22005), 2, 0, Qt::AlignRight);
  g0->addWidget(choice(minutesTab, 10, "LatiKind"), 2, 1);
  g0->addWidget(label(minutesTab, "Label3_11", 22006), 0, 2, Qt::AlignRight);
  g0->addWidget(choice(minutesTab, 11, "LongtiDegree"), 0, 3);
  g0->addWidget(label(minutesTab, "Label1_13", 22007), 1, 2, Qt::AlignRight);
  g0->addWidget(box(minutesTab, 8, "LongtiMinlnt"), 1, 3);
  g0->addWidget(label(minutesTab, "Label3_12", 22009), 2, 2, Qt::AlignRight);
  g0->addWidget(choice(minutesTab, 12, "LongtiKind"), 2, 3);
  auto* g1 = new QGridLayout(decimalTab);
  g1->addWidget(label(decimalTab, "Label1_16", 22002), 0, 0, Qt::AlignRight);
  g1->addWidget(box(decimalTab, 1, "LatiMinMark"), 0, 1);
  g1->addWidget(label(decimalTab, "Label3_1", 22005), 1, 0, Qt::AlignRight);
  g1->addWidget(choice(decimalTab, 5, "LatiKind"), 1, 1);
  g1->addWidget(label(decimalTab, "Label1_15", 22006), 0, 2, Qt::AlignRight);
  g1->addWidget(box(decimalTab, 0, "LongtiMinMark"), 0, 3);
  g1->addWidget(label(decimalTab, "Label3_0", 22009), 1, 2, Qt::AlignRight);
  g1->addWidget(choice(decimalTab, 4, "LongtiKind"), 1, 3);
  outer->addWidget(tabs_);

  auto* bottom = new QGridLayout;
  bottom->addWidget(label(content, "Label1_10", 22010), 0, 0, Qt::AlignRight);
  radius_ = new QLineEdit(content);
  radius_->setObjectName("txtText1_6");
  radius_->setProperty(kHelpTipProperty, "Radius");
  bottom->addWidget(radius_, 0, 1);
  bottom->setColumnStretch(2, 1);
  outer->addLayout(bottom);

  // The enable and zone choices take no typing: a stored value always comes from an entry.
  bind_.Choice(choice_[0], "Enable", values::Keys({39006, 39007}));
  bind_.Choice(choice_[1], "ZoneIndex", ZoneEntries());
  bind_.Choice(choice_[9], "LatDeg", values::Numbers(0, 90));
  bind_.Choice(choice_[11], "LonDeg", values::Numbers(0, 180));
  // The hemisphere of a coordinate is one choice shown on both tabs: each list shows the
  // other's value, one neither offers as itself.
  const auto mirror = [this](int from, int to) {
    return [this, from, to] { bind_.ShowValue(choice_[to], ChosenValue(choice_[from], 0)); };
  };
  bind_.Choice(choice_[10], "LatNS", values::Keys({22040, 22041}), mirror(10, 5));
  bind_.ChoiceRule(choice_[5], values::Keys({22040, 22041}), mirror(5, 10));
  bind_.Choice(choice_[12], "LonEW", values::Keys({22042, 22043}), mirror(12, 4));
  bind_.ChoiceRule(choice_[4], values::Keys({22042, 22043}), mirror(4, 12));

  // The minutes and degree boxes have no key filter and keep their text on focus; their
  // text is checked when they are left.
  const TextRules free{{}, false, false, false, false, 5};
  const TextRules freeDecimal{{}, false, false, false, false, 9};
  bind_.Text(box_[7], free, [](const ZoneBarData& r) { return Q(Minutes(r.LatMin + r.LatMinFrac * 0.01)); },
             [this] { CheckMinutes(true); });
  bind_.Text(box_[8], free, [](const ZoneBarData& r) { return Q(Minutes(r.LonMin + r.LonMinFrac * 0.01)); },
             [this] { CheckMinutes(false); });
  bind_.Text(box_[1], freeDecimal,
             [](const ZoneBarData& r) { return Q(Degrees((r.LatMin + r.LatMinFrac * 0.01) / 60 + r.LatDeg)); },
             [this] { CheckDecimal(true); });
  bind_.Text(box_[0], freeDecimal,
             [](const ZoneBarData& r) { return Q(Degrees((r.LonMin + r.LonMinFrac * 0.01) / 60 + r.LonDeg)); },
             [this] { CheckDecimal(false); });
  bind_.Text(radius_, {admit::kDigits, false, true, true, false, 6},
             [](const ZoneBarData& r) {
               return Q(IntText(Feet() ? static_cast<long long>(RoundHalfEven(r.Radius * kFeetPerMetre)) : r.Radius));
             },
             [this] { CheckRadius(); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int now) { TabChanged(now); });
}

void PositionZoneEditor::FillLists() { bind_.FillLists(); }

void PositionZoneEditor::ShowRecord() {
  rec_ = std::as_const(Live()).ZoneBars.at(static_cast<std::size_t>(RecordIndex()));
  for (int i : {7, 8, 1, 0}) bind_.Show(box_[static_cast<std::size_t>(i)]);
  bind_.Show(radius_);
  bind_.Show(choice_[0]);
  // A zone index without an entry (a zone without a name, an index past the zones) shows as
  // itself and is stored back as it is.
  bind_.Show(choice_[1]);
  for (int i : {9, 11, 10, 12}) bind_.Show(choice_[static_cast<std::size_t>(i)]);
  bind_.ShowValue(choice_[5], rec_.LatNS);
  bind_.ShowValue(choice_[4], rec_.LonEW);
  tab_ = tabs_->currentIndex();
}

void PositionZoneEditor::CheckMinutes(bool latitude) {
  QLineEdit* box = box_[latitude ? 7 : 8];
  QComboBox* degrees = choice_[latitude ? 9 : 11];
  const int top = latitude ? 90 : 180;
  double v = 0;
  // Minutes stay below a whole 60 (a value that would show "60.00" too); negative ones are 0.
  if (ChosenValue(degrees, 0) != top) v = std::clamp(BoxValueOr0(box), 0.0, 59.99);
  box->setText(Q(Minutes(v)));
  ConvertToDecimal();
}

void PositionZoneEditor::CheckDecimal(bool latitude) {
  QLineEdit* box = box_[latitude ? 1 : 0];
  const double top = latitude ? 90.0 : 180.0;
  box->setText(Q(Degrees(std::clamp(BoxValueOr0(box), 0.0, top))));
  ConvertToMinutes(true);
  ConvertToMinutes(false);
}

void PositionZoneEditor::CheckRadius() {
  double v = BoxValueOr0(radius_);
  const std::int64_t most = MostRadius();
  if (!Feet()) {
    if (v > static_cast<double>(most)) v = static_cast<double>(most);
    if (v < 9) v = 10;
    radius_->setText(Q(IntText(static_cast<long long>(v))));
    return;
  }
  // The most feet whose metres, as stored, still lie inside.
  if (RoundHalfEven(v * kMetresPerFoot) > most) v = std::floor((static_cast<double>(most) + 0.5) * kFeetPerMetre);
  if (RoundHalfEven(v * kMetresPerFoot) < 9) v = 33;
  radius_->setText(Q(IntText(static_cast<long long>(v))));
}

void PositionZoneEditor::ConvertToDecimal() {
  box_[1]->setText(Q(Degrees(ChosenValue(choice_[9], 0) + BoxValueOr0(box_[7]) / 60)));
  box_[0]->setText(Q(Degrees(ChosenValue(choice_[11], 0) + BoxValueOr0(box_[8]) / 60)));
}

void PositionZoneEditor::ConvertToMinutes(bool latitude) {
  double d = BoxValueOr0(box_[latitude ? 1 : 0]);
  double w = std::trunc(d);
  if (Minutes((d - w) * 60) == "60.00") {
    d = w + 1;
    w = d;
  }
  bind_.ShowValue(choice_[latitude ? 9 : 11], static_cast<std::int32_t>(w));
  box_[latitude ? 7 : 8]->setText(Q(Minutes((d - w) * 60)));
}

void PositionZoneEditor::TabChanged(int now) {
  if (Loading()) return;
  if (tab_ == 0) {
    CheckMinutes(true);
    CheckMinutes(false);
  } else {
    CheckDecimal(true);
    CheckDecimal(false);
  }
  tab_ = now;
}

bool PositionZoneEditor::StoreRecord() {
  // The position and the radius are read from their boxes once the user has edited one of
  // them (a rule that followed a change of a degree list edits them too); boxes left as the
  // show put them keep the stored values, also those the boxes' checks would change.
  const bool placeEdited = !(bind_.Untouched(box_[7]) && bind_.Untouched(box_[8]) && bind_.Untouched(box_[1]) &&
                             bind_.Untouched(box_[0]));
  const bool radiusEdited = !bind_.Untouched(radius_);
  // The boxes of the tab in view are checked again, so no unchecked value is stored.
  if (placeEdited && tabs_->currentIndex() == 0) {
    CheckMinutes(true);
    CheckMinutes(false);
  } else if (placeEdited) {
    CheckDecimal(true);
    CheckDecimal(false);
  }
  if (radiusEdited) CheckRadius();
  bind_.StoreAll();
  if (placeEdited) {
    rec_.LatDeg = static_cast<std::int16_t>(ChosenValue(choice_[9], 0));
    rec_.LonDeg = static_cast<std::int16_t>(ChosenValue(choice_[11], 0));
    auto minutes = [](double v, std::int16_t& whole, std::int16_t& hundredths) {
      whole = static_cast<std::int16_t>(std::trunc(v));
      hundredths = static_cast<std::int16_t>(RoundHalfEven((v - whole) * 100));
    };
    minutes(BoxValueOr0(box_[7]), rec_.LatMin, rec_.LatMinFrac);
    minutes(BoxValueOr0(box_[8]), rec_.LonMin, rec_.LonMinFrac);
  }
  if (radiusEdited) {
    const double r = BoxValueOr0(radius_);
    rec_.Radius = static_cast<std::int32_t>(Feet() ? RoundHalfEven(r * kMetresPerFoot) : r);
  }
  Live().ZoneBars.at(static_cast<std::size_t>(RecordIndex())) = rec_;
  return true;
}

}  // namespace tz
