#pragma once
// The memory of the kingdom's live layer. At each rebuild that ingests, the
// coordinator hands it the new reads of Linear, Todoist, the pipeline, the
// household vault and the calendar; the store compares each with what it saw
// before and turns the differences into feed events, ticket pulses, delivery
// announcements and map signals (the walks the overlay plays). Completions
// made in the kingdom screens are recorded here at once and remembered for
// 900 s, so that their echo in the next read is not announced again.
//
// Lists are newest first and capped (8 events, 12 announcements, 30 signals);
// pulses are appended and leave 2.2 s later. A source's first read only primes
// its memory. Everything lives in memory, for the life of the kingdom screen
// that owns the store; main thread only.
//
// Each detector lives in its own file: kingdom_live_linear_changes.cpp,
// kingdom_live_linear_deliveries.cpp, kingdom_live_meetings.cpp,
// kingdom_live_task_completions.cpp, kingdom_live_household_activity.cpp and
// kingdom_live_local_completions.cpp.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>
#include <utility>

#include "kingdom/actors/kingdom_map_signal.h"
#include "kingdom/core/kingdom_rebuild_steps.h"
#include "kingdom/live/kingdom_linear_done_announcement.h"
#include "kingdom/live/kingdom_live_event.h"
#include "kingdom/live/kingdom_live_linear_memory.h"
#include "kingdom/live/kingdom_live_pulse.h"
#include "kingdom/live/kingdom_live_records.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"

class KingdomActorIdentityStore;

class KingdomLiveStore : public QObject, public KingdomLiveFeedStep, public KingdomLiveRecords {
  Q_OBJECT

 public:
  static constexpr qsizetype kMaxEvents = 8;
  static constexpr qsizetype kMaxAnnouncements = 12;
  static constexpr qsizetype kMaxMapSignals = 30;
  static constexpr std::chrono::milliseconds kPulseLifetime{2200};
  // How long a completion made in the app silences its echo, either way.
  static constexpr qint64 kEchoWindowSeconds = 900;

  // The identity store gives the user's own addresses and whether meetings
  // without the user move people. All three outlive the store.
  KingdomLiveStore(const Clock& clock, Scheduler& scheduler, const KingdomActorIdentityStore& identity,
                   QObject* parent = nullptr);

  const QList<KingdomLiveEvent>& events() const { return events_; }
  const QList<KingdomLivePulse>& pulses() const { return pulses_; }
  const QList<KingdomLinearDoneAnnouncement>& linearDoneAnnouncements() const { return announcements_; }
  const QList<KingdomMapSignal>& mapSignals() const { return mapSignals_; }
  const QSet<QString>& playedMapSignalIDs() const { return playedMapSignalIDs_; }
  // The signals not played yet, newest first.
  QList<KingdomMapSignal> playableMapSignals() const;
  // Household tasks completed in the app while the store lives, per profile.
  const QHash<QString, qint64>& completedByProfileID() const { return completedByProfileID_; }
  const QSet<QString>& shownSpeechIDs() const { return shownSpeechIDs_; }

  void markMapSignalPlayed(const QString& id);
  void markSpeechShown(const QString& id);  // says nothing
  void clearEvents();
  // The ticket as the Linear store holds it now (an accepted offer, before
  // it moves): the next read reports its changes, not a new ticket.
  void rememberLinearIssue(const LinearIssue& issue) override;

  // The five detectors in their order: household activity, Todoist, the
  // pipeline, the calendar's meetings, Linear.
  // Each kind of change is told once, at the end.
  void ingest(const KingdomRealmSnapshot& snapshot, const std::optional<KingdomMeetingsNear>& near) override;
  void ingest(const KingdomRealmSnapshot& snapshot) { ingest(snapshot, std::nullopt); }
  void ingestFamilyActivityEvents(const QList<VaultActivityEvent>& events);
  void ingestTodoistTasks(const QList<TodoistTask>& tasks);
  void ingestPipelineTaskItems(const QList<IntegrationPipelineItem>& items);
  // Each quest's day event is the snapshot's, looked up by occurrence key.
  // Looks only at the meetings near when given and they hold now.
  void ingestCalendarMeetings(const KingdomRealmSnapshot& snapshot,
                              const std::optional<KingdomMeetingsNear>& near = std::nullopt);
  void ingestLinearIssues(const QList<LinearIssue>& issues, const QList<LinearIssue>& recentDoneIssues);

  // Completions made in the kingdom screens, after the owning store made them.
  // A missing state name or type is the issue's own.
  void recordLinearDone(const LinearIssue& issue, const std::optional<QString>& stateName = std::nullopt,
                        const std::optional<QString>& stateType = std::nullopt) override;
  void recordTodoistCompletion(const TodoistTask& task) override;
  void recordPipelineCompletion(const IntegrationPipelineItem& item) override;
  void recordFamilyCompletion(const VaultSideQuest& task,
                              const std::optional<VaultProfile>& profile) override;
  void recordReminderCompletion(const SideQuest& reminder) override;

 signals:
  void eventsChanged();
  void pulsesChanged();
  void linearDoneAnnouncementsChanged();
  void mapSignalsChanged();
  void playedMapSignalIDsChanged();

