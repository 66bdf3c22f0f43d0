#pragma once
// The one model behind the kingdom's week and month calendars: the grid of
// days of a week or of the whole weeks covering a month, every grid quest
// split into personal or professional and filed under its day, and one
// summary per source calendar. Built whole, then only read.
//
// The calendar is the Gregorian one in `zone`, weeks starting on
// `firstDayOfWeek`; both are arguments so that tests and the screens agree on
// them. Days begin at the first existing instant of their date in the zone.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <utility>

#include "app/ui/color_pair.h"
#include "kingdom/core/kingdom_calendar_source.h"
#include "kingdom/core/kingdom_quest_selection.h"
#include "kingdom/shell/kingdom_calendar_grid_span.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "kingdom/week/kingdom_week_calendar_source_kind.h"
#include "rules/calendar/calendar_set.h"
#include "rules/quest/quest.h"

struct KingdomRealmSnapshot;

struct KingdomWeekCalendarDaySummary {
  QString id;      // "yyyy-MM-dd"
  QDateTime date;  // the start of the day
  QList<Quest> personalQuests;
  QList<Quest> professionalQuests;

  // The personal quests then the professional ones, as far as the scope takes them.
  QList<Quest> quests(KingdomWeekCalendarScope scope) const;
};

struct KingdomWeekCalendarSourceSummary {
  QString id;
  QString title;
  ColorPair color;  // the calendar's colour on both appearances, else the theme's primary
  bool hidden = false;
  // Grid quests whose calendar bears this title: calendars titled alike share it.
  qint64 count = 0;
  KingdomWeekCalendarSourceKind kind = KingdomWeekCalendarSourceKind::shared;
  QStringList setNames;  // the sets that list the calendar, in set order
};

class KingdomWeekCalendarMapModel {
 public:
  using TitleOf = std::function<std::optional<QString>(const Quest&)>;

  // Never fails: whatever the calendar cannot compute falls back to the
  // anchor's day or to a six-week grid.
  KingdomWeekCalendarMapModel(const QDateTime& anchor, const QList<Quest>& quests,
                              const QSet<QString>& personalQuestIDs,
                              const QList<KingdomCalendarSource>& calendars,
                              const QList<CalendarSet>& calendarSets,
                              const std::optional<QString>& activeSetID, const TitleOf& calendarTitle,
                              const TitleOf& calendarID, KingdomCalendarGridSpan span, const QTimeZone& zone,
                              Qt::DayOfWeek firstDayOfWeek);

  // The personal and family realms' quests are personal; the calendar titles
  // and identifiers are the snapshot's, by occurrence key.
  static KingdomWeekCalendarMapModel fromSnapshot(const QDateTime& anchor,
                                                  const KingdomRealmSnapshot& snapshot,
                                                  KingdomCalendarGridSpan span, const QTimeZone& zone,
                                                  Qt::DayOfWeek firstDayOfWeek);
  // How many of the snapshot's quests that grid holds, found without
  // building it; for a snapshot put together by hand, all of its quests.
  static qsizetype questsInGrid(const QDateTime& anchor, const KingdomRealmSnapshot& snapshot,
                                KingdomCalendarGridSpan span, const QTimeZone& zone,
                                Qt::DayOfWeek firstDayOfWeek);

  QDateTime weekStart;   // the grid's first day
  QDateTime monthStart;  // the first day of the anchor's month
  QList<KingdomWeekCalendarDaySummary> days;
  QList<KingdomWeekCalendarSourceSummary> sources;
  QList<CalendarSet> calendarSets;
  std::optional<QString> activeSetID;
  QList<Quest> personalQuests;      // by start
  QList<Quest> professionalQuests;  // by start
  QHash<QString, QString> calendarTitlesByQuestID;
  QHash<QString, QString> calendarIDsByQuestID;
  QHash<QString, KingdomWeekCalendarSourceSummary> sourcesByTitle;  // the first source of each title
  QTimeZone zone;
  Qt::DayOfWeek firstDayOfWeek = Qt::Monday;
  bool demoQuests = false;  // the quests are the invented demo day, not the user's
  // Some of the grid's days are not read yet (the window that holds them is
  // on its way): their quests are still to come, the days are not free.
  bool loading = false;
  QSet<QString> allDayQuestIDs;  // the grid's quests whose event takes whole days

  const KingdomWeekCalendarDaySummary* day(const std::optional<QString>& dayID) const;
  // The scope's quests, of one day when an identifier is given, by start.
  QList<Quest> quests(KingdomWeekCalendarScope scope, const std::optional<QString>& dayID) const;
  // How many the scope's quests of the whole grid are, without gathering them.
  qsizetype questCount(KingdomWeekCalendarScope scope) const;
  // The first of those quests bearing the identifier, if any.
  std::optional<Quest> quest(KingdomWeekCalendarScope scope, const std::optional<QString>& dayID,
                             const std::optional<QString>& questID) const;
  qint64 personalMinutes() const;
  qint64 professionalMinutes() const;
  // The days in runs of seven (a last shorter run when they do not divide).
  QList<QList<KingdomWeekCalendarDaySummary>> weeks() const;
  std::optional<KingdomWeekCalendarSourceSummary> calendarSource(const Quest& quest) const;
  // Whether the quest's event takes whole days: its hours mean nothing.
  bool isAllDay(const Quest& quest) const { return allDayQuestIDs.contains(quest.id); }

  // "45 min" under an hour, else the hours with one decimal and a full stop,
  // whatever the locale: "1.5 h".
  static QString hourText(qint64 minutes);
  // "%04d-%02d-%02d" of the date in the zone.
  static QString dayID(const QDateTime& instant, const QTimeZone& zone);
  // The start of the week holding the date, weeks starting on firstDayOfWeek.
  static QDate weekStartDate(QDate date, Qt::DayOfWeek firstDayOfWeek);

 private:
  // The grid's days: its first date, how many, and the instant it ends.
  struct Frame {
    QDate firstDate;
    qint64 dayCount = 7;
    QDateTime end;
  };
  // One of the grid's quests told by its place among them.
  using FactOf = std::function<std::optional<QString>(qsizetype)>;

  KingdomWeekCalendarMapModel(QList<CalendarSet> calendarSets, std::optional<QString> activeSetID,
                              QTimeZone zone, Qt::DayOfWeek firstDayOfWeek);
  // Sets the month's and the grid's starts; the rest of the grid's frame.
  Frame frame(const QDateTime& anchor, KingdomCalendarGridSpan span);
  // Where the grid's quests lie among a snapshot's quests in start order,
  // once frame() has set the grid's start.
  std::pair<qsizetype, qsizetype> runIn(const KingdomQuestSelection& quests, const Frame& frame) const;
  // Splits the grid's quests (in start order, equal starts as given), files
  // them under their days and sums up the sources.
  void file(const Frame& frame, const QList<const Quest*>& grid,
            const std::function<bool(qsizetype)>& listedPersonal, const FactOf& calendarTitle,
            const FactOf& calendarID, const QList<KingdomCalendarSource>& calendars);
};
