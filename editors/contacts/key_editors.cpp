#include "editors/contacts/key_editors.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "core/codeplug.h"
#include "core/fields.h"
#include "core/hex_text.h"
#include "core/lang.h"
#include "core/list_desc.h"
#include "platform/fixed_text.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr int kAesDigits = 64;
constexpr int kArc4Digits = 10;

// A key box or code box: hexadecimal digits only, a-f turned into capitals, however the
// text arrives.
TextRules HexRules(int maxLength, bool selectOnFocus) {
  return {admit::kHex, true, true, true, selectOnFocus, maxLength};
}

// Entry 0 "no key", then the numbers 1 to 255; each entry keeps its number.
ValueList KeyNumbers() {
  return [](QComboBox* list) {
    list->clear();
    AddValue(list, GetLangText(20050), 0);
    for (int n = 1; n <= 255; ++n) AddValue(list, QString::number(n), n);
  };
}

// A key text right-aligned in `width` digits with leading "0"s.
std::string PadKey(const std::string& digits, int width) {
  const auto n = static_cast<int>(digits.size());
  return n >= width ? digits.substr(static_cast<std::size_t>(n - width)) : std::string(static_cast<std::size_t>(width - n), '0') + digits;
}

// The value of up to eight hexadecimal digits, unsigned; nothing for any other text.
std::optional<std::uint32_t> HexValue(const QString& text) {
  if (text.isEmpty() || text.size() > 8) return std::nullopt;
  bool ok = false;
  const std::uint32_t v = text.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return v;
}

// A key of zeros is no key: the digits typed, or a key box left empty.
bool IsZeroKey(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// A key number chosen with a key of zeros is refused with a message that names the record.
void RefuseZeroKey(const RecordEditor& editor) {
  QString text = LangQText(21701);
  text.replace("%1", QString::fromStdString(RecordNumberText(editor.Info().Kind, editor.CurRow(), 0)));
  MsgBox(text.toStdString());
}

QGridLayout* TwoRows(QWidget* content, QLabel* l0, QWidget* c0, QLabel* l1, QWidget* c1) {
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  grid->addWidget(l0, 0, 0, Qt::AlignRight);
  grid->addWidget(c0, 0, 1);
  grid->addWidget(l1, 1, 0, Qt::AlignRight);
  grid->addWidget(c1, 1, 1);
  outer->addLayout(grid);
  return grid;
}

}  // namespace

// ---- AES keys.

AesKeyEditor::AesKeyEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::AesKeys, .Name = "Frm_X_EMG_Code", .TitleKey = 21600}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  keyId_ = new QComboBox(content);
  keyId_->setObjectName("ComboBox1");
  key_ = new QLineEdit(content);
  key_->setObjectName("txtText1_0");
  TwoRows(content, Caption(content, "Label1_0", 21610), keyId_, Caption(content, "Label1_1", 21611), key_);
  // Only list entries can be chosen; the choice made by the show is not tested.
  bind_.Choice(keyId_, "key_id", KeyNumbers(), [this] { KeyIdRule(); });
  bind_.Text(key_, HexRules(kAesDigits, false), [](const EMG_Code32s& r) {
    // The digits the key was typed with: the stored text is right-aligned to 64.
    const std::string all = ToUtf8(TrimNull(r.EMG_Key.Raw()));
    const auto n = static_cast<std::size_t>(r.aes_key_num);
    const std::string shown = n == 0 ? std::string() : all.size() <= n ? all : all.substr(all.size() - n);
    return QString::fromStdString(shown);
  }, {});
}

void AesKeyEditor::FillLists() { bind_.FillLists(); }

void AesKeyEditor::ShowRecord() {
  rec_ = std::as_const(Live()).EMGCode32.at(static_cast<std::size_t>(RecordIndex()));
  bind_.Show(keyId_);
  bind_.Show(key_);
  key_->setText(AdmittedText(key_->text(), HexRules(kAesDigits, false)));
  shownKey_ = key_->text();
}

void AesKeyEditor::KeyIdRule() {
  const int chosen = ChosenValue(keyId_, 0);
  if (chosen == 0) return;
  // Every stored key counts, the edited one included with the ID it has in the table.
  for (const EMG_Code32s& k : std::as_const(Live()).EMGCode32) {
    if (k.key_id == chosen) {
      bind_.SetIndex(keyId_, 0);
      MsgBox(GetLangText(21700));
      return;
    }
  }
}

