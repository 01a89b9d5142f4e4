#pragma once
// The one way from the standard tree into this model's file image. Every import road calls
// StandardToData right after its writer. The tree reader (import/tree_reader.h) is the one
// installed; tests may install a capture instead, and an empty function makes the call do
// nothing.
#include <functional>
#include <string_view>

namespace tz {

inline constexpr std::string_view kThisModelName = "TZ741";

using StandardReader = std::function<void(std::string_view modelName)>;
// Installs the tree reader (an empty function removes it); returns the one it replaces.
StandardReader SetStandardReader(StandardReader reader);

// Turns the standard tree into the file image when `modelName` is this model's, then
// empties the tree (also when the reader fails).
void StandardToData(std::string_view modelName);

}  // namespace tz
