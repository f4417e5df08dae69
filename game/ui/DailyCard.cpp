/*
 * Follows one daily race from start to end, then records and shows its result. The start event
 * sizes the row of squares, each block entry judges one of them, and either end event builds the
 * DailyResult, hands it to DailyChallenge and fills the panel. The last outcome is kept outside
 * the card, where Share reads it. DailyButton begins such a race and shows the result stored for
 * today.
 */
#include "game/ui/DailyCard.h"

#include "game/core/Texts.h"

#include <algorithm>
#include <cstdio>

#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/Time.h"
#include "platform/data/EngineScenes.h"
#include "platform/sdk/ShareSheet.h"

namespace {
// Shared by all cards and not tied to the life of one; empty until a daily race has ended or after
// ForgetOutcome.
std::optional<DailyOutcome> g_LastOutcome;

Level* PlayedLevel() {
  GameFlow* flow = GameFlow::Instance();
  return flow ? flow->PlayedLevel() : nullptr;
}

// Two decimals: 41.237 gives "41.24".
std::string TimeText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(seconds));
  return text;
}
}  // namespace

void DailyCard::Reflect(Reflector& r) {
  constexpr uint32_t kAuthored = FieldFlags::Authored;
  r.Field("DailyWord", &DailyCard::DailyWord)
      .Field("PracticeWord", &DailyCard::PracticeWord)
      .Field("ShareTitle", &DailyCard::ShareTitle)
      .Field("SecondsWord", &DailyCard::SecondsWord)
      .Field("OfWord", &DailyCard::OfWord)
      .Field("ShareWord", &DailyCard::ShareWord)
      .Field("CopiedWord", &DailyCard::CopiedWord)
      .Field("NotCopiedWord", &DailyCard::NotCopiedWord)
      .Field("RightColor", &DailyCard::RightColor)
      .Field("WrongColor", &DailyCard::WrongColor)
      .Field("NeutralColor", &DailyCard::NeutralColor)
      .Field("m_Panel", &DailyCard::m_Panel, kAuthored)
      .Field("m_Title", &DailyCard::m_Title, kAuthored)
      .Field("m_Line", &DailyCard::m_Line, kAuthored)
      .Field("m_ShareLabel", &DailyCard::m_ShareLabel, kAuthored)
      .Field("m_Squares", &DailyCard::m_Squares, kAuthored)
      .Field("m_SquareTemplate", &DailyCard::m_SquareTemplate, kAuthored);
}

// The listeners stay from creation to destruction, not just while the card is enabled, so hiding
// it does not take it off these events. Each Add here needs its Remove in OnDestroy.
void DailyCard::OnCreate() {
  GameFlow::OnLevelStarted.Add(this, &DailyCard::Started);
  GameFlow::OnLevelComplete.Add(this, &DailyCard::Ended);
  GameFlow::OnLevelFailed.Add(this, &DailyCard::Ended);
  PlayerBehavior::OnBlockEntered.Add(this, &DailyCard::BlockEntered);
}

void DailyCard::OnDestroy() {
  GameFlow::OnLevelStarted.Remove(this, &DailyCard::Started);
  GameFlow::OnLevelComplete.Remove(this, &DailyCard::Ended);
  GameFlow::OnLevelFailed.Remove(this, &DailyCard::Ended);
  PlayerBehavior::OnBlockEntered.Remove(this, &DailyCard::BlockEntered);
}

const std::optional<DailyOutcome>& DailyCard::LastOutcome() { return g_LastOutcome; }
void DailyCard::ForgetOutcome() { g_LastOutcome.reset(); }

