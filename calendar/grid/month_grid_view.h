#pragma once
// The month page of the week calendar: weekday captions over a vertical
// scroll of Monday-first week rows, three years each side of the week it
// opened on. Each day lists up to three quests and a count of the others;
// the month near the top of the scroll is lit and reported, and a click on a
// day picks it. It paints what the month grid model computes.
//
// Its scroll, hover and lit month live while it is on screen: each time it is
// shown again it starts afresh from the anchor.

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "calendar/grid/month_grid_model.h"

class QVariantAnimation;

class MonthGridView : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  static constexpr double cellH = MonthGrid::cellH;

  explicit MonthGridView(QTimeZone zone, Clock now, QWidget* parent = nullptr);

  // Monday 00:00 of the week holding the instant, in the zone.
  static QDateTime monday(const QDateTime& of, const QTimeZone& zone);

  // The screen's anchor. Moving it into another month while shown scrolls
  // that month's first week to the top (animated).
  void setAnchor(const QDateTime& anchor);
  // The store's timed quests, its all-day quests (after them when both
  // start at once), and the loaded events by the store's occurrence keys
  // (all-day events span their days).
  void setQuests(QList<Quest> timed, QList<Quest> allDay, EventTable rawEvents);
  void setTitleMode(CalendarTitleMode mode);

  QDateTime anchor() const { return anchor_; }
  const MonthGrid::State& state() const { return state_; }
  double scrollOffset() const { return offset_; }
  // Where a day's cell is on the widget, absent when its row does not exist.
  std::optional<QRectF> cellRect(const QDate& day) const;
  // The day under a point of the widget, absent over the captions.
  std::optional<QDate> dayAt(const QPointF& point) const;
  double headerAreaHeight() const;

 signals:
  // A click on a day: its start in the zone.
  void onPick(const QDateTime& day);
  // The lit month changed as the user scrolled: its first day's start.
  void onFocusMonth(const QDateTime& firstOfMonth);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QDate anchorDay() const;
  double viewportHeight() const;
  void scrollToRow(int row, bool animated);
  void setOffset(double offset);
  void reportTopRow();
  void setHover(std::optional<QDate> day);
  void paintCell(QPainter& p, const QDate& day, const QRectF& cell, const QList<Quest>& dayQuests,
                 const QDate& today) const;

  QTimeZone zone_;
  Clock now_;
  QDateTime anchor_;
  QList<Quest> timed_;
  QList<Quest> allDay_;
  EventTable raw_;
  CalendarTitleMode titleMode_ = CalendarTitleMode::epic;
  MonthGrid::State state_;
  bool onScreen_ = false;
  double offset_ = 0;
  QVariantAnimation* scrollAnimation_;
  std::optional<QPointF> pointer_;
  std::optional<QDate> pressedDay_;
};
