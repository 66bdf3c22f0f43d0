/*
 * Turns the model's text into a sliding, fading card. Each change signal runs follow(), which sets
 * the message and aims the animation at 1 or 0; each animation step runs place(), which derives
 * position and opacity from that one number. The parent's events come in through a filter: a
 * resize places the card again, and show or hide starts or stops the model's wait.
 */
#include "calendar/screen/invite_toast_overlay.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include "app/ui/toast_view.h"

namespace {
constexpr int kSlideMs = 350;
}  // namespace

InviteToastOverlay::InviteToastOverlay(InviteToastModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      toast_(new ToastView(this, ToastView::Look::card)),
      fade_(new QGraphicsOpacityEffect(this)),
      slide_(new QVariantAnimation(this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  toast_->setGraphicsEffect(fade_);
  slide_->setDuration(kSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutBack);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { place(v.toDouble()); });
  connect(slide_, &QVariantAnimation::finished, this, [this] {
    // The end of the slide in arrives here too, so the overlay hides only when no text is left.
    if (!model_.text()) hide();
  });
  connect(&model_, &InviteToastModel::changed, this, &InviteToastOverlay::follow);
  parent->installEventFilter(this);
  hide();
  follow();
}

void InviteToastOverlay::setSafeTop(int safeTop) {
  safeTop_ = safeTop;
  place(shown_);
}

bool InviteToastOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place(shown_);
  if (watched == parentWidget() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    model_.setActive(event->type() == QEvent::Show);
  return QWidget::eventFilter(watched, event);
}

void InviteToastOverlay::follow() {
  const std::optional<QString> text = model_.text();
  // Without a text the old message stays on the card, so it can still be read while it leaves.
  if (text) {
    toast_->setMessage(*text, InviteToastModel::isError(*text));
    show();
    raise();
  }
  slide_->stop();
  slide_->setEasingCurve(text ? QEasingCurve::OutBack : QEasingCurve::InOutQuad);
  slide_->setDuration(text ? kSlideMs : 250);
  // Starting from the current position keeps a change during a slide from making the card jump.
  slide_->setStartValue(shown_);
  slide_->setEndValue(text ? 1.0 : 0.0);
  slide_->start();
}

void InviteToastOverlay::place(double shown) {
  shown_ = shown;
  if (!parentWidget()) return;
  const QSize size = toast_->sizeHint();
  const int top = InviteToastModel::top(safeTop_);
  setGeometry(0, 0, parentWidget()->width(), top + size.height() + 8);
  // The card's top (not its shadow's) stands at `top` once in place.
  const int cardTop = toast_->cardRect().top();
  // With a height of 60, cardTop 10 and top 80, y runs from -60 at 0 to 70 at 1, which puts the
  // card's top at 80. OutBack passes 1 for a moment, so the card dips lower and the opacity needs
  // its clamp.
  const int y = int(-size.height() + (top - cardTop + size.height()) * shown);
  toast_->setGeometry((width() - size.width()) / 2, y, size.width(), size.height());
  fade_->setOpacity(std::clamp(shown, 0.0, 1.0));
}
