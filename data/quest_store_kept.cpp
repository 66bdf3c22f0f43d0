// The window the last run kept: taken by the first load of a start when
// nothing it was made from changed, and kept again after each read.

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QPointer>
#include <algorithm>

#include "data/quest_store.h"
#include "platform/build/build_identity.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/loc.h"

namespace {

// The bytes of a key, each value told apart from the next by its length.
class KeyBytes {
 public:
  KeyBytes() : hash_(QCryptographicHash::Sha1) {}
  void add(const QByteArray& bytes) {
    number(bytes.size());
    hash_.addData(bytes);
  }
  void add(const QString& text) { add(text.toUtf8()); }
  void add(const std::optional<QString>& text) {
    number(text.has_value());
    if (text) add(*text);
  }
  // Sorted: a set has no order of its own.
  void add(const QSet<QString>& set) {
    QStringList items(set.cbegin(), set.cend());
    std::sort(items.begin(), items.end());
    number(items.size());
    for (const QString& item : std::as_const(items)) add(item);
  }
  void add(double value) {
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
  }
  void number(qint64 value) {
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
  }
  QByteArray result() const { return hash_.result(); }

 private:
  QCryptographicHash hash_;
};

}  // namespace

QByteArray QuestStore::readKey(const QByteArray& contentKey, const QList<StoreCalendar>& calendars,
                               const DateInterval& interval, const QSet<QString>& hidden,
                               const QSet<QString>& ownAddresses) {
  if (contentKey.isEmpty()) return {};
  KeyBytes key;
  key.add(contentKey);
  key.number(calendars.size());
  for (const StoreCalendar& calendar : calendars) {
    key.add(calendar.id);
    key.add(calendar.title);
    key.add(calendar.colorHex);
    key.number(qint64(calendar.allowsEvents) | qint64(calendar.allowsReminders) << 1 |
               qint64(calendar.writable) << 2);
  }
  key.add(interval.start.secondsSinceReference);
  key.add(interval.end.secondsSinceReference);
  key.add(hidden);
  key.add(ownAddresses);
  return key.result();
}

QByteArray QuestStore::windowKey(const QByteArray& readKey, RPGMode mode, const QTimeZone& zone,
                                 const QString& language) {
  const QByteArray build = BuildIdentity::ofThisProgram();
  // Another build may forge otherwise: only this one takes what it kept.
  if (readKey.isEmpty() || build.isEmpty()) return {};
  KeyBytes key;
  key.add(QByteArrayLiteral("kept window 1"));
  key.add(build);
  key.add(readKey);
  key.add(toString(mode));
  key.add(zone.id());
  key.add(language);
  return key.result();
}

QCoro::Task<std::optional<QuestStore::KnownWindow>> QuestStore::knownWindowFor(DateInterval interval) {
  // Only a start's first window comes from the last run.
  QFuture<std::optional<KeptWindow>> kept = std::exchange(keptWindow_, {});
  const std::optional<DateInterval> keptInterval = std::exchange(keptInterval_, std::nullopt);
  const std::shared_ptr<std::atomic<bool>> unwanted = std::exchange(keptUnwanted_, {});
  // The window kept is not decoded further, nor waited for.
  const auto giveUpKept = [&kept, &unwanted] {
    if (unwanted) unwanted->store(true);
    FreeMemory::dropSoon(std::move(kept));
  };
  const bool shown = !shownKey_.isEmpty() && publishedInterval_ == interval;
  // The pipeline's items and the deletions under way change what a read
  // shows: a window known holds neither. A window kept of another interval
  // (the user had turned elsewhere) is known from its head: the files are
  // then looked at by the read of the first week alone.
  if ((!kept.isValid() && !shown) || (kept.isValid() && publishedInterval_) ||
      (kept.isValid() && keptInterval != interval) || !(interval.start < interval.end) ||
      !tombstones_.isEmpty() || !integrations_.calendarItems(interval, hiddenCalendarIDs_).isEmpty()) {
    giveUpKept();
    co_return std::nullopt;
  }
  QPointer<QuestStore> self(this);
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const RPGMode mode = syncedMode();
  const QTimeZone zone = clock_.timeZone();
  const QString language = Loc::currentLanguage();
  // What a read would be made from now, the files looked at again as a
  // read would look at them: the window known is taken only if it was made
  // from that.
  const auto keyNow = [store, interval, hidden, own, mode, zone, language] {
    Loc::LanguageScope scope(language);
    // Fresh from the files: a sync tool may have changed them since.
    store->reset();
    const QByteArray contentKey = store->contentKey();
    return windowKey(readKey(contentKey, store->calendars(CalendarEntityType::event), interval, hidden, own),
                     mode, zone, language);
  };
  // Before the look at the files: every change counted by then reaches it.
  changesBeforeRead_ = store->changesFound();
  // The files are looked at while the window kept is still being decoded.
  QFuture<QByteArray> looking = WorkerPool::run(keyNow);
  worker_ = QFuture<void>(looking);
  const QFuture<void> looked(looking);
  co_await looked;
  const QFuture<void> decoded = kept.isValid() ? QFuture<void>(kept) : QtFuture::makeReadyFuture();
  co_await decoded;
  if (!self) {
    FreeMemory::dropSoon(std::move(kept));
    co_return std::nullopt;
  }
  const QByteArray key = looking.resultCount() > 0 ? looking.result() : QByteArray();
  if (!kept.isValid()) {
    if (key.isEmpty() || key != shownKey_ || publishedInterval_ != interval) co_return std::nullopt;
    KnownWindow known;
    known.key = key;
    known.settled.asShown = true;
    known.settled.eventCount = shownEventCount_;
    known.settled.crowdedSeries = shownCrowdedSeries_;
    known.settled.awaitingAnswer = shownAwaitingAnswer_;
    co_return known;
  }
  auto window =
      std::make_shared<std::optional<KeptWindow>>(kept.resultCount() > 0 ? kept.takeResult() : std::nullopt);
  FreeMemory::dropSoon(std::move(kept));
  if (!*window || !((*window)->interval == interval) || key.isEmpty() || (*window)->key != key) {
    FreeMemory::dropSoon(std::move(window));
    co_return std::nullopt;
  }
  // A window's worth of quests made known to the next loads, on a worker.
  QFuture<KnownWindow> settling = WorkerPool::run([window, key] {
    KeptWindow& kept = **window;
    KnownWindow known;
    SettledWindow& settled = known.settled;
    settled.forged.timed = std::move(kept.timed);
    settled.forged.allDay = std::move(kept.allDay);
    settled.forged.timedKeys = std::move(kept.timedKeys);
    settled.forged.allDayKeys = std::move(kept.allDayKeys);
    settled.forged.cache.add(settled.forged.timed, settled.forged.timedKeys);
    settled.forged.cache.add(settled.forged.allDay, settled.forged.allDayKeys);
    settled.raw = std::move(kept.raw);
    settled.awaitingAnswer = std::move(kept.awaitingAnswer);
    settled.eventCount = kept.eventCount;
    settled.crowdedSeries = kept.crowdedSeries;
    known.key = key;
    window->reset();
    return known;
  });
  FreeMemory::dropSoon(std::move(window));
  const QFuture<void> settled(settling);
  co_await settled;
  if (!self) co_return std::nullopt;
  // The file holds this very window: the next read of it need not write it again.
  keptKey_ = key;
  co_return settling.takeResult();
}

