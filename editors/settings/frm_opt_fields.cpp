// The typed fields of the general settings window: the power-on text and password, the VFO
// scan and auto-repeater limits and the prompt tones with their Play buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/edit_state.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "core/model_identity.h"
#include "editors/common/record_editor.h"
#include "shell/ui/text_rules.h"
#include "editors/settings/frm_opt.h"
#include "platform/tone_player.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr int kPowerOnLine = 14;
constexpr int kPowerOnFields = 2 * kPowerOnLine;
constexpr int kPasswordList = 45;
constexpr int kNextCharMs = 20;
// What a power-on character box takes however the text arrives (typed keys have a rule of
// their own, PowerOnKey): a pasted, dropped or composed character the power-on text refuses
// never reaches the box, so OK pressed by its key, which moves no focus, stores none; a blank
// leaves the box empty, as its key does.
constexpr std::string_view kPowerOnChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

QLabel* NewCaption(QWidget* parent, const QString& name, std::int32_t key) {
  QLabel* label = Caption(parent, name, key);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLineEdit* NewBox(QWidget* parent, const QString& name, const TextRules& rules) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  ApplyTextRules(box, rules);
  return box;
}

// A number as the box holds it: digits and at most one point, at least one digit.
bool IsNumberText(const QString& text) {
  bool ok = false;
  text.toDouble(&ok);
  return ok && !text.isEmpty() && text != ".";
}

float& VfoLimit(option& o, int i) {
  switch (i) {
    case 0: return o.VfoScanFreq0;
    case 1: return o.VfoScanFreq1;
    case 2: return o.VfoScanFreq2;
    default: return o.VfoScanFreq3;
  }
}
double& RepeaterLimit(Optional_Ex& x, int j) {
  switch (j) {
    case 0: return x.AutoRepFreq0;
    case 1: return x.AutoRepFreq1;
    case 2: return x.AutoRepFreq2;
    default: return x.AutoRepFreq3;
  }
}

QString FreText(double mhz) { return QString::fromStdString(FormatFre(mhz)); }

}  // namespace

