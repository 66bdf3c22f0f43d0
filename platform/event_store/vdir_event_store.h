#pragma once
// The calendar store over a folder tree of iCalendar files, the layout that
// vdirsyncer syncs and khal reads: one sub-folder per calendar (with its
// "displayname" and "color" files), one .ics file per event series or to-do.
//
// The folder's contents are kept as an index (file size, modification time
// and the parsed values), in memory and, when a cache folder is given, on
// disk between runs, so that a query parses only what changed. Watching the
// folders raises `changed` for changes made from outside.
//
// Writes change only what they change, in the file's own text, and only in
// the file as it is on disk at that moment: a file that changed between the
// store's read and its replace is read again and the change made anew.

#include <QTimeZone>
#include <atomic>
#include <functional>
#include <memory>

class QThread;
#include <optional>

#include "platform/event_store/event_store.h"

class FolderWatch;
class Scheduler;

class VdirEventStore : public EventStore {
  Q_OBJECT
 public:
  struct Options {
    std::optional<QString> root;  // the calendar folder; none = not configured
    QString cacheDirectory;       // where the index is kept between runs; empty = memory only
    QTimeZone zone = QTimeZone::systemTimeZone();  // for dates and floating times
    bool watch = true;                             // raise `changed` on outside changes
    // Reads made on this thread (the interface thread) never read a file:
    // they answer from what the store has read so far, and a refresh is
    // queued on the store's worker (`changed` follows when it finds news).
    QThread* interfaceThread = nullptr;
    // Keep the parsed values of the files that reach over more than a week
    // (series: every window expands them) once a read decoded them, for the
    // reads after it; the files of one short event are decoded for each
    // listing either way. A process that lists once and ends keeps none.
    bool keepParsed = true;
    // How long a calendar folder must have been left alone before the names
    // read in it are trusted until it changes again: longer than a tick of
    // any file system's clock (a change in the same tick would leave the
    // folder's stamp as it was).
    qint64 folderSettledAfterMs = 3000;
    // Called with a file's path just before the store replaces or removes
    // it: where a test plays another program writing the same file.
    std::function<void(const QString&)> beforeReplace;
    // The user chose the folder: missing, it is a folder gone (a disk not
    // mounted, a folder moved away), not one still to be made. So is one
    // not chosen that held calendars (a sync tool's, say), in this run or
    // as the index kept in `cacheDirectory` says.
    bool rootChosen = false;
    // What the store waits with between its looks for a folder that cannot
    // be read, on its own thread; without one it looks again only when a
    // change in the folders or a read asks.
    Scheduler* scheduler = nullptr;
    // Called with a file's path just before a look at the folder reads it,
    // on the thread that reads it: where a test plays a slow disk.
    std::function<void(const QString&)> beforeRead;
    // Called on the store's worker between the entries of the index being
    // written: where a test plays a quit in the middle of that write.
    std::function<void()> whileIndexWritten;
  };

  explicit VdirEventStore(Options options, QObject* parent = nullptr);
  ~VdirEventStore() override;

