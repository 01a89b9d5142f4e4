#include "editors/channels/channel_editor.h"
#include "editors/common/widget_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/ctcss.h"
#include "core/default_channel.h"
#include "core/dmr_mode.h"
#include "core/edit_state.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "core/lang.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "core/record_text.h"
#include "core/run_settings.h"
#include "core/signal_lookups.h"
#include "core/value_text.h"
#include "editors/contacts/contact_picker.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/ui_language.h"
#include "shell/quick_help.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr std::int32_t kCustomEntryKey = 29979;  // the last entry of the scrambler and 5-tone lists
constexpr std::int32_t kOffKey = 20050;

// Caption keys of the arrays.
std::int32_t ChoiceLabelKey(int i) { return i < 20 ? 20020 + i : 20130 + i; }
std::int32_t CheckKey(int i) { return i < 10 ? 20040 + i : 19890 + i; }

// The texts of the scrambler lists: tenths of kHz without trailing zeros.
std::string KiloText(double khz) { return DoubleText(khz) + "k"; }

ValueList ScramblerFrequencies() {
  return [](QComboBox* list) {
    list->clear();
    for (int n = 13; n <= 41; ++n) AddValue(list, KiloText(n / 10.0), n - 13);
  };
}

ValueList ScramblerSettings() {
  return [](QComboBox* list) {
    list->clear();
    int v = 0;
    AddValue(list, GetLangText(29980), v++);
    for (int n = 0; n <= 8; ++n) AddValue(list, KiloText(3.3 - n / 10.0), v++);
    AddValue(list, std::string("4.095k"), v++);
    AddValue(list, std::string("3.458k"), v++);
    AddValue(list, GetLangText(kCustomEntryKey), v++);
  };
}

ValueList CtcssTones() {
  return [](QComboBox* list) {
    list->clear();
    int v = 0;
    for (std::string_view t : CtcssTexts()) AddValue(list, std::string(t), v++);
    AddValue(list, std::string("Define"), v);
  };
}

ValueList DcsCodes() {
  return [](QComboBox* list) {
    list->clear();
    for (int inverted = 0; inverted < 2; ++inverted)
      for (int c = 0; c < 512; ++c) AddValue(list, "D" + OctPad(c, 3) + (inverted ? "I" : "N"), inverted * 512 + c);
  };
}

// A visible list offering the entries of a hidden full table that `offered` admits, each
// keeping its position in the full table.
void FillFromFull(QComboBox* list, const QComboBox* full, const std::function<bool(int)>& offered) {
  list->clear();
  for (int p = 0; p < full->count(); ++p)
    if (offered(p)) AddValue(list, full->itemText(p), p);
}

}  // namespace

ChannelEditor::ChannelEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Channels, .Name = "Frm_X_CH", .TitleKey = 20000, .HelpNode = "FrmChannelInformation"}, parent),
      bind_(EditCopies().EditChannel, *this) {
  Build();
}

ChannelEditor::~ChannelEditor() = default;

ChannelData& ChannelEditor::Ch() { return EditCopies().EditChannel; }

// The value the list shows (a value the data hold that no entry offers among them); -1 when
// it shows none.
int ChannelEditor::Value(int i) const { return ChosenValue(choice_[static_cast<std::size_t>(i)], -1); }

QString ChannelEditor::Title() const {
  if (!DefaultChannelTemplate().DefaultChannelMode) return RecordEditor::Title();
  // The menu item's text, without its accelerator in any language's form ("(&D)" too).
  return WithoutAccelerator(LangQ(29008));
}

void ChannelEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);

  // The name at the top; every other field below it in Frame1.
  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(content);
  nameLabel->setObjectName("Label4");
  SetKey(nameLabel, 20001);
  name_ = new QLineEdit(content);
  name_->setObjectName("Text3");
  SetHelp(name_, "ChannelName");
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name_);
  nameRow->addStretch();
  outer->addLayout(nameRow);
  // The user cannot give "|", however it arrives; Enter does nothing in the name.
  bind_.Name(name_, "Name", {.Refuse = "|"}, [this] { NameRule(); });
  name_->installEventFilter(this);

  frame1_ = new QWidget(content);
  frame1_->setObjectName("Frame1");
  outer->addWidget(frame1_);
  auto* grid = new QGridLayout(frame1_);

  // Left column.
  auto* left = new QGridLayout;
  int leftRow = 0;
  auto addLeft = [&](QLabel* label, QWidget* control) {
    left->addWidget(label, leftRow, 0, Qt::AlignRight);
    left->addWidget(control, leftRow++, 1);
  };
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(frame1_);
    label->setObjectName(QString("Label1_%1").arg(i));
    SetKey(label, 20010 + i);
    auto* box = freq_[static_cast<std::size_t>(i)] = new QLineEdit(frame1_);
    box->setObjectName(QString("Text1_%1").arg(i));
    SetHelp(box, i == 0 ? "ReceiveFrequency" : i == 1 ? "TransmitFrequency" : "Correct Frequency");
    static const std::function<QString(const ChannelData&)> kShow[3] = {
        [](const ChannelData& c) { return Q(FormatFre(c.RX_Fre)); },
        [](const ChannelData& c) { return Q(GetTxFre(c.RX_Fre, c.Dup, c.Offset_Fre)); },
        // Ten times the stored correction, whatever 16-bit value a file brought (the box's
        // rule limits what is typed to -1270..1270).
        [](const ChannelData& c) { return Q(IntText(static_cast<long long>(c.Offset_Fre_Ex) * 10)); }};
    // The correction's limit is for typing: a stored value past it shows whole.
    bind_.Text(box, {i < 2 ? admit::kDecimal : admit::kSigned, false, true, true, true, i < 2 ? 9 : 0, i < 2 ? 0 : 5},
               kShow[i],
               [this] { FrequencyRule(); });
    addLeft(label, box);
  }

  auto makeChoice = [&](int i, const char* help) {
    auto* label = choiceLabel_[static_cast<std::size_t>(i)] = new QLabel(frame1_);
    label->setObjectName(QString("Label5_%1").arg(i));
    SetKey(label, ChoiceLabelKey(i));
    auto* list = choice_[static_cast<std::size_t>(i)] = new QComboBox(frame1_);
    list->setObjectName(QString("ComboBox1_%1").arg(i));
    SetHelp(list, help);
    return std::pair{label, list};
  };
  auto makeCheck = [&](int i, const char* help) {
    auto* box = check_[static_cast<std::size_t>(i)] = new QCheckBox(frame1_);
    box->setObjectName(QString("CheckBox1_%1").arg(i));
    SetKey(box, CheckKey(i));
    SetHelp(box, help);
    return box;
  };

  // The controls with their help keys, in the window's columns.
  struct Placed {
    int Index;
    const char* Help;
  };
  for (Placed p : std::initializer_list<Placed>{{0, "ChannelType"},
                                                 {1, "TransmitPower"},
                                                 {2, "WideNarrow"},
                                                 {7, "TXPermit"},
                                                 {16, "ScanList"},
                                                 {23, "APRS Report Type"},
                                                 {21, "Analog APRS PTT Mode"},
                                                 {22, "Digital APRS PTT Mode"},
                                                 {24, "Digital APRS Report Channel"},
                                                 {29, "Exclude channel from roaming"},
                                                 {30, "DMR Mode"},
                                                 {37, "Analog APRS Report Freq"}}) {
    auto [label, list] = makeChoice(p.Index, p.Help);
    addLeft(label, list);
  }
  left->setRowStretch(leftRow, 1);
  grid->addLayout(left, 0, 0);

  // Right column: check boxes, then the digital settings.
  auto* right = new QVBoxLayout;
  auto* checks = new QGridLayout;
  const int topChecks[2][3] = {{0, 7, 15}, {4, 8, 14}};
  const char* topHelp[2][3] = {{"TXProhibit", "TalkAround", "Auto Scan"}, {"Digi APRS RX", "Alone", "Data ACK Disable"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) checks->addWidget(makeCheck(topChecks[r][c], topHelp[r][c]), r, c);
  // A second lone-worker box that shows AloneEx and stays hidden.
  makeCheck(17, "Alone")->setVisible(false);
  right->addLayout(checks);

  auto* digital = new QGroupBox(frame1_);
  digital->setObjectName("Frame2_0");
  SetKey(digital, 20004);
  auto* dg = new QGridLayout(digital);
  int dRow = 0;
  {
    auto* label = choiceLabel_[5] = new QLabel(digital);
    label->setObjectName("Label5_5");
    SetKey(label, 20025);
    contact_ = new QPushButton(digital);
    contact_->setObjectName("Command_Contact");
    contact_->setAutoDefault(false);
    connect(contact_, &QPushButton::clicked, this, [this] { ChooseContact(); });
    dg->addWidget(label, dRow, 0, Qt::AlignRight);
    dg->addWidget(contact_, dRow++, 1);
  }
  for (Placed p : std::initializer_list<Placed>{{6, "DMR/RadioID"},
                                                 {14, "ColorCode"},
                                                 {15, "Slot"},
                                                 {17, "ReceiveGroupList"},
                                                 {18, "DigitalEncryption"},
                                                 {38, "DigitalEncryption"},
                                                 {31, "DigitalEncryption"},
                                                 {19, "AES Digital Encryption"},
                                                 {28, "TX Interrupt"},
                                                 {32, "Multiple Key"},
                                                 {33, "Random Key"},
                                                 {34, "SMS Forbid"}}) {
    auto [label, list] = makeChoice(p.Index, p.Help);
    label->setParent(digital);
    list->setParent(digital);
    dg->addWidget(label, dRow, 0, Qt::AlignRight);
    dg->addWidget(list, dRow++, 1);
  }
  auto* dChecks = new QGridLayout;
  const int digitalChecks[2][3] = {{16, 6, 9}, {3, 11, 13}};
  const char* digitalHelp[2][3] = {{"SctTxTalkAliasEn", "CallConfirmation", "Ranging"},
                                   {"TDMAAdaptive", "SimplexTDMA", "Dup_Call"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      QCheckBox* box = makeCheck(digitalChecks[r][c], digitalHelp[r][c]);
      box->setParent(digital);
      dChecks->addWidget(box, r, c);
    }
  dg->addLayout(dChecks, dRow, 0, 1, 2);
  right->addWidget(digital);
  grid->addLayout(right, 0, 1);

  // The analog settings across the bottom, with the buttons.
  auto* analog = new QGroupBox(frame1_);
  analog->setObjectName("Frame2_1");
  SetKey(analog, 20005);
  auto* ag = new QGridLayout(analog);
  int aRow = 0;
  const char* toneHelp[4] = {"CTCSS/DCSDecode", "CTCSS/DCSEncode", "CTCSS/DCSDecode", "CTCSS/DCSEncode"};
  for (int t = 0; t < 4; ++t) {
    auto* list = tone_[static_cast<std::size_t>(t)] = new QComboBox(analog);
    list->setObjectName(QString("ComboBox3_%1").arg(t));
    SetHelp(list, toneHelp[t]);
    list->setVisible(false);
  }
  for (Placed p : std::initializer_list<Placed>{{3, "CTCSS/DCSDecode"},
                                                 {4, "CTCSS/DCSEncode"},
                                                 {8, "SquelchMode"},
                                                 {9, "OptionalSignal"},
                                                 {10, "DTFMID"},
                                                 {11, "2ToneID"},
                                                 {12, "5Tone ID"},
                                                 {13, "PTTID"}}) {
    auto [label, list] = makeChoice(p.Index, p.Help);
    label->setParent(analog);
    list->setParent(analog);
    ag->addWidget(label, aRow, 0, Qt::AlignRight);
    ag->addWidget(list, aRow, 1);
    // The tone lists share the place beside their tone type.
    if (p.Index == 3 || p.Index == 4) {
      auto* place = new QHBoxLayout;
      place->addWidget(tone_[p.Index == 3 ? 0 : 1]);
      place->addWidget(tone_[p.Index == 3 ? 2 : 3]);
      ag->addLayout(place, aRow, 2);
    }
    ++aRow;
  }
  int bRow = 0;
  auto addAnalogRight = [&](QWidget* label, QWidget* control) {
    if (label) ag->addWidget(label, bRow, 3, Qt::AlignRight);
    ag->addWidget(control, bRow++, 4);
  };
  for (Placed p : std::initializer_list<Placed>{{27, "CTCSS/DCSDecode"}, {26, "CTCSS/DCSEncode"}}) {
    auto [label, list] = makeChoice(p.Index, p.Help);
    label->setParent(analog);
    list->setParent(analog);
    addAnalogRight(label, list);
  }
  for (Placed p : std::initializer_list<Placed>{{12, "TDMAAdaptive"}, {1, "Reverse"}}) {
    QCheckBox* box = makeCheck(p.Index, p.Help);
    box->setParent(analog);
    addAnalogRight(nullptr, box);
  }
  {
    auto [label, list] = makeChoice(20, "2ToneDecode");
    label->setParent(analog);
    list->setParent(analog);
    addAnalogRight(label, list);
  }
  {
    auto* label = new QLabel(analog);
    label->setObjectName("Label3");
    SetKey(label, 20002);
    customTone_ = new QLineEdit(analog);
    customTone_->setObjectName("Text2");
    SetHelp(customTone_, "CustomCTCSS");
    bind_.Text(customTone_, {admit::kDecimal, false, true, true, true, 5},
               [](const ChannelData& c) { return Q(TenthsText(c.Define_CTCSS)); }, [this] { CustomToneRule(); });
    addAnalogRight(label, customTone_);
  }
  for (Placed p : std::initializer_list<Placed>{{35, "R5Tone Bot"}, {36, "R5Tone Eot"}}) {
    auto [label, list] = makeChoice(p.Index, p.Help);
    label->setParent(analog);
    list->setParent(analog);
    addAnalogRight(label, list);
  }
  grid->addWidget(analog, 1, 0, 1, 2);

  // Boxes that show TDMA and simplex, which the DMR-mode list edits; never shown.
  makeCheck(2, "SimplexTDMA")->setVisible(false);
  makeCheck(10, "ThroughMode")->setVisible(false);

  // The hidden full tables.
  auto hidden = [&](const char* name) {
    auto* list = new QComboBox(frame1_);
    list->setObjectName(name);
    list->setVisible(false);
    return list;
  };
  aesKeys_ = hidden("ComboBox2");
  squelch_ = hidden("ComboBox4");
  fiveTone_ = hidden("ComboBox5");
  arc4Keys_ = hidden("ComboBox6");

  // ---- What each list offers, which field it is, and what follows a change.
  struct ChoiceSpec {
    int Index;
    const char* Field;  // nullptr: the rule writes the record itself
    ValueList Values;
    std::function<void()> Then;
  };
  const auto offList = [](std::initializer_list<std::int32_t> keys) { return values::Keys(keys); };
  const std::vector<ChoiceSpec> specs = {
      {0, "Type", values::Words(choices::ChannelType()), [this] { ApplyChannelTypeRules(Value(0)); }},
      {1, "Power", values::Words(choices::Power()), {}},
      {2, "WN", values::Words(choices::Bandwidth()), {}},
      {3, "Dec_Type", offList({kOffKey, 20079, 20080}), [this] { ShowToneLists(); FillSquelchModeList(); }},
      {4, "Enc_Type", offList({kOffKey, 20079, 20080}), [this] { ShowToneLists(); FillSquelchModeList(); }},
      // The lists of other tables' records keep each record's number, never find it by its
      // text: two of one name, or one named like the "none" entry, stay apart.
      {6, "Own_ID", FillSelfCodeCombo, {}},
      // Refilled by the TX-permit rule for the channel's kind.
      {7, "RepLock", nullptr, {}},
      // Offers part of the squelch modes (the squelch-mode rule); stores the mode's value.
      {8, "SQLCON", nullptr, {}},
      {9, "RPGA", values::Words(choices::Signalling()),
       [this] {
         if (Choice(9)->isEnabled()) EnableSignalCodeLists(Value(9));
         ApplyChannelTypeRules(Value(0));
         FillSquelchModeList();
       }},
      {10, "DTMFCode", FillDtmfCodeCombo, {}},
      {11, "RPGRCODE_2T", Fill2ToneCodeCombo, {}},
      {12, "RPGRCODE_5T", Fill5ToneCodeCombo, {}},
      {13, "Ptt_ID", offList({kOffKey, 20073, 20074, 20075}), {}},
      {14, "CC", values::Numbers(0, 15), {}},
      {15, "Slot", offList({20077, 20078}), {}},
      {16, "ScanList", FillScanListCombo, {}},
      {17, "GroupID", FillGCallListCombo, {}},
      {18, "NormalEmgCode",
       [](QComboBox* list) {
         list->clear();
         AddValue(list, GetLangText(kOffKey), 0);
         for (int n = 1; n <= 32; ++n) AddValue(list, NumberText(n), n);
       },
       {}},
      {19, "EMG_Key",
       [this](QComboBox* list) {
         FillFromFull(list, aesKeys_, [](int p) { return p == 0 || std::as_const(Live()).EMGCode32[p - 1].key_id != 0; });
       },
       [this] {
         const bool keys = Live().OptionalEx.DigiEmgKind == 1 && Ch().EMG_Key > 0;
         Choice(32)->setEnabled(keys);
         Choice(33)->setEnabled(keys);
       }},
      {20, "R2ToneDecGroup",
       [](QComboBox* list) {
         list->clear();
         for (int n = 1; n <= kTone2DecodeCount; ++n)
           if (std::as_const(Live()).Tone2Decodes[n - 1].Valid > 0) AddValue(list, NumberText(n), n);
       },
       {}},
      {21, "AprsUpDate", offList({29980, 29981, 29982}), {}},
      {22, "DigiAprsUpDate", offList({29980, 29985}), {}},
      {23, "AprsUpKind", offList({29980, 29992, 29993}),
       [this] {
         ApplyAprsReportRules();
         Choice(37)->setEnabled(Ch().AprsUpKind == 1);
       }},
      {24, "DigiAprsUpNum", values::Numbers(1, 8, 1), {}},
      {26, "DisturFreq", ScramblerFrequencies(), {}},
      {27, "DisturE", ScramblerSettings(), [this] { EnableScramblerFrequency(); }},
      {28, "tx_int", offList({29980, 29977, 29978}),
       [this] {
         if (Value(28) != 0) bind_.SetChecked(Check(13), false);
       }},
      {29, "roam_forbid", offList({29980, 29976}), {}},
      // The DMR mode stands for simplex and TDMA together (kDmrModes).
      {30, nullptr, offList({299970, 299971, 299973, 299999}), [this] { DmrModeRule(); }},
      {31, "Arc4Key",
       [this](QComboBox* list) {
         FillFromFull(list, arc4Keys_, [](int p) { return p == 0 || std::as_const(Live()).Arc4Keys[p - 1].KeyNum != 0; });
       },
       {}},
      {32, "mul_emg", offList({39006, 39007}), {}},
      {33, "random_emg", offList({39006, 39007}), {}},
      {34, "msg_rec", offList({39006, 39007}), {}},
      // The 5-tone codes at the start and end of a transmission (R5ToneBot, R5ToneEot).
      {35, "ExtNumber1",
       [this](QComboBox* list) {
         FillFromFull(list, fiveTone_, [](int p) { return p == 100 || FiveToneIndexIfUsed(static_cast<std::int16_t>(p + 1)) != 0; });
       },
       {}},
      {36, "ExtNumber2",
       [this](QComboBox* list) {
         FillFromFull(list, fiveTone_, [](int p) { return p == 100 || FiveToneIndexIfUsed(static_cast<std::int16_t>(p + 1)) != 0; });
       },
       {}},
      {37, "ExtChoice8", values::Numbers(1, 8, 1), {}},  // the analog APRS report frequency
      {38, "EncryptType", values::Texts({"AES", "ARC4"}), [this] { ApplyChannelTypeRules(Ch().Type); }},
  };
  for (const ChoiceSpec& s : specs) {
    if (s.Field)
      bind_.Choice(Choice(s.Index), s.Field, s.Values, s.Then);
    else
      bind_.ChoiceRule(Choice(s.Index), s.Values, s.Then);
  }
  // The lists that offer part of a full table show a value they do not offer (a key or code not
  // in use, a squelch mode the tones do not allow) by the table's text for it.
  for (auto [list, full] : {std::pair{Choice(8), squelch_}, std::pair{Choice(19), aesKeys_},
                            std::pair{Choice(31), arc4Keys_}, std::pair{Choice(35), fiveTone_},
                            std::pair{Choice(36), fiveTone_}})
    bind_.KeptText(list, [table = full](std::int32_t value) {
      const int at = PositionOfValue(table, value);
      return at >= 0 ? table->itemText(at) : QString();
    });
  // The tone lists write their fields also while the window loads.
  bind_.Choice(Tone(0), "Dec_CTCSS", CtcssTones(), {}, false);
  bind_.Choice(Tone(1), "Enc_CTCSS", CtcssTones(), {}, false);
  bind_.Choice(Tone(2), "Dec_DCS", DcsCodes(), {}, false);
  bind_.Choice(Tone(3), "Enc_DCS", DcsCodes(), {}, false);

  struct FlagSpec {
    int Index;
    const char* Field;
    std::function<void()> Then;
  };
  const std::vector<FlagSpec> flags = {
      {0, "OVIE", {}},
      {1, "Invert",
       [this] {
         if (Ch().Invert == 1) bind_.SetChecked(Check(7), false);
         FillSquelchModeList();
       }},
      {3, "TRUNK", {}},
      {4, "BS_Mode", {}},
      {6, "OacsuSet", {}},
      {7, "TalkAround",
       [this] {
         if (Ch().TalkAround == 1) bind_.SetChecked(Check(1), false);
       }},
      {8, "Alone", {}},
      {9, "link_measure", {}},
      {11, "Response", {}},
      {12, "closure", {}},
      {13, "dup_call",
       [this] {
         if (Ch().dup_call == 1) bind_.SetValue(Choice(28), 0);
       }},
      {14, "ExtFlag1", {}},  // data acknowledgement off
      {15, "ExtFlag2", {}},  // auto scan
      {16, "ChannelAlias", {}},
      {17, "ExtFlag4", {}},  // the second lone-worker flag
  };
  // The boxes whose rule clears another field stay quiet while a record is shown: the window
  // shows both as the record holds them, and the rule applies when the user changes one.
  for (const FlagSpec& f : flags)
    bind_.Flag(Check(f.Index), f.Field, f.Then, f.Index == 1 || f.Index == 7 || f.Index == 13);
}

// ---- Lists.

void ChannelEditor::FillLists() {
  // The full tables first: the visible lists are made from them.
  aesKeys_->clear();
  AddValue(aesKeys_, GetLangText(29980), 0);
  for (int k = 1; k <= kAesKeyCount; ++k) {
    const EMG_Code32s& key = std::as_const(Live()).EMGCode32[k - 1];
    AddValue(aesKeys_, NumberText(InUse(key) ? key.key_id : 0), k);
  }
  squelch_->clear();
  for (std::int32_t key : {20068, 20069, 20070, 20071, 20072})
    AddValue(squelch_, GetLangText(key), squelch_->count());
  fiveTone_->clear();
  for (int n = 1; n <= 100; ++n) AddValue(fiveTone_, NumberText(n), n - 1);
  AddValue(fiveTone_, GetLangText(kCustomEntryKey), 100);
  arc4Keys_->clear();
  AddValue(arc4Keys_, GetLangText(kOffKey), 0);
  for (int k = 1; k <= kArc4KeyCount; ++k) {
    const Arc4KeyData& key = std::as_const(Live()).Arc4Keys[k - 1];
    AddValue(arc4Keys_, NumberText(InUse(key) ? key.KeyNum : 0), k);
  }
  bind_.FillLists();
  txPermitKinds_ = -1;
  SetTxPermitList(0);
}

// ---- Show.

void ChannelEditor::ShowRecord() {
  const bool defaultMode = DefaultChannelTemplate().DefaultChannelMode;
  const std::int32_t row = CurRow();
  ChannelData& ch = Ch();
  ch = defaultMode ? DefaultChannelTemplate().DefaultChannel : std::as_const(Live()).Channels.at(static_cast<std::size_t>(row - 1));
  frame1_->setEnabled(true);
  if (ch.Valid <= 0) {
    ch = DefaultChannelRecord(row);
    frame1_->setEnabled(false);
  }

  // The name; setting it runs the name rule.
  std::string name = ToUtf8(ch.Name.View());
  if (!defaultMode && row <= kMemoryChannelCount) {
    name_->setEnabled(true);
  } else if (!defaultMode) {
    if (name.empty()) name = RecordNumberText(ListKind::Channels, row, 0);
    name_->setEnabled(false);
  }
  if (!defaultMode && RTrimNull(name).empty()) name = ToUtf8(MakeNewName(0, "Channel 1", row - 1, 16));
  ShowDataText(name_, Q(name));
  // A name shown as the record holds it, or proposed for a record in use without one, keeps
  // the record's bytes while the user leaves it.
  if (ch.Valid > 0 && !defaultMode) bind_.MarkShown(name_);
  NameRule();

  for (QLineEdit* box : freq_) bind_.Show(box);

  bind_.Show(Choice(0));
  ApplyChannelTypeRules(Value(0));
  for (int i : {7, 1, 2, 3}) bind_.Show(Choice(i));
  bind_.Show(Tone(0));
  bind_.Show(Tone(2));
  bind_.Show(Choice(4));
  bind_.Show(Tone(1));
  bind_.Show(Tone(3));
  ShowToneLists();

  // A contact in use by its name, ID and call type; a slot not in use (which the radio keeps)
  // as itself, as the window's lists show a value none of their entries holds.
  shownContact_ = ch.Call_ID;
  contactPicked_ = false;
  if (RefNamesRecord(Ref::ChannelContact, ch.Call_ID))
    SetContactButton(contact_, ToUtf8(GetContactName(ch.Call_ID)),
                     std::to_string(GetContactId(ch.Call_ID)) + " " + GetContactCallTypeText(ch.Call_ID), ch.Call_ID);
  else
    SetContactButton(contact_, RefSlotText(RefOf(Ref::ChannelContact), ch.Call_ID), "");
  bind_.ShowText(Choice(6), Q(ToUtf8(GetSelfCodeName(ch.Own_ID))));
  bind_.Show(Choice(9));
  for (int i : {10, 11, 12}) bind_.Show(Choice(i));
  if (Choice(9)->isEnabled()) EnableSignalCodeLists(Value(9));
  for (int i : {13, 14, 15}) bind_.Show(Choice(i));
  bind_.ShowText(Choice(16), Q(GetScanListName(ch.ScanList)));
  bind_.ShowText(Choice(17), Q(GetGCallListName(ch.GroupID)));
  bind_.Show(Choice(18));
  bind_.Show(Choice(19));
  for (int i : {21, 22, 23, 24, 26, 27, 28, 29}) bind_.Show(Choice(i));
  bind_.Show(Choice(31));
  for (int i : {32, 33, 34}) bind_.Show(Choice(i));
  for (int i : {35, 36, 37, 38}) bind_.Show(Choice(i));
  ApplyAprsReportRules();
  bind_.Show(Choice(20));
  bind_.Show(customTone_);

  // Each box's rule writes its flag back as 1 or 0 and may clear another box.
  for (int i : {0, 1, 2, 3, 4, 6, 16, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}) {
    if (i == 2) {
      Check(2)->setChecked(ch.TDMA > 0);  // shown only
    } else if (i == 10) {
      Check(10)->setChecked(ch.simplex > 0);  // shown only
    } else {
      bind_.Show(Check(i));
    }
  }

  // A pair no mode stands for shows as itself, simplex then TDMA, and is kept.
  const int mode = DmrModeOf(ch.simplex, ch.TDMA);
  bind_.ShowValue(Choice(30), mode, mode == kNoDmrMode ? QString("%1/%2").arg(ch.simplex).arg(ch.TDMA) : QString());

  FillSquelchModeList();
  EnableDataAprsReceive();
}

void ChannelEditor::AfterLoad() {
  const bool aprs = FeatureOn(Feature::Aprs);
  for (int i = 21; i <= 24; ++i) {
    choiceLabel_[static_cast<std::size_t>(i)]->setVisible(aprs);
    Choice(i)->setVisible(aprs);
  }
  Check(3)->setVisible(Settings().EditionFlag);
  const ChannelData& ch = Ch();
  if (Live().OptionalEx.DigiEmgKind == 0) {
    for (int i : {19, 32, 33, 31}) Choice(i)->setEnabled(false);
    Choice(18)->setEnabled(true);
  } else {
    Choice(32)->setEnabled(ch.EMG_Key > 0);
    Choice(33)->setEnabled(ch.EMG_Key > 0);
    for (int i : {19, 31, 37}) Choice(i)->setEnabled(true);
    Choice(18)->setEnabled(false);
  }
  Choice(35)->setEnabled(Value(9) == 3);
  Choice(36)->setEnabled(Value(9) == 3);
  if (DefaultChannelTemplate().DefaultChannelMode) {
    PrevButton()->setVisible(false);
    NextButton()->setVisible(false);
  }
  ApplyChannelTypeRules(ch.Type);
}

// ---- Display and enabling rules.

void ChannelEditor::EnableDataAprsReceive() { Check(4)->setEnabled(FeatureOn(Feature::AnalogAprsRx) || Ch().Type != 0); }

void ChannelEditor::EnableScramblerFrequency() {
  Choice(26)->setEnabled(Choice(27)->currentText() == LangQ(kCustomEntryKey));
}

void ChannelEditor::ApplyChannelTypeRules(int t) {
  for (int i : {3, 4, 6, 34, 28, 8, 9, 13, 14, 15, 17, 18, 19, 20, 31, 37, 38, 27}) Choice(i)->setEnabled(true);
  for (QComboBox* tone : tone_) tone->setEnabled(true);
  customTone_->setEnabled(true);
  contact_->setEnabled(true);
  for (int i : {11, 13, 1, 2, 3, 4, 5, 6, 7, 9, 12, 16})
    if (Check(i)) Check(i)->setEnabled(true);
  Choice(35)->setEnabled(Value(9) == 3);
  Choice(36)->setEnabled(Value(9) == 3);
  EnableDataAprsReceive();
  EnableSignalCodeLists(Value(9));
  EnableScramblerFrequency();

  auto disable = [this](std::initializer_list<int> lists, std::initializer_list<int> boxes) {
    for (int i : lists) Choice(i)->setEnabled(false);
    for (int i : boxes) Check(i)->setEnabled(false);
  };
  // A list the kind turns off goes to its first value; one already there is left alone, so
  // that its rule (the signalling list's refills the squelch modes) runs only on a change.
  auto first = [this](int i) {
    if (Value(i) != 0) bind_.SetValue(Choice(i), 0);
  };
  switch (t) {
    case 0:
      contact_->setEnabled(false);
      disable({6, 14, 15, 17, 18, 19, 28, 31, 37, 38}, {2, 3, 6, 9, 13, 16});
      Check(11)->setEnabled(true);
      Choice(2)->setEnabled(true);
      Check(17)->setEnabled(true);
      break;
    case 1:
      for (QComboBox* tone : tone_) tone->setEnabled(false);
      customTone_->setEnabled(false);
      disable({3, 4, 35, 36, 2, 8, 9, 10, 11, 12, 13, 20, 26, 27}, {1, 12, 17});
      bind_.SetChecked(Check(17), false);
      first(2);
      ApplyEncryptionRule();
      break;
    case 2:
      disable({2, 9, 10, 11, 12, 13, 20}, {});
      Check(17)->setEnabled(true);
      first(2);
      first(9);
      ApplyEncryptionRule();
      break;
    case 3:
      disable({2, 9, 10, 11, 12, 13, 20, 26, 27}, {17, 1, 12});
      first(2);
      first(9);
      ApplyEncryptionRule();
      break;
    default:
      break;
  }
  EnableDataAprsReceive();
  SetTxPermitList(t);
}

void ChannelEditor::ApplyEncryptionRule() {
  const int kind = Live().OptionalEx.DigiEmgKind;
  if (kind == 0) {
    Choice(18)->setEnabled(true);
    for (int i : {19, 31, 37, 38}) Choice(i)->setEnabled(false);
  } else if (kind == 1) {
    Choice(18)->setEnabled(false);
    Choice(37)->setEnabled(true);
    Choice(38)->setEnabled(true);
    const bool aes = Value(38) == 0;
    for (int i : {19, 32, 33}) Choice(i)->setEnabled(aes);
    Choice(31)->setEnabled(!aes);
  }
}

void ChannelEditor::ShowToneLists() {
  for (QComboBox* tone : tone_) tone->setVisible(false);
  if (Value(3) == 1) Tone(0)->setVisible(true);
  if (Value(3) == 2) Tone(2)->setVisible(true);
  if (Value(4) == 1) Tone(1)->setVisible(true);
  if (Value(4) == 2) Tone(3)->setVisible(true);
}

void ChannelEditor::SetTxPermitList(int t) {
  QComboBox* list = Choice(7);
  const bool shown = list->currentIndex() >= 0;
  const std::int32_t value = ChosenValue(list, 0);
  const bool digitalKinds = t % 2 == 1;
  // The list of the kind it already offers shows what it showed, a value of its own among
  // them; another kind's list keeps the value where it offers it, else shows its first entry.
  const bool sameKinds = txPermitKinds_ == (digitalKinds ? 1 : 0);
  txPermitKinds_ = digitalKinds ? 1 : 0;
  {
    const QSignalBlocker block(list);
    list->clear();
    const auto keys = digitalKinds ? std::vector<std::int32_t>{20082, 20083, 20084, 20088}
                                   : std::vector<std::int32_t>{kOffKey, 20066, 20067};
    for (std::size_t i = 0; i < keys.size(); ++i) AddValue(list, GetLangText(keys[i]), static_cast<std::int32_t>(i));
    list->setCurrentIndex(-1);
  }
  QLabel* label = choiceLabel_[7];
  SetKey(label, digitalKinds ? 20081 : 20027);
  label->setText(LangQ(digitalKinds ? 20081 : 20027));
  if (!shown) return;
  if (sameKinds || PositionOfValue(list, value) >= 0)
    bind_.ShowValue(list, value);
  else
    bind_.SetValue(list, 0);
}

void ChannelEditor::EnableSignalCodeLists(int rpga) {
  for (int i : {10, 11, 12}) Choice(i)->setEnabled(false);
  if (rpga >= 1 && rpga <= 3) Choice(9 + rpga)->setEnabled(true);
}

void ChannelEditor::FillSquelchModeList() {
  const int decides = Check(1)->isChecked() ? Value(4) : Value(3);
  const int rpga = Value(9);
  std::vector<int> offered;
  if (decides != 0) offered = rpga >= 1 ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1};
  else offered = rpga >= 1 ? std::vector<int>{0, 2} : std::vector<int>{0};
  QComboBox* list = Choice(8);
  {
    const QSignalBlocker block(list);
    FillFromFull(list, squelch_, [&](int p) { return std::find(offered.begin(), offered.end(), p) != offered.end(); });
    list->setCurrentIndex(-1);
  }
  // Showing a record shows the stored mode, as itself where the tones do not offer it, and
  // keeps it. After a tone or signalling change the list shows its first entry when the stored
  // mode is no longer offered: OK stores what it shows.
  if (Loading() || PositionOfValue(list, Ch().SQLCON) >= 0)
    bind_.Show(list);
  else if (list->count() > 0)
    bind_.SetIndex(list, 0);
}