void FrmOpt::BuildFields(const std::array<QGridLayout*, 17>& grids) {
  // Page 8: two lines of single-character boxes and the password.
  QWidget* page8 = Frame3[8];
  for (int line = 0; line < 2; ++line) {
    auto* row = new QHBoxLayout;
    for (int j = 0; j < kPowerOnLine; ++j) {
      const int i = line * kPowerOnLine + j;
      QLineEdit* box = NewBox(page8, QString("TextBox1_%1").arg(i), {.Admit = kPowerOnChars, .MaxLength = 1, .UpperCase = true});
      box->setMaximumWidth(box->fontMetrics().horizontalAdvance("WW") + 8);
      box->installEventFilter(this);
      box->setProperty(kHelpTipProperty, "Power-onDisplayChar");
      TextBox1[static_cast<std::size_t>(i)] = box;
      row->addWidget(box);
    }
    row->addStretch(1);
    const int r = grids[8]->rowCount();
    if (line == 0) grids[8]->addWidget(NewCaption(page8, "Label2", 30101), r, 0);
    grids[8]->addLayout(row, r, 1, 1, 3);
  }
  Timer_Next = new QTimer(this);
  Timer_Next->setObjectName("Timer_Next");
  Timer_Next->setInterval(kNextCharMs);
  Timer_Next->setSingleShot(true);
  connect(Timer_Next, &QTimer::timeout, this, [this] {
    if (nextChar_ >= kPowerOnFields) List(kPasswordList)->setFocus();
    else TextBox1[static_cast<std::size_t>(nextChar_)]->setFocus();
  });

  // The password is a secret: masked unless the user asks to see it.
  TextBox2 = NewBox(page8, "TextBox2", {.Admit = admit::kDigits, .MaxLength = 8});
  TextBox2->setEchoMode(QLineEdit::Password);
  TextBox2->setProperty(kHelpTipProperty, "Power-onPassword");
  CheckShowPassword = new QCheckBox(page8);
  CheckShowPassword->setObjectName("CheckShowPassword");
  CheckShowPassword->setProperty(kTagProperty, "99360");
  connect(CheckShowPassword, &QCheckBox::toggled, this,
          [this](bool shown) { TextBox2->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
  const int passwordRow = grids[8]->rowCount();
  grids[8]->addWidget(NewCaption(page8, "Label3", 30102), passwordRow, 0);
  grids[8]->addWidget(TextBox2, passwordRow, 1);
  grids[8]->addWidget(CheckShowPassword, passwordRow, 2);

  // Pages 12 and 13: the limits.
  for (int i = 0; i < 8; ++i) {
    const int page = i < 4 ? 12 : 13;
    QLineEdit* box = NewBox(Frame3[static_cast<std::size_t>(page)], QString("TextBox4_%1").arg(i),
                            {.Admit = admit::kDecimal, .MaxLength = 9});
    box->installEventFilter(this);
    if (i < 4) box->setProperty(kHelpTipProperty, "VFOScanStartUHF");
    TextBox4[static_cast<std::size_t>(i)] = box;
    QGridLayout* grid = grids[static_cast<std::size_t>(page)];
    const int r = grid->rowCount();
    grid->addWidget(NewCaption(box->parentWidget(), QString("Label5_%1").arg(i), 30104 + i), r, 0);
    grid->addWidget(box, r, 1);
  }

  // Pages 9 and 16: the tone groups.
  for (int g = 0; g < 5; ++g) {
    const int page = g < 3 ? 9 : 16;
    auto* frame = new QGroupBox(Frame3[static_cast<std::size_t>(page)]);
    frame->setObjectName(QString("Frame1_%1").arg(g));
    frame->setProperty(kTagProperty, QString::number(39300 + g));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(NewCaption(frame, "", 39310), 0, 1);
    grid->addWidget(NewCaption(frame, "", 39311), 0, 2);
    for (int t = 0; t < 5; ++t) {
      const int i = 5 * g + t;
      QLineEdit* freq = NewBox(frame, QString("TextBox5_%1").arg(i), {.Admit = admit::kDigits, .MaxLength = 4});
      QLineEdit* time = NewBox(frame, QString("TextBox6_%1").arg(i), {.Admit = admit::kDigits, .MaxLength = 3});
      freq->installEventFilter(this);
      time->installEventFilter(this);
      TextBox5[static_cast<std::size_t>(i)] = freq;
      TextBox6[static_cast<std::size_t>(i)] = time;
      grid->addWidget(NewCaption(frame, "", 39312 + t), t + 1, 0);
      grid->addWidget(freq, t + 1, 1);
      grid->addWidget(time, t + 1, 2);
    }
    auto* play = new QPushButton(frame);
    play->setProperty(kTagProperty, "99361");
    play->setObjectName(QString("Command_Play_%1").arg(g));
    connect(play, &QPushButton::clicked, this, [this, g] { Command_Play_Click(g); });
    grid->addWidget(play, 1, 3);
    Frame1[static_cast<std::size_t>(g)] = frame;
    Command_Play[static_cast<std::size_t>(g)] = play;
    grids[static_cast<std::size_t>(page)]->addWidget(frame, grids[static_cast<std::size_t>(page)]->rowCount(), 0, 1, 4);
  }
}

void FrmOpt::Opt_ShowFields() {
  const EditorCopies& e = EditCopies();
  for (int line = 0; line < 2; ++line) {
    // One box per byte of the field: the radio keeps one byte per character.
    const CpView raw = line == 0 ? e.EditOption.Start_Char.Raw() : e.EditOption.Start_Char2.Raw();
    for (int j = 0; j < kPowerOnLine; ++j)
      TextBox1[static_cast<std::size_t>(line * kPowerOnLine + j)]->setText(QString::fromStdString(
          ToUtf8(RTrimNullView(raw.substr(static_cast<std::size_t>(j), 1)))));
  }
  TextBox2->setText(QString::fromStdString(ToUtf8(e.EditOption.Password_Char.View())));
  for (int i = 0; i < 4; ++i) TextBox4[static_cast<std::size_t>(i)]->setText(FreText(VfoLimit(EditCopies().EditOption, i)));
  for (int j = 0; j < 4; ++j)
    TextBox4[static_cast<std::size_t>(j + 4)]->setText(FreText(RepeaterLimit(EditCopies().EditOptionalEx, j)));
  for (int g = 0; g < 5; ++g)
    for (int t = 0; t < 5; ++t) {
      const ToneTipEntry& tone = e.EditToneTip.Group(g)[static_cast<std::size_t>(t)];
      TextBox5[static_cast<std::size_t>(5 * g + t)]->setText(QString::number(tone.Freq));
      TextBox6[static_cast<std::size_t>(5 * g + t)]->setText(QString::number(tone.Time));
    }
  // What each box shows now stands for the stored value: a box the user has not edited keeps
  // that value on OK, even one its own rules would not let the user type.
  shownTexts_.clear();
  for (QLineEdit* box : Frame23->findChildren<QLineEdit*>()) shownTexts_[box] = box->text();
}

bool FrmOpt::Untouched(const QLineEdit* box) const {
  const auto it = shownTexts_.find(box);
  return it != shownTexts_.end() && it->second == box->text();
}

void FrmOpt::EnableFields(int page) {
  for (QLineEdit* box : TextBox1) box->setEnabled(page == 8);
  TextBox2->setEnabled(page == 8);
  CheckShowPassword->setEnabled(page == 8);
  for (int i = 0; i < 8; ++i) TextBox4[static_cast<std::size_t>(i)]->setEnabled(page == (i < 4 ? 12 : 13));
  for (int g = 0; g < 5; ++g) Frame1[static_cast<std::size_t>(g)]->setEnabled(page == (g < 3 ? 9 : 16));
}

// OK: the power-on text and password, the tones, then the limits of the current page. A
// field whose boxes the user has not edited keeps its stored bytes.
void FrmOpt::Opt_StoreFields() {
  option& o = EditCopies().EditOption;
  for (int line = 0; line < 2; ++line) {
    const auto first = TextBox1.begin() + line * kPowerOnLine;
    if (std::all_of(first, first + kPowerOnLine, [this](const QLineEdit* box) { return Untouched(box); })) continue;
    CpText text;
    for (int j = 0; j < kPowerOnLine; ++j) {
      const QString c = TextBox1[static_cast<std::size_t>(line * kPowerOnLine + j)]->text();
      text += c.isEmpty() ? CpText(" "_cp) : FromUtf8(c.left(1).toStdString());
    }
    (line == 0 ? o.Start_Char : o.Start_Char2).AssignEnded(text);
  }
  if (!Untouched(TextBox2)) o.Password_Char.AssignEnded(FromUtf8(RTrimNull(TextBox2->text().toStdString())));
  Opt_GetTones();
  // Only the limit fields of the current page are enabled, and only they are checked again.
  const int page = SSTab1->currentIndex();
  for (int i = 0; i < 8; ++i)
    if (page == (i < 4 ? 12 : 13)) LimitLeave(i);
}

bool FrmOpt::FieldEvent(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::FocusOut) return false;
  for (int i = 0; i < kPowerOnFields; ++i) {
    if (watched != TextBox1[static_cast<std::size_t>(i)]) continue;
    if (e->type() == QEvent::KeyPress) return PowerOnKey(i, static_cast<QKeyEvent*>(e));
    PowerOnLeave(i);
    return false;
  }
  if (e->type() != QEvent::FocusOut) return false;
  for (int i = 0; i < 8; ++i)
    if (watched == TextBox4[static_cast<std::size_t>(i)]) LimitLeave(i);
  for (int i = 0; i < 25; ++i) {
    if (watched == TextBox5[static_cast<std::size_t>(i)]) ToneLeave(i, true);
    if (watched == TextBox6[static_cast<std::size_t>(i)]) ToneLeave(i, false);
  }
  return false;
}

// A power-on character: a digit or a capital letter (small letters are raised); a space
// leaves the box empty. Either moves on to the next box; any other character is refused.
bool FrmOpt::PowerOnKey(int index, QKeyEvent* key) {
  const QString text = key->text();
  if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QChar c = text.front();
  if (c.unicode() < 32 || c.unicode() == 127) return false;  // Backspace, Enter and the like
  QLineEdit* box = TextBox1[static_cast<std::size_t>(index)];
  const char ch = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0';
  if (ch >= 'a' && ch <= 'z') box->setText(QString(QChar(ch - 'a' + 'A')));
  else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) box->setText(QString(QChar(ch)));
  else if (ch == ' ') box->clear();
  else return true;  // refused; the cursor stays
  nextChar_ = index + 1;
  Timer_Next->start();
  return true;
}

