#include "core/friends.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "platform/fixed_text.h"

namespace tz {

namespace {

// One text for the three values that make a friend the same friend.
// The key holds data-code-page bytes; it is only ever compared with other keys.
std::string FriendKey(CpView name, std::int32_t id, CpView callSign) {
  std::string key;
  key.reserve(name.size() + callSign.size() + 16);
  key.append(name.Bytes());
  key.push_back('\0');
  key.append(std::to_string(id));
  key.push_back('\0');
  key.append(callSign.Bytes());
  return key;
}

}  // namespace

// The scans stop at the table's fresh tail: its records are not in use and carry no mark.
std::vector<std::int32_t> FriendMarkIndexes(const Codeplug& cp) {
  std::vector<std::int32_t> marks;
  const std::span<const Contacts> digital = cp.DigitContacts.Head();
  for (std::size_t i = 0; i < digital.size(); ++i)
    if (CarriesFriendMark(digital[i])) marks.push_back(static_cast<std::int32_t>(i));
  return marks;
}

std::int32_t Get_Friend_Count(const Codeplug& cp) {
  std::int32_t n = 0;
  for (const Contacts& c : cp.DigitContacts.Head())
    if (CarriesFriendMark(c)) ++n;
  return n;
}

std::int32_t Get_Friend_Count() { return Get_Friend_Count(File()); }

void Load_FriendList() { Load_FriendList(Live()); }

void Load_FriendList(const Codeplug& cp) {
  FriendState& f = Edit().Friends;
  const auto& digital = cp.DigitContacts;
  const std::vector<std::int32_t> marks = FriendMarkIndexes(cp);
  f.FriendCount = static_cast<std::int32_t>(marks.size());
  if (marks.empty()) return;
  f.FriendList.assign(marks.size(), FriendEntry{});
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const Contacts& c = digital[static_cast<std::size_t>(marks[k])];
    f.FriendList[k] = FriendEntry{1, marks[k], c.Name.Text(), c.Code,
                                  c.CallSign.Text()};
  }
}

void Save_FriendList() { Save_FriendList(Live()); }

void Save_FriendList(Codeplug& cp) {
  const std::span<Contacts> head = cp.DigitContacts.MutableHead();
  Contacts* all = head.data();
  const std::size_t n = head.size();
  for (std::size_t i = 0; i < n; ++i) all[i].MyFriend = 0;
  const FriendState& f = Edit().Friends;
  if (f.FriendCount <= 0) return;
  std::unordered_set<std::string> friends;
  const std::size_t listed = std::min(f.FriendList.size(), static_cast<std::size_t>(f.FriendCount));
  for (std::size_t k = 0; k < listed; ++k) {
    const FriendEntry& e = f.FriendList[k];
    if (e.Flag > 0) friends.insert(FriendKey(e.Name, e.Id, e.CallSign));
  }
  if (friends.empty()) return;
  // The IDs first: a contact whose ID no friend has needs no key text.
  std::unordered_set<std::int32_t> ids;
  for (std::size_t k = 0; k < listed; ++k)
    if (f.FriendList[k].Flag > 0) ids.insert(f.FriendList[k].Id);
  for (std::size_t i = 0; i < n; ++i) {
    Contacts& c = all[i];
    if (c.Valid <= 0 || c.Call_Type != 0 || !ids.count(c.Code)) continue;
    if (friends.count(FriendKey(c.Name.View(), c.Code, c.CallSign.View()))) c.MyFriend = 1;
  }
}

}  // namespace tz