void ChannelEditor::ApplyAprsReportRules() {
  const int kind = Value(23);
  Choice(21)->setEnabled(kind == 1);
  Choice(22)->setEnabled(kind == 2);
  Choice(24)->setEnabled(kind == 2);
}

// ---- Change rules of the window's own.

void ChannelEditor::NameRule() {
  // Without a name only the name box can be used: no field, and none of the four buttons.
  const bool named = !RTrimNull(name_->text().toStdString()).empty();
  frame1_->setEnabled(named);
  SetButtonRowEnabled(named);
}

void ChannelEditor::FrequencyRule() {
  ChannelData& ch = Ch();
  freq_[0]->setText(Q(FixFreText(freq_[0]->text().toStdString(), ch.RX_Fre, 1)));
  ch.RX_Fre = ValueOfText(freq_[0]->text().toStdString());
  freq_[1]->setText(Q(FixFreText(freq_[1]->text().toStdString(), 0, 0)));
  const double tx = ValueOfText(freq_[1]->text().toStdString());
  ch.Dup = tx > ch.RX_Fre ? 1 : tx < ch.RX_Fre ? 2 : 0;
  ch.Offset_Fre = ch.Dup == 0 ? 0 : FrequencyShift(ch.RX_Fre, tx);
  if (ch.Dup > 0) bind_.SetChecked(Check(7), false);
  freq_[2]->setText(Q(FixOffsetText(freq_[2]->text().toStdString(), 0)));
  ch.Offset_Fre_Ex = TextDiv10(freq_[2]->text().toStdString());
}

