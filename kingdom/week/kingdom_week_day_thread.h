#pragma once
// "Le fil du jour": the column that opens on the right of the living week
// for the selected day. A row of counters says how many of the day's quests
// of the scope are vanquished, in progress and upcoming at the current
// minute (absent when the scope leaves the day empty), then the day's agenda
// lists them in a gold frame.

#include <QWidget>

#include "kingdom/week/kingdom_week_calendar_agenda_panel.h"
#include "kingdom/week/kingdom_week_day_thread_model.h"

class KingdomWeekDayThread : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 372;

  // Without a store the agenda offers no move menu.
  explicit KingdomWeekDayThread(KingdomTerritoryOverrideStore* moves, QWidget* parent = nullptr);

  void setThread(QList<KingdomWeekDayThreadModel::StatusCount> statuses, KingdomWeekCalendarAgendaPanel::Inputs agenda,
                 const QTimeZone& zone, const QString& localeName);

  const QList<KingdomWeekDayThreadModel::StatusCount>& statuses() const { return statuses_; }
  KingdomWeekCalendarAgendaPanel* agenda() const { return agenda_; }
  // The height the column's content takes, within `maxHeight`.
  int preferredHeight(int maxHeight) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Clicks on the column stop here: the slots under it never see them.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int statusRowHeight() const;
  void relayout();

  QList<KingdomWeekDayThreadModel::StatusCount> statuses_;
  KingdomWeekCalendarAgendaPanel* agenda_;
};
