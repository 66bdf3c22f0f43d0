#pragma once
// The legend of the source calendars, opened from the sources button: the
// first four calendars as name chips, the next eight as pips, each showing
// its colour, kind, quest count and whether it is hidden; a click asks the
// owner to show or hide it. Under the row, the calendar under the pointer is
// described, else the visible calendars are counted per kind.

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/week/kingdom_week_calendar_map_model.h"

class HotSpot;

class KingdomWeekCalendarSourceLegend : public QWidget {
  Q_OBJECT

 public:
  KingdomWeekCalendarSourceLegend(QList<KingdomWeekCalendarSourceSummary> sources,
                                  std::function<void(const KingdomWeekCalendarSourceSummary&)> onToggle,
                                  QWidget* parent = nullptr);

  // The sources of a rebuilt grid model, shown in place.
  void setSources(QList<KingdomWeekCalendarSourceSummary> sources);

  QSize sizeHint() const override;
  const std::optional<QString>& hoveredSourceID() const { return hoveredSourceID_; }
  // The click areas of the chips then the pips, in order.
  const QList<HotSpot*>& buttons() const { return buttons_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static qreal buttonWidth(qsizetype index);
  qreal rowWidth() const;
  qsizetype shownCount() const;
  QRectF buttonRect(qsizetype index) const;
  const KingdomWeekCalendarSourceSummary* hoveredSource() const;
  void paintBadge(QPainter& painter, const QPointF& centre, qreal diameter,
                  const KingdomWeekCalendarSourceSummary& source) const;

  QList<KingdomWeekCalendarSourceSummary> sources_;
  std::function<void(const KingdomWeekCalendarSourceSummary&)> onToggle_;
  std::optional<QString> hoveredSourceID_;
  QList<HotSpot*> buttons_;
};
