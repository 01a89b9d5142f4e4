#pragma once
// The seeds of the targets that open files as the user does, of the standard-tree target and
// of the received-APRS file (tests/fuzz/road_seeds.cpp).
#include <filesystem>

namespace tz::fuzz {

// Writes them under `root`; false, after saying which, when a seed its road refuses.
bool WriteRoadSeeds(const std::filesystem::path& root);

}  // namespace tz::fuzz
