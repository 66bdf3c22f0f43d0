/*
 * Shows the tasks, lists and activity of a vault folder, and ticks tasks in its files against a
 * reward. refresh() scans on a worker thread and hands the result to publish(), which feeds
 * setters that signal only real changes. complete() hides a task, records a tick, writes the file
 * and then pays; settleLeftOverTicks() finishes ticks that an earlier run left halfway. The keys
 * of rewarded tasks are kept in the preferences, shared with other stores, and merged in before
 * they are relied on. The store can be destroyed during a co_await, so the coroutines check a
 * QPointer before touching members again.
 */
#include "services/vault/vault_store.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>

#include "platform/threads/worker_pool.h"
#include "rules/core/format.h"
#include "rules/core/instant.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "services/vault/vault_write_queue.h"

namespace {

QSet<QString> idsOf(const auto& records) {
  QSet<QString> ids;
  for (const auto& record : records) ids.insert(record.id);
  return ids;
}

// Gives an empty text for a written task, which setWriteProblem() takes as no problem. The switch
// has no default, so a compiler that checks enum switches can point out a new outcome; the last
// return covers values outside the enum.
QString problemText(VaultTasksService::WriteOutcome outcome, const QString& title) {
  switch (outcome) {
    case VaultTasksService::WriteOutcome::written:
      return {};
    case VaultTasksService::WriteOutcome::notFound:
      return Format::format(Loc::string("vault.write.notFound", "Tâche introuvable dans le coffre : %@"),
                            {title});
    case VaultTasksService::WriteOutcome::ioError:
      return Format::format(Loc::string("vault.write.ioError", "Coffre illisible ou non modifiable : %@"),
                            {title});
    case VaultTasksService::WriteOutcome::unsupportedRecurrence:
      return Format::format(Loc::string("vault.write.unsupportedRecurrence",
                                        "Récurrence non prise en charge, tâche laissée ouverte : %@"),
                            {title});
    case VaultTasksService::WriteOutcome::changedMeanwhile:
      return Format::format(
          Loc::string("vault.write.changedMeanwhile",
                      "Le fichier du coffre change sans cesse : tâche non cochée, rien n'a été gagné : %@"),
          {title});
  }
  return {};
}

}  // namespace

// Only reads what the preferences hold; no scan starts until refresh() is called.
VaultStore::VaultStore(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), service_(services_.preferences) {
  mergeStoredRewards();
  hasFolder_ = service_.hasFolder();
  creditProfileId_ = services_.preferences.stringValue(QString::fromLatin1(kCreditProfileKey));
}

void VaultStore::setHasFolder(bool hasFolder) {
  if (hasFolder == hasFolder_) return;
  // readState() is taken before and after the change, since the folder flag and scanState_ may
  // both move here but listeners should get one signal, and only if the visible state differs.
  const SourceReadState before = readState();
  hasFolder_ = hasFolder;
  // A folder just chosen has not been read yet.
  if (hasFolder) scanState_ = SourceReadState::loading;
  emit hasFolderChanged();
  if (readState() != before) emit readStateChanged();
}

void VaultStore::setScanState(SourceReadState state) {
  if (state == scanState_) return;
  scanState_ = state;
  // Without a folder the scan state changes silently; setHasFolder() does its own comparison when
  // a folder arrives.
  if (hasFolder_) emit readStateChanged();
}

void VaultStore::setCreditProfileId(const std::optional<QString>& id) {
  // The preference is written before the comparison below, so it is brought in line even when the
  // cached id already matches.
  const QString key = QString::fromLatin1(kCreditProfileKey);
  if (id)
    services_.preferences.set(key, *id);
  else
    services_.preferences.remove(key);
  if (id == creditProfileId_) return;
  creditProfileId_ = id;
  emit creditProfileIdChanged();
}

