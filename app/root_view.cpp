/*
 * Switches the window between onboarding and the home, and sizes it to match. showContent() picks
 * the page from the model and builds it on first use; the first show event sizes the window for
 * onboarding. When onboarding ends, finish() grows the window, then closeOnboarding() fades in the
 * home and starts the menu-bar model. The free functions at the top convert between a window's
 * outer frame and its client area.
 */
#include "app/root_view.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>

#include "app/window_placement.h"

QRect windowFrame(const QWidget* window) { return window->frameGeometry(); }

// Each side is the distance between the outer frame and the client area: a frame at (100, 100)
// around a client area at (104, 130) gives 4 on the left and 30 on top.
QMargins windowDecorations(const QWidget* window) {
  const QRect outer = window->frameGeometry();
  const QRect inner = window->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// With margins of 4, 30, 4 and 4, a frame of 800 by 600 leaves a client area of 792 by 566.
void setWindowFrame(QWidget* window, const QRect& frame) {
  // move() places a window's frame, title bar included, even before the
  // window exists; resize() sizes the client area inside the decorations.
  window->resize(frame.size().shrunkBy(windowDecorations(window)));
  window->move(frame.topLeft());
}

// Falls back to the primary screen, and is empty when there is none, so callers must handle a
// missing area.
std::optional<QRect> availableArea(const QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return screen->availableGeometry();
}

RootView::RootView(Preferences& preferences, MenuBarModel& menuBar, bool skipOnboarding, HomeFactory home,
                   QWidget* parent, OnboardingFactory onboarding)
    : QWidget(parent),
      model_(preferences, skipOnboarding),
      menuBar_(menuBar),
      homeFactory_(std::move(home)),
      onboardingFactory_(std::move(onboarding)) {
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  showContent(false);
  // Skipping onboarding writes no flag, so the launch work (which waits for
  // the flag) never starts the menu-bar model: the home would wait for its
  // quests forever. Start it here, as the end of onboarding would.
  const bool flagged =
      preferences.boolValue(QString::fromLatin1(RootViewModel::kOnboardedKey)).value_or(false);
  // Deferred to the event loop, so the model starts after construction has finished.
  if (skipOnboarding && !flagged) QTimer::singleShot(0, this, [this] { menuBar_.start(); });
}

QWidget* RootView::current() const { return stack_->currentWidget(); }

void RootView::showContent(bool animated) {
  // Without an onboarding factory the home is shown, whatever the model says.
  if (model_.showOnboarding() && onboardingFactory_) {
    if (!onboarding_) {
      onboarding_ = onboardingFactory_([this] { finish(); }, this);
      stack_->addWidget(onboarding_);
    }
    stack_->setCurrentWidget(onboarding_);
    return;
  }
  if (!home_) {
    home_ = homeFactory_ ? homeFactory_(this) : new QWidget(this);
    stack_->addWidget(home_);
  }
  if (animated) {
    auto* fade = new QGraphicsOpacityEffect(home_);
    // Transparent before the page becomes current, so the home does not flash at full opacity.
    fade->setOpacity(0);
    home_->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", home_);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Removing the effect also deletes it, and the home then paints directly again.
    connect(animation, &QPropertyAnimation::finished, home_, [this] { home_->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  }
  stack_->setCurrentWidget(home_);
  if (onboarding_) {
    // Deleted later because finish() may have been called from inside the onboarding widget's own
    // code.
    onboarding_->deleteLater();
    onboarding_ = nullptr;
  }
  // The window keeps this within its screen.
  setMinimumSize(WindowPlacement::kHomeMinimum);
  // Sent on each pass that ends on the home, even if it was already showing, so receivers must
  // accept repeats.
  emit homeShown();
}

void RootView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again after each hide; the setup below belongs to the first one only.
  if (appeared_) return;
  appeared_ = true;
  model_.appear();
  showContent(false);
  if (model_.showOnboarding()) applyOnboardingFrame();
}

void RootView::applyOnboardingFrame() {
  QWidget* w = window();
  setWindowFrame(w, OnboardingWindowSizing::centeredRect(windowFrame(w), availableArea(w),
                                                         OnboardingWindowSizing::kOnboardingSize));
}

void RootView::finish() {
  model_.finish();
  QWidget* w = window();
  // A window that is not visible has nothing to animate, so it skips the growth and keeps its
  // size.
  if (!w || !w->isVisible()) {
    closeOnboarding();
    return;
  }
  const QRect target = OnboardingWindowSizing::centeredRect(windowFrame(w), availableArea(w),
                                                            OnboardingWindowSizing::kFullSize);
  auto* grow = new QVariantAnimation(this);
  grow->setDuration(OnboardingWindowSizing::kGrowMs);
  grow->setEasingCurve(QEasingCurve::InOutQuad);
  grow->setStartValue(windowFrame(w));
  grow->setEndValue(target);
  // The animation and the connection belong to this view, which is w or a descendant of it, so w
  // is not used after its deletion. The onboarding page stays up until the growth ends.
  connect(grow, &QVariantAnimation::valueChanged, this,
          [w](const QVariant& value) { setWindowFrame(w, value.toRect()); });
  connect(grow, &QVariantAnimation::finished, this, &RootView::closeOnboarding);
  grow->start(QAbstractAnimation::DeleteWhenStopped);
}

void RootView::closeOnboarding() {
  // Must precede showContent(), which asks the model which page to show.
  model_.closeOnboarding();
  showContent(true);
  menuBar_.start();
}