QString ChannelEditor::Check_DefindCTCSS(const QString& text) {
  const std::string t = text.toStdString();
  double v = 251.1;
  if (IsNumber(t)) v = std::clamp(ValueOfText(t), 50.0, 260.0);
  return Q(FormatNumber(v, "#0.0"));
}

void ChannelEditor::CustomToneRule() {
  customTone_->setText(Check_DefindCTCSS(customTone_->text()));
  Ch().Define_CTCSS = ToInt16(RoundHalfEven(ValueOfText(customTone_->text().toStdString()) * 10));
}

void ChannelEditor::DmrModeRule() {
  ChannelData& ch = Ch();
  const int i = Value(30);
  // The pair shown as itself stays as the data hold it.
  if (i < 0 || i >= static_cast<int>(kDmrModes.size())) return;
  ch.set_tdma_item_en = static_cast<std::uint8_t>(i);
  ch.simplex = kDmrModes[static_cast<std::size_t>(i)].Simplex;
  ch.TDMA = kDmrModes[static_cast<std::size_t>(i)].Tdma;
}

std::int32_t ChannelEditor::ButtonContact() const {
  if (!contactPicked_) return shownContact_;
  // The contact picked, by its index: two contacts may share a name, an ID and a call type.
  if (const std::int32_t index = ContactButtonIndex(contact_); index >= 0) return index;
  std::int32_t id = 0;
  std::int16_t callType = -1;
  ParseContactTip(ContactButtonTip(contact_), id, callType);
  const CpText name = FromUtf8(ContactButtonName(contact_));
  return FindContact(name, 0, 1, id, callType);
}

