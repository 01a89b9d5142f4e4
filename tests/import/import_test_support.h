#pragma once
// Helpers that several importer tests share.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/standard_tree.h"
#include "tests/common/test_support.h"

namespace tz::test {

// The version text a family's reader is given with a body of version v.
inline std::string Tag(int v) { return "V" + std::to_string(v); }

// A digital contact in use, its name ended as a packed record ends it.
inline Contacts PackedSample(std::int32_t id, std::int32_t code, const char* name) {
  Contacts c{};
  c.ID = id;
  c.Valid = 1;
  c.Code = code;
  c.Name.AssignEnded(CpBytes(name));
  return c;
}

// A digital contact in use named "d".
inline Contacts Sample(std::int32_t id, std::int32_t code) {
  Contacts c{};
  c.ID = id;
  c.Valid = 1;
  c.Code = code;
  c.Name.AssignEnded("d");
  return c;
}

// The names of a node's children, in order.
inline std::vector<std::string> ChildNames(const StandardTree& t, std::int32_t node) {
  std::vector<std::string> names;
  for (std::int32_t c : t.Children(node)) names.emplace_back(t.Node(c).Name);
  return names;
}

}  // namespace tz::test