void FrmOpt::PowerOnLeave(int index) {
  QLineEdit* box = TextBox1[static_cast<std::size_t>(index)];
  const QString text = box->text();
  if (text.isEmpty() || Untouched(box)) return;
  const QChar c = text.front();
  const bool fits = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  if (fits && text.size() == 1) return;
  box->clear();
  nextChar_ = index;
  Timer_Next->start();  // back to the box once the focus change has settled
}

QString FrmOpt::CheckUFreData2(const QString& value, int band, float fallback) const {
  if (!IsNumberText(value)) return FreText(fallback);
  const ModelIdentity& m = Model();
  const auto b = static_cast<std::size_t>(band);
  float v = value.toFloat();
  const auto low = static_cast<float>(m.BandRxLow[b]);
  const auto high = static_cast<float>(m.BandRxHigh[b]);
  if (v < low) v = low;
  else if (v > high) v = high;
  v = static_cast<float>(SnapFreTo50Hz(v));
  return FreText(v);
}

void FrmOpt::VfoScan_ExFreq(int band) {
  option& o = EditCopies().EditOption;
  float& low = VfoLimit(o, 2 * band);
  float& high = VfoLimit(o, 2 * band + 1);
  if (low <= high) return;
  std::swap(low, high);
  TextBox4[static_cast<std::size_t>(2 * band)]->setText(FreText(low));
  TextBox4[static_cast<std::size_t>(2 * band + 1)]->setText(FreText(high));
}

