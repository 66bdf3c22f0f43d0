/*
 * Keeps one pixmap of the card with its children and draws it under the current scale, shift and
 * opacity. An event filter on the whole widget tree sets `stale_` when something inside may look
 * different, and `draw` renders the pixmap again only for that flag, a null pixmap, or a new pixel
 * ratio or appearance. `setLook` only changes how the pixmap is placed, so an animation leaves it
 * as it is.
 */
#include "kingdom/reminders/reminder_card_picture.h"

#include <QChildEvent>
#include <QPainter>
#include <QWidget>

#include "app/ui/theme.h"

ReminderCardPicture::ReminderCardPicture(QWidget* card) : QGraphicsEffect(card), card_(card) {
  watch(card_);
  card_->setGraphicsEffect(this);
}

// Layouts and other plain objects are passed over. Watching a widget twice is harmless: Qt moves a
// filter already installed instead of adding a second one.
void ReminderCardPicture::watch(QObject* object) {
  if (!object->isWidgetType()) return;
  object->installEventFilter(this);
  for (QObject* child : object->children()) watch(child);
}

bool ReminderCardPicture::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // What drawing and the event loop send without changing the look.
    case QEvent::Paint:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::DeferredDelete:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
    case QEvent::WhatsThis:
    case QEvent::QueryWhatsThis:
    case QEvent::Destroy:
      break;
    case QEvent::Move:
      // The card moved as a whole: the same picture elsewhere.
      if (watched != card_) stale_ = true;
      break;
    case QEvent::ChildAdded:
      // A child may arrive with its own children (a list's content set in).
      watch(static_cast<QChildEvent*>(event)->child());
      stale_ = true;
      break;
    default:
      stale_ = true;
  }
  return QGraphicsEffect::eventFilter(watched, event);
}

void ReminderCardPicture::setLook(double scale, double opacity, QPointF shift) {
  if (scale == scale_ && opacity == opacity_ && shift == shift_) return;
  scale_ = scale;
  opacity_ = opacity;
  shift_ = shift;
  // The three fields must be set before this, as `boundingRectFor` reads them.
  updateBoundingRect();
  update();
}

// Covers both the resting and the moved place. A 100 by 100 rect at (0, 0) with scale 1.2 and
// shift (0, 30) shows at (-10, 20), 120 by 120; the union is (-10, 0), 120 by 140.
QRectF ReminderCardPicture::boundingRectFor(const QRectF& rect) const {
  QRectF shown = rect.translated(shift_);
  if (scale_ > 1) {
    const QPointF c = shown.center();
    shown = QRectF(c.x() - rect.width() * scale_ / 2, c.y() - rect.height() * scale_ / 2,
                   rect.width() * scale_, rect.height() * scale_);
  }
  return rect.united(shown).toAlignedRect();
}

void ReminderCardPicture::draw(QPainter* painter) {
  const qreal ratio = painter->device()->devicePixelRatioF();
  const Appearance appearance = Theme::appearanceOf(card_);
  if (stale_ || picture_.isNull() || ratio != ratio_ || appearance != appearance_) {
    // Cleared first: what the children do while they paint changes nothing.
    stale_ = false;
    picture_ = sourcePixmap(Qt::LogicalCoordinates, &offset_, QGraphicsEffect::NoPad);
    ratio_ = ratio;
    appearance_ = appearance;
    ++pictures_;
  }
  if (picture_.isNull() || opacity_ <= 0) return;
  painter->save();
  painter->setOpacity(painter->opacity() * opacity_);
  // Shifted before scaling, so the shift itself is not multiplied by the scale.
  painter->translate(shift_);
  if (scale_ != 1) {
    const QPointF centre = QRectF(offset_, picture_.deviceIndependentSize()).center();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre);
    painter->scale(scale_, scale_);
    painter->translate(-centre);
  }
  painter->drawPixmap(offset_, picture_);
  painter->restore();
}