QFuture<void> VaultStore::pause(std::chrono::milliseconds delay) {
  // Dropped with the store: the promise then ends unfinished and the waiting
  // refresh resumes to find the store gone.
  auto promise = std::make_shared<QPromise<void>>();
  // QPromise can be moved but not copied; the shared pointer lets the scheduled callback be copied
  // and keeps the promise alive until it fires or is dropped.
  promise->start();
  QFuture<void> done = promise->future();
  services_.scheduler.after(delay, this, [promise] { promise->finish(); });
  return done;
}

QCoro::Task<> VaultStore::refresh() {
  if (!hasFolder_) {
    setSideQuests({});
    setTaskLists({});
    setActivityEvents({});
    co_return;
  }
  // A second call returns at once and does not wait for the running scan, so its caller cannot
  // count on fresh lists afterwards.
  if (isRefreshing_) co_return;
  isRefreshing_ = true;
  QPointer<VaultStore> self(this);
  // Attempt 0 is the normal scan and the rest are rescans, kRescans + 1 scans at most: with a
  // limit of 2, attempts 0, 1 and 2 run and the last one breaks out. Folder, time and zone are
  // read anew for each.
  for (int attempt = 0;; ++attempt) {
    const QString root = service_.folder().value_or(QString());
    const QDateTime now = services_.clock.now();
    const QTimeZone zone = services_.clock.timeZone();
    const Scanner scan = services_.scan;
    // The worker gets copies, the scan function included, and no `this`: the store may be
    // destroyed while the scan runs.
    QFuture<VaultTasksService::ScanResult> scanning =
        WorkerPool::run([scan, root, now, zone] { return scan(root, now, zone); });
    const VaultTasksService::ScanResult result = co_await scanning;
    if (!self) co_return;
    // Disconnected meanwhile: what was read belongs to the forgotten folder.
    if (!hasFolder_) break;
    publish(result);
    if (result.pending <= 0 || attempt >= kRescans) break;
    QFuture<void> waiting = pause(kRescanDelay);
    co_await waiting;
    if (!self) co_return;
  }
  // Files still missing after every rescan: what is held is only part of the vault.
  if (hasFolder_ && scanState_ == SourceReadState::loading) setScanState(SourceReadState::unreadable);
  isRefreshing_ = false;
}

void VaultStore::publish(const VaultTasksService::ScanResult& result) {
  // Another store may have credited tasks since this one was made.
  mergeStoredRewards();
  QList<VaultSideQuest> open;
  // Filters out tasks already rewarded or with a tick still held. A scan that read a file just
  // before its tick was written would otherwise bring the task back.
  for (const VaultSideQuest& quest : result.quests) {
    if (isOpen(quest.id)) open.append(quest);
  }
  // While files are still arriving, an empty result does not wipe the list.
  if (result.pending == 0 || !open.isEmpty()) setSideQuests(open);
  // An empty profile list leaves the known profiles in place, whether or not files are pending.
  if (!result.profiles.isEmpty() && result.profiles != profiles_) {
    profiles_ = result.profiles;
    emit profilesChanged();
  }
  if (result.pending == 0 || !result.taskLists.isEmpty()) setTaskLists(result.taskLists);
  ingestActivityEvents(result.activityEvents);
  ingestListItems(result.listItems);
  reportTooLarge(result.tooLarge);
  // Set last, so listeners to readStateChanged find the lists already updated. Unreadable wins
  // over pending files: an unreadable result with 2 pending is unreadable, a readable one is
  // loading.
  setScanState(!result.readable     ? SourceReadState::unreadable
               : result.pending > 0 ? SourceReadState::loading
                                    : SourceReadState::read);
}

