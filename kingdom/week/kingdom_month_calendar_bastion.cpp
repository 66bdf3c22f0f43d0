/*
 * Paints a month's strip: a castle and a title on the left, a wall of bricks in the middle, and a
 * count on the right. setBastion() stores the data and asks for a repaint; nothing of the geometry
 * is kept. wallRect() works out what the texts leave free and brickRects() divides it, and both
 * painting and tooltips go through them, so the pointer meets the bricks where they are drawn.
 */
#include "kingdom/week/kingdom_month_calendar_bastion.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_paint.h"
#include "rules/core/date_skeleton.h"

using KingdomMonthCalendarDays::BrickState;

namespace {

constexpr qreal kPaddingX = 14;
constexpr qreal kPartGap = 12;

QString title() { return localized("Bastion du mois"); }

// The castle's advance, measured once per face: measuring a colour emoji
// decodes its glyph's picture.
qreal castleWidth(const QFont& font) {
  // Shared by all instances and not locked, which suits widgets since they live on the GUI thread.
  static QHash<QString, qreal> widths;
  const QString key = font.key();
  if (const auto found = widths.constFind(key); found != widths.constEnd()) return *found;
  return *widths.insert(key, QFontMetricsF(font).horizontalAdvance(QStringLiteral("🏰")));
}

}  // namespace

KingdomMonthCalendarBastion::KingdomMonthCalendarBastion(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("month-calendar-bastion"));
  setFixedHeight(36);
}

// The zone and the locale serve only the date in a brick's tooltip.
void KingdomMonthCalendarBastion::setBastion(KingdomMonthCalendarDays::Bastion bastion, const QTimeZone& zone,
                                             const QString& localeName) {
  bastion_ = std::move(bastion);
  zone_ = zone;
  localeName_ = localeName;
  update();
}

QRectF KingdomMonthCalendarBastion::wallRect() const {
  // These are the same advances and gaps that paintEvent() steps through, so a change of font or
  // spacing must be made in both places.
  const qreal left = kPaddingX + castleWidth(font()) + kPartGap +
                     QFontMetricsF(Theme::display(13)).horizontalAdvance(title()) + kPartGap;
  const qreal right =
      width() - kPaddingX - QFontMetricsF(Theme::num(11)).horizontalAdvance(bastion_.countText) - kPartGap;
  // On a strip too narrow for its texts the width stops at 0 rather than going negative. At the
  // fixed height of 36 the wall starts at (36 - 20) / 2 = 8.
  return QRectF(left, (height() - 20) / 2, std::max<qreal>(right - left, 0), 20);
}

QList<QRectF> KingdomMonthCalendarBastion::brickRects() const {
  QList<QRectF> rects;
  const QRectF wall = wallRect();
  const qsizetype count = bastion_.bricks.size();
  // Returning here also avoids the division by zero below.
  if (count == 0) return rects;
  // Bricks are 2 apart: 30 of them on a wall of 238 get (238 - 58) / 30 = 6 each, and the last
  // ends at 29 * 8 + 6 = 238.
  const qreal width = std::max<qreal>((wall.width() - 2 * (count - 1)) / count, 0);
  for (qsizetype i = 0; i < count; ++i) {
    const qreal height = bastion_.bricks[i].height;
    // Bricks stand on the wall's base and grow upwards by their own height.
    rects.append(QRectF(wall.left() + i * (width + 2), wall.bottom() - height, width, height));
  }
  return rects;
}

void KingdomMonthCalendarBastion::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF strip = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  KingdomWeekPaint::plate(painter, strip, 10, KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.92),
                          Theme::color(Theme::border, this), 1.5);

  qreal x = kPaddingX;
  painter.setPen(Theme::color(Theme::text, this));
  KingdomWeekPaint::textPicture(painter, QRectF(x, 0, 20, height()), Qt::AlignVCenter, QStringLiteral("🏰"));
  // The cached advance matches the one in wallRect(), which keeps the title clear of the wall.
  x += castleWidth(font()) + kPartGap;
  painter.setFont(Theme::display(13));
  painter.setPen(Theme::color(Theme::glow, this));
  painter.drawText(QRectF(x, 0, width(), height()), Qt::AlignVCenter, title());

  const QList<QRectF> rects = brickRects();
  // The rectangles are in the order of the bricks, so one index serves both lists.
  for (qsizetype i = 0; i < rects.size(); ++i) {
    const QRectF& brick = rects[i];
    // Rounded on top, square at its base.
    const qreal r = std::min<qreal>(1.5, brick.width() / 2);
    // The path starts at the base and runs clockwise. The corner radius is at most half the width,
    // so on a very thin brick the two curves meet instead of crossing.
    QPainterPath shape(brick.bottomLeft());
    shape.lineTo(brick.left(), brick.top() + r);
    shape.quadTo(brick.topLeft(), QPointF(brick.left() + r, brick.top()));
    shape.lineTo(brick.right() - r, brick.top());
    shape.quadTo(brick.topRight(), QPointF(brick.right(), brick.top() + r));
    shape.lineTo(brick.bottomRight());
    shape.closeSubpath();
    QColor outline;
    switch (bastion_.bricks[i].state) {
      case BrickState::today: {
        QLinearGradient fill(brick.topLeft(), brick.bottomLeft());
        fill.setColorAt(0, colorFromHex(0xF4D98C));
        fill.setColorAt(1, colorFromHex(0xD2862C));
        painter.fillPath(shape, fill);
        outline = Theme::color(Theme::amber, this);
        break;
      }
      case BrickState::sealed: {
        QLinearGradient fill(brick.topLeft(), brick.bottomLeft());
        fill.setColorAt(0, colorFromHex(0x8FB4F2));
        fill.setColorAt(1, colorFromHex(0x4A78B8));
        painter.fillPath(shape, fill);
        outline = KingdomWeekPaint::faded(colorFromHex(0x9BB4E8), 0.7);
        break;
      }
      case BrickState::open:
        painter.fillPath(shape, colorFromHex(0x241C46));
        outline = colorFromHex(0x332A5C);
        break;
    }
    // The fill is done already; without clearing the brush the path could be filled again with the
    // outline.
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
  }

  painter.setFont(Theme::num(11));
  painter.setPen(Theme::color(Theme::amber, this));
  // Aligned right against the same padding and font that wallRect() sets aside for it.
  painter.drawText(QRectF(0, 0, width() - kPaddingX, height()), Qt::AlignRight | Qt::AlignVCenter,
                   bastion_.countText);
}

bool KingdomMonthCalendarBastion::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  // This general text stays when the pointer is outside the bricks' columns, the gaps between them
  // included.
  QString text = localized("Chaque journée vécue ajoute une brique au bastion");
  const QList<QRectF> rects = brickRects();
  const QRectF wall = wallRect();
  // Bricks squeezed to a width of 0 match no position, as an empty rectangle contains no point.
  for (qsizetype i = 0; i < rects.size(); ++i) {
    // The whole column of a brick shows its day, flat bricks included.
    if (QRectF(rects[i].left(), wall.top(), rects[i].width(), wall.height()).contains(help->pos())) {
      text = DateSkeleton::formatPattern(bastion_.bricks[i].date, zone_, QStringLiteral("EEE d MMM"), localeName_);
    }
  }
  QToolTip::showText(help->globalPos(), text, this);
  // The event ends here, so the base class does not go on to show a tooltip of its own.
  return true;
}
