#pragma once
// What a screen shows of the household vault: today's remaining tasks as side
// quests, the family profiles, the household lists and a short feed of what
// happened at home. The app holds one store, which the settings and the
// side-quest lists share, so that a folder connected or a profile chosen in
// one shows in the other at once; any other store shares the preferences:
// the folder, the keys of every task already credited, and the profile
// credited with completions.
//
// A task pays once, across every store and across a stop: a completion
// checks its key against the keys stored now (not only those this store
// knew) and the ticks not settled yet, records its tick (SideQuestTickStore),
// then runs the file write on the vault's write queue. Only a write that
// ticked the line pays, with the tick's receipt, and stores the key; one that
// did not pays nothing, is logged and published as `writeProblem`, and the
// task shows again while it is open. The next start settles what a stop
// left: a tick its file shows is paid once and its key stored, one whose
// line is still open (or gone) is forgotten and its task shown again.
//
// A file too large to read is left out of the scan, logged once and named in
// `readProblem` while it stays so.
//
// Main thread only; the scans run on a worker.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "data/side_quest_tick_store.h"
#include "data/tovik_store.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/preferences/preferences.h"
#include "rules/integrations/source_read_state.h"
#include "services/vault/vault_tasks_service.h"

// Named only: the files that run the writes include the queue, its pool and
// the futures they hand back.
class VaultWriteQueue;
template <typename T>
class QFuture;

class VaultStore : public QObject {
  Q_OBJECT
  Q_PROPERTY(QList<VaultSideQuest> sideQuests READ sideQuests NOTIFY sideQuestsChanged)
  Q_PROPERTY(bool hasFolder READ hasFolder WRITE setHasFolder NOTIFY hasFolderChanged)
  Q_PROPERTY(QList<VaultProfile> profiles READ profiles NOTIFY profilesChanged)
  Q_PROPERTY(QList<VaultTaskList> taskLists READ taskLists NOTIFY taskListsChanged)
  Q_PROPERTY(QList<VaultActivityEvent> activityEvents READ activityEvents NOTIFY activityEventsChanged)
  Q_PROPERTY(std::optional<QString> creditProfileId READ creditProfileId WRITE setCreditProfileId NOTIFY
                 creditProfileIdChanged)
  Q_PROPERTY(QString writeProblem READ writeProblem NOTIFY writeProblemChanged)
  Q_PROPERTY(QString readProblem READ readProblem NOTIFY readProblemChanged)

 public:
  static constexpr const char* kRewardedKey = "vault.rewardedKeys";
  static constexpr const char* kCreditProfileKey = "vault.creditProfileId";
  static constexpr int kActivityLimit = 12;
  static constexpr int kRescans = 5;  // after the first scan, while files are still arriving
  static constexpr std::chrono::milliseconds kRescanDelay{2500};

  using Scanner = std::function<VaultTasksService::ScanResult(const QString& root, const QDateTime& now,
                                                              const QTimeZone& zone)>;
  using Writer = std::function<VaultTasksService::WriteOutcome(
      const QString& root, const VaultSideQuest& quest, const std::optional<QString>& creditTo,
      const Clock& clock)>;

  struct Services {
    Preferences& preferences;
    const Clock& clock;
    Scheduler& scheduler;
    VaultWriteQueue& writes;
    SideQuestTickStore& ticks;
    Scanner scan = [](const QString& root, const QDateTime& now, const QTimeZone& zone) {
      return VaultTasksService::scan(root, now, zone);
    };
    // Runs on the write queue.
    Writer write = [](const QString& root, const VaultSideQuest& quest,
                      const std::optional<QString>& creditTo, const Clock& clock) {
      return VaultTasksService::complete(root, quest, creditTo, clock);
    };
  };

  explicit VaultStore(Services services, QObject* parent = nullptr);