void VaultStore::reportTooLarge(const QStringList& files) {
  for (const QString& file : files) {
    // The log gets a file once while it stays too large; the read problem below names all current
    // ones each time.
    if (reportedTooLarge_.contains(file)) continue;
    qWarning("%s", qUtf8Printable(Format::format(
                       QStringLiteral("Kelvara: fichier du coffre ignoré, plus de %@ octets — %@"),
                       {QString::number(VaultTasksService::kLargestFile), file})));
  }
  // Reported again if it grows too large again after a while below the limit.
  reportedTooLarge_ = QSet<QString>(files.begin(), files.end());
  const QString problem =
      Loc::string("vault.read.tooLarge", "Fichier du coffre trop volumineux, ignoré : %@");
  setReadProblem(files.isEmpty() ? QString() : Format::format(problem, {files.join(QStringLiteral(", "))}));
}

void VaultStore::ingestActivityEvents(const QList<VaultActivityEvent>& events) {
  const QSet<QString> ids = idsOf(events);
  // The first scan is only a baseline, or a whole vault's history would appear as news. With a
  // baseline of {a, b}, a scan giving {b, c} reports c alone. The known ids are united, not
  // replaced, so if a comes back later it is not reported again.
  if (!initializedActivityIDs_) {
    initializedActivityIDs_ = ids;
    return;
  }
  QList<VaultActivityEvent> fresh;
  for (const VaultActivityEvent& event : events) {
    if (!initializedActivityIDs_->contains(event.id)) fresh.append(event);
  }
  appendActivityEvents(fresh);
  initializedActivityIDs_->unite(ids);
}

void VaultStore::ingestListItems(const QList<VaultTaskListItem>& items) {
  const QSet<QString> ids = idsOf(items);
  const auto rebuild = [&] {
    listItemsByID_.clear();
    for (const VaultTaskListItem& item : items) listItemsByID_.insert(item.id, item);
  };
  // Here too the first scan is a baseline. Later an item counts as removed when its id was in the
  // previous scan and is not in this one: {x, y} followed by {y} reports x.
  if (!initializedListItemIDs_) {
    initializedListItemIDs_ = ids;
    rebuild();
    return;
  }
  const QDateTime now = services_.clock.now();
  // The time goes into the event id, so an item removed, added back and removed again later gets a
  // different id.
  const QString stamp = Numeric::swiftDescription(Instant::fromDateTime(now).secondsSinceReference);
  QList<VaultActivityEvent> removed;
  for (const QString& id : std::as_const(*initializedListItemIDs_)) {
    if (ids.contains(id)) continue;
    const auto known = listItemsByID_.constFind(id);
    if (known == listItemsByID_.constEnd()) continue;
    removed.append({QStringLiteral("list|") + stamp + u'|' + id, std::nullopt,
                    VaultActivityKind::listItemRemoved, known->title,
                    Format::format(Loc::string("vault.activity.listItemRemoved",
                                               "%@ a quitté %@. Le panier se remplit."),
                                   {known->title, known->listTitle}),
                    now});
  }
  // The set's order is arbitrary; keep the feed reproducible.
  std::sort(removed.begin(), removed.end(),
            [](const VaultActivityEvent& a, const VaultActivityEvent& b) { return a.id < b.id; });
  appendActivityEvents(removed);
  // Replaced rather than united, so a removal is reported once. The rebuild must follow the loop
  // above, which takes the titles of vanished items from the old map.
  initializedListItemIDs_ = ids;
  rebuild();
}

void VaultStore::appendActivityEvents(QList<VaultActivityEvent> events) {
  if (events.isEmpty()) return;
  // Sorts the new batch newest first; being stable, it keeps the id order of removals, which share
  // one createdAt. The batch then goes in front of the feed without being merged by time, and the
  // limit cuts from the far end.
  std::stable_sort(
      events.begin(), events.end(),
      [](const VaultActivityEvent& a, const VaultActivityEvent& b) { return a.createdAt > b.createdAt; });
  QList<VaultActivityEvent> feed = events + activityEvents_;
  if (feed.size() > kActivityLimit) feed.resize(kActivityLimit);
  setActivityEvents(feed);
}

