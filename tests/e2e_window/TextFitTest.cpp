// Every text of the interface, in every language, laid out with the game's own font and layout
// (the renderer's FontAtlas, packed without a GL context) at the size the renderer draws it,
// stays inside its rectangle and on the screen at the two phone sizes. The texts the game fills
// in at run time are tried with their longest values: every monster's name, large numbers.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "game/core/Texts.h"
#include "game/ui/Localized.h"
#include "game/ui/SettingToggles.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "tests/e2e/GameSession.h"

namespace {
struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{390, 844}, {540, 960}};

std::vector<std::string> MonsterNames() {
  std::vector<std::string> out;
  for (MonsterType type :
       {MonsterType::Fire, MonsterType::Earth, MonsterType::Water, MonsterType::Ice, MonsterType::Poison,
        MonsterType::Void, MonsterType::Ghost, MonsterType::Flying, MonsterType::Stairs, MonsterType::Spider})
    out.push_back(Texts::MonsterName(type));
  return out;
}

/// What the game may write into each text it fills in itself, in the language in effect.
std::map<std::string, std::vector<std::string>> RunTimeTexts() {
  std::map<std::string, std::vector<std::string>> out;
  const std::string bigLevel = "9999", percent = "99";
  for (const char* name : {"LevelText", "InGameLevelText", "LoseLevelText"})
    out[name] = {Texts::Get("Level", {{"level", bigLevel}})};
  out["UnlockLevel"] = {Texts::Get("GalleryUnlock", {{"level", "99"}})};
  out["FeedbackWord"] = {Texts::Get("Good"), Texts::Get("WrongMonster"), Texts::Get("Blocked")};
  out["LoseDistanceText"] = {Texts::Get("LoseClose", {{"percent", percent}}),
                             Texts::Get("LoseFar", {{"percent", percent}})};
  out["ProgressText"] = {Texts::Get("Percent", {{"percent", "100"}})};
  auto& unlock = out["NextUnlockText"];
  unlock.push_back(Texts::Get("UnlockAll"));
  for (const std::string& m : MonsterNames()) {
    out["GuideCaption"].push_back(Texts::Get("GuideTap", {{"monster", m}}));
    out["LoseHintText"].push_back(Texts::Get("LoseHint", {{"monster", m}}));
    for (const char* key : {"UnlockNext", "UnlockNewMonster", "UnlockNewForm"})
      unlock.push_back(Texts::Get(key, {{"monster", m}}));
    unlock.push_back(Texts::Get("UnlockNextInOne", {{"monster", m}, {"wins", "1"}}));
    unlock.push_back(Texts::Get("UnlockNextIn", {{"monster", m}, {"wins", "99"}}));
  }
  // The daily race's title band, card and share line at their longest, and the ghost's words.
  const std::string place = Texts::Ordinal(3);
  for (const char* name : {"DailyStatusText"})
    out[name] = {Texts::Get("Today") + ": 999.99 " + Texts::Get("Seconds") + ", " + place + " " + Texts::Get("Of") +
                 " 3"};
  out["DailyTitle"] = {Texts::Get("Daily") + " 2027-12-31", Texts::Get("Practice") + " 2027-12-31"};
  out["DailyLine"] = {Texts::Get("ShareTitle") + " 2027-12-31:\n999.99 " + Texts::Get("Seconds") + ", " + place + " " +
                      Texts::Get("Of") + " 3"};
  out["ShareLabel"] = {Texts::Get("Share"), Texts::Get("Copied"), Texts::Get("NotCopied")};
  out["BestRunText"] = {Texts::Get("BestFaster", {{"s", "99.9"}}), Texts::Get("BestSlower", {{"s", "99.9"}}),
                        Texts::Get("BestSame")};
  out["PauseGhostLabel"] = {Texts::Get("GhostOn"), Texts::Get("GhostOff")};
  out["PauseMotionLabel"] = {Texts::Get("MotionOn"), Texts::Get("MotionOff")};
  return out;
}

// Placed at run time: the word over the racer, the caption across the screen's middle.
const std::set<std::string> kPlacedAtRunTime = {"FeedbackWord", "GuideCaption"};
// In the gallery's scrolled list, which brings each tile onto the screen: measured in their rect.
const std::set<std::string> kScrolled = {"UnlockLevel"};
}  // namespace

