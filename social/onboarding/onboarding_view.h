#pragma once
// The first-run flow in the main window: one step at a time, the progress
// dots over the four middle steps, drawn in the light appearance whatever
// the app's. Ends through onFinish. Return presses the step's main button
// from anywhere in the flow, and each new step takes the keyboard.

#include <QWidget>
#include <functional>

#include "app/ui/animation_tick.h"
#include "social/onboarding/onboarding_model.h"

class ProgressDots;
class QVBoxLayout;

class OnboardingView : public QWidget {
  Q_OBJECT

 public:
  OnboardingView(OnboardingModel::Services services, OnboardingModel::Actions actions,
                 std::function<void()> onFinish, QWidget* parent = nullptr);

  OnboardingModel& model() { return model_; }
  const OnboardingModel& model() const { return model_; }
  // The frame tick the demo's reveal follows.
  AnimationTick& tick() { return tick_; }
  ProgressDots* dots() const { return dots_; }
  QWidget* currentStep() const { return content_; }
  void advance();
  void retreat();
  // Return's work: the step's main button ("Commencer", "Continuer",
  // "Entrer dans l'aventure"), when it can be pressed.
  bool pressMainButton();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void rebuild();
  void fadeIn(QWidget* step);
  // The keyboard goes to the new step: its text field, else its main button.
  void focusStep(Qt::FocusReason reason);

  OnboardingModel model_;
  AnimationTick tick_;
  std::function<void()> onFinish_;
  QVBoxLayout* column_;
  QWidget* dotsRow_;
  ProgressDots* dots_;
  QWidget* content_ = nullptr;
  // The step changes because a key pressed its button.
  bool byKeyboard_ = false;
};
