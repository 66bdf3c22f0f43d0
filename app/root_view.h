#pragma once
// The main window's content: the onboarding while it is not done, else the
// calendar home. It gives the window the onboarding's size, grows it when
// onboarding ends, then brings in the home and starts the menu-bar model.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/menu_bar_model.h"
#include "app/root_view_model.h"

class QStackedLayout;

class RootView : public QWidget {
  Q_OBJECT

 public:
  using HomeFactory = std::function<QWidget*(QWidget* parent)>;
  // The first-run flow, made by the screens' library (which links the app);
  // without one the home shows at once, as when onboarding is skipped.
  using OnboardingFactory = std::function<QWidget*(std::function<void()> onFinish, QWidget* parent)>;

  RootView(Preferences& preferences, MenuBarModel& menuBar, bool skipOnboarding, HomeFactory home,
           QWidget* parent = nullptr, OnboardingFactory onboarding = {});

  const RootViewModel& model() const { return model_; }
  // The onboarding's finish action.
  void finish();
  QWidget* current() const;

 signals:
  // The calendar home replaced the onboarding (after the window grew).
  void homeShown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showContent(bool animated);
  void applyOnboardingFrame();
  void closeOnboarding();

  RootViewModel model_;
  MenuBarModel& menuBar_;
  HomeFactory homeFactory_;
  OnboardingFactory onboardingFactory_;
  QStackedLayout* stack_;
  QPointer<QWidget> onboarding_;
  QPointer<QWidget> home_;
  bool appeared_ = false;
};

// The frame of a top-level window and the way to set one, decorations
// included, and the available area of its screen. The decorations are what
// the window manager adds around the client area: nothing until the window
// is shown and framed.
QRect windowFrame(const QWidget* window);
QMargins windowDecorations(const QWidget* window);
void setWindowFrame(QWidget* window, const QRect& frame);
std::optional<QRect> availableArea(const QWidget* window);
