/*
 * Drives a button with simulated pointer input and checks which of its three events reach their
 * listeners. The fixture puts one button with an image on the canvas and keeps its centre as the
 * point to press. Tap queues a press and a release, each followed by a frame, and Note collects
 * the callbacks in order, so a test compares one list of words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UIButton.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "tests/game/ui/UiElements.h"

namespace {
class UIButtonTest : public UiElementsTest {
 protected:
  UIButtonTest() {
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* o = Element("Button", nullptr, true);
    RectTransform* rect = o->GetComponent<RectTransform>();
    rect->anchoredPosition = {-100, 200};
    rect->sizeDelta = {160, 60};
    o->AddComponent<Image>();  // the hit target
    button = o->AddComponent<UIButton>();
    // Read after position and size are set, so the centre matches the final rectangle.
    const Rect r = rect->GetWorldRect();
    at = {r.x + r.width / 2, r.y + r.height / 2};
  }
  /// Records every callback with the button it received.
  void Listen() {
    button->OnMouseDown.AddListener([this](UIButton* b) { Note("down", b); });
    button->OnMouseUp.AddListener([this](UIButton* b) { Note("up", b); });
    button->OnMouseClick.AddListener([this](UIButton* b) { Note("click", b); });
  }
  void Note(const char* what, UIButton* b) {
    calls.push_back(std::string(what) + (b == button ? "" : " (other button)"));
  }
  void Tap(Vector2 down, Vector2 up) {
    // Press and release get a frame each, so they are handled as two separate steps.
    engine.input().QueuePointerDown(down);
    engine.RunFrame(1.0f / 60);
    engine.input().QueuePointerUp(up);
    engine.RunFrame(1.0f / 60);
  }

  UIButton* button;
  Vector2 at;
  std::vector<std::string> calls;
};
}  // namespace

TEST_F(UIButtonTest, RelaysPressReleaseAndClickWithItself) {
  Listen();
  Tap(at, at);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UIButtonTest, AReleaseElsewhereIsNoClick) {
  Listen();
  Tap(at, {5, 5});
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UIButtonTest, NotInteractableCallsNothing) {
  Listen();
  button->interactable = false;
  Tap(at, at);
  EXPECT_TRUE(calls.empty());
  // The same tap now yields all three calls, which proves the silence before came from the flag
  // and not from a missed hit.
  button->interactable = true;
  Tap(at, at);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(UIButtonTest, EventsWithoutSubscribersAreIgnored) {
  button->OnMouseClick.AddListener([this](UIButton* b) { Note("click", b); });
  Tap(at, at);  // press and release have no subscribers
  EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
}