void FrmOpt::AutoRep_ExFreq(int pair) {
  Optional_Ex& x = EditCopies().EditOptionalEx;
  double& low = RepeaterLimit(x, 2 * pair);
  double& high = RepeaterLimit(x, 2 * pair + 1);
  if (low <= high) return;
  const auto oldLow = static_cast<float>(low);
  low = high;
  high = oldLow;
  TextBox4[static_cast<std::size_t>(2 * pair + 4)]->setText(FreText(low));
  TextBox4[static_cast<std::size_t>(2 * pair + 5)]->setText(FreText(high));
}

void FrmOpt::LimitLeave(int i) {
  QLineEdit* box = TextBox4[static_cast<std::size_t>(i)];
  if (Untouched(box)) return;  // the stored limit stays, whatever it is
  if (i < 4) {
    float& limit = VfoLimit(EditCopies().EditOption, i);
    const QString text = CheckUFreData2(box->text(), i / 2, limit);
    box->setText(text);
    limit = text.toFloat();
    VfoScan_ExFreq(i / 2);
    return;
  }
  const int j = i - 4;
  double& limit = RepeaterLimit(EditCopies().EditOptionalEx, j);
  const QString text = CheckUFreData2(box->text(), 1 - j / 2, static_cast<float>(limit));
  box->setText(text);
  limit = text.toFloat();
  AutoRep_ExFreq(j / 2);
}

// A tone is silence (0) or 300 to 3000 Hz; a duration a multiple of 10 ms up to 200.
void FrmOpt::ToneLeave(int i, bool frequency) {
  QLineEdit* box = (frequency ? TextBox5 : TextBox6)[static_cast<std::size_t>(i)];
  if (Untouched(box)) return;  // the stored tone stays, whatever it is
  int n = box->text().toInt();  // not a number: 0
  if (frequency) {
    if (n < 300) n = 0;
    else if (n > 3000) n = 3000;
  } else {
    n = std::clamp(n, 0, 200) / 10 * 10;
  }
  box->setText(QString::number(n));
}

void FrmOpt::Opt_GetTones() {
  for (int i = 0; i < 25; ++i) {
    ToneLeave(i, true);
    ToneLeave(i, false);
  }
  Opt_ToneTip& tones = EditCopies().EditToneTip;
  for (int g = 0; g < 5; ++g)
    for (int t = 0; t < 5; ++t) {
      ToneTipEntry& tone = tones.Group(g)[static_cast<std::size_t>(t)];
      const QLineEdit* freq = TextBox5[static_cast<std::size_t>(5 * g + t)];
      const QLineEdit* time = TextBox6[static_cast<std::size_t>(5 * g + t)];
      if (!Untouched(freq)) tone.Freq = freq->text().toInt();
      if (!Untouched(time)) tone.Time = time->text().toInt();
    }
}

// Plays a group; window messages run between the tones, so a second Play, OK and Cancel wait
// until it has ended.
void FrmOpt::Command_Play_Click(int g) {
  if (playing_) return;
  playing_ = true;
  Opt_GetTones();
  Beep_Play(EditCopies().EditToneTip.Group(g));
  playing_ = false;
}

}  // namespace tz
