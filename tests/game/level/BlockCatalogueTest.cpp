// The block catalogue asset of the shipped content: found without an error line, one template
// per shape, each of the shape it is filed under.
#include <gtest/gtest.h>

#include "game/level/Ground.h"
#include "game/level/LevelSetter.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"

TEST(BlockCatalogue, TheShippedContentFilesATemplateOfEachShapeUnderIt) {
  Engine engine;
  ContentFolder::SetPath(MR_SHIPPED_CONTENT);
  engine.Get<AssetRegistry>().Reindex();
  LogCapture log;
  LevelSetter* setter = LevelSetter::Instance();
  ContentFolder::SetPath({});
  ASSERT_NE(setter, nullptr);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  const std::vector<eBlocks> shapes = setter->BlockReferences.Keys();
  // Every shape the block templates have (Separator has none), the finish line for End.
  EXPECT_EQ(shapes, (std::vector<eBlocks>{eBlocks::Normal, eBlocks::SmallLeft, eBlocks::SmallRight, eBlocks::BigLeft,
                                          eBlocks::BigRight, eBlocks::Hill, eBlocks::ZCurve, eBlocks::UpAndDown,
                                          eBlocks::End}));
  for (const auto& [shape, tmpl] : setter->BlockReferences) {
    SCOPED_TRACE(int(shape));
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(tmpl->IsTemplate());
    const Ground* ground = tmpl->GetComponent<Ground>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->BlockType, shape);
  }
  EXPECT_EQ(setter->BlockReferences.Find(eBlocks::End)->Get()->Name(), "FinishLine");
}
