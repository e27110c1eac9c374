// TColorQuantizer: octree quantization, which finds at most a given number of colours that stand
// for all the colours of a picture (the reductions to the octree and to the octree between the
// static colours). TOctreeNode is one node of its tree.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/bitmap.h"

namespace tarvin {

// Level l of the tree branches on bit 7 - l of red, green and blue; a node of the last level
// holds a single colour.
inline constexpr int OctreeLevels = 8;
inline constexpr int OctreeChildren = 8;

struct TOctreeNode {
  explicit TOctreeNode(int level) : Leaf(level == OctreeLevels) {}

  bool Leaf;
  // The colours that have reached this node, while it is a leaf.
  std::uint64_t RedSum = 0;
  std::uint64_t GreenSum = 0;
  std::uint64_t BlueSum = 0;
  std::uint64_t PixelCount = 0;
  // Child 4r + 2g + b holds the colours with red bit r, green bit g and blue bit b at this level.
  std::array<std::unique_ptr<TOctreeNode>, OctreeChildren> Children;
};

class TColorQuantizer {
 public:
  // maxColors below 1 is taken as 1: the tree cannot hold less than one leaf.
  explicit TColorQuantizer(int maxColors);

  // One pixel; as soon as the leaves outnumber the limit, the most recently created reducible
  // node of the deepest level that has one absorbs its children.
  void AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // count pixels given as blue, green, red byte triples, left to right.
  void AddRow(const std::uint8_t* bgr, int count);

  int ColorCount() const { return leafCount_; }
  // The leaves' mean colours (rounded to the nearest value) in depth-first order, children in
  // the order of their numbers; no flags.
  TLogPalette Palette() const;

 private:
  void AddPixels(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint64_t pixels);
  std::unique_ptr<TOctreeNode> CreateNode(int level);
  void ReduceTree();

  int maxColors_;
  int leafCount_ = 0;
  // Inner nodes of each level that have not absorbed their children, oldest first; they belong
  // to the tree below root_.
  std::array<std::vector<TOctreeNode*>, OctreeLevels> reducible_;
  std::unique_ptr<TOctreeNode> root_;
};

}  // namespace tarvin
