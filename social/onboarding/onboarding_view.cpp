/*
 * Keeps one step widget on screen at a time under a row of progress dots. advance() and retreat()
 * ask the model first, and rebuild() runs only if the model did move: it retires the old step,
 * makes the new one, sets the dots and hands over the focus. Return goes through
 * pressMainButton(), which clicks the step's own button, so it follows the same path as the mouse;
 * byKeyboard_ carries the difference to rebuild(), which picks the focus reason from it.
 */
#include "social/onboarding/onboarding_view.h"

#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "social/onboarding/demo_step.h"
#include "social/onboarding/done_step.h"
#include "social/onboarding/mode_step.h"
#include "social/onboarding/permissions_step.h"
#include "social/onboarding/persona_step.h"
#include "social/onboarding/primary_button.h"
#include "social/onboarding/progress_dots.h"
#include "social/onboarding/welcome_step.h"

namespace {

// A step's integer value is also its dot number: mode is 1 and demo is 4, so reordering
// OnboardStep moves the dots.
constexpr int kCountedSteps = 4;

// The desktop's folder dialog unless the caller brings its own.
OnboardingModel::Actions withFolderDialog(OnboardingModel::Actions actions, QWidget* parent) {
  if (actions.chooseCalendarFolder) return actions;
  actions.chooseCalendarFolder = [parent](const QString& current) -> std::optional<QString> {
    const QString chosen =
        QFileDialog::getExistingDirectory(parent, localized("Dossier des calendriers"), current);
    // A cancelled dialog gives an empty string; nullopt keeps that apart from a chosen path.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  };
  return actions;
}

}  // namespace

OnboardingView::OnboardingView(OnboardingModel::Services services, OnboardingModel::Actions actions,
                               std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent),
      model_(std::move(services), withFolderDialog(std::move(actions), this)),
      onFinish_(std::move(onFinish)) {
  setObjectName(QStringLiteral("onboarding"));
  Theme::forceAppearance(this, Appearance::light);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  dotsRow_ = new QWidget(this);
  auto* dotsLayout = new QHBoxLayout(dotsRow_);
  dotsLayout->setContentsMargins(0, 18, 0, 0);
  dots_ = new ProgressDots(1, kCountedSteps, dotsRow_);
  dotsLayout->addWidget(dots_, 0, Qt::AlignHCenter);
  column_->addWidget(dotsRow_);
  // Comes last because rebuild() uses column_, dotsRow_ and dots_. With content_ still null, the
  // first step appears without a fade.
  rebuild();
}

void OnboardingView::advance() {
  if (model_.advance()) rebuild();
}

void OnboardingView::retreat() {
  if (model_.retreat()) rebuild();
}

void OnboardingView::rebuild() {
  // The old step may be the one whose button asked for this: it goes later,
  // out of sight and out of the way.
  const bool first = content_ == nullptr;
  if (content_) {
    column_->removeWidget(content_);
    content_->hide();
    // The old step stays a child until the event loop deletes it; without its name, a lookup by
    // "onboarding-step-N" finds only the new one.
    content_->setObjectName(QString());
    content_->deleteLater();
  }
  const auto back = [this] { retreat(); };
  const auto next = [this] { advance(); };
  // A new OnboardStep needs a case here, or content_ would keep pointing at the step just handed
  // to deleteLater().
  switch (model_.step()) {
    case OnboardStep::welcome:
      content_ = new WelcomeStep(next, this);
      break;
    case OnboardStep::mode:
      content_ = new ModeStep(model_, back, next, this);
      break;
    case OnboardStep::persona:
      content_ = new PersonaStep(model_, back, next, this);
      break;
    case OnboardStep::permissions:
      content_ = new PermissionsStep(model_, back, next, this);
      break;
    case OnboardStep::demo:
      content_ = new DemoStep(model_, tick_, back, next, this);
      break;
    case OnboardStep::done:
      content_ = new DoneStep(
          model_,
          [this] {
            if (onFinish_) onFinish_();
          },
          this);
      break;
  }
  content_->setObjectName(QStringLiteral("onboarding-step-%1").arg(int(model_.step())));
  column_->addWidget(content_, 1);
  const bool dots = OnboardSteps::showsDots(model_.step());
  dotsRow_->setVisible(dots);
  if (dots) dots_->setCurrent(int(model_.step()));
  // A child added to a parent already on screen starts hidden; it is shown before focusStep() so
  // that it can take the keyboard now.
  content_->show();
  if (!first) fadeIn(content_);
  focusStep(byKeyboard_ ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
  byKeyboard_ = false;
  update();
}

void OnboardingView::focusStep(Qt::FocusReason reason) {
  QWidget* target = content_->findChild<QLineEdit*>();
  if (!target) target = content_->findChild<PrimaryButton*>();
  if (target) target->setFocus(reason);
}

bool OnboardingView::pressMainButton() {
  auto* main = content_ ? content_->findChild<PrimaryButton*>() : nullptr;
  // Visibility is asked relative to the step, so the button counts even while the window itself is
  // not shown.
  if (!main || !main->isEnabled() || !main->isVisibleTo(content_)) return false;
  byKeyboard_ = true;
  const QPointer<OnboardingView> self(this);
  main->click();
  // The click may have ended the flow, or left the step where it was.
  if (self) byKeyboard_ = false;
  return true;
}

void OnboardingView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the number pad carries KeypadModifier, which is masked out; Shift+Return and the like
  // go to the base class.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    pressMainButton();
    // Accepted even when the button could not be pressed, so Return does not travel on to the
    // parent window.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A new step eases in over 0.2 s; the old one is already gone.
void OnboardingView::fadeIn(QWidget* step) {
  auto* fade = new QGraphicsOpacityEffect(step);
  fade->setOpacity(0);
  step->setGraphicsEffect(fade);
  // Owned by the step: leaving in the middle of a fade deletes the animation with it.
  auto* motion = new QPropertyAnimation(fade, "opacity", step);
  motion->setDuration(200);
  motion->setStartValue(0.0);
  motion->setEndValue(1.0);
  motion->setEasingCurve(QEasingCurve::InOutQuad);
  // Once in, the step draws without the effect.
  connect(motion, &QPropertyAnimation::finished, step, [step] { step->setGraphicsEffect(nullptr); });
  motion->start(QAbstractAnimation::DeleteWhenStopped);
}

void OnboardingView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, Theme::color(Theme::raised, this));
  fill.setColorAt(1, Theme::color(Theme::base, this));
  painter.fillRect(rect(), fill);
}