void DailyCard::Started() {
  // Read once at the start; BlockEntered and Ended go by this copy, so an ordinary race leaves the
  // card and the last outcome alone.
  m_Racing = DailyChallenge::Active();
  if (!m_Racing) return;
  const LevelGenerator* generator = LevelGenerator::Instance();
  // The clamp comes before the cast because a negative count would turn into a huge size.
  const size_t blocks = generator ? size_t(std::max(0, generator->LevelBlocksNumber())) : 0;
  // A block never reached counts as neutral: the race did not judge it.
  m_Run.assign(blocks, DailySquare::Neutral);
  m_Entered.assign(blocks, false);
  m_StartTime = Time::time();
}

void DailyCard::BlockEntered() {
  if (!m_Racing) return;
  const Level* level = PlayedLevel();
  const PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  const LevelGenerator* generator = LevelGenerator::Instance();
  const Ground* ground = player ? player->CurrentGround() : nullptr;
  if (!ground || !generator) return;
  const auto& blocks = generator->InstantiatedBlocks();
  // The square's index is the block's index in the generator's list. m_Run was sized at the start,
  // so blocks beyond that size are passed over.
  for (size_t i = 0; i < blocks.size() && i < m_Run.size(); ++i) {
    // The first entry settles a square; entering the same block again cannot change it.
    if (blocks[i].Get() != ground || m_Entered[i]) continue;
    // Judged on entry: the right monster from the block's start is the full-speed run of it.
    m_Entered[i] = true;
    // None is tested first, so a neutral block stays Neutral whatever monster is shown. On a Fire
    // block, Fire gives Right and any other type Wrong.
    m_Run[i] = ground->BlockMonsterType == MonsterType::None     ? DailySquare::Neutral
               : ground->BlockMonsterType == player->MonsterType ? DailySquare::Right
                                                                 : DailySquare::Wrong;
  }
}

// Completion and failure both come here. Clearing m_Racing first lets one start yield one result:
// a second end event without a new start does nothing.
void DailyCard::Ended() {
  if (!m_Racing) return;
  m_Racing = false;
  const Level* level = PlayedLevel();
  const GameFlow* flow = GameFlow::Instance();
  DailyResult result;
  result.date = DailyChallenge::ActiveDate();
  result.seconds = Time::time() - m_StartTime;
  result.squares = m_Run;
  // Without a level, place and racers keep the values a new DailyResult has.
  if (level) {
    const PathFollower* own = level->Player ? level->Player->Follower() : nullptr;
    const float distance = own ? own->distanceTravelled : 0;
    const bool won = flow && flow->GameState() == GameStates::GameComplete;
    // The count of racers starts at 1 for the player; enemies whose handle is empty are left out.
    int ahead = 0, racers = 1;
    for (const Handle<EnemyBehavior>& enemy : level->Enemies) {
      const EnemyBehavior* e = enemy.Get();
      if (!e) continue;
      ++racers;
      const PathFollower* f = e->Follower();
      // A tie counts as ahead of the player. After a win nobody is counted, so the place is 1.
      if (!won && f && f->distanceTravelled >= distance) ++ahead;
    }
    // A loss means someone finished first, whatever the distances say.
    if (!won) ahead = std::clamp(ahead, 1, racers - 1);
    // With three enemies and none of them further on, a loss still gives ahead = 1, so place 2 of
    // 4.
    result.place = 1 + ahead;
    result.racers = racers;
  }
  // RecordResult's answer decides the title in Show: the daily word when it is true, the practice
  // word otherwise.
  DailyOutcome outcome{result, DailyChallenge::RecordResult(result)};
  g_LastOutcome = outcome;
  Show(outcome);
}