QByteArray QuestStore::keepWindow(const SettledWindow& settled, const DateInterval& interval,
                                  const QByteArray& readKey, RPGMode mode, qsizetype crowdedSeries) {
  const QByteArray key = windowKey(readKey, mode, clock_.timeZone(), Loc::currentLanguage());
  if (keptWindowFile_.isEmpty() || key.isEmpty()) return key;
  // Back to the window the file holds: the one waiting is not written.
  if (key == keptKey_) {
    if (toKeep_) FreeMemory::dropSoon(std::exchange(toKeep_, nullptr));
    return key;
  }
  if (toKeep_ && toKeep_->key == key) return key;
  auto window = std::make_shared<KeptWindow>();
  window->key = key;
  window->interval = interval;
  window->timed = settled.forged.timed;
  window->allDay = settled.forged.allDay;
  window->timedKeys = settled.forged.timedKeys;
  window->allDayKeys = settled.forged.allDayKeys;
  window->raw = settled.raw;
  window->awaitingAnswer = settled.awaitingAnswer;
  window->eventCount = settled.eventCount;
  window->crowdedSeries = crowdedSeries;
  // The one waiting is replaced: its window, shown no more, goes.
  if (toKeep_) FreeMemory::dropSoon(std::exchange(toKeep_, nullptr));
  toKeep_ = std::move(window);
  if (keepTask_) scheduler_.cancel(keepTask_);
  keepTask_ = scheduler_.after(kKeepAfter, this, [this] {
    keepTask_ = 0;
    writeKeptWindow(false);
  });
  return key;
}

void QuestStore::writeKeptWindow(bool whatever) {
  if (!toKeep_) return;
  // The user is still moving: the next window may replace this one.
  if (!whatever && !loads_.isEmpty()) {
    keepTask_ = scheduler_.after(kKeepAfter, this, [this] {
      keepTask_ = 0;
      writeKeptWindow(false);
    });
    return;
  }
  keptKey_ = toKeep_->key;
  // A large window's write does not hold the store's end; a load that
  // begins stops any.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  keepWrites_.removeIf([](const KeepWrite& write) { return write.stop.expired(); });
  keepWrites_.append({stop, toKeep_->eventCount > kKeptAtEndMost, toKeep_->interval});
  // One write at a time, the newest last.
  (void)QtConcurrent::run(keeping_.get(), [path = keptWindowFile_, window = std::exchange(toKeep_, nullptr),
                                           stop = std::move(stop)] {
    WorkerPool::yieldToInterface();
    KeptWindows::write(path, *window, stop.get());
    FreeMemory::releaseSoon();
  });
}

void QuestStore::stopKeepWrites(const std::optional<DateInterval>& loading) {
  // A reload of the window written lets its write end.
  const auto stops = [&loading](const KeepWrite& write) {
    return loading ? !(write.interval == *loading) : write.large;
  };
  bool stopped = false;
  for (const KeepWrite& write : std::as_const(keepWrites_))
    if (const auto stop = write.stop.lock(); stop && stops(write)) {
      stop->store(true);
      stopped = true;
    }
  keepWrites_.removeIf(stops);
  // What the file holds is no longer known: the window published next is
  // written whatever it is.
  if (stopped) keptKey_.clear();
}
