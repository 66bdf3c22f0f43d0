/*
 * Drives the content's offset and opacity and the box's height from one eased value between 0 and
 * 1. Each step of that value reaches follow(), which places the content, updates the layout and
 * signals the move.
 */
#include "app/ui/slide_in_box.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

#include "app/ui/eased_value.h"

SlideInBox::SlideInBox(QWidget* content, const Spring& spring, QWidget* parent)
    : QWidget(parent), content_(content), presence_(new EasedValue(nullptr, spring, 0, this)) {
  content_->setParent(this);
  content_->installEventFilter(this);
  connect(presence_, &EasedValue::moved, this, &SlideInBox::follow);
  hide();
}

void SlideInBox::setAnimationTick(AnimationTick* tick) { presence_->setTick(tick); }

// Clamped because a spring may overshoot: the box never opens past its content or gets a negative
// height.
qreal SlideInBox::presence() const { return std::clamp<qreal>(presence_->value(), 0, 1); }

bool SlideInBox::moving() const { return presence_->moving(); }

void SlideInBox::setShown(bool shown, bool animated) {
  // Set before follow(), which reads it to decide whether to hide the box.
  shown_ = shown;
  if (shown) show();
  if (animated) {
    presence_->moveTo(shown ? 1 : 0);
  } else {
    presence_->jumpTo(shown ? 1 : 0);
  }
  follow();
}

QSize SlideInBox::sizeHint() const {
  const QSize full = content_->sizeHint();
  return {full.width(), int(std::lround(presence() * full.height()))};
}

void SlideInBox::follow() {
  const QSize full = content_->sizeHint();
  placedFor_ = full;
  const qreal shown = presence();
  // For a content 80 high at presence 0.25, the top is at -60 and the box is 20 high, so the
  // content's lowest 20 rows show.
  content_->setGeometry(QRect(QPoint(0, int(std::lround((shown - 1) * full.height()))), full));
  if (shown > 0 && shown < 1) {
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(content_->graphicsEffect());
    if (!opacity) content_->setGraphicsEffect(opacity = new QGraphicsOpacityEffect(content_));
    opacity->setOpacity(shown);
  } else {
    content_->setGraphicsEffect(nullptr);
  }
  // Hides only when leaving and at rest, since a box just starting to come in also has presence 0.
  if (!shown_ && !presence_->moving() && shown <= 0) hide();
  updateGeometry();
  emit moved();
}

bool SlideInBox::eventFilter(QObject* watched, QEvent* event) {
  // Only a size hint that differs from the last placed one counts; otherwise the resize made by
  // follow() would call it again.
  if (watched == content_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) &&
      content_->sizeHint() != placedFor_)
    follow();
  return QWidget::eventFilter(watched, event);
}
