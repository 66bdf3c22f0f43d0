#pragma once
// The hero of the first run: a name, one of two pronouns and one of four
// vocations (named and drawn in the chosen narrative mode). "Continuer"
// waits for a name and a vocation.

#include <QList>
#include <QWidget>
#include <functional>

class ChoiceRow;
class OnboardingModel;
class PanelBox;
class PrimaryButton;
class QLineEdit;

class PersonaStep : public QWidget {
  Q_OBJECT

 public:
  struct Pronoun {
    const char* value;  // stored
    const char* label;  // shown, localised
    const char* emoji;
  };
  static const Pronoun kPronouns[2];

  PersonaStep(OnboardingModel& model, std::function<void()> onBack, std::function<void()> onContinue,
              QWidget* parent = nullptr);

 protected:
  // The name's box takes the accent while its field has the keyboard.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  OnboardingModel& model_;
  PanelBox* nameBox_;
  QLineEdit* nameField_;
  QList<ChoiceRow*> pronounRows_;
  QList<ChoiceRow*> vocationRows_;
  PrimaryButton* next_;
};
