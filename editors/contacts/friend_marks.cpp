/*
 * Searches the private digital contacts and keeps a window list of friends, which becomes the
 * contacts' MyFriend marks when the record is stored. A search leaves its match in the edit
 * state's FoundFriend; the In button reads it from there and appends it to the tree. The tree and
 * the index set listed_ describe the same contacts and must change together: the search and the
 * duplicate test ask the set, while storing reads the tree. Column 0 holds the contact's index
 * plus one, and both removal and storing turn that text back into the index.
 */
#include "editors/contacts/friend_marks.h"
#include "editors/common/widget_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "shell/ui/text_rules.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"
#include "shell/widgets/member_list.h"

namespace tz {

namespace {

bool AsciiOnly(std::string_view s) {
  // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass as
  // ASCII.
  for (char ch : s)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  return true;
}

// Changes A to Z only and leaves every other byte alone, so the result does not depend on the
// locale.
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Whole texts equal ignoring letter case; texts beyond 7-bit ASCII compare as Unicode.
bool SameIgnoringCase(CpView dataA, CpView dataB) {
  const std::string_view a = dataA.Bytes(), b = dataB.Bytes();
  // Both texts must be ASCII for the byte comparison. If either is not, both go through UTF-8 to
  // QString, because a byte beyond ASCII need not be a whole character.
  if (AsciiOnly(a) && AsciiOnly(b)) {
    // Lower maps one byte to one byte, so ASCII texts of different length cannot be equal. The
    // loop below also relies on this to index b.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
  }
  return QString::fromStdString(ToUtf8(dataA)).compare(QString::fromStdString(ToUtf8(dataB)), Qt::CaseInsensitive) == 0;
}

QString QFromCp(CpView text) { return QString::fromStdString(ToUtf8(text)); }

}  // namespace

bool IsContact_Match(std::int32_t id, CpView name, CpView callSign, std::string_view wantedId, CpView wantedName,
                     CpView wantedCallSign) {
  // A wanted ID that is not a number is ignored rather than failing the match. The comparison is
  // made in double, which holds every 32-bit ID exactly, so the typed value is not cut to an
  // integer first.
  if (IsNumber(wantedId) && ValueOfText(wantedId) != static_cast<double>(id)) return false;
  if (!wantedName.empty() && !SameIgnoringCase(wantedName, name)) return false;
  if (wantedCallSign.empty()) return true;
  return SameIgnoringCase(wantedCallSign, callSign);
}

FriendListEditor::FriendListEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::DigitContacts, .Name = "Frm_Friend", .TitleKey = 30900, .HelpNode = "FrmFriendsList", .SingleRecord = true}, parent) {
  Build();
}

FriendListEditor::~FriendListEditor() = default;

