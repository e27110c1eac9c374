/*
 * Builds an octree of the added colours, one level per bit from the top, and after each addition
 * folds inner nodes into single leaves until the leaves number at most maxColors_. reducible_
 * lists the inner nodes that can still fold, so ReduceTree needs no search; Palette reads one mean
 * colour from each leaf's sums.
 */
#include "gif/color_quantizer.h"

#include <algorithm>

namespace tarvin {
namespace {

inline constexpr int TopBit = 7;

// Example on level 0 (shift 7): red 200, green 100 and blue 130 have top bits 1, 0 and 1, giving
// child 4 + 0 + 1 = 5.
int ChildIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int level) {
  const int shift = TopBit - level;
  return (((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) | ((blue >> shift) & 1);
}

std::uint8_t Mean(std::uint64_t sum, std::uint64_t count) {
  // Adding half the count rounds to the nearest value: a sum of 5 over 2 pixels gives 3.
  return static_cast<std::uint8_t>((sum + count / 2) / count);
}

void CollectLeaves(const TOctreeNode& node, TLogPalette& palette) {
  if (node.Leaf) {
    palette.Entries.push_back({Mean(node.RedSum, node.PixelCount), Mean(node.GreenSum, node.PixelCount),
                               Mean(node.BlueSum, node.PixelCount), 0});
    return;
  }
  for (const auto& child : node.Children) {
    if (child) CollectLeaves(*child, palette);
  }
}

}  // namespace

TColorQuantizer::TColorQuantizer(int maxColors) : maxColors_(std::max(maxColors, 1)), root_(CreateNode(0)) {}

std::unique_ptr<TOctreeNode> TColorQuantizer::CreateNode(int level) {
  auto node = std::make_unique<TOctreeNode>(level);
  if (node->Leaf) {
    ++leafCount_;
  } else {
    reducible_[static_cast<std::size_t>(level)].push_back(node.get());
  }
  return node;
}

void TColorQuantizer::AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  AddPixels(red, green, blue, 1);
}

// A run of equal pixels goes down the tree once: the tree only changes when a new colour comes.
void TColorQuantizer::AddRow(const std::uint8_t* bgr, int count) {
  int x = 0;
  while (x < count) {
    const std::uint8_t* pixel = bgr + 3 * static_cast<std::size_t>(x);
    int run = 1;
    while (x + run < count && std::equal(pixel, pixel + 3, pixel + 3 * static_cast<std::size_t>(run))) ++run;
    // The triples are blue, green, red, hence the reversed arguments.
    AddPixels(pixel[2], pixel[1], pixel[0], static_cast<std::uint64_t>(run));
    x += run;
  }
}

void TColorQuantizer::AddPixels(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint64_t pixels) {
  TOctreeNode* node = root_.get();
  for (int level = 0; !node->Leaf; ++level) {
    auto& child = node->Children[static_cast<std::size_t>(ChildIndex(red, green, blue, level))];
    if (!child) child = CreateNode(level + 1);
    node = child.get();
  }
  // Each sum is weighted by the run length, so a run of 10 equal pixels counts as 10 pixels.
  node->RedSum += red * pixels;
  node->GreenSum += green * pixels;
  node->BlueSum += blue * pixels;
  node->PixelCount += pixels;
  while (leafCount_ > maxColors_) ReduceTree();
}

// The children of a reducible node are leaves: an inner child would be reducible on a deeper level.
void TColorQuantizer::ReduceTree() {
  // rbegin is level 7, the deepest; back is the newest node of that level.
  auto level = reducible_.rbegin();
  while (level->empty()) ++level;  // the root is reducible while there is more than one leaf
  TOctreeNode* node = level->back();
  level->pop_back();
  int absorbed = 0;
  for (auto& child : node->Children) {
    if (!child) continue;
    node->RedSum += child->RedSum;
    node->GreenSum += child->GreenSum;
    node->BlueSum += child->BlueSum;
    node->PixelCount += child->PixelCount;
    child.reset();
    ++absorbed;
  }
  node->Leaf = true;
  // The node becomes one leaf while its children go: absorbing 3 children lowers the count by 2.
  leafCount_ -= absorbed - 1;
}

TLogPalette TColorQuantizer::Palette() const {
  TLogPalette palette;
  CollectLeaves(*root_, palette);
  return palette;
}

}  // namespace tarvin
