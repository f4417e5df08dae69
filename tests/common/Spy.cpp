/*
 * Routes what each Spy hears to the StepLog opened last, then to the spy's own onStep. Logs link
 * back to the one open before them, so closing one reopens its predecessor.
 */
#include "platform/core/SceneObject.h"
#include "tests/common/Spy.h"
#include "platform/core/SceneLookup.h"

namespace {
StepLog* g_open = nullptr;
}

StepLog::StepLog() : previous_(g_open) { g_open = this; }
// Logs must close in the reverse order of opening, or g_open would point to a destroyed one.
StepLog::~StepLog() { g_open = previous_; }
StepLog* StepLog::Open() { return g_open; }

void StepLog::Add(const std::string& object, std::string step) { steps.emplace_back(object, std::move(step)); }

Steps StepLog::Only(std::initializer_list<std::string_view> kinds) const {
  Steps out;
  for (const Step& s : steps) {
    // "enter:Ground" gives "enter"; without a colon, find returns npos and the whole step is the
    // kind.
    std::string_view kind = std::string_view(s.second).substr(0, s.second.find(':'));
    bool wanted = kinds.size() == 0;
    for (std::string_view k : kinds) wanted = wanted || k == kind;
    if (wanted) out.push_back(s);
  }
  return out;
}

std::vector<std::string> StepLog::Of(const std::string& object) const {
  std::vector<std::string> out;
  for (const Step& s : steps)
    if (s.first == object) out.push_back(s.second);
  return out;
}

void Spy::Tick(const char* step) {
  StepLog* log = StepLog::Open();
  // An unrecorded tick still reaches onStep.
  if (log && !log->recordTicks) {
    if (onStep) onStep(*this, step);
    return;
  }
  Write(step);
}

void Spy::Write(const std::string& step) {
  if (StepLog* log = StepLog::Open()) log->Add(Name(), step);
  if (onStep) onStep(*this, step);
}

Spy* AddSpy(Engine& engine, const std::string& name, Transform* parent) {
  return SceneLookup::CreateObject(engine, name, parent)->AddComponent<Spy>();
}