 private:
  // One read in its own order, each key once (the first copy wins).
  template <class T>
  struct OrderedRead {
    QList<T> items;
    QHash<QString, qsizetype> indexByKey;
    bool insert(const QString& key, const T& item) {
      if (indexByKey.contains(key)) return false;
      indexByKey.insert(key, items.size());
      items.append(item);
      return true;
    }
    const T* find(const QString& key) const {
      const auto it = indexByKey.constFind(key);
      return it == indexByKey.cend() ? nullptr : &items[*it];
    }
  };
  using LinearRead = OrderedRead<KingdomLiveLinearMemory>;
  // An open-task list as read, with each entry's key; a key read twice
  // stands for its first copy.
  template <class T>
  struct TaskRead {
    QList<T> items;
    QStringList keys;
  };
  // Delivered tickets per assignee, by the assignee's first appearance.
  using DoneGroups = QList<std::pair<QString, QList<KingdomLiveLinearMemory>>>;

  struct LocalExternalCompletion {
    QString provider;  // "todoist", or the pipeline item's provider
    QString id;
    QDateTime createdAt;
  };
  struct LocalFamilyCompletion {
    std::optional<QString> profileID;
    QString normalizedTitle;
    QDateTime createdAt;
  };
  // What an announcement of a completion carries: an event and a signal.
  struct Completion {
    KingdomLiveEventKind kind;
    QString title;
    QString detail;
    QString actorKey;
    KingdomRealmID origin;
    KingdomRealmID destination;
    QString message;
    qint64 priority;
  };

  enum Change : unsigned {
    eventsChange = 1,
    pulsesChange = 2,
    announcementsChange = 4,
    signalsChange = 8,
    playedChange = 16,
  };
  // Gathers the changes of one operation and says them once, at its end.
  class Notice {
   public:
    explicit Notice(KingdomLiveStore& store) : store_(store) { ++store_.noticeDepth_; }
    ~Notice();
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

   private:
    KingdomLiveStore& store_;
  };

  // Common to every detector.
  void insertEvent(KingdomLiveEventKind kind, const QString& title, const QString& detail,
                   const std::optional<QString>& ticketID = std::nullopt);
  void insertMapSignal(const QString& actorKey, KingdomRealmID origin, KingdomRealmID destination,
                       const QString& message, qint64 priority,
                       const std::optional<QDateTime>& holdUntil = std::nullopt);
  void announce(const Completion& completion);
  QString nextMapSignalID(const QString& actorKey, KingdomRealmID origin, KingdomRealmID destination);
  void trimPlayedMapSignalIDs();

  // Linear (kingdom_live_linear_changes.cpp, kingdom_live_linear_deliveries.cpp).
  static bool isDone(const std::optional<QString>& stateName, const std::optional<QString>& stateType);
  void pulse(const QString& issueID, const QString& label, const std::optional<QString>& from,
             const std::optional<QString>& to);
  void recordLinearDoneGroups(const DoneGroups& groups);
  static QString doneMessage(const QList<KingdomLiveLinearMemory>& records);

  // Todoist and the pipeline (kingdom_live_task_completions.cpp).
  static KingdomRealmID todoistOrigin(const TodoistTask& task);
  static Completion todoistCompletion(const TodoistTask& task);
  static Completion pipelineCompletion(const IntegrationPipelineItem& item);
  // What each of the two lists brings: an entry's key, its provider and id
  // for the echo test, and its announcement.
  template <class T>
  struct TaskSource {
    QString (*key)(const T&);
    std::pair<QString, QString> (*echoKey)(const T&);
    Completion (*completion)(const T&);
  };
  template <class T>
  void ingestTaskRead(std::optional<TaskRead<T>>& known, const QList<T>& input, const TaskSource<T>& source);

  // Local completions and the echo tests (kingdom_live_local_completions.cpp).
  static QString normalizedTitle(const QString& title);
  void rememberLocalExternalCompletion(const QString& provider, const QString& id);
  void pruneLocalExternalCompletions();
  void pruneLocalFamilyCompletions();
  bool isRecentLocalExternalCompletion(const QString& provider, const QString& id) const;
  bool isRecentLocalFamilyCompletion(const VaultActivityEvent& event) const;

  const Clock& clock_;
  Scheduler& scheduler_;
  const KingdomActorIdentityStore& identity_;

  QList<KingdomLiveEvent> events_;
  QList<KingdomLivePulse> pulses_;
  QList<KingdomLinearDoneAnnouncement> announcements_;
  QList<KingdomMapSignal> mapSignals_;
  QSet<QString> playedMapSignalIDs_;
  bool initialized_ = false;
  LinearRead issuesByID_;
  QHash<QString, qint64> completedByProfileID_;
  QSet<QString> announcedDoneIssueIDs_;
  std::optional<QSet<QString>> knownFamilyActivityEventIDs_;
  std::optional<TaskRead<TodoistTask>> knownTodoistTasksByID_;
  std::optional<TaskRead<IntegrationPipelineItem>> knownPipelineTasksByID_;
  QSet<QString> announcedCalendarMeetingKeys_;
  QList<QString> meetingKeysInOrder_;  // oldest first, to keep the most recent
  QList<LocalFamilyCompletion> recentLocalFamilyCompletions_;
  QList<LocalExternalCompletion> recentLocalExternalCompletions_;
  QSet<QString> shownSpeechIDs_;

  std::optional<double> lastMapSignalSeconds_;
  unsigned pendingChanges_ = 0;
  int noticeDepth_ = 0;
};
