#pragma once
// One day of the living week on the map: the people met that day standing
// as sprites above a plaque with the day's short name and number, a counter
// when the day is busy and a medal when it is sealed. The whole frame is one
// button; its object name is "week-slot-" and the day's identifier. The
// people may stand wider than the slot: the widget spans `margin` more on
// each side to draw them, and clicks there pass to the screen.

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "kingdom/week/kingdom_week_live_model.h"

class KingdomWeekLiveSlotView : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomWeekLiveSlotView(QWidget* parent = nullptr);

  void setDay(const KingdomWeekLiveDay& day, bool isSelected, QList<KingdomWeekAttendee> people, double personSize,
              const QTimeZone& zone, const QString& localeName);

  std::function<void()> onTap;

  // The slot's frame inside the widget, `margin` in from each side.
  void setMargin(double margin);
  QRectF frame() const;

  const KingdomWeekLiveDay& day() const { return day_; }
  bool isSelected() const { return selected_; }
  bool isHovered() const { return hovered_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintPerson(QPainter& painter, const QRectF& rect, const KingdomWeekAttendee& person) const;

  KingdomWeekLiveDay day_;
  bool selected_ = false;
  bool hovered_ = false;
  QList<KingdomWeekAttendee> people_;
  double personSize_ = 34;
  double margin_ = 0;
  QString plaqueText_;
  QString helpText_;
  // Where the last paint put the people and the medal, for their tooltips.
  QList<QRectF> personRects_;
  QRectF medalRect_;
};
