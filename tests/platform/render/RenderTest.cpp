// The window renderer on a real GL context (X display, Xvfb or SDL's offscreen driver); every
// test skips when no context can be had. Checks are loose: colours where the boxes should be.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlRenderer.h"
#include "platform/backends/sdl/Window.h"
#include "tests/platform/render/RenderFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

TEST_F(RenderScene, BoxesShowTheirColoursWhereTheCameraSeesThem) {
  engine.RunFrame(1.0f / 60);
  RenderImage img;
  ASSERT_TRUE(renderer->ReadFrame(img));
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  for (const BoxCase& b : kBoxes) {
    SCOPED_TRACE(b.name);
    Color c = PixelAt(img, b.x);
    for (int k = 0; k < 3; ++k) {
      if (k != b.channel) {
        EXPECT_GT(Channel(c, b.channel), Channel(c, k) + 0.2f);
      }
    }
  }
  Color corner = img.At(2, 2);
  EXPECT_NEAR(corner.r, 0.1f, 0.02f) << "background at the edge";
  EXPECT_NEAR(corner.b, 0.1f, 0.02f);
}

// The renderer keeps each mesh's matrices between frames: whatever moves, scales, hides or
// replaces a mesh must show in the next frame.
TEST_F(RenderScene, EveryChangeToAMeshShowsInTheNextFrame) {
  SceneObject* green = engine.FindObject("green");
  ASSERT_NE(green, nullptr);
  // Green, or the background, where a point of the plane z = 0 lands.
  auto seen = [&](const RenderImage& img, float x, float y) {
    const float tanHalf = std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2);
    const float aspect = float(img.width) / float(img.height);
    const int px = int((x / (kCameraDistance * tanHalf * aspect) + 1) / 2 * float(img.width));
    const int py = int((y / (kCameraDistance * tanHalf) + 1) / 2 * float(img.height));  // rows run bottom-up
    const Color c = img.At(px, py);
    if (c.g > c.r + 0.2f && c.g > c.b + 0.2f) return std::string("green");
    if (std::abs(c.r - 0.1f) < 0.02f && std::abs(c.g - 0.1f) < 0.02f) return std::string("background");
    return std::string("other");
  };
  ASSERT_EQ(seen(Frame(), 0, 0), "green");
  SceneObject* holder = engine.CreateObject("holder");
  green->transform().SetParent(&holder->transform(), true);
  ASSERT_EQ(seen(Frame(), 0, 0), "green");

  holder->transform().SetPosition({0, 3, 0});  // the parent moves, the child's matrix must too
  RenderImage img = Frame();
  EXPECT_EQ(seen(img, 0, 0), "background");
  EXPECT_EQ(seen(img, 0, 3), "green");
  EXPECT_EQ(seen(img, 0, 3.8f), "background");

  holder->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(seen(Frame(), 0, 3.8f), "green") << "the parent's scale";

  green->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(seen(Frame(), 0, 3), "background") << "renderer disabled";
  green->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_EQ(seen(Frame(), 0, 3), "green") << "enabled again";

  holder->SetActive(false);
  EXPECT_EQ(seen(Frame(), 0, 3), "background") << "parent inactive";
  holder->SetActive(true);
  EXPECT_EQ(seen(Frame(), 0, 3), "green") << "parent active again";

  green->transform().SetParent(nullptr, false);  // the local placement now counts from the root
  img = Frame();
  EXPECT_EQ(seen(img, 0, 3), "background") << "taken from the moved parent";
  EXPECT_EQ(seen(img, 0, 0), "green");

  SceneObject* late = engine.CreateObject("late");
  late->transform().SetPosition({0, -3, 0});
  late->AddComponent<MeshRenderer>()->color = {0, 1, 0, 1};
  EXPECT_EQ(seen(Frame(), 0, -3), "green") << "a mesh made after the first frames";

  engine.Destroy(late);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(seen(Frame(), 0, -3), "background") << "destroyed";
}

