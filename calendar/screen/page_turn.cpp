/*
 * Fades a picture of the page out over the live page. turn() grabs the picture, lays it on a
 * sibling label and runs an eased value from 1 to 0, whose moves drive follow() until the label is
 * dropped.
 */
#include "calendar/screen/page_turn.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "app/ui/eased_value.h"
#include "platform/color_scheme/desktop_motion.h"

PageTurn::PageTurn(QWidget& page, AnimationTick* tick, QObject* parent)
    : QObject(parent), page_(page), tick_(tick) {}

void PageTurn::turn(int durationMs) {
  if (!tick_ || !DesktopMotion::animationsEnabled() || !page_.isVisible() || !page_.parentWidget()) return;
  // A turn during a turn starts from the page as it shows now.
  const QPixmap picture = page_.grab();
  if (!cover_) {
    cover_ = new QLabel(page_.parentWidget());
    cover_->setObjectName(QStringLiteral("page-turn"));
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
    opacity_ = new QGraphicsOpacityEffect(cover_);
    cover_->setGraphicsEffect(opacity_);
  }
  cover_->setPixmap(picture);
  cover_->setGeometry(page_.geometry());
  cover_->raise();
  cover_->show();
  // The duration is fixed when the eased value is made, so only a different one needs a new object
  // and a new connection.
  if (durationMs != fadeMs_) {
    delete fade_;
    fade_ = new EasedValue(tick_, durationMs, QEasingCurve::InOutQuad, 0, this);
    fadeMs_ = durationMs;
    connect(fade_, &EasedValue::moved, this, &PageTurn::follow);
  }
  fade_->jumpTo(1);
  fade_->moveTo(0);
}

void PageTurn::follow() {
  if (!cover_) return;
  if (fade_->value() <= 0 && !fade_->moving()) {
    cover_->deleteLater();
    // Cleared at once because deleteLater() acts only later; cover() and the next turn must not
    // find the finished label.
    cover_ = nullptr;
    return;
  }
  opacity_->setOpacity(fade_->value());
}
