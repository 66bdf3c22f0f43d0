#pragma once
// The first-run flow's place in the main window until the flow itself
// lands: the app's name and one button that ends onboarding.

#include <QWidget>
#include <functional>

class OnboardingPlaceholder : public QWidget {
  Q_OBJECT

 public:
  explicit OnboardingPlaceholder(std::function<void()> onFinish, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