// Creates the widgets once and connects the three buttons. The rows are filled by ShowRecord,
// which may run again on the same widgets.
void FriendListEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);

  auto* frame = new QGroupBox(content);
  frame->setObjectName("Frame1");
  SetKey(frame, 30910);
  auto* grid = new QGridLayout(frame);
  static constexpr const char* kCaptions[] = {"DMR ID", "Name", "Call Sign"};
  static constexpr int kLengths[] = {8, 16, 16};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(kCaptions[i], frame);
    label->setObjectName(QString("Label2_%1").arg(i));
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString("TextBox1_%1").arg(i));
    // The limit counts characters of the typed text, not bytes of the stored form.
    box->setMaxLength(kLengths[i]);
    // A text sought among the contacts' texts: what the data can hold, in the radio's form.
    FilterText(box, {});
    // The position fixes the meaning: 0 is the ID, 1 the name, 2 the call sign.
    // Command_Search_Click reads the boxes by these positions.
    search_[static_cast<std::size_t>(i)] = box;
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
  }
  searchButton_ = new QPushButton(frame);
  searchButton_->setObjectName("Command_Search");
  // In a Qt dialog an auto-default button can be pressed by Enter in a line edit; this keeps Enter
  // in a search box from doing so.
  searchButton_->setAutoDefault(false);
  SetKey(searchButton_, 30920);
  grid->addWidget(searchButton_, 3, 1);
  found_ = new QPlainTextEdit(frame);
  found_->setObjectName("TextBox2");
  found_->setReadOnly(true);
  // Spans the three search rows and the button's row, to the right of both columns.
  grid->addWidget(found_, 0, 2, 4, 1);
  outer->addWidget(frame);

  auto* moves = new QHBoxLayout;
  in_ = new QPushButton(LangQText(99469), content);
  in_->setObjectName("CommandIn");
  in_->setAutoDefault(false);
  out_ = new QPushButton(LangQText(99470), content);
  out_->setObjectName("CommandOut");
  out_->setAutoDefault(false);
  auto* listLabel = new QLabel(content);
  listLabel->setObjectName("Label1");
  SetKey(listLabel, 30911);
  moves->addWidget(listLabel);
  moves->addStretch();
  moves->addWidget(in_);
  moves->addWidget(out_);
  outer->addLayout(moves);

  list_ = new QTreeWidget(content);
  list_->setObjectName("ListView1_0");
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setColumnCount(4);
  list_->setHeaderLabels({"#", "Name", "DMR ID", "Call Sign"});
  static constexpr const char* kColumnKeys[] = {"ChannelID", "ChannelName", "ChannelSort", "ChannelCallSign"};
  static constexpr int kWidths[] = {800, 3000, 1200, 1430};
  for (int c = 0; c < 4; ++c) {
    list_->headerItem()->setData(c, kKeyRole, QString(kColumnKeys[c]));
    list_->setColumnWidth(c, TwipsToPixels(kWidths[c]));
  }
  outer->addWidget(list_, 1);

  connect(searchButton_, &QPushButton::clicked, this, [this] { Command_Search_Click(); });
  connect(in_, &QPushButton::clicked, this, [this] { CommandIn_Click(); });
  connect(out_, &QPushButton::clicked, this, [this] { CommandOut_Click(); });
}

int FriendListEditor::AddFriendItem(const FriendEntry& entry) {
  // Fullness is tested before anything else, so a full list answers 1 even for a contact it
  // already holds, and listed_ stays unchanged.
  if (list_->topLevelItemCount() >= kMaxListedFriends) {
    MsgBox(GetLangText(99129));
    return 1;
  }
  const std::int32_t n = entry.ContactIndex + 1;
  // The insertion is both the duplicate test and the entry into the set. The sign is tested first
  // so that a negative index never gets into listed_.
  if (entry.ContactIndex < 0 || !listed_.insert(entry.ContactIndex).second) {
    MsgBox(GetLangText(99128));
    return 2;
  }
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::number(n));
  // Each column carries its own key built from the same number: contact index 4 shows 5 in column
  // 0 and gets the keys N5, C5, S5 and G5.
  item->setData(0, kKeyRole, QString("N%1").arg(n));
  item->setText(1, QFromCp(entry.Name));
  item->setData(1, kKeyRole, QString("C%1").arg(n));
  item->setText(2, QString::number(entry.Id));
  item->setData(2, kKeyRole, QString("S%1").arg(n));
  item->setText(3, QFromCp(entry.CallSign));
  item->setData(3, kKeyRole, QString("G%1").arg(n));
  list_->addTopLevelItem(item);
  return 0;
}

bool FriendListEditor::IsIn_FriendList(std::int32_t contactIndex) const { return listed_.count(contactIndex) > 0; }

int FriendListEditor::Find_Friend_Contact(std::string_view wantedId, CpView wantedName, CpView wantedCallSign) {
  FriendEntry& found = Edit().Friends.FoundFriend;
  // Cleared before the search, so a search without a match leaves Flag at 0; the other fields of
  // the entry then keep their earlier values.
  found.Flag = 0;
  const auto& digital = static_cast<const Codeplug&>(Live()).DigitContacts;
  // The ID test first and once per search: most contacts fail it at no cost.
  const bool byId = IsNumber(wantedId);
  const double id = byId ? ValueOfText(wantedId) : 0.0;
  for (std::size_t i = 0; i < digital.size(); ++i) {
    const Contacts& c = digital[i];
    // Call type 0 is the private call; unused slots and other call types are passed over.
    if (c.Valid <= 0 || c.Call_Type != 0) continue;
    if (byId && id != static_cast<double>(c.Code)) continue;
    const CpView name = c.Name.View();
    const CpView callSign = c.CallSign.View();
    // The ID has been tested above, so only the name and the call sign are left to compare.
    if (!IsContact_Match(c.Code, name, callSign, "", wantedName, wantedCallSign)) continue;
    // Skipping listed contacts lets the same search step through its matches: if contacts 3 and 7
    // both fit, the first search finds 3 and, once 3 is added, the next one finds 7.
    if (IsIn_FriendList(static_cast<std::int32_t>(i))) continue;
    found = FriendEntry{1, static_cast<std::int32_t>(i), CpText(name), c.Code, CpText(callSign)};
    return 1;
  }
  return 0;
}

