#pragma once
// The first-run flow in the main window: one step at a time, the progress
// dots over the four middle steps, drawn in the light appearance whatever
// the app's. Ends through onFinish.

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void fadeIn(QWidget* step);

  OnboardingModel model_;
  AnimationTick tick_;
  std::function<void()> onFinish_;
  QVBoxLayout* column_;
  QWidget* dotsRow_;
  ProgressDots* dots_;
  QWidget* content_ = nullptr;
};
