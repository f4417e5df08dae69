/*
 * Tests a bar, a circle and a row of dots that show progress and fire update and completion
 * callbacks, and a demo component that drives all three. The Make functions build the child parts,
 * set the widget's fields while it is inactive, activate it so that it initialises, and only then
 * attach the counters. Cases change the value or step and compare the display, the stored value
 * and the counts. The part pointers refer to the bar or circle made last, and both counters are
 * shared by all widgets of a case.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressCircle.h"
#include "game/ui/ProgressDots.h"
#include "game/ui/WidgetsDemo.h"
#include "platform/core/Log.h"
#include "tests/game/ui/UiElements.h"

namespace {
// The two colours differ, so a mix-up between the fill and the units text would show.
constexpr Color kMain{0.2f, 0.6f, 0.4f, 1};
constexpr Color kUnits{0.9f, 0.1f, 0.1f, 1};

class ProgressWidgetsTest : public UiElementsTest {
 protected:
  /// Counts the widget's callbacks.
  template <class W>
  void Count(W& widget) {
    // Attached after the widget's first initialisation, since initialising a circle fires an
    // update that would otherwise be counted.
    widget.OnUpdate.AddListener([this] { ++updates; });
    widget.OnComplete.AddListener([this] { ++completions; });
  }
  /// The fill image two levels down (found breadth-first) and the units text beside it.
  void AddParts(SceneObject* widget) {
    SceneObject* area = Element("Fill Area", widget, true);
    // The names matter: the bar reports a missing "FillBackground" or "Units" when it cannot find
    // them.
    fill = Element("FillBackground", area, true)->AddComponent<Image>();
    units = Element("Units", widget, true)->AddComponent<Text>();
  }
  ProgressBar* MakeBar(bool reverse, bool percent, bool display = true) {
    SceneObject* o = Element("Bar");
    slider = o->AddComponent<Slider>();
    AddParts(o);
    auto* bar = o->AddComponent<ProgressBar>();
    // The fields are set before activation because the bar applies its colours, direction and
    // units visibility when it becomes active.
    bar->isReverse = reverse;
    bar->percentMode = percent;
    bar->displayUnits = display;
    bar->mainColor = kMain;
    bar->unitsColor = kUnits;
    o->SetActive(true);
    Count(*bar);
    return bar;
  }
  ProgressCircle* MakeCircle() {
    SceneObject* o = Element("Circle");
    AddParts(o);
    fill->type = ImageType::Filled;
    auto* circle = o->AddComponent<ProgressCircle>();
    circle->percentMode = true;
    o->SetActive(true);
    engine.RunFrame(1.0f / 60);  // the first-frame step initialises it
    Count(*circle);
    return circle;
  }
  ProgressDots* MakeDots(int count) {
    SceneObject* o = Element("Dots");
    SceneObject* dotTemplate = Element("DotInstanciate", o);
    // Active in the template although new dots count as empty, so the widget has to hide the fill
    // in each copy.
    Element("Fill", dotTemplate, true)->AddComponent<Image>();
    auto* dots = o->AddComponent<ProgressDots>();
    dots->numberDot = count;
    dots->dotColor = kMain;
    o->SetActive(true);
    engine.RunFrame(1.0f / 60);
    Count(*dots);
    return dots;
  }
  std::vector<bool> Filled(const ProgressDots& dots) const {
    std::vector<bool> out;
    // Looks at the fill object's own active flag, which is what marks a dot as filled.
    for (int i = 0; i < dots.DotCount(); ++i) out.push_back(dots.GetDot(i)->fillImage()->sceneObject().activeSelf());
    return out;
  }

  Slider* slider = nullptr;
  Image* fill = nullptr;
  Text* units = nullptr;
  int updates = 0, completions = 0;
};
}  // namespace

TEST_F(ProgressWidgetsTest, FillValueIsClamped) {
  struct Case {
    float set, stored;
  };
  // Values outside 0 to 1 go to the nearer end: 1.5 is stored as 1 and -2 as 0.
  static constexpr Case kCases[] = {{1.5f, 1}, {-2, 0}, {0.3f, 0.3f}, {1, 1}, {0, 0}};
  ProgressBar* bar = MakeBar(false, true);
  ProgressCircle* circle = MakeCircle();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.set);
    // Starts each value afresh, because 1.5 and 1 bring the widget to its end and a finished
    // widget stops updating until Init.
    bar->Init();
    circle->Init();
    bar->SetFillValue(c.set);
    circle->SetFillValue(c.set);
    EXPECT_FLOAT_EQ(bar->fillValue(), c.stored);
    EXPECT_FLOAT_EQ(circle->fillValue(), c.stored);
  }
}

TEST_F(ProgressWidgetsTest, BarInitialisesItsLook) {
  ProgressBar* bar = MakeBar(false, true, /*display=*/false);
  // No frame has run at this point: activating the bar is enough to initialise it.
  EXPECT_EQ(fill->color, kMain);
  EXPECT_EQ(units->color, kUnits);
  EXPECT_FALSE(units->sceneObject().activeSelf());
  EXPECT_EQ(bar->fillValue(), 0);
  bar->SetFillValue(0.4f);
  EXPECT_EQ(units->text, "40%");  // written even while hidden
}

