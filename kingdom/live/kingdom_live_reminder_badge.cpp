#include "kingdom/live/kingdom_live_reminder_badge.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr int kBadgeIconSize = 14;
constexpr int kChipPadX = 4;
constexpr int kChipPadY = 1;
constexpr qreal kChipRadius = 5;
// The chip sits across the disc's corner: moved right and up from it.
constexpr int kChipShiftX = 8;
constexpr int kChipShiftY = 6;

QFont chipFont() { return Theme::num(9); }

QString countChipText(qint64 count) { return Format::format(Loc::text("%lld"), {count}); }

}  // namespace

KingdomLiveReminderBadge::KingdomLiveReminderBadge(qint64 count, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  count_ = count + 1;  // so that setCount applies
  setCount(count);
}

void KingdomLiveReminderBadge::setCount(qint64 count) {
  if (count == count_) return;
  count_ = count;
  setToolTip(toolTipFor(count));
  setFixedSize(sizeHint());
  update();
}

QString KingdomLiveReminderBadge::toolTipFor(qint64 count) {
  return Format::format(Loc::plural("live.remindersDone", count, "%lld rappel complété récemment", "%lld rappels complétés récemment"), {count});
}

QSize KingdomLiveReminderBadge::chipSize() const {
  const QFontMetrics metrics(chipFont());
  return {metrics.horizontalAdvance(countChipText(count_)) + 2 * kChipPadX, metrics.height() + 2 * kChipPadY};
}

QSize KingdomLiveReminderBadge::sizeHint() const {
  if (count_ < 1) return {kBellSize, kBellSize};
  // The chip passes the disc's right edge by the shift and rises above its
  // top; a chip wider than all that takes room on the left.
  return {bellRect().left() + kBellSize + kChipShiftX, kBellSize + kChipShiftY};
}

QRect KingdomLiveReminderBadge::bellRect() const {
  if (count_ < 1) return {0, 0, kBellSize, kBellSize};
  const int spill = std::max(0, chipSize().width() - kBellSize - kChipShiftX);
  return {spill, kChipShiftY, kBellSize, kBellSize};
}

std::optional<QRect> KingdomLiveReminderBadge::chipRect() const {
  if (count_ < 1) return std::nullopt;
  const QSize chip = chipSize();
  const QRect bell = bellRect();
  // Top-trailing of the disc, then shifted: it grows leftwards as digits come.
  return QRect(QPoint(bell.right() + 1 + kChipShiftX - chip.width(), bell.top() - kChipShiftY), chip);
}

void KingdomLiveReminderBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bell = bellRect();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, int(0.58 * 255)));
  p.drawEllipse(bell);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, int(0.24 * 255)), 1));
  p.drawEllipse(bell.adjusted(0.5, 0.5, -0.5, -0.5));
  const QPointF centre = bell.center();
  IconCatalogue::paint(p,
                       QRectF(centre.x() - kBadgeIconSize / 2.0, centre.y() - kBadgeIconSize / 2.0,
                              kBadgeIconSize, kBadgeIconSize),
                       QStringLiteral("bell.badge.fill"), Theme::color(kGold, this));
  if (const std::optional<QRect> chip = chipRect()) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(*chip), kChipRadius, kChipRadius);
    p.fillPath(shape, Theme::color(Theme::primaryBright, this));
    p.setFont(chipFont());
    p.setPen(Qt::white);
    p.drawText(*chip, Qt::AlignCenter, countChipText(count_));
  }
}