void DailyCard::Show(const DailyOutcome& i_Outcome) {
  const DailyResult& r = i_Outcome.result;
  if (Text* title = m_Title.Get())
    title->text =
        Texts::Localize(i_Outcome.recorded ? DailyWord : PracticeWord) + " " + DailyChallenge::DateText(r.date);
  if (Text* line = m_Line.Get()) {
    const std::string share = DailyChallenge::ShareText(r, Words());
    // On the card in two lines: the day's title, then the time and the place.
    std::string first = share.substr(0, share.find('\n'));
    // Only the first ": " becomes a line break, so "Title: 41.20" turns into "Title:" above
    // "41.20"; a line without one is shown as it is.
    if (const size_t colon = first.find(": "); colon != std::string::npos) first.replace(colon, 2, ":\n");
    line->text = first;
  }
  // Also replaces the copied or not-copied word that Share left on the label.
  if (Text* label = m_ShareLabel.Get()) label->text = Texts::Localize(ShareWord);
  if (Transform* holder = m_Squares.Get()) {
    // The list is copied because destroying children may change the holder's own list during the
    // loop.
    const std::vector<Transform*> old = holder->children();
    for (Transform* child : old) SceneLookup::Destroy(engine(), &child->sceneObject());
    // The old squares are gone by now, so without a template the row is left without new ones.
    if (const SceneObject* source = m_SquareTemplate.Get())
      for (const DailySquare s : r.squares)
        if (Image* image = SceneLookup::Instantiate(engine(), *source, holder)->GetComponent<Image>())
          image->color = s == DailySquare::Right ? RightColor : s == DailySquare::Wrong ? WrongColor : NeutralColor;
  }
  // Shown last, once its texts and squares are filled.
  if (SceneObject* panel = m_Panel.Get()) panel->SetActive(true);
  else Log::Error("DailyCard: no panel to show the result on", this);
}

void DailyCard::Share() {
  // Works from the kept outcome, not from the card's own run, so a card that saw no race can share
  // it too.
  if (!g_LastOutcome) return;
  // A clipboard that refused the text, or no way to share at all, must not read as done.
  const bool sent = ShareSheet::Share(DailyChallenge::ShareText(g_LastOutcome->result, Words()));
  if (Text* label = m_ShareLabel.Get()) label->text = Texts::Localize(sent ? CopiedWord : NotCopiedWord);
}

void DailyButton::Reflect(Reflector& r) {
  r.Field("DoneWord", &DailyButton::DoneWord)
      .Field("SecondsWord", &DailyButton::SecondsWord)
      .Field("OfWord", &DailyButton::OfWord)
      .Field("m_Status", &DailyButton::m_Status, FieldFlags::Authored)
      .Field("m_StatusPanel", &DailyButton::m_StatusPanel, FieldFlags::Authored);
}

void DailyButton::OnEnable() {
  Text* status = m_Status.Get();
  if (!status) return;
  const std::optional<DailyResult> kept = DailyChallenge::StoredResult();
  // A result kept from another day does not count: the status is emptied and its panel hidden. The
  // text below reads kept only when done is true, which means it holds a value.
  const bool done = kept && kept->date == DailyChallenge::Today();
  status->text = done ? Texts::Localize(DoneWord) + ": " + TimeText(kept->seconds) + " " +
                            Texts::Localize(SecondsWord) + ", " + Texts::Ordinal(kept->place) + " " +
                            Texts::Localize(OfWord) + " " + std::to_string(kept->racers)
                      : "";
  if (SceneObject* panel = m_StatusPanel.Get()) panel->SetActive(done);
}

void DailyButton::Run() {
  GameManager* manager = GameManager::Instance();
  // A missing manager does not block the button; a present one must be idle, so a tap during a
  // race changes nothing.
  if (manager && manager->GameState() != GameStates::Idle) return;
  // Both the daily mode and the start request are set before the load, because the new scene reads
  // them: StartRaceOnLoad takes the request and DailyCard::Started asks whether a daily race is
  // active.
  DailyChallenge::Begin(DailyChallenge::Today());
  StartRaceOnLoad::Request();
  Scenes(engine()).LoadScene(1);
}

void DailyShareButton::Reflect(Reflector& r) { r.Field("m_Card", &DailyShareButton::m_Card, FieldFlags::Authored); }

void DailyShareButton::Run() {
  if (DailyCard* card = m_Card.Get()) card->Share();
  else Log::Error("DailyShareButton: no card to share", this);
}