void VaultStore::mergeStoredRewards() {
  const auto stored = services_.preferences.stringListValue(QString::fromLatin1(kRewardedKey));
  // Adds keys and takes none away, so a key dropped from the preferences has to be removed from
  // rewarded_ separately, as settleLeftOverTicks() does.
  if (stored) rewarded_.unite(QSet<QString>(stored->begin(), stored->end()));
}

// Uses only the preferences passed in and no member, because the coroutines call it when the store
// may be gone. The list is read again before the change, which keeps keys that other stores have
// added; a key already in the wanted state causes no write.
void VaultStore::storeReward(Preferences& preferences, const QString& key, bool credited) {
  const QString name = QString::fromLatin1(kRewardedKey);
  QStringList keys = preferences.stringListValue(name).value_or(QStringList());
  if (keys.contains(key) == credited) return;
  if (credited)
    keys.append(key);
  else
    keys.removeAll(key);
  keys.sort();
  preferences.set(name, keys);
}

bool VaultStore::isOpen(const QString& key) const {
  return !rewarded_.contains(key) && !services_.ticks.holds(SideQuestTick::Source::vault, key);
}

// Gives the XP paid, or 0 if nothing was. The quest is taken by value because the coroutine
// outlives the call and the list it came from is changed below.
QCoro::Task<qint64> VaultStore::complete(VaultSideQuest quest, TovikStore& tovik) {
  mergeStoredRewards();
  const bool open = isOpen(quest.id);
  QList<VaultSideQuest> kept = sideQuests_;
  kept.removeIf([&](const VaultSideQuest& q) { return q.id == quest.id; });
  setSideQuests(kept);
  // A task already rewarded or being ticked elsewhere only leaves the list; no second tick is
  // recorded and no file is written.
  if (!open) co_return 0;

  setWriteProblem({});
  SideQuestTick tick = SideQuestTick::make(SideQuestTick::Source::vault, quest.id, quest.title, quest.xp,
                                           quest.gold, services_.clock.now());
  tick.sourceRel = quest.sourceRel;
  tick.due = quest.due;
  // Before the file changes: a stop from here on leaves the tick to the next
  // start. Held meanwhile, it keeps every store from ticking the task again.
  services_.ticks.record(tick);
  const QString root = service_.folder().value_or(QString());
  const std::optional<QString> creditTo = creditProfileId_;
  // Clock and preferences are held by plain pointers, so both must outlive the write. The store,
  // tick store and character are watched by QPointer instead, set up before the co_await while
  // `this` is still certain to exist.
  const Clock* clock = &services_.clock;
  const Writer write = services_.write;
  QFuture<VaultTasksService::WriteOutcome> writing = services_.writes.run(
      [write, root, quest, creditTo, clock] { return write(root, quest, creditTo, *clock); });
  QPointer<VaultStore> self(this);
  QPointer<SideQuestTickStore> ticks(&services_.ticks);
  QPointer<TovikStore> character(&tovik);
  Preferences* preferences = &services_.preferences;
  const VaultTasksService::WriteOutcome outcome = co_await writing;
  // Logged, and paid, even when the screen that ticked it is gone.
  if (outcome != VaultTasksService::WriteOutcome::written) {
    qWarning("%s", qUtf8Printable(
                       Format::format(QStringLiteral("Kelvara: coche non écrite dans le coffre (%@) — %@"),
                                      {quest.title, toString(outcome)})));
    // Settled before refresh(), whose isOpen() filter hides a task as long as the tick store holds
    // it.
    if (ticks) ticks->settle(tick.receiptID);
    if (self) {
      setWriteProblem(problemText(outcome, quest.title));
      // Nothing was ticked: the task shows again while it is open.
      refresh();
    }
    co_return 0;
  }
  // The key is stored before the payment. A stop between the two leaves the tick to
  // settleLeftOverTicks(), which pays it if the file shows it ticked.
  storeReward(*preferences, quest.id, true);
  if (self) rewarded_.insert(quest.id);
  const bool paid = ticks && character && ticks->pay(tick, *character);
  co_return paid ? quest.xp : 0;
}

