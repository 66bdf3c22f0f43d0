#pragma once
// The magic of the first run: one appointment as the calendar shows it, an
// arrow, and the quest forged from it in the chosen narrative mode, revealed
// with a spring. The user's next real appointment when there is one (read
// off the interface thread), else a sample; the die walks the samples.

#include <QWidget>
#include <functional>

#include "social/onboarding/demo_forge.h"

class AnimationTick;
class DemoQuestCard;
class OnboardingModel;
class PanelButton;
class ThemedText;

class DemoStep : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 430;
  static constexpr int kRevealDelayMs = 120;

  DemoStep(OnboardingModel& model, AnimationTick& tick, std::function<void()> onBack,
           std::function<void()> onContinue, QWidget* parent = nullptr);

  const DemoForge& forge() const { return forge_; }
  DemoQuestCard* questCard() const { return after_; }
  // Whether the quest card is at rest, fully shown.
  bool revealed() const { return revealed_; }
  // The sample button, as a click would.
  void reroll();

 signals:
  // A quest was forged and its reveal has started.
  void forged();

 private:
  void loadInitial();
  void recompute();
  void showEventCards();

  OnboardingModel& model_;
  AnimationTick& tick_;
  DemoForge forge_;
  RPGMode forgedMode_;
  bool revealed_ = false;
  qint64 revealStartMs_ = 0;
  ThemedText* subtitle_;
  QWidget* cards_;
  ThemedText* eventTitle_;
  ThemedText* eventTime_;
  DemoQuestCard* after_;
  PanelButton* sample_;
  ThemedText* sampleTitle_;
};
