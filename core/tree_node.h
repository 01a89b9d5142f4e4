#pragma once
// A node of a tree of named texts, linked by node number: the standard tree the imports build
// and the quick-help tree. Name and value, the numbers of its previous and next sibling, its
// parent and its first and last child (-1: none), and its own number (-1: no record gave
// it). A node no record filled links to node 0, as a zero-filled record does; the standard
// tree fills every field of the nodes it gives out.
//
// The quick help keeps its node texts (TreeNode); a reader of the standard tree sees them
// where the tree keeps them (TreeNodeView), since an import reads millions of nodes.
#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

template <class Text>
struct BasicTreeNode {
  Text Name;
  Text Value;
  std::int32_t PrevSibling = 0;
  std::int32_t NextSibling = 0;
  std::int32_t Parent = 0;
  std::int32_t FirstChild = 0;
  std::int32_t LastChild = 0;
  std::int32_t Index = -1;
};

using TreeNode = BasicTreeNode<std::string>;
using TreeNodeView = BasicTreeNode<std::string_view>;

}  // namespace tz