TEST_F(ProgressWidgetsTest, ForwardBarCompletesOnceAndKeepsTheLastValueShown) {
  ProgressBar* bar = MakeBar(false, true);
  bar->SetFillValue(0.5f);
  EXPECT_EQ(units->text, "50%");
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  // Reaching the end fires completion in place of an update, so the text and slider are not
  // refreshed and stay at 50% while the stored value is 1.
  bar->SetFillValue(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(units->text, "50%");
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  bar->SetFillValue(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 1);
  bar->Init();  // allows completion again
  // Clamped to 1, so it counts as reaching the end.
  bar->SetFillValue(2);
  EXPECT_EQ(completions, 2);
}

TEST_F(ProgressWidgetsTest, BarTextAsFractionOrPercent) {
  struct Case {
    bool percent;
    float value;
    const char* text;
  };
  static constexpr Case kCases[] = {
      {false, 0.25f, "0.25"}, {false, 0.5f, "0.50"}, {true, 0.25f, "25%"}, {true, 0.07f, "7%"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // Each pass makes a new bar and points the units text at it, so the text read below belongs to
    // this case's bar.
    MakeBar(false, c.percent)->SetFillValue(c.value);
    EXPECT_EQ(units->text, c.text);
  }
}

TEST_F(ProgressWidgetsTest, ReverseBarStartsFullAndCompletesAtZero) {
  ProgressBar* bar = MakeBar(true, false);
  EXPECT_EQ(bar->fillValue(), 1);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  bar->SetFillValue(1);  // the start of a reverse bar is no end
  EXPECT_EQ(completions, 0);
  // For a reverse bar 0 is the end, while for a forward one it is the start.
  bar->SetFillValue(0);
  EXPECT_EQ(completions, 1);
}

TEST_F(ProgressWidgetsTest, NotANumberIsRefused) {
  ProgressBar* bar = MakeBar(false, true);
  bar->SetFillValue(0.5f);
  LogCapture cap;
  // Comparisons with NaN are false, so clamping alone may let it through. It has to be refused
  // before it replaces the stored 0.5.
  bar->SetFillValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar->fillValue(), 0.5f);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "ProgressBar: Bar ignores a fill value that is not a number"));
}

TEST_F(ProgressWidgetsTest, MissingPartsAreReported) {
  // Opened before the bar is activated, as the errors about its parts are logged then.
  LogCapture cap;
  SceneObject* o = Element("Bare");
  o->AddComponent<ProgressBar>();
  o->SetActive(true);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "ProgressBar: Bare has no Slider"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "ProgressBar: Bare has no Image named \"FillBackground\""));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "ProgressBar: Bare has no Text named \"Units\""));
  o->GetComponent<ProgressBar>()->SetFillValue(0.5f);  // and it still keeps its value
  EXPECT_FLOAT_EQ(o->GetComponent<ProgressBar>()->fillValue(), 0.5f);
}

