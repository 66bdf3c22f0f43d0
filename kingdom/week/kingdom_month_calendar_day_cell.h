#pragma once
// One stone of the month table: the day's number and its medal when sealed,
// as many of the scope's quests as the stone's height holds (start, source
// colour, name) with the rest counted, and the day's load bar under them.
// The whole stone is one button; its object name is "month-day-" and the
// day's identifier.

#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "kingdom/week/kingdom_week_calendar_map_model.h"

class KingdomMonthCalendarDayCell : public QWidget {
  Q_OBJECT

 public:
  using SourceOf = std::function<std::optional<KingdomWeekCalendarSourceSummary>(const Quest&)>;

  struct Day {
    KingdomWeekCalendarDaySummary summary;
    KingdomWeekCalendarScope scope = KingdomWeekCalendarScope::all;
    bool inMonth = true;
    bool isToday = false;
    bool isSealed = false;
    bool selected = false;
  };

  explicit KingdomMonthCalendarDayCell(QWidget* parent = nullptr);

  void setDay(Day day, SourceOf sourceForQuest, const QTimeZone& zone, const QString& localeName);

  std::function<void()> onTap;

  const Day& day() const { return day_; }
  bool isHovered() const { return hovered_; }
  // The quest lines the current height holds, and the "+n" of the others.
  qsizetype shownLines() const;
  QString overflowText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Day day_;
  QList<Quest> quests_;  // the scope's, by start
  SourceOf sourceForQuest_;
  QTimeZone zone_;
  QString localeName_;
  bool hovered_ = false;
};
