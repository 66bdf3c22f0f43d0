#pragma once
// The first-run flow in the main window: one step at a time, the progress
// dots over the four middle steps, and a refresh of what the flow reads from
// the desktop at every tick of the poll timer. Ends through onFinish.

#include <QWidget>
#include <functional>

#include "social/onboarding/onboarding_model.h"

class QLineEdit;
class QVBoxLayout;

class OnboardingView : public QWidget {
  Q_OBJECT

 public:
  OnboardingView(Preferences& preferences, CloudKeyValueStore& cloud, TovikStore& character,
                 std::function<void()> onFinish, QWidget* parent = nullptr);

  OnboardingModel& model() { return model_; }
  const OnboardingModel& model() const { return model_; }
  void advance();
  void retreat();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  QWidget* welcomeStep();
  QWidget* modeStep();
  QWidget* personaStep();
  QWidget* permissionsStep();
  QWidget* demoStep();
  QWidget* doneStep();

  OnboardingModel model_;
  std::function<void()> onFinish_;
  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
};
