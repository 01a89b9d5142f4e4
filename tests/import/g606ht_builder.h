#pragma once
// Test-side builder of G606HT container streams on the related builder
// (tests/import/related_builder.h), and the family a parse of such a stream must give (the
// resets and version defaults applied, then a sample's entries).
#include <cstdint>
#include <memory>
#include <vector>

#include "import/g606ht_family.h"

namespace tz::test {

// The family a parse gives before any entry: every table reset, the gated fields at the
// defaults of `version`.
std::unique_ptr<G606HTFamily> ExpectedFresh(int version, std::size_t digitContacts);

// A sample with entries at the first and last positions of every table and a value in
// every carried field, as a parse of BuildG606HTStream(sample, version) must give it.
std::unique_ptr<G606HTFamily> G606HTSample(int version, std::size_t digitContacts, int packing = 1);

// The field stream of `f` as a file of `version` holds it. The entries written are the
// records in use (or, for tables without a Valid member, those that differ from their
// reset). `packing` is the contact-list flag of versions after 1241.
std::vector<std::uint8_t> BuildG606HTStream(const G606HTFamily& f, int version, int packing = 1);

}  // namespace tz::test
