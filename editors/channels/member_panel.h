#pragma once
// The member part of the editors whose records hold an ordered list of other records (the
// zone's and the scan list's channels, the roaming zone's roaming channels): the list of
// available records, the member list, the moves in and out, the sorts and the moves up and
// down. The views and moves are the shell's member lists (shell/widgets/member_list.h);
// this panel lays them out with their buttons and says what a button does in an editor.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tz {

struct MemberPanelInfo {
  int Capacity = 0;                 // members a record holds
  std::int32_t AvailableKey = 0;    // caption keys of the two lists
  std::int32_t MembersKey = 0;
  const char* AvailableHelp = "";   // quick-help tags of the two lists ("" for none)
  const char* MembersHelp = "";
  std::int32_t NumberHeaderKey = 0;  // header keys of the number and name columns
  std::int32_t NameHeaderKey = 0;
};

class MemberPanel : public QWidget {
 public:
  MemberPanel(const MemberPanelInfo& info, QWidget* parent);

  QTreeWidget* Available() const { return lists_[0]; }
  QTreeWidget* Members() const { return lists_[1]; }
  QPushButton* InButton() const { return in_; }
  QPushButton* OutButton() const { return out_; }
  QPushButton* OrderButton(int i) const { return order_[static_cast<std::size_t>(i)]; }

  // Runs after In or Out moved records (not after a sort or an order move).
  std::function<void()> Moved;

  // The buttons' handlers.
  void In();
  void Out();
  void Order(int i);

  // The record numbers of the members in their present order.
  std::vector<std::int32_t> MemberNumbers() const;
  // Sets the header texts (the language walk does not reach them).
  void ApplyHeaders();

 private:
  MemberPanelInfo info_;
  std::array<QTreeWidget*, 2> lists_{};
  QPushButton* in_ = nullptr;
  QPushButton* out_ = nullptr;
  std::array<QPushButton*, 6> order_{};
};

}  // namespace tz
