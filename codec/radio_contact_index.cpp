#include "codec/radio_contact_index.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>
#include <utility>

#include "codec/dispatch.h"
#include "core/codeplug.h"

namespace tz {
namespace {

template <class Remap>
void RemapContactRefs(Codeplug& live, Remap to) {
  for (ChannelData& ch : live.Channels)
    if (ch.Valid > 0) ch.Call_ID = to(ch.Call_ID);
  for (GroupCallS_64& g : live.GCallList) {
    if (g.Valid <= 0) continue;
    const int count = std::clamp<int>(g.G_Count, 0, kGroupListMemberCount);
    for (int m = 0; m < count; ++m) g.G_Call[static_cast<std::size_t>(m)] = to(g.G_Call[static_cast<std::size_t>(m)]);
  }
  for (OneKeyEntry& key : live.RadioData.OneKeyData.OneKeys)
    if (key.CallAttr == 2 && key.CallList >= 1) key.CallList = to(key.CallList - 1) + 1;
}

bool IsUsed(const Contacts& c) { return c.Valid > 0; }

}  // namespace

RadioContactIndexData& RadioContactIndex() {
  static RadioContactIndexData index;
  return index;
}

std::int64_t ContactKey(const Contacts& c) {
  if (c.Code < 0 || c.Code > 99999999) return -1;
  std::int64_t bcd = 0;
  std::int64_t code = c.Code;
  for (int shift = 0; shift < 32; shift += 4, code /= 10) bcd |= (code % 10) << shift;
  return bcd * 2 + c.Call_Type % 2;
}

void RenumberContactRefs(std::int32_t newSlot, std::int32_t oldSlot) {
  RemapContactRefs(Live(), [&](std::int32_t v) { return v == oldSlot ? newSlot : v; });
}

void InitContactIndex() {
  Codeplug& live = EncodeSource();
  RadioContactIndexData& index = RadioContactIndex();
  std::int32_t c = 0;
  index.ContactIndexTotal = 0;
  // Every contact, and every digital contact up to the table's fresh tail, may take an entry.
  const std::size_t entries = kContactCount + (DigitContactsChosen() ? live.DigitContacts.FreshFrom() : 0);
  if (index.ContactKeys.size() < entries) {
    index.ContactKeys.resize(entries);
    index.ContactSlots.resize(entries);
    index.DigitContactOffsets.resize(entries);
  }

  if (OtherDataChosen()) {
    if (PreparesSource()) {
      // Every record follows its move, the records out of use too (an empty slot may move
      // again), so that the references are renumbered in one pass after the compaction: a
      // reference to a slot out of use still names one, never a contact moved into it.
      std::vector<std::int32_t> recordAt(kContactCount);
      for (std::int32_t i = 0; i < kContactCount; ++i) recordAt[static_cast<std::size_t>(i)] = i;
      bool moved = false;
      // Past the table's fresh tail no contact is in use: the compaction ends there, and the
      // slots never reached are not made.
      const std::span<Contacts> head = live.Contacts.MutableHead();
      CompactRecords(head.data(), static_cast<std::int32_t>(head.size()), IsUsed, [&](std::int32_t p, std::int32_t q) {
        live.Contacts[static_cast<std::size_t>(p)].ID = p + 1;
        live.Contacts[static_cast<std::size_t>(q)].ID = q + 1;
        std::swap(recordAt[static_cast<std::size_t>(p)], recordAt[static_cast<std::size_t>(q)]);
        moved = true;
      });
      if (moved) {
        std::vector<std::int32_t> newOf(kContactCount);
        for (std::int32_t i = 0; i < kContactCount; ++i) newOf[static_cast<std::size_t>(recordAt[static_cast<std::size_t>(i)])] = i;
        RemapContactRefs(live, [&](std::int32_t v) {
          return v >= 0 && v < kContactCount ? newOf[static_cast<std::size_t>(v)] : v;
        });
      }
    }
    // The contacts in use in slot order: after the compaction slots 0 .. c - 1. Read through
    // the table's head for reading, so a dry run's source notes no change.
    const std::span<const Contacts> contacts = live.Contacts.Head();
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(contacts.size()); ++j) {
      const Contacts& contact = contacts[static_cast<std::size_t>(j)];
      if (!IsUsed(contact)) continue;
      index.ContactKeys[static_cast<std::size_t>(c)] = ContactKey(contact);
      index.ContactSlots[static_cast<std::size_t>(c)] = j;
      ++c;
    }
    index.ContactIndexTotal = c;
  }

  if (!DigitContactsChosen()) {
    index.ContactIndexCount = c;
  } else {
    // Past the table's fresh tail no digital contact is in use: the compaction ends there.
    const std::span<Contacts> head = live.DigitContacts.MutableHead();
    const std::int32_t digits =
        CompactRecords(head.data(), static_cast<std::int32_t>(head.size()), IsUsed, [&](std::int32_t p, std::int32_t q) {
          live.DigitContacts[static_cast<std::size_t>(p)].ID = p + 1;
          live.DigitContacts[static_cast<std::size_t>(q)].ID = q + 1;
        });
    // The contacts' keys (at most 10000) in a hash, each noting whether a digital contact
    // has it too.
    std::unordered_map<std::int64_t, bool> duplicated;
    duplicated.reserve(static_cast<std::size_t>(c));
    for (std::int32_t i = 0; i < c; ++i) duplicated.emplace(index.ContactKeys[static_cast<std::size_t>(i)], false);
    for (std::int32_t a = 0; a < digits; ++a) {
      const std::int64_t key = ContactKey(live.DigitContacts[static_cast<std::size_t>(a)]);
      index.ContactKeys[static_cast<std::size_t>(c + a)] = key;
      if (const auto hit = duplicated.find(key); hit != duplicated.end()) hit->second = true;
    }
    // A contact that a digital contact duplicates is left out of the index.
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < c; ++i) {
      if (duplicated[index.ContactKeys[static_cast<std::size_t>(i)]]) continue;
      index.ContactKeys[static_cast<std::size_t>(k)] = index.ContactKeys[static_cast<std::size_t>(i)];
      index.ContactSlots[static_cast<std::size_t>(k)] = index.ContactSlots[static_cast<std::size_t>(i)];
      ++k;
    }
    if (k < c)
      std::move(index.ContactKeys.begin() + c, index.ContactKeys.begin() + c + digits, index.ContactKeys.begin() + k);
    index.ContactIndexCount = k;
    index.ContactIndexTotal = k + digits;
  }

  if (PreparesSource())
    CompactRecords(live.CBs.data(), kCommunicationUnitCount, [](const CommunicationUnit& u) { return u.Valid > 0; },
                   [&](std::int32_t p, std::int32_t q) {
                     live.CBs[static_cast<std::size_t>(p)].ID = static_cast<std::int16_t>(p + 1);
                     live.CBs[static_cast<std::size_t>(q)].ID = static_cast<std::int16_t>(q + 1);
                   });
}

}  // namespace tz
