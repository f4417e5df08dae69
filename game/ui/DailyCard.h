#pragma once
// The daily race's end: it follows the player's racer block by block (right monster, wrong
// monster, neutral), and when a daily race ends it records the day's result (the first finish
// of the day; later ones are practice) and shows the result card over the end screen, with the
// share line and a row of squares. Its texts are authored fields, English by default.
#include <optional>
#include <string>
#include <vector>

#include "game/core/DailyChallenge.h"
#include "game/ui/ButtonActions.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

struct DailyOutcome {
  DailyResult result;
  bool recorded = false;  // false: practice, the stored result stays
};

class DailyCard : public Behaviour {
  MR_OBJECT(DailyCard, Behaviour)
 public:
  std::string DailyWord = "Daily";
  std::string PracticeWord = "Practice";
  std::string ShareTitle = "Monster Race daily";
  std::string SecondsWord = "s";
  std::string OfWord = "of";
  std::string ShareWord = "Share";
  std::string CopiedWord = "Copied!";
  std::string NotCopiedWord = "Not copied";
  Color RightColor = Color::Green();
  Color WrongColor = Color::Red();
  Color NeutralColor = Color::White();

  static void Reflect(Reflector& r);
  void OnCreate() override;
  void OnDestroy() override;

  /// The daily race that ended last in this run, if any.
  static const std::optional<DailyOutcome>& LastOutcome();
  static void ForgetOutcome();
  DailyChallenge::ShareWords Words() const { return {ShareTitle, SecondsWord, OfWord}; }
  /// Hands the share text to the platform and shows on the share button whether it went out.
  void Share();

 private:
  void Started();
  void BlockEntered();
  void Ended();
  void Show(const DailyOutcome& i_Outcome);
  Handle<SceneObject> m_Panel;
  Handle<Text> m_Title;
  Handle<Text> m_Line;
  Handle<Text> m_ShareLabel;
  Handle<Transform> m_Squares;
  Handle<SceneObject> m_SquareTemplate;
  std::vector<DailySquare> m_Run;
  std::vector<bool> m_Entered;
  float m_StartTime = 0;
  bool m_Racing = false;
};

/// The title's Daily button: starts today's daily race (the game scene loaded again, its race
/// started at once), and shows today's result in its status text once the day's race is done.
class DailyButton : public ButtonAction {
  MR_OBJECT(DailyButton, ButtonAction)
 public:
  std::string DoneWord = "Today";
  std::string SecondsWord = "s";
  std::string OfWord = "of";
  static void Reflect(Reflector& r);
  void OnEnable() override;
  void Run() override;

 private:
  Handle<Text> m_Status;
  /// Shown only while today's result is there (the status text and its band).
  Handle<SceneObject> m_StatusPanel;
};

/// The card's Share button.
class DailyShareButton : public ButtonAction {
  MR_OBJECT(DailyShareButton, ButtonAction)
 public:
  static void Reflect(Reflector& r);
  void Run() override;

 private:
  Handle<DailyCard> m_Card;
};