TEST_F(RenderScene, LightShadesTheFacesDifferently) {
  camera->transform().SetPosition({-6, 5, -8});
  camera->transform().LookAt({0, 0, 0});
  engine.RunFrame(1.0f / 60);
  RenderImage img;
  ASSERT_TRUE(renderer->ReadFrame(img));
  // A lit box shows at least two faces at different brightness: count distinct green levels.
  std::vector<int> levels;
  for (const Color& c : img.pixels)
    if (c.g > 0.2f && c.r < 0.1f && c.b < 0.1f) {
      int level = int(c.g * 20);
      if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
  EXPECT_GE(levels.size(), 2u);
}

TEST_F(RenderScene, AfterRenderStepsChangeWhatIsShown) {
  camera->sceneObject().AddComponent<TestBlackAndWhite>()->intensity = 1;  // fully grey
  engine.RunFrame(1.0f / 60);
  RenderImage img;
  ASSERT_TRUE(renderer->ReadFrame(img));
  Color red = PixelAt(img, -kBoxX);
  EXPECT_GT(red.r, 0.05f) << "the box is still there";
  EXPECT_NEAR(red.r, red.g, 0.02f);
  EXPECT_NEAR(red.g, red.b, 0.02f);
}

// Closed primitives have their inner faces culled: the side facing the camera must be the one
// drawn, mirrored or not. Lit from the camera's own direction, that side is bright; the far
// inner side would show at ambient level only.
struct FacingCase {
  const char* name;
  PrimitiveMesh mesh;
  Vector3 scale;
};
constexpr FacingCase kFacing[] = {
    {"box", PrimitiveMesh::Box, {2, 2, 2}},           {"mirrored box", PrimitiveMesh::Box, {-2, 2, 2}},
    {"sphere", PrimitiveMesh::Sphere, {2, 2, 2}},     {"mirrored sphere", PrimitiveMesh::Sphere, {2, -2, 2}},
    {"capsule", PrimitiveMesh::Capsule, {2, 1, 2}},   {"mirrored capsule", PrimitiveMesh::Capsule, {2, 1, -2}},
    {"cylinder", PrimitiveMesh::Cylinder, {2, 1, 2}}, {"flattened sphere", PrimitiveMesh::Sphere, {2, 2, 0.5f}},
};

TEST_F(RenderScene, ClosedPrimitivesShowTheSideFacingTheCamera) {
  for (const BoxCase& b : kBoxes) engine.FindObject(b.name)->SetActive(false);
  Light* sun = Light::FirstDirectional();
  ASSERT_NE(sun, nullptr);
  sun->transform().SetRotation(camera->transform().rotation());
  SceneObject* shape = engine.CreateObject("Shape");
  auto* r = shape->AddComponent<MeshRenderer>();
  r->color = {1, 1, 1, 1};
  for (const FacingCase& c : kFacing) {
    SCOPED_TRACE(c.name);
    r->mesh = c.mesh;
    for (float yaw : {0.0f, 35.0f, 160.0f}) {
      shape->transform().SetRotation(Quaternion::Euler(20, yaw, 0));
      shape->transform().SetLocalScale(c.scale);
      const RenderImage img = Frame();
      const Color centre = img.At(img.width / 2, img.height / 2);
      EXPECT_GT(centre.r, 0.6f) << "yaw " << yaw << ": the lit front, not the inner back at ambient";
    }
  }
}

// Small on screen, a sphere is drawn with fewer triangles; near or far, it covers the disc its
// radius gives, in its own colour.
TEST_F(RenderScene, SpheresCoverTheirDiscNearAndFar) {
  for (const BoxCase& b : kBoxes) engine.FindObject(b.name)->SetActive(false);
  SceneObject* ball = engine.CreateObject("Ball");
  auto* r = ball->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveMesh::Sphere;
  r->color = {1, 0, 1, 1};
  const float pixelsPerUnit = 960 / (2 * std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2));
  for (float distance : {4.0f, 12.0f, 30.0f, 70.0f, 120.0f}) {
    SCOPED_TRACE(distance);
    ball->transform().SetPosition({0, 0, distance - kCameraDistance});
    ball->transform().SetLocalScale({2, 2, 2});
    const RenderImage img = Frame();
    int covered = 0;
    for (const Color& c : img.pixels) covered += c.r > 0.2f && c.g < 0.1f && c.b > 0.2f;
    // The silhouette of a sphere of radius 1 seen from `distance`: a disc of angular radius
    // asin(1 / distance), slightly wider on screen than 1 / distance.
    const float radius = std::tan(std::asin(1 / distance)) * pixelsPerUnit;
    const float disc = Mathf::PI * radius * radius;
    EXPECT_NEAR(float(covered), disc, disc * 0.06f + 12) << "radius " << radius << " px";
  }
}

