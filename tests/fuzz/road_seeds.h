#pragma once
// The seeds of the targets that open files as the user does, of the standard-tree target and
// of the received-APRS file (tests/fuzz/road_seeds.cpp).
#include <filesystem>

#include "tests/import/dcf_builder.h"

namespace tz::fuzz {

// The parts of a compact .dcf of band 5 whose settings are all 0 but the header's model,
// version and layout flags, with no lists: the builder's byte patterns hold values beyond what
// this model's fields take, which the import refuses.
test::DcfParts PlainDcfParts();

// Writes them under `root`; false, after saying which, when a seed its road refuses.
bool WriteRoadSeeds(const std::filesystem::path& root);

}  // namespace tz::fuzz
