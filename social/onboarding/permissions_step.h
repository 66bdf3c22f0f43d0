#pragma once
// What the first run asks of the desktop: the calendar folder (where the
// to-dos live too) and the notification server, one card each with its state
// as the flow re-reads it every second. Nothing here blocks "Continuer".

#include <QWidget>
#include <functional>

class OnboardingModel;
class QVBoxLayout;

class PermissionsStep : public QWidget {
  Q_OBJECT

 public:
  // The column of header, cards and note, side padding included.
  static constexpr int kColumnWidth = 540;

  PermissionsStep(OnboardingModel& model, std::function<void()> onBack, std::function<void()> onContinue,
                  QWidget* parent = nullptr);

 private:
  void showCards();

  OnboardingModel& model_;
  QVBoxLayout* cards_;
  QWidget* hint_;
};