TEST_F(RenderScene, ScreenshotIsAPngOfTheFrame) {
  auto path = std::filesystem::temp_directory_path() / ("mr_render_" + std::to_string(::getpid()) + ".png");
  EXPECT_FALSE(renderer->SaveScreenshot(path.string())) << "nothing drawn yet";
  engine.RunFrame(1.0f / 60);
  ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // PNG row 0 is the top: the middle row holds the boxes, the top row only background.
  bool sawRed = false, sawBlue = false;
  for (int x = 0; x < w; ++x) {
    const unsigned char* p = data + (size_t(h / 2) * size_t(w) + size_t(x)) * 4;
    sawRed |= p[0] > 150 && p[1] < 80 && p[2] < 80;
    sawBlue |= p[2] > 150 && p[0] < 80 && p[1] < 80;
  }
  bool topUniform = true;
  for (int x = 1; x < w; ++x) topUniform &= std::equal(data, data + 3, data + size_t(x) * 4);
  stbi_image_free(data);
  std::filesystem::remove(path);
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawBlue);
  EXPECT_TRUE(topUniform);
}

TEST_F(RenderScene, WindowEventsReachTheEngine) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 200;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&k);
  ASSERT_TRUE(window.PumpEvents(engine));
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(engine.input().GetMouseButtonDown(0));
  EXPECT_EQ(engine.input().mousePosition(), (Vector2{100, float(window.height() - 200)}));
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Space));

  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&f);
  window.PumpEvents(engine);
  EXPECT_TRUE(engine.applicationPaused());
  f.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&f);
  window.PumpEvents(engine);
  EXPECT_FALSE(engine.applicationPaused());

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  EXPECT_FALSE(window.PumpEvents(engine));
}

namespace touch {
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}
}  // namespace touch

struct TouchStep {
  const char* what;
  std::vector<SDL_Event> events;
  bool held, pressed, released;
  float x, y;  // the pointer, as shares of the window from its top left
};

TEST_F(RenderScene, TheFirstFingerIsThePointerAndCopiedMouseEventsAreNot) {
  using touch::Finger;
  using touch::Mouse;
  const int w = window.width(), h = window.height();
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  int winW = w, winH = h;
  if (sdl) SDL_GetWindowSize(sdl, &winW, &winH);
  auto px = [&](float share) { return int(share * float(winW)); };
  auto py = [&](float share) { return int(share * float(winH)); };
  const TouchStep steps[] = {
      {"first finger down", {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)}, true, true, false, 0.25f, 0.5f},
      // What SDL makes of the same touch for mouse programs is left out.
      {"copied press",
       {Mouse(SDL_MOUSEBUTTONDOWN, px(0.9f), py(0.9f), SDL_TOUCH_MOUSEID)},
       true,
       false,
       false,
       0.25f,
       0.5f},
      {"second finger",
       {Finger(SDL_FINGERDOWN, 8, 0.75f, 0.1f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f)},
       true,
       false,
       false,
       0.25f,
       0.5f},
      {"first finger moves", {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f)}, true, false, false, 0.5f, 0.25f},
      {"copied motion",
       {Mouse(SDL_MOUSEMOTION, px(0.9f), py(0.9f), SDL_TOUCH_MOUSEID)},
       true,
       false,
       false,
       0.5f,
       0.25f},
      {"second finger lifts", {Finger(SDL_FINGERUP, 8, 0.8f, 0.1f)}, true, false, false, 0.5f, 0.25f},
      {"first finger lifts", {Finger(SDL_FINGERUP, 7, 0.5f, 0.75f)}, false, false, true, 0.5f, 0.75f},
      {"a finger made up from the mouse",
       {Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)},
       false,
       false,
       false,
       0.5f,
       0.75f},
      {"the mouse itself", {Mouse(SDL_MOUSEBUTTONDOWN, px(0.2f), py(0.4f), 0)}, true, true, false, 0.2f, 0.4f},
  };
  for (const TouchStep& step : steps) {
    SCOPED_TRACE(step.what);
    for (SDL_Event e : step.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(window.PumpEvents(engine));
    engine.RunFrame(1.0f / 60);
    const Input& in = engine.input();
    EXPECT_EQ(in.GetMouseButton(0), step.held);
    EXPECT_EQ(in.GetMouseButtonDown(0), step.pressed);
    EXPECT_EQ(in.GetMouseButtonUp(0), step.released);
    EXPECT_NEAR(in.mousePosition().x, step.x * float(w), 1.5f);
    EXPECT_NEAR(in.mousePosition().y, float(h) - step.y * float(h), 1.5f);
  }
}

}  // namespace