QCoro::Task<> VaultStore::settleLeftOverTicks(TovikStore& tovik) {
  const QList<SideQuestTick> left = services_.ticks.takeLeftOver(SideQuestTick::Source::vault);
  if (left.isEmpty()) co_return;
  const QString root = service_.folder().value_or(QString());
  const QTimeZone zone = services_.clock.timeZone();
  QFuture<QList<std::optional<SideQuestTick::Trace>>> reading = WorkerPool::run([root, zone, left] {
    QList<std::optional<SideQuestTick::Trace>> traces;
    // Adds one trace per tick, empty if it could not be read, so traces and left share their
    // indexes in the loop below.
    for (const SideQuestTick& tick : left) traces.append(VaultTasksService::traceOfTick(root, tick, zone));
    return traces;
  });
  QPointer<VaultStore> self(this);
  QPointer<SideQuestTickStore> ticks(&services_.ticks);
  QPointer<TovikStore> character(&tovik);
  Preferences* preferences = &services_.preferences;
  const QList<std::optional<SideQuestTick::Trace>> traces = co_await reading;
  // Without the tick store nothing can be paid or settled, so the stored rewards are left alone
  // too.
  if (!ticks) co_return;
  bool shownAgain = false;
  for (qsizetype i = 0; i < left.size(); ++i) {
    const SideQuestTick& tick = left.at(i);
    if (!traces.at(i)) continue;  // unreadable now: a later start decides
    if (*traces.at(i) == SideQuestTick::Trace::ticked) {
      storeReward(*preferences, tick.itemID, true);
      if (self) rewarded_.insert(tick.itemID);
      if (character) ticks->pay(tick, *character);
      continue;
    }
    // Never ticked by this app: an earlier run's key goes too, so the task shows again.
    storeReward(*preferences, tick.itemID, false);
    if (self) rewarded_.remove(tick.itemID);
    ticks->settle(tick.receiptID);
    shownAgain = true;
  }
  // One refresh after the loop serves all reopened tasks; by then their keys are gone and their
  // ticks settled, so isOpen() can let them through.
  if (self && shownAgain && hasFolder_) co_await refresh();
}

void VaultStore::disconnect() {
  service_.forgetFolder();
  // Cleared before the lists: a refresh() still waiting for its scan sees the flag on resuming and
  // drops the result.
  setHasFolder(false);
  setSideQuests({});
  setTaskLists({});
  setActivityEvents({});
  // Makes the next folder's first scan a baseline again; otherwise the old folder's list items
  // would be reported as removed. Rewarded keys and the credit profile stay.
  initializedActivityIDs_.reset();
  initializedListItemIDs_.reset();
  listItemsByID_.clear();
  setWriteProblem({});
  setReadProblem({});
  reportedTooLarge_.clear();
}

void VaultStore::setSideQuests(const QList<VaultSideQuest>& quests) {
  // An unchanged scan must not signal, and the member is assigned before the signal so that slots
  // read the new value. The setters below follow the same pattern.
  if (quests == sideQuests_) return;
  sideQuests_ = quests;
  emit sideQuestsChanged();
}

void VaultStore::setTaskLists(const QList<VaultTaskList>& lists) {
  if (lists == taskLists_) return;
  taskLists_ = lists;
  emit taskListsChanged();
}

void VaultStore::setActivityEvents(const QList<VaultActivityEvent>& events) {
  if (events == activityEvents_) return;
  activityEvents_ = events;
  emit activityEventsChanged();
}

void VaultStore::setWriteProblem(const QString& problem) {
  if (problem == writeProblem_) return;
  writeProblem_ = problem;
  emit writeProblemChanged();
}

void VaultStore::setReadProblem(const QString& problem) {
  if (problem == readProblem_) return;
  readProblem_ = problem;
  emit readProblemChanged();
}