TEST_F(ProgressWidgetsTest, CircleShowsTheFullValueAndCompletesOnTheNextUpdate) {
  ProgressCircle* circle = MakeCircle();
  EXPECT_EQ(fill->fillAmount(), 0);
  // Unlike the bar, the circle first shows the full value with an update and holds completion back
  // until the next call.
  circle->SetFillValue(1);
  EXPECT_EQ(fill->fillAmount(), 1);
  EXPECT_EQ(units->text, "100%");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  // This call only triggers the pending completion; its 0.3 is not shown.
  circle->SetFillValue(0.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(fill->fillAmount(), 1);  // stays full
  EXPECT_EQ(units->text, "100%");
  // Once complete, the circle fires neither callback until it is initialised again.
  circle->SetFillValue(0.6f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 1);
  circle->Init();
  EXPECT_EQ(fill->fillAmount(), 0);
  EXPECT_EQ(updates, 2);  // initialising refreshes the display
}

TEST_F(ProgressWidgetsTest, DotsAreCopiedFromTheTemplateInOrder) {
  ProgressDots* dots = MakeDots(3);
  const Transform& widget = dots->transform();
  std::vector<std::string> names;
  for (const Transform* child : widget.children()) names.push_back(child->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"dot_0", "dot_1", "dot_2"}));  // the template is gone
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(dots->GetDot(i), nullptr);
    EXPECT_EQ(dots->GetDot(i)->Name(), "dot_" + std::to_string(i));
    EXPECT_TRUE(dots->GetDot(i)->sceneObject().activeSelf());
    EXPECT_EQ(dots->GetDot(i)->fillImage()->color, kMain);
  }
  EXPECT_EQ(Filled(*dots), (std::vector<bool>{false, false, false}));
}

TEST_F(ProgressWidgetsTest, DotsCompleteOnceUntilReset) {
  ProgressDots* dots = MakeDots(3);
  dots->NextStep();
  EXPECT_EQ(Filled(*dots), (std::vector<bool>{true, false, false}));
  dots->NextStep();
  dots->NextStep();
  EXPECT_EQ(Filled(*dots), (std::vector<bool>{true, true, true}));
  // The step that fills the last dot fires both callbacks, so three steps give three updates and
  // one completion.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 3);
  dots->NextStep();  // nothing left to fill, still an update
  EXPECT_EQ(dots->CurrentDot(), 3);
  EXPECT_EQ(updates, 4);
  dots->PreviousStep();
  EXPECT_EQ(Filled(*dots), (std::vector<bool>{true, true, false}));
  // Filling the last dot again after stepping back does not complete a second time; it takes a
  // Reset to allow that.
  dots->NextStep();
  EXPECT_EQ(completions, 1);
  dots->Reset();
  EXPECT_EQ(Filled(*dots), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(dots->CurrentDot(), 0);
  // The four updates so far, plus one for the step back and one for the step forward.
  EXPECT_EQ(updates, 6);  // no update from Reset
  for (int i = 0; i < 3; ++i) dots->NextStep();
  EXPECT_EQ(completions, 2);
  dots->PreviousStep();
  dots->PreviousStep();
  dots->PreviousStep();
  // One step more than there are filled dots: the count stops at 0 and does not go negative.
  dots->PreviousStep();
  EXPECT_EQ(dots->CurrentDot(), 0);
}

TEST_F(ProgressWidgetsTest, DemoCreepsTheBarAndCircleAndStepsDotsByArrowKeys) {
  ProgressBar* bar = MakeBar(false, true);
  ProgressCircle* circle = MakeCircle();
  ProgressDots* dots = MakeDots(3);
  auto* demo = engine.CreateObject("Demo")->AddComponent<WidgetsDemo>();
  demo->progressBar = bar;
  demo->progressCircle = circle;
  demo->progressDots = dots;
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
  // Ten frames add 0.010, which is 0.001 for each frame of this length.
  EXPECT_NEAR(bar->fillValue(), 0.010f, 1e-5f);
  EXPECT_NEAR(circle->fillValue(), 0.010f, 1e-5f);
  // One more step of 0.001 would pass 1, so the next frame has to both fill the bar and set it
  // back to 0.
  bar->SetFillValue(0.9995f);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(bar->fillValue(), 0);  // full, so it starts over
  engine.input().QueueKey(Key::Right, true);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(dots->CurrentDot(), 1);
  // Right is released as Left goes down, so only Left can move the dots: from 1 back to 0.
  engine.input().QueueKey(Key::Right, false);
  engine.input().QueueKey(Key::Left, true);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(dots->CurrentDot(), 0);
}
