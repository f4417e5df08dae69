// The interface's mipmap levels made on the CPU: the sizes down to 1x1 and each texel the mean
// of the texels above it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/Mipmaps.h"

namespace {
struct SizeCase {
  int width, height;
  std::vector<std::pair<int, int>> levels;
};
const SizeCase kSizes[] = {
    {1, 1, {}},
    {2, 2, {{1, 1}}},
    {64, 64, {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
    {170, 80, {{85, 40}, {42, 20}, {21, 10}, {10, 5}, {5, 2}, {2, 1}, {1, 1}}},
    {1, 5, {{1, 2}, {1, 1}}},
};

TEST(MipChain, HalvesEverySideDownToOneByOne) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<uint8_t> picture(size_t(c.width) * size_t(c.height) * 4, 77);
    const std::vector<MipLevel> chain = MipChain(picture.data(), c.width, c.height);
    ASSERT_EQ(chain.size(), c.levels.size());
    for (size_t k = 0; k < chain.size(); ++k) {
      EXPECT_EQ(std::make_pair(chain[k].width, chain[k].height), c.levels[k]) << "level " << k + 1;
      ASSERT_EQ(chain[k].rgba.size(), size_t(chain[k].width) * size_t(chain[k].height) * 4);
      for (uint8_t v : chain[k].rgba) ASSERT_EQ(v, 77) << "a plain picture stays plain";
    }
  }
  EXPECT_TRUE(MipChain(nullptr, 4, 4).empty());
  const uint8_t one[4] = {1, 2, 3, 4};
  EXPECT_TRUE(MipChain(one, 0, 1).empty());
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheTexelsAboveIt) {
  // 3x2, one level below: 1x1 from the first two columns (the odd last one is left out).
  const std::vector<uint8_t> picture = {
      0,   10, 20, 255, 100, 11, 21, 255, 200, 200, 200, 200,  // row 0
      255, 12, 23, 0,   1,   13, 22, 255, 200, 200, 200, 200,  // row 1
  };
  const std::vector<MipLevel> chain = MipChain(picture.data(), 3, 2);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0].rgba, (std::vector<uint8_t>{89, 12, 22, 191}));  // (0+100+255+1+2)/4 = 89, ...

  // 1x3: a side of 1 takes its texel twice, the odd last row is left out.
  const std::vector<uint8_t> column = {10, 0, 0, 0, 21, 0, 0, 0, 250, 0, 0, 0};
  const std::vector<MipLevel> down = MipChain(column.data(), 1, 3);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].rgba, (std::vector<uint8_t>{16, 0, 0, 0}));  // (10+10+21+21+2)/4

  // 4x4 checkerboard of black and white: every lower level is mid grey.
  std::vector<uint8_t> board;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      for (int k = 0; k < 4; ++k) board.push_back(k == 3 || (x + y) % 2 ? 255 : 0);
  const std::vector<MipLevel> grey = MipChain(board.data(), 4, 4);
  ASSERT_EQ(grey.size(), 2u);
  for (const MipLevel& level : grey)
    for (size_t i = 0; i < level.rgba.size(); ++i) EXPECT_EQ(level.rgba[i], i % 4 == 3 ? 255 : 128);
}
}  // namespace
