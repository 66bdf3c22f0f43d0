#include "kingdom/week/kingdom_week_mini_month_strip.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

constexpr qreal kRowHeight = 22;
constexpr qreal kGap = 2;

}  // namespace

KingdomWeekMiniMonthStrip::KingdomWeekMiniMonthStrip(QWidget* parent)
    : QWidget(parent), switchSpot_(new HotSpot(QStringLiteral("week-switch-to-month"), this)) {
  switchSpot_->setToolTip(localized("Basculer vers la table du cartographe (vue mois)"));
  switchSpot_->setCursor(Qt::PointingHandCursor);
  switchSpot_->onClick = [this] {
    if (onSwitchToMonth) onSwitchToMonth();
  };
}

void KingdomWeekMiniMonthStrip::setDays(const QList<KingdomWeekLiveDay>& monthDays, const QDateTime& weekStart,
                                        const QTimeZone& zone, const QString& localeName) {
  picture_.invalidate();
  bricks_ = KingdomWeekMiniMonthStripModel::bricks(monthDays, weekStart, zone);
  label_ = KingdomWeekMiniMonthStripModel::monthLabel(weekStart, zone, localeName);
  qDeleteAll(spots_);
  spots_.clear();
  for (const KingdomWeekMiniMonthStripModel::Brick& brick : bricks_) {
    auto* spot = new HotSpot(QStringLiteral("week-strip-") + brick.id, this);
    spot->setToolTip(KingdomWeekMiniMonthStripModel::brickHelp(brick.date, zone, localeName));
    spot->setCursor(Qt::PointingHandCursor);
    const QDateTime date = brick.date;
    spot->onClick = [this, date] {
      if (onSelectDate) onSelectDate(date);
    };
    spot->show();
    spots_.append(spot);
  }
  relayout();
  update();
}

void KingdomWeekMiniMonthStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

QRectF KingdomWeekMiniMonthStrip::switchRect() const {
  const qreal button = 10 + 9 + 5 + QFontMetricsF(Theme::body(11, true)).horizontalAdvance(localized("Vue mois")) +
                       5 + 7 + 10;
  return QRectF(width() - 14 - button, (height() - 24) / 2.0, button, 24);
}

QRectF KingdomWeekMiniMonthStrip::brickRect(qsizetype index) const {
  const qreal labelWidth = QFontMetricsF(Theme::display(12)).horizontalAdvance(label_);
  const qreal left = 14 + labelWidth + 12;
  const qreal right = switchRect().left() - 12 - 8;
  const qsizetype count = std::max<qsizetype>(1, bricks_.size());
  const qreal width = std::max<qreal>(0, (right - left - kGap * qreal(count - 1)) / qreal(count));
  const qreal bottom = (height() + kRowHeight) / 2.0;
  return QRectF(left + qreal(index) * (width + kGap), bottom - kRowHeight, width, kRowHeight);
}

void KingdomWeekMiniMonthStrip::relayout() {
  for (qsizetype i = 0; i < spots_.size(); ++i) spots_[i]->setGeometry(brickRect(i).toRect());
  switchSpot_->setGeometry(switchRect().toRect());
}

void KingdomWeekMiniMonthStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  picture_.paint(painter, this, [this](QPainter& picture) { paintPicture(picture); });
}

void KingdomWeekMiniMonthStrip::paintPicture(QPainter& painter) {
  using KingdomWeekMiniMonthStripModel::BrickFill;
  painter.setRenderHint(QPainter::Antialiasing);
  KingdomWeekPaint::plate(painter, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10,
                          KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.92), Theme::color(Theme::border, this), 1.5);
  const QColor amber = Theme::color(Theme::amber, this);
  const QColor glow = Theme::color(Theme::glow, this);
  const QColor border = Theme::color(Theme::border, this);
  painter.setFont(Theme::display(12));
  painter.setPen(glow);
  painter.drawText(QRectF(14, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);

  for (qsizetype i = 0; i < bricks_.size(); ++i) {
    const KingdomWeekMiniMonthStripModel::Brick& brick = bricks_[i];
    const QRectF row = brickRect(i);
    const QRectF bar(row.left(), row.bottom() - brick.height, row.width(), brick.height);
    QPainterPath path;
    path.addRoundedRect(bar.adjusted(0, 0, 0, 2), 1.5, 1.5);
    path = path.intersected([&] {
      QPainterPath clip;
      clip.addRect(bar);
      return clip;
    }());
    QBrush fill;
    if (brick.fill == BrickFill::today || brick.fill == BrickFill::sealed) {
      QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
      const bool today = brick.fill == BrickFill::today;
      gradient.setColorAt(0, today ? QColor(244, 217, 140) : QColor(143, 180, 242));
      gradient.setColorAt(1, today ? QColor(210, 134, 44) : QColor(74, 120, 184));
      fill = gradient;
    } else if (brick.fill == BrickFill::past) {
      fill = KingdomWeekPaint::faded(Theme::color(Theme::primary, this), 0.5);
    } else {
      fill = KingdomWeekPaint::faded(border, 0.55);
    }
    if (brick.inWeek) painter.fillPath(path.translated(0, 0), KingdomWeekPaint::faded(amber, 0.25));
    painter.fillPath(path, fill);
    painter.setPen(QPen(brick.inWeek ? amber : border, brick.inWeek ? 1.5 : 1));
    painter.drawPath(path);
  }

  const QRectF button = switchRect();
  KingdomWeekPaint::plate(painter, button, 6, KingdomWeekPaint::faded(Theme::color(Theme::cardElevated, this), 0.92), border, 1);
  qreal x = button.left() + 10;
  IconCatalogue::paint(painter, QRectF(x, button.center().y() - 4.5, 9, 9), QStringLiteral("map.fill"), amber);
  x += 14;
  painter.setFont(Theme::body(11, true));
  painter.setPen(amber);
  const QString text = localized("Vue mois");
  const qreal textWidth = QFontMetricsF(Theme::body(11, true)).horizontalAdvance(text);
  painter.drawText(QRectF(x, button.top(), textWidth + 1, button.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
  IconCatalogue::paint(painter, QRectF(x + textWidth + 5, button.center().y() - 3.5, 7, 7),
                       QStringLiteral("chevron.right"), amber);
}
