#pragma once
// The load of one day drawn: the agenda's row of three pills (blocks,
// personal time, professional time) and the thin bar that splits its width
// between personal green and professional blue.

#include <QWidget>

#include "kingdom/week/kingdom_week_calendar_day_stats.h"

class KingdomWeekCalendarDayStatsView : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomWeekCalendarDayStatsView(QWidget* parent = nullptr);

  void setDay(const KingdomWeekCalendarDaySummary& day);
  const QList<KingdomWeekCalendarDayStatPill>& pills() const { return pills_; }

  // One pill: the symbol in its tint, the value, the dim label, on a faint plate.
  static qreal pillWidth(const KingdomWeekCalendarDayStatPill& pill);
  static void paintPill(QPainter& painter, const QRectF& rect, const KingdomWeekCalendarDayStatPill& pill,
                        const QWidget* widget);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<KingdomWeekCalendarDayStatPill> pills_;
};

class KingdomWeekCalendarLoadMeterView : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomWeekCalendarLoadMeterView(QWidget* parent = nullptr);

  void setMinutes(qint64 personalMinutes, qint64 professionalMinutes);

  // The bar filling `rect`, clipped to its rounded ends under a faint white line.
  static void paint(QPainter& painter, const QRectF& rect, qint64 personalMinutes, qint64 professionalMinutes,
                    const QWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qint64 personal_ = 0;
  qint64 professional_ = 0;
};
