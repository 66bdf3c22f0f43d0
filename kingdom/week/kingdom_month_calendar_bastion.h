#pragma once
// The strip at the foot of the month table: "Bastion du mois", a wall of one
// brick per day of the month (gold for today, raised blue for a sealed day,
// flat for the others) and the count of sealed days out of the month's.
// Each brick's tooltip is its short date; elsewhere the strip explains itself.

#include <QTimeZone>
#include <QWidget>

#include "kingdom/week/kingdom_month_calendar_days.h"

class KingdomMonthCalendarBastion : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomMonthCalendarBastion(QWidget* parent = nullptr);

  void setBastion(KingdomMonthCalendarDays::Bastion bastion, const QTimeZone& zone, const QString& localeName);
  const KingdomMonthCalendarDays::Bastion& bastion() const { return bastion_; }
  // Where the last layout puts each brick, in order.
  QList<QRectF> brickRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRectF wallRect() const;

  KingdomMonthCalendarDays::Bastion bastion_;
  QTimeZone zone_;
  QString localeName_;
};
