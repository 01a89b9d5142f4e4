#include "codec/group_list_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/members.h"
#include "core/radio_text.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

constexpr std::int32_t ListAddr(std::int32_t k) { return radio_map::kGroupLists + k * 0x200; }
constexpr std::int32_t MemberAddr(std::int32_t k, std::int32_t j) { return ListAddr(k) + 4 * j; }
constexpr std::int32_t NameAddr(std::int32_t k) { return ListAddr(k) + 256; }
constexpr std::uint32_t kNoGroupMember = 0xFFFFFFFFu;

}  // namespace

// No failure trap of its own: after the cut every member written is a contact number of
// 0 or more, and the count is at most the 64 slots.
void SetCommDataByGCall() {
  // Every byte of the group lists is made whatever they hold (members are 32-bit words, names
  // are cut to their bytes): a dry run, which asks only what a write would refuse or take,
  // has nothing to ask here.
  if (!PreparesSource()) return;
  auto& lists = EncodeSource().GCallList;
  const bool mark = IsWriteMarkNeeded(kMarkGroupLists);
  for (std::int32_t k = 0; k < kGroupListCount; ++k) {
    GroupCallS_64& l = lists[static_cast<std::size_t>(k)];
    Compact_MemberList(l);
    if (!InUse(l)) continue;
    SetBit(radio_map::kGroupListBitmap, k);
    for (std::int32_t j = 0; j < kGroupListMemberCount; ++j)
      PutLe32(MemberAddr(k, j), j < l.G_Count ? static_cast<std::uint32_t>(l.G_Call[static_cast<std::size_t>(j)]) : 0xFFFFFFFFu);
    SetTextAt(NameAddr(k), l.G_Name, 16);
    PutByte(NameAddr(k) + 16, 0);
    if (mark) MarkCommDataBlocks(ListAddr(k), 273);
  }
  if (mark) MarkCommDataBlocks(radio_map::kGroupListBitmap, 32);
}

void GetGCallFromCommData() {
  std::int32_t k = 0;
  std::int32_t j = 0;
  RunDecoder(
      [&] {
        auto& lists = Live().GCallList;
        for (k = 0; k < kGroupListCount; ++k) {
          GroupCallS_64& l = lists[static_cast<std::size_t>(k)];
          j = 0;
          l.Valid = GetBit(radio_map::kGroupListBitmap, k) ? 1 : 0;
          if (l.Valid == 0) continue;
          l.G_Count = 0;
          // FF FF FF FF, what the write sends past the members, ends the list; every other
          // number is a member, read whole (one past what the field holds as its largest): one
          // past the contacts is taken out and listed (DecodeAll), not read as the list's end.
          for (j = 0; j < kGroupListMemberCount; ++j) {
            const std::uint32_t v = GetLe32(MemberAddr(k, j));
            if (v == kNoGroupMember) break;
            l.G_Call[static_cast<std::size_t>(l.G_Count++)] = static_cast<std::int32_t>(std::min<std::uint32_t>(v, INT32_MAX));
          }
          l.G_Name.Assign(GetTextAt(NameAddr(k), 16));
        }
      },
      [&] {
        return "GetGCallFromCommData_Error:" + std::to_string(k) + "," + std::to_string(j) + "---\r\n" +
               DumpArea(MemberAddr(k, j), 4) + "\r\n" + DumpArea(NameAddr(k), 20);
      });
}

}  // namespace tz
