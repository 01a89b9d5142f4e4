#pragma once
// The friend list window: finds private digital contacts by DMR ID, name or call sign and
// lists them as friends, at most 1000; OK marks exactly the listed contacts. The marks and
// the friend list of the edit state are core/friends.h's; the search over the window's list
// is here.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/friends.h"
#include "editors/common/record_editor.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tz {

inline constexpr int kMaxListedFriends = 1000;

// A digital contact's values against the wanted ones (texts trimmed; the wanted ID as typed):
// a numeric wanted ID must equal the ID; a wanted name must equal the name and a wanted call
// sign the call sign, whole texts, letter case ignored; empty wanted texts match anything.
bool IsContact_Match(std::int32_t id, CpView name, CpView callSign, std::string_view wantedId, CpView wantedName,
                     CpView wantedCallSign);

class FriendListEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit FriendListEditor(QWidget* parent = nullptr);
  ~FriendListEditor() override;

  QLineEdit* SearchBox(int i) const { return search_[static_cast<std::size_t>(i)]; }
  QPlainTextEdit* FoundBox() const { return found_; }
  QPushButton* SearchButton() const { return searchButton_; }
  QPushButton* InButton() const { return in_; }
  QPushButton* OutButton() const { return out_; }
  QTreeWidget* Friends() const { return list_; }

  // Adds the entry's contact at the end of the list: 0 added, 1 the list is full (message
  // 99129), 2 not added for another reason (99128).
  int AddFriendItem(const FriendEntry& entry);
  bool IsIn_FriendList(std::int32_t contactIndex) const;
  // The first private digital contact in use from index 0 that matches and is not listed
  // yet, into the found friend of the edit state; 1 found, 0 none.
  int Find_Friend_Contact(std::string_view wantedId, CpView wantedName, CpView wantedCallSign);

  void Command_Search_Click();
  void CommandIn_Click();
  void CommandOut_Click();

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  void Build();

  std::array<QLineEdit*, 3> search_{};
  QPlainTextEdit* found_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  QPushButton* in_ = nullptr;
  QPushButton* out_ = nullptr;
  QTreeWidget* list_ = nullptr;
  std::unordered_set<std::int32_t> listed_;  // contact indexes of the list's items
};

}  // namespace tz