class TextFit : public GameSession {
 protected:
  const FontAtlas& Font(int px) {
    std::unique_ptr<FontAtlas>& atlas = fonts_[px];
    if (!atlas) {
      if (ttf_.empty()) {
        std::ifstream in(std::string(MR_CONTENT_SOURCE) + "/fonts/DejaVuSans.ttf", std::ios::binary);
        ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      atlas = std::make_unique<FontAtlas>();
      EXPECT_TRUE(atlas->Pack(ttf_, px));
    }
    return *atlas;
  }

  /// Fails, naming the text, the language and the size, when `words` leave the text's rect or
  /// the screen; the ring of an outlined text counts as part of it.
  void ExpectFits(const Text& text, const std::string& words, const Size& size) {
    const RectTransform* rt = text.rectTransform();
    const Canvas* canvas = rt->rootCanvas();
    const float scale = canvas ? canvas->scaleFactorNow() : 1.0f;
    const int px = std::clamp(int(std::lround(float(text.fontSize) * scale)), 1, 512);
    Rect rect = rt->GetWorldRect();
    ASSERT_GT(rect.width, 0) << text.sceneObject().Name();
    if (kPlacedAtRunTime.count(text.sceneObject().Name())) {
      rect.x = (float(size.width) - rect.width) * 0.5f;
      rect.y = (float(size.height) - rect.height) * 0.5f;
    }
    const bool scrolled = kScrolled.count(text.sceneObject().Name()) > 0;
    const float left = scrolled ? rect.x : std::max(rect.x, 0.0f);
    const float right = scrolled ? rect.x + rect.width : std::min(rect.x + rect.width, float(size.width));
    const float bottom = scrolled ? rect.y : std::max(rect.y, 0.0f);
    const float top = scrolled ? rect.y + rect.height : std::min(rect.y + rect.height, float(size.height));
    const float ring = text.outlineWidth > 0 && text.outlineColor.a > 0 ? text.outlineWidth * scale : 0;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : Font(px).Layout(words, rect, text.alignment)) {
      x0 = std::min(x0, q.x0 - ring);
      x1 = std::max(x1, q.x1 + ring);
      y0 = std::min(y0, q.y0 - ring);
      y1 = std::max(y1, q.y1 + ring);
    }
    ++measured_;
    constexpr float kSlack = 1;  // a pixel of rounding
    const bool fits = x0 >= left - kSlack && x1 <= right + kSlack && y0 >= bottom - kSlack && y1 <= top + kSlack;
    EXPECT_TRUE(fits) << Texts::Language() << " at " << size.width << "x" << size.height << ": \"" << words << "\" in "
                      << text.sceneObject().Name() << " (" << px << " px) spans " << x1 - x0 << " x " << y1 - y0
                      << ", its box " << right - left << " x " << top - bottom;
  }

  std::vector<uint8_t> ttf_;
  std::map<int, std::unique_ptr<FontAtlas>> fonts_;
  int measured_ = 0;
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsItsRectAtBothPhoneSizes) {
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  ASSERT_TRUE(RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, 30));
  Frames(3);
  // The gallery's tiles are made when it opens.
  ASSERT_TRUE(Click("Gallery"));
  Frames(3);
  for (const Size& size : kSizes) {
    engine.screen().width = size.width;
    engine.screen().height = size.height;
    Frames(2);
    for (std::string_view code : Texts::Languages()) {
      ASSERT_TRUE(Texts::Use(code));
      int toggleWords = 0;
      const auto runTime = RunTimeTexts();
      for (const Text* text : engine.FindObjectsOfType<Text>(true)) {
        const std::string& name = text->sceneObject().Name();
        if (const Localized* localized = text->sceneObject().GetComponent<Localized>()) {
          ExpectFits(*text, Texts::Get(localized->Key), size);
        } else if (const ToggleWord* word = text->sceneObject().GetComponent<ToggleWord>()) {
          ++toggleWords;
          for (const std::string& key : {word->OnText, word->OffText}) ExpectFits(*text, Texts::Localize(key), size);
        } else if (auto it = runTime.find(name); it != runTime.end()) {
          for (const std::string& words : it->second) ExpectFits(*text, words, size);
        } else if (!text->text.empty()) {
          ExpectFits(*text, text->text, size);  // a sign such as the pause button's
        } else {
          ADD_FAILURE() << name << " is filled at run time with texts this test does not know";
        }
      }
      // The sound toggle of the title and of the pause panel at least, both words of each.
      EXPECT_GE(toggleWords, 2);
    }
  }
  Texts::Use("en");
  EXPECT_GT(measured_, 2 * 6 * 40) << "every text of both sizes and six languages was measured";
}
