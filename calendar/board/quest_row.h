#pragma once
// One line of the quest board: the quest's colour bar, its start time, its
// figure, its name over the event's own title, and the threat and XP pill;
// under it, when the event holds a video meeting, a button that joins it.
// The first row of the board is tinted with the quest's colour. A click on
// the line asks for the quest's card; the join button opens the meeting
// without it.

#include <QAbstractButton>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

#include "rules/calendar/meeting_link.h"
#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"

class QuestRowLine;

class QuestRow : public QWidget {
  Q_OBJECT

 public:
  QuestRow(const Quest& quest, bool highlighted, std::optional<DayEvent> dayEvent,
           std::optional<MeetingLink> meeting, const QTimeZone& zone, CalendarTitleMode titleMode,
           std::function<void(const QUrl&)> openMeeting, QWidget* parent = nullptr);

  const Quest& quest() const { return quest_; }
  // The line's name and the one under it, in the title mode.
  const QPair<QString, QString>& names() const;
  const std::optional<DayEvent>& dayEvent() const { return dayEvent_; }
  bool highlighted() const;
  QWidget* line() const;
  QAbstractButton* joinButton() const { return join_; }

 signals:
  // The line was clicked: the board opens the quest's card beside it.
  void detailRequested();

 private:
  Quest quest_;
  std::optional<DayEvent> dayEvent_;
  QuestRowLine* line_;
  QAbstractButton* join_ = nullptr;
};
