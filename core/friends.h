#pragma once
// Friend marks of the digital contacts. A private digital contact in use is a friend while
// its MyFriend byte is not 0; marks on other records never count. The file writers read the
// marks of the file image (FriendMarkIndexes, Get_Friend_Count); the friend list window and
// the replacing CSV import carry them through the friend list of the edit state: Load_FriendList
// before the digital contacts change, Save_FriendList after.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/contact_records.h"

namespace tz {

struct Codeplug;

// One listed friend. Name and call sign are the record's texts after RTrimNull.
struct FriendEntry {
  std::int16_t Flag = 0;  // 1: the entry holds a friend
  std::int32_t ContactIndex = 0;
  CpText Name;
  std::int32_t Id = 0;
  CpText CallSign;
};

// The friends found by the last Load_FriendList and the last search's result. The list is
// left as it was when a load finds none: readers look at FriendCount first.
struct FriendState {
  std::int32_t FriendCount = 0;
  std::vector<FriendEntry> FriendList;
  FriendEntry FoundFriend;
};

// A digital contact counts as a friend: in use, a private call and marked.
inline bool CarriesFriendMark(const Contacts& c) { return c.Valid > 0 && c.Call_Type == 0 && c.MyFriend != 0; }

// The indexes of the marked digital contacts of `cp`, ascending: what the writers store
// after the count.
std::vector<std::int32_t> FriendMarkIndexes(const Codeplug& cp);
// How many digital contacts of `cp` carry a mark; by default those of the file image.
std::int32_t Get_Friend_Count(const Codeplug& cp);
std::int32_t Get_Friend_Count();

// Takes the friends of the working digital contacts into the edit state's friend list.
void Load_FriendList();
// The same over the digital contacts of `cp` (a copy of the tables being built).
void Load_FriendList(const Codeplug& cp);
// Clears every mark of the working digital contacts, then marks each private contact in use
// whose name, ID and call sign (exact, case counts) are those of a listed friend.
void Save_FriendList();
void Save_FriendList(Codeplug& cp);

}  // namespace tz
