#pragma once
// The kit's month picker: one month as six Monday-first weeks under a title
// with two arrows. It marks the selected day, today and the busy days, and
// reports a clicked day; it never selects a day by itself: its owner decides
// what a pick means and passes the new selection back. The month shown
// follows the selection into another month, and otherwise moves only by the
// arrows. Days before an earliest one, when it has one, are faded and never
// reported. Given the keyboard, the arrows report the day before or after
// the selected one, or a week away, and Page Up and Page Down turn the
// month. The sidebar, the card's day pickers and the kingdom's date fields
// wear it.

#include <QDate>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"

class QAbstractButton;

class MiniMonthView : public QWidget {
  Q_OBJECT

 public:
  using Today = std::function<QDate()>;

  // Shows the month of `selected`.
  MiniMonthView(QDate selected, Today today, QWidget* parent = nullptr);

  QDate selected() const { return selected_; }
  // A new selected day brings its month into view (without a month signal).
  void setSelected(const QDate& day);
  // The first day of the month shown.
  QDate visibleMonth() const { return visibleMonth_; }
  void setBusyDays(const QSet<QDate>& days);
  void setAccent(ColorPair accent);
  void setEarliest(std::optional<QDate> day);

  // One month back (-1) or forward (+1), as the arrows do.
  void shiftMonth(int step);
  // A click at a point of the widget, as the mouse does (also for tests).
  void clickAt(const QPointF& point);
  // The card's top left in the widget: the card keeps its width, centred.
  QPointF cardOrigin() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The day of a clicked cell, also of a day outside the month shown.
  void picked(const QDate& day);
  // The first day of the month an arrow moved to.
  void monthChanged(const QDate& firstOfMonth);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The press is the month's: over a popover it never reaches the layer
  // behind, which would take it for a click outside.
  void mousePressEvent(class QMouseEvent* event) override;
  void mouseReleaseEvent(class QMouseEvent* event) override;
  void keyPressEvent(class QKeyEvent* event) override;
  void resizeEvent(class QResizeEvent* event) override;

 private:
  void placeArrows();

  Today today_;
  QDate selected_;
  QDate visibleMonth_;
  QSet<QDate> busyDays_;
  ColorPair accent_;
  std::optional<QDate> earliest_;
  QAbstractButton* previous_;
  QAbstractButton* next_;
};