  CalendarAccess access() const override;
  bool requestFullAccess() override;
  // The folder is configured and exists (readable or not), or was chosen,
  // or held calendars.
  bool hasCalendarFolder() const override;
  // A chosen folder, or one that held calendars, that cannot be read, or
  // the folder when it is there but cannot be read. While it cannot, the
  // store looks at it again every couple of seconds (with a scheduler), and
  // announces its return.
  std::optional<UnreadableFolder> unreadableFolder() const override;
  // Files left out or read only in part, as the last look at each folder
  // found them.
  qsizetype unreadFileCount() const override;
  bool holdsEvents(const QSet<QString>& hidden) const override;
  QList<StoreCalendar> calendars(CalendarEntityType type) const override;
  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override;
  // Each event once, however many of its occurrences the window holds.
  EventListing listing(const QDateTime& start, const QDateTime& end,
                       const std::optional<QStringList>& calendarIds = std::nullopt,
                       const std::atomic<bool>* cancelled = nullptr, bool withContentKey = false) override;
  // The occurrences events() lists, in the same order, handed one at a time
  // to `visit` instead of gathered into a list: a year holds tens of
  // thousands. The event handed over lives only during the call. `counted`
  // (when given) hears how many follow before the first. False when
  // `cancelled` stopped the read (nothing was visited then).
  bool visitEvents(const QDateTime& start, const QDateTime& end,
                   const std::function<void(qsizetype)>& counted,
                   const std::function<void(const StoreEvent&)>& visit,
                   const std::optional<QStringList>& calendarIds = std::nullopt,
                   const std::atomic<bool>* cancelled = nullptr);
  std::optional<StoreEvent> event(const QString& identifier) override;
  std::optional<StoreEvent> occurrence(const QString& identifier, const QDateTime& occurrenceDate) override;
  QString save(const StoreEvent& event, EventSpan span) override;
  void remove(const StoreEvent& event, EventSpan span) override;
  void rejoinSeries(const StoreEvent& occurrence) override;
  QList<StoreReminder> reminders(bool includeCompleted = false, qsizetype* unreadFiles = nullptr) override;
  void completeReminder(const QString& identifier, const QDateTime& completedAt) override;
  // With every calendar folder watched since a look at all of them, and no
  // change seen since that is not taken in yet, what was read is what the
  // files hold: nothing is forgotten, and the next read looks at no file.
  void reset() override;
  QByteArray contentKey() override;
  // Once a scan has had its calendar folders watched, as long as every one
  // of them (and the root) is.
  bool announcesOutsideChanges() const override;
  // Counted once what was found is published: a count read before a read
  // means that every change it counts reaches the read.
  std::optional<quint64> changesFound() const override;

  // Moves the store to another calendar folder (none: not configured), one
  // the user chose. The new folder is indexed on the store's worker, then
  // `changed` is raised on the store's thread; until then reads may still
  // answer from the old one.
  void setRoot(const std::optional<QString>& root);

  // Waits until the work the store does in the background (rescans after
  // outside changes, writing its index) has finished.
  void waitForRescans();

  // For the app's quit, which must not wait for a first look at a large
  // folder, nor for the index written after it: the look under way ends
  // before its next file, and none begins after it; reads answer from what
  // was read so far. A write of the index under way is abandoned before its
  // next entry, and none begins: the index kept before stays whole, and the
  // next start reads again what it lacks. (A look made for a read on a
  // worker ends the same way when that read's `cancelled` is set, and the
  // files it read stay read for the next.) The store's end stops the looks
  // too, but writes the index whole.
  void stop();

 private:
  struct State;
  void ensureWatcher();
  // The listing of the window; none when `cancelled` stopped it.
  std::optional<EventListing> listWindow(const QDateTime& start, const QDateTime& end,
                                         const std::optional<QStringList>& calendarIds,
                                         const std::atomic<bool>* cancelled, bool withContentKey);
  struct Index;
  // The index a read works on: fresh from disk on a worker, as last read on
  // the interface thread. A look at the folder made for it stops when
  // `cancelled` is set (the index is then as far as it got).
  Index readIndex(const std::atomic<bool>* cancelled = nullptr);
  // Whether a folder began to be watched now.
  bool watchFolders(const QStringList& folders);
  // What was read is what the files hold (see reset). Any thread.
  bool readIsCurrent() const;
  void onFolderChanged(const QString& path);
  void scheduleIndexSave();
  void queueRefresh();
  // Raises `changed` on the store's thread.
  void announceChange();
  // On the store's thread: whether the folder can be read now, announced
  // when that changed; while it cannot, the look is made again later.
  void lookAtRoot();

  std::unique_ptr<State> d_;
  FolderWatch* watcher_ = nullptr;
  // The calendar folders are watched (not the root alone): those there when
  // the watch began, then those each scan found. Set after `watcher_`, read
  // on any thread.
  std::atomic<bool> calendarsWatched_ = false;
  // The folder could be read at the last look at it (lookAtRoot).
  std::atomic<bool> rootReadable_ = false;
  quint64 rootLook_ = 0;  // the scheduler's task of the next look, while one waits
};
