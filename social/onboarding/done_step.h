#pragma once
// The end of the first run: the hero met on the way (with the character
// bar), or an emblem when there is none to greet; whether the app starts at
// login; and "Entrer dans l'aventure", the flow's only way out.

#include <QWidget>
#include <functional>

class OnboardingModel;
class QCheckBox;
class QVBoxLayout;

class DoneStep : public QWidget {
  Q_OBJECT

 public:
  DoneStep(OnboardingModel& model, std::function<void()> onStart, QWidget* parent = nullptr);

  QCheckBox* launchAtLogin() const { return launchAtLogin_; }

 private:
  void showGreeting();

  OnboardingModel& model_;
  QVBoxLayout* greeting_;
  QCheckBox* launchAtLogin_;
};
