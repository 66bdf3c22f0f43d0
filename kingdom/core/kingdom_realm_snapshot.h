#pragma once
// The picture of the kingdom every kingdom screen draws: the window's quests
// sorted by start and split into realms, the tasks, reminders, issues and
// calendars, the contract board's offers, the inputs of the daily world
// quests and a count per realm. A plain value, built in one pass and then
// only read; each rebuild replaces it whole.
//
// The quests and the realm lists are selections of the quest store's lists,
// which they share: each holds its quests' positions, never copies of the
// records. The day events
// and calendar titles are found by each quest's occurrence (its id and
// start), not its bare id: the occurrences of a repeating event share an id;
// both read the quest store's table of the window's events, shared too.
// Nothing filters hidden calendars: screens that hide them do so themselves.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "data/world_quests_store.h"
#include "kingdom/core/kingdom_calendar_source.h"
#include "kingdom/core/kingdom_productive_item.h"
#include "kingdom/core/kingdom_quest_events.h"
#include "kingdom/core/kingdom_quest_selection.h"
#include "kingdom/core/kingdom_realm_id.h"
#include "kingdom/core/kingdom_realm_spot.h"
#include "kingdom/core/kingdom_snapshot_sources.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/kingdom/world_quest_board.h"
#include "rules/kingdom/world_quest_generation.h"

struct KingdomRealmSnapshot {
  // All-day and timed, by start (all-day first on a tie): the quest store's
  // two lists, read in that order rather than copied.
  KingdomQuestSelection quests;
  QList<SideQuest> reminders;
  QList<VaultSideQuest> vaultQuests;
  // The vault tasks, then the Todoist tasks, then the pipeline's household tasks.
  QList<VaultSideQuest> taskQuests;
  QList<CalendarSet> calendarSets;
  QList<KingdomCalendarSource> calendars;  // the calendar store's, then the pipeline's; one per id
  QList<LinearIssue> linearIssues;
  QList<LinearIssue> linearTeamIssues;  // the user's issues when there are no team issues
  QList<LinearIssue> recentLinearDoneIssues;
  QList<TodoistTask> todoistTasks;
  QList<IntegrationPipelineItem> productiveTaskItems;
  QList<KingdomProductiveItem> productiveItems;
  QList<VaultActivityEvent> vaultActivityEvents;
  std::optional<QString> activeSetID;
  QList<KingdomRealmSpot> spots;  // one per realm, in realm order
  qint64 personalTotal = 0;       // family + personal + reminders counts
  qint64 outsideTotal = 0;        // tickets + deadlines + factions counts
  QList<QuestOffers::Offer> questOffers;
  // Absent when built; the coordinator puts the day's board in before publishing.
  std::optional<WorldQuests::DailyBoard> worldQuestsBoard;
  WorldQuests::Candidates worldQuestCandidates;
  WorldQuestsStore::PresentState worldQuestPresent;
  // The user's tasks and tickets of the deadlines realm already late when
  // built (the world quests' deadline count holds all the realm's items).
  qint64 lateDeadlineCount = 0;
  // How far each source was read when the snapshot was built: what left a
  // list counts as done only from a source read.
  KingdomSourcesRead sourcesRead;
  QDateTime builtAt;
  // All six realms; each a selection of `quests`, which it shares.
  QMap<KingdomRealmID, KingdomQuestSelection> questsByRealm;
  // The title of each quest's calendar, read through its event.
  KingdomQuestCalendarTitles calendarTitlesByQuestID;
  // The event of each quest's occurrence, in the quest store's table of the
  // window's events, shared.
  KingdomQuestEvents dayEventsByQuestID;
  // The calendar of each quest's day event, by its position in `quests`, as
  // the builder found them: each rebuild would otherwise write and look up
  // every quest's occurrence key again. Empty when a snapshot is put
  // together by hand; calendarID(quest) then serves.
  QList<std::optional<QString>> calendarIDsByQuestPosition;
  // Whether the quest at each position of `quests` shares its id with a
  // quest of the personal or family realm, as the builder found them: the
  // calendars take every occurrence of such an event for personal, and a
  // week turned to reads its own quests' instead of gathering the whole
  // window's ids again. Empty when a snapshot is put together by hand.
  QList<bool> personalIDsByQuestPosition;
  TerritoryOverrides territoryOverrides;
  // The quests not forced out of the deadlines realm, a selection of `quests`.
  KingdomQuestSelection deadlineResolverQuests;
  // Set while the quests are the invented demo day: they are shown, labelled
  // with this line, but weigh on nothing (no deadline, no invitation, no
  // world-quest input, no load, no reward).
  std::optional<QString> demoLine;
  // What the calendars could not give (the quest store's notice): said where
  // the day's events are counted.
  std::optional<QString> calendarNotice;
  // The days whose calendar quests `quests` holds (see
  // KingdomSnapshotSources::questWindow); none: all of them.
  std::optional<DateInterval> questWindow;

  // The day's events as build() counted them for the calendar realm, with
  // the day and zone counted for: the live summary, which shows the same
  // number, takes it while that day lasts instead of reading every quest of
  // the window again on the interface thread.
  // With them, the day's other figures the calendar gives: the user's own
  // events of the day and the appointments of the deadlines realm.
  struct TodayCount {
    QDate day;
    QByteArray zone;
    qint64 events = 0;
    qint64 myEvents = 0;
    qint64 appointments = 0;
    bool operator==(const TodayCount&) const = default;
  };
  std::optional<TodayCount> todayCounted;

  // Raised by the coordinator at each rebuild: what memos key on, since two
  // rebuilds within a millisecond share a builtAt.
  quint64 revision = 0;

  static KingdomRealmSnapshot build(const KingdomSnapshotSources& sources);
  // The calendar's events of the day `now` falls on in `zone`, whatever realm
  // holds them: what the calendar realm and the live summary both count.
  static qint64 todayEventCount(const KingdomQuestSelection& quests, const QDateTime& now,
                                const QTimeZone& zone);
  // The same count of `quests`: the one build() made when it is of that day
  // and zone, else counted.
  qint64 todayEvents(const QDateTime& now, const QTimeZone& zone) const;
  // The quests starting on the day `now` falls on in `zone`, in start order:
  // one run of `quests`, found by halving.
  QList<Quest> questsOfDay(const QDateTime& now, const QTimeZone& zone) const;

  // Takes the day's calendar figures `read` counted (of a window read whole
  // that held the day) in place of its own, when both are of the same day
  // and zone: a window that does not hold today (the calendar's page turned
  // months away) or is not read whole yet would count the day's events and
  // appointments as none, and the realms' counts would move on the same data.
  void holdCalendarDay(const TodayCount& read);

  // The calendar of the day event of the quest's occurrence.
  std::optional<QString> calendarID(const Quest& quest) const;
  // The day event of the quest's occurrence, or null.
  const DayEvent* dayEvent(const Quest& quest) const;
  const KingdomRealmSpot& spot(KingdomRealmID realm) const;
  // The realms whose counts hold the demo day's quests: the calendar, the
  // one realm that counts calendar events; none while the quests are the
  // user's.
  QList<KingdomRealmID> demoRealms() const;

  // "completed", "canceled" or "cancelled" in any letter case; false without a state.
  static bool isTerminalLinearState(const std::optional<QString>& stateType);
};
