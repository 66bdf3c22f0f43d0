#pragma once
// The narrative mode of the first run: one row per mode with its emoji, name
// and tagline; a tap stores the mode at once.

#include <QList>
#include <QWidget>
#include <functional>

class ChoiceRow;
class OnboardingModel;

class ModeStep : public QWidget {
  Q_OBJECT

 public:
  ModeStep(OnboardingModel& model, std::function<void()> onBack, std::function<void()> onContinue,
           QWidget* parent = nullptr);

 private:
  QList<ChoiceRow*> rows_;
};