bool AesKeyEditor::StoreRecord() {
  const auto was = std::as_const(Live().EMGCode32).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const EMG_Code32s& live = std::as_const(Live()).EMGCode32.at(static_cast<std::size_t>(RecordIndex()));
  // A key box the user has not edited keeps the stored key, digits and count alike.
  const bool typed = key_->text() != shownKey_;
  const std::string s = key_->text().trimmed().toStdString();
  rec_.key_id = static_cast<std::uint8_t>(ChosenValue(keyId_, 0));
  if (rec_.key_id != 0 && (typed || rec_.key_id != live.key_id) &&
      IsZeroKey(typed ? s : ToUtf8(TrimNull(rec_.EMG_Key.Raw())))) {
    RefuseZeroKey(*this);
    return false;
  }
  if (typed) {
    rec_.EMG_Key.Assign(FromUtf8(PadKey(s, kAesDigits)));
    rec_.aes_key_num = static_cast<std::uint8_t>(s.size());
  }
  Live().EMGCode32.at(static_cast<std::size_t>(RecordIndex())) = rec_;
  AfterListChange(CurRow(), RecordBefore{}, !FieldsEqual(was, std::as_const(Live().EMGCode32).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

// ---- Encryption code pairs.

CodePairEditor::CodePairEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::EncryptionCodes, .Name = "Frm_X_EMG_Code1", .TitleKey = 21600}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  first_ = new QLineEdit(content);
  first_->setObjectName("Text1_0");
  second_ = new QLineEdit(content);
  second_->setObjectName("Text1_1");
  TwoRows(content, Caption(content, "Label1_0", 21610), first_, Caption(content, "Label1_1", 21611), second_);
  bind_.Text(first_, HexRules(4, true), [](const emg_codes& r) { return QString::fromStdString(HexPad(r.Code_N, 4)); },
             [this] { FirstLeaveRule(); });
  bind_.Text(second_, HexRules(4, false), [](const emg_codes& r) { return QString::fromStdString(HexPad(r.Code_E, 4)); },
             [this] { SecondLeaveRule(); });
  second_->installEventFilter(this);
}

QString CodePairEditor::Check_Encrypt(const QString& hexText) {
  // Read unsigned, so that 8000 to FFFF keep their values.
  const std::optional<std::uint32_t> v = HexValue(hexText);
  const std::int32_t code = v ? static_cast<std::int32_t>(std::clamp<std::uint32_t>(*v, 1, 65535)) : 0;
  return QString::fromStdString(HexPad(code, 4));
}

void CodePairEditor::FirstLeaveRule() {
  first_->setText(Check_Encrypt(AdmittedText(first_->text(), HexRules(4, true))));
  rec_.Code_N = static_cast<std::int32_t>(*HexValue(first_->text()));
}

void CodePairEditor::SecondLeaveRule() {
  // An empty box keeps the stored code.
  const QString t = AdmittedText(second_->text(), HexRules(4, false));
  if (t.isEmpty() || t.size() > 4) return;
  rec_.Code_E = static_cast<std::int32_t>(HexValue(t).value_or(0));
}

bool CodePairEditor::eventFilter(QObject* watched, QEvent* e) {
  // The second code is typed anew each time its box is entered.
  if (watched == second_ && e->type() == QEvent::FocusIn) second_->clear();
  return RecordEditor::eventFilter(watched, e);
}

void CodePairEditor::ShowRecord() {
  rec_ = std::as_const(Live()).EMGCodes.at(static_cast<std::size_t>(RecordIndex()));
  bind_.Show(first_);
  bind_.Show(second_);
}

bool CodePairEditor::StoreRecord() {
  const auto was = std::as_const(Live().EMGCodes).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  // The frame ran the conversions of a box typed in since it was last left; a converted
  // "0000" is not converted again (it would become "0001").
  Live().EMGCodes.at(static_cast<std::size_t>(RecordIndex())) = rec_;
  AfterListChange(CurRow(), RecordBefore{}, !FieldsEqual(was, std::as_const(Live().EMGCodes).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

// ---- ARC4 keys.

Arc4KeyEditor::Arc4KeyEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Arc4Keys, .Name = "Frm_x_ARC4", .TitleKey = 12010}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  keyNum_ = new QComboBox(content);
  keyNum_->setObjectName("ComboBox1");
  key_ = new QLineEdit(content);
  key_->setObjectName("txtText1_0");
  TwoRows(content, Caption(content, "Label1_0", 11000), keyNum_, Caption(content, "Label1_1", 11001), key_);
  // The list takes no typing: a key number is always one of its entries.
  bind_.Choice(keyNum_, "KeyNum", KeyNumbers());
  bind_.Text(key_, HexRules(kArc4Digits, false),
             [](const Arc4KeyData& r) { return QString::fromStdString(ToUtf8(TrimNull(r.KeyText.Raw()))); }, {});
}

void Arc4KeyEditor::FillLists() { bind_.FillLists(); }

void Arc4KeyEditor::ShowRecord() {
  rec_ = std::as_const(Live()).Arc4Keys.at(static_cast<std::size_t>(RecordIndex()));
  bind_.Show(keyNum_);
  bind_.Show(key_);
  key_->setText(AdmittedText(key_->text(), HexRules(kArc4Digits, false)));
  shownKey_ = key_->text();
}

bool Arc4KeyEditor::StoreRecord() {
  const auto was = std::as_const(Live().Arc4Keys).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const Arc4KeyData& live = std::as_const(Live()).Arc4Keys.at(static_cast<std::size_t>(RecordIndex()));
  // A key box the user has not edited keeps the stored key.
  const bool typed = key_->text() != shownKey_;
  const std::string s = key_->text().trimmed().toStdString();
  rec_.KeyNum = static_cast<std::uint8_t>(ChosenValue(keyNum_, 0));
  if (rec_.KeyNum != 0 && (typed || rec_.KeyNum != live.KeyNum) &&
      IsZeroKey(typed ? s : ToUtf8(TrimNull(rec_.KeyText.Raw())))) {
    RefuseZeroKey(*this);
    return false;
  }
  if (typed) rec_.KeyText.Assign(FromUtf8(PadKey(s, kArc4Digits)));
  Live().Arc4Keys.at(static_cast<std::size_t>(RecordIndex())) = rec_;
  AfterListChange(CurRow(), RecordBefore{}, !FieldsEqual(was, std::as_const(Live().Arc4Keys).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
