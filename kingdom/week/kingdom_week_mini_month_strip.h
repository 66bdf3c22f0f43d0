#pragma once
// The band at the foot of the living week: the month of the displayed week
// as a row of bricks, one per day, with the week's bricks outlined, and a
// button to the month table. Each brick is a click area named "week-strip-"
// and the day's identifier; the button is "week-switch-to-month".

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "kingdom/week/kingdom_week_mini_month_strip_model.h"
#include "kingdom/week/kingdom_week_paint.h"

class HotSpot;

class KingdomWeekMiniMonthStrip : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomWeekMiniMonthStrip(QWidget* parent = nullptr);

  void setDays(const QList<KingdomWeekLiveDay>& monthDays, const QDateTime& weekStart, const QTimeZone& zone,
               const QString& localeName);

  std::function<void(const QDateTime&)> onSelectDate;
  std::function<void()> onSwitchToMonth;

  const QList<KingdomWeekMiniMonthStripModel::Brick>& bricks() const { return bricks_; }
  QSize sizeHint() const override { return {600, 38}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintPicture(QPainter& painter);
  QRectF switchRect() const;
  QRectF brickRect(qsizetype index) const;
  void relayout();

  QList<KingdomWeekMiniMonthStripModel::Brick> bricks_;
  QString label_;
  QList<HotSpot*> spots_;
  HotSpot* switchSpot_;
  KingdomWeekPaint::WidgetPicture picture_;
};