  const QList<VaultSideQuest>& sideQuests() const { return sideQuests_; }
  bool hasFolder() const { return hasFolder_; }
  // Set by the screen once it stored a folder with service().setFolder().
  void setHasFolder(bool hasFolder);
  const QList<VaultProfile>& profiles() const { return profiles_; }
  const QList<VaultTaskList>& taskLists() const { return taskLists_; }
  const QList<VaultActivityEvent>& activityEvents() const { return activityEvents_; }  // newest first
  const std::optional<QString>& creditProfileId() const { return creditProfileId_; }
  // Stored at once; none removes the preference.
  void setCreditProfileId(const std::optional<QString>& id);
  // Why the last tick could not be written into the vault (it paid
  // nothing); empty once another tick starts.
  const QString& writeProblem() const { return writeProblem_; }
  // The files the last scan left out for their size; empty when none.
  const QString& readProblem() const { return readProblem_; }
  // Read without a folder (nothing to read). With one: loading until a scan
  // found every file on this machine (while some are still arriving the
  // tasks are only part of the vault), unreadable when the folder could not
  // be read or files were still missing after the last rescan, read
  // otherwise.
  SourceReadState readState() const { return hasFolder_ ? scanState_ : SourceReadState::read; }
  VaultTasksService& service() { return service_; }

  // Scans the vault and publishes what it finds. A refresh asked for while
  // one runs is dropped. Without a folder it only empties the quests, the
  // lists and the feed.
  QCoro::Task<> refresh();
  // The quest's XP once this completion ticked its line and paid it, 0 when
  // its task was credited before (here or by another store) or is being
  // ticked, or the line could not be ticked (writeProblem says why), or the
  // character could not be written (the tick then waits for the next
  // start). The quest leaves the list at once.
  QCoro::Task<qint64> complete(VaultSideQuest quest, TovikStore& tovik);
  // At the start: pays the ticks an earlier run left unpaid whose file shows
  // them, and forgets the others, whose tasks show again. A vault that
  // cannot be read now keeps them for a later start.
  QCoro::Task<> settleLeftOverTicks(TovikStore& tovik);
  // Forgets the folder and the feed; the profiles and the credited profile stay.
  void disconnect();

 signals:
  void sideQuestsChanged();
  void hasFolderChanged();
  void profilesChanged();
  void taskListsChanged();
  void activityEventsChanged();
  void creditProfileIdChanged();
  void writeProblemChanged();
  void readProblemChanged();
  void readStateChanged();

 private:
  QFuture<void> pause(std::chrono::milliseconds delay);
  void publish(const VaultTasksService::ScanResult& result);
  void ingestActivityEvents(const QList<VaultActivityEvent>& events);
  void ingestListItems(const QList<VaultTaskListItem>& items);
  void appendActivityEvents(QList<VaultActivityEvent> events);
  // The credited keys as stored now, merged into those this store knows.
  void mergeStoredRewards();
  // Adds or takes out one key on the keys stored now.
  static void storeReward(Preferences& preferences, const QString& key, bool credited);
  // Neither credited nor being ticked.
  bool isOpen(const QString& key) const;
  void reportTooLarge(const QStringList& files);

  void setSideQuests(const QList<VaultSideQuest>& quests);
  void setTaskLists(const QList<VaultTaskList>& lists);
  void setActivityEvents(const QList<VaultActivityEvent>& events);
  void setWriteProblem(const QString& problem);
  void setReadProblem(const QString& problem);
  void setScanState(SourceReadState state);

  Services services_;
  VaultTasksService service_;
  QList<VaultSideQuest> sideQuests_;
  bool hasFolder_ = false;
  QList<VaultProfile> profiles_;
  QList<VaultTaskList> taskLists_;
  QList<VaultActivityEvent> activityEvents_;
  std::optional<QString> creditProfileId_;
  QString writeProblem_;
  QString readProblem_;
  QSet<QString> reportedTooLarge_;

  QSet<QString> rewarded_;
  std::optional<QSet<QString>> initializedActivityIDs_;
  std::optional<QSet<QString>> initializedListItemIDs_;
  QHash<QString, VaultTaskListItem> listItemsByID_;
  bool isRefreshing_ = false;
  SourceReadState scanState_ = SourceReadState::loading;  // of the folder now chosen
};