void FriendListEditor::ShowRecord() {
  list_->clear();
  // Has to be emptied along with the tree, or AddFriendItem would refuse the contacts of the
  // previous showing as duplicates.
  listed_.clear();
  found_->clear();
  in_->setEnabled(false);
  // Must come before FriendCount and FriendList are read below.
  Load_FriendList();
  const FriendState& f = Edit().Friends;
  if (f.FriendCount > 0) {
    // The list holds the first friends that fit; the rest are refused with one message.
    const std::size_t count = std::min(f.FriendList.size(), static_cast<std::size_t>(f.FriendCount));
    for (std::size_t k = 0; k < count; ++k) {
      // Tested here as well as in AddFriendItem, which would show its message again for each
      // remaining friend.
      if (list_->topLevelItemCount() >= kMaxListedFriends) {
        MsgBox(GetLangText(99129));
        break;
      }
      AddFriendItem(f.FriendList[k]);
    }
  }
  Edit().Friends.FoundFriend.Flag = 0;
}

void FriendListEditor::Command_Search_Click() {
  found_->clear();
  // The ID stays as typed text, while the name and call sign are converted to the form the contact
  // data has, so that they can be compared with it.
  const std::string wantedId = RTrimNull(search_[0]->text().toStdString());
  const CpText wantedName = RTrimNull(FromUtf8(search_[1]->text().toStdString()));
  const CpText wantedCallSign = RTrimNull(FromUtf8(search_[2]->text().toStdString()));
  // At least one usable criterion is needed. Letters in the ID box do not count as one, so they
  // are refused when the other two boxes are empty.
  if (wantedName.empty() && !IsNumber(wantedId) && wantedCallSign.empty()) {
    MsgBox(GetLangText(99126));
    return;
  }
  if (Find_Friend_Contact(wantedId, wantedName, wantedCallSign) == 0) {
    MsgBox(GetLangText(99127));
    return;
  }
  const FriendEntry& e = Edit().Friends.FoundFriend;
  found_->setPlainText(QString::fromStdString(GetLangText(10500) + ":" + std::to_string(e.ContactIndex + 1) + "\n" +
                                              GetLangText(10501) + ":" + std::to_string(e.Id) + "\n" +
                                              GetLangText(10503) + ":" + ToUtf8(e.Name) + "\n" +
                                              GetLangText(10506) + ":" + ToUtf8(e.CallSign)));
  in_->setEnabled(true);
}

void FriendListEditor::CommandIn_Click() {
  // After a refusal the found text and the button stay as they are; only a successful addition
  // clears them.
  if (AddFriendItem(Edit().Friends.FoundFriend) != 0) return;
  found_->clear();
  in_->setEnabled(false);
}

void FriendListEditor::CommandOut_Click() {
  QTreeWidgetItem* selected = list_->currentItem();
  // The current item need not be selected, so both are checked before anything is removed.
  if (!selected || !selected->isSelected()) {
    MsgBox(GetLangText(99026));
    return;
  }
  // The index is read from the item before the item is removed. Without this erase the contact
  // could not be found or added again while the window shows this list.
  listed_.erase(selected->text(0).toInt() - 1);
  ListViewRemoveSelected(list_);
}

bool FriendListEditor::StoreRecord() {
  auto& digital = Live().DigitContacts;
  Contacts* all = digital.data();
  // All marks are cleared first, so a contact taken out of the list loses its mark and the loop
  // below needs only to set marks.
  for (std::size_t i = 0; i < digital.size(); ++i) all[i].MyFriend = 0;
  for (int k = 0; k < list_->topLevelItemCount(); ++k) {
    const std::int64_t index = list_->topLevelItem(k)->text(0).toLongLong() - 1;
    // The range test keeps a number that no longer fits the contact table from writing outside it.
    if (index >= 0 && index < static_cast<std::int64_t>(digital.size())) all[index].MyFriend = 1;
  }
  return true;
}

}  // namespace tz