void ChannelEditor::ChooseContact() {
  if (!PickContactFor(contact_, false, this)) return;
  contactPicked_ = true;
  Ch().Call_ID = ButtonContact();
}

bool ChannelEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == name_ && e->type() == QEvent::FocusIn) {
    // An empty name gets the next free default name as soon as the user is in the box.
    if (RTrimNull(name_->text().toStdString()).empty()) {
      name_->setText(Q(ToUtf8(MakeNewName(0, "Channel 1", CurRow() - 1, 16))));
      // A channel in use keeps its empty name unless the user edits the proposal.
      if (Ch().Valid > 0 && !DefaultChannelTemplate().DefaultChannelMode) bind_.MarkShown(name_);
    }
    SelectAllOnFocus(name_);
  }
  return RecordEditor::eventFilter(watched, e);
}

// ---- Store.

bool ChannelEditor::StoreRecord() {
  const auto was = std::as_const(Live().Channels).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  ChannelData& ch = Ch();
  const CpText name = RecordBinder<ChannelData>::NameBytes(name_);
  if (DefaultChannelTemplate().DefaultChannelMode) {
    ch.Name.AssignEnded(name);
    ch.Call_ID = ButtonContact();
    DefaultChannelTemplate().DefaultChannel = ch;
    // A failed write says so; the template in memory is kept either way.
    SaveDefaultChannel();
    return true;
  }
  const std::int32_t n = CurRow();
  ChannelData& live = Live().Channels.at(static_cast<std::size_t>(n - 1));
  const RecordBefore before = BeforeChange(ListKind::Channels, n - 1);
  if (!name.empty()) {
    if (Settings().SameNameMode < 1) {
      if (!IsNameUnique(n - 1, list_kind::kChannels, name)) {
        MsgBox(GetLangText(99000));
        return false;
      }
    } else if (!IsChannelUnique(n - 1, name, ch)) {
      MsgBox(GetLangText(99013));
      return false;
    }
    ch.Call_ID = ButtonContact();
    if (!bind_.Untouched(name_)) ch.Name.AssignEnded(name);
    ch.Valid = 1;
    live = ch;
  } else if (n <= kMemoryChannelCount) {
    live.Valid = 0;
  }
  // A VFO record met with an empty name keeps what it had.
  AfterListChange(n, before, !FieldsEqual(was, std::as_const(Live().Channels).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

// ---- The Tools-menu command.

void EditDefaultChannel(QWidget* parent) {
  ShowHelpTipByKey("ToolDefaultChannelInformation");
  DefaultChannelTemplate().DefaultChannelMode = true;
  {
    ChannelEditor editor(parent);
    ShowEditorModal(editor);
  }
  DefaultChannelTemplate().DefaultChannelMode = false;
}

}  // namespace tz
