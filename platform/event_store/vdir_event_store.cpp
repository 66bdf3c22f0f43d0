#include "platform/event_store/vdir_event_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>
#include <limits>

#include "platform/event_store/event_mapping.h"
#include "platform/event_store/folder_watch.h"
#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_library.h"
#include "platform/event_store/ics_reader.h"
#include "platform/event_store/ics_writer.h"
#include "platform/event_store/vdir_index.h"
#include "platform/paths/files.h"
#include "platform/paths/path_safety.h"
#include "rules/core/loc.h"

namespace {

constexpr qint64 kLargestFile = 32 * 1024 * 1024;
constexpr qint64 kDay = 86400;

EventStoreError failure(EventStoreError::Kind kind) {
  switch (kind) {
    case EventStoreError::Kind::readOnly:
      return {kind, Loc::string("eventStore.readOnly", "Ce calendrier est en lecture seule.")};
    case EventStoreError::Kind::notFound:
      return {kind, Loc::string("eventStore.notFound", "Cet événement n'existe plus dans le calendrier.")};
    case EventStoreError::Kind::noCalendar:
      return {kind, Loc::string("eventStore.noCalendar", "Aucun calendrier de ce nom n'est accessible.")};
    case EventStoreError::Kind::io:
      return {kind, Loc::string("eventStore.io", "Le fichier du calendrier n'a pas pu être écrit.")};
    case EventStoreError::Kind::invalid:
      break;
  }
  return {kind, Loc::string("eventStore.invalid", "Le fichier du calendrier est illisible.")};
}

// Root passes every permission check, so the mode bits decide what the user
// meant: a folder or file without a write bit is read-only for everyone.
bool writable(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st;
  if (::stat(native.constData(), &st) != 0) return false;
  if (::access(native.constData(), W_OK) != 0) return false;
  if (::geteuid() != 0) return true;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool isSafeSegment(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// A calendar's "displayname" or "color": a FIFO there must not block the
// scan, nor a link lead to a file outside the calendars.
QString readSmallText(const QString& root, const QString& path) {
  const FileRead read = Files::read(root, path, 4096);
  if (read.state == FileRead::State::Read) return QString::fromUtf8(read.bytes).trimmed();
  if (read.state != FileRead::State::Missing) qWarning("Kelvara: %s", qPrintable(read.error));
  return {};
}

std::optional<QString> colorFrom(const QString& text) {
  static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?$"));
  const auto m = hex.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return QLatin1Char('#') + m.captured(1).toUpper();
}

QDateTime nowUtc() { return QDateTime::currentDateTimeUtc(); }

// The .ics files of a folder, hidden ones left out; read without a stat per
// entry, since a folder can hold thousands of them.
QStringList icsFileNames(const QString& folder) {
  QStringList out;
  const QByteArray native = QFile::encodeName(folder);
  DIR* dir = ::opendir(native.constData());
  if (!dir) return out;
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".ics"))) continue;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
    out.append(name);
  }
  ::closedir(dir);
  return out;
}

struct Resolved {
  IndexedCalendar* calendar = nullptr;
  QString fileName;
  QString uid;
};

bool byStart(const StoreEvent& a, const StoreEvent& b) {
  if (a.start != b.start) return a.start < b.start;
  if (a.end != b.end) return a.end < b.end;
  if (a.calendarId != b.calendarId) return a.calendarId < b.calendarId;
  if (a.identifier != b.identifier) return a.identifier < b.identifier;
  return a.occurrenceDate < b.occurrenceDate;
}

}  // namespace

struct VdirEventStore::State {
  Options options;
  QString root;  // absolute, clean; empty when not configured
  mutable QMutex mutex;
  // Held with `mutex` while the root changes, and alone by the readers that
  // must not wait for a scan (access on the main thread).
  mutable QMutex rootMutex;
  QMap<QString, IndexedCalendar> calendars;
  bool indexLoaded = false;
  bool scanned = false;
  bool stale = true;
  bool indexDirty = false;
  QThreadPool rescans;
  QMutex pendingMutex;
  QSet<QString> pendingFolders;
  // The files reported as left out, with what they were then.
  QHash<QString, FileStamp> skipped;
  // Told the calendar folders after every scan, to keep them watched.
  std::function<void(const QStringList&)> scannedFolders;

  CalendarAccess access() const {
    if (qEnvironmentVariable("KELVARA_DISABLE_EVENTKIT") == QLatin1String("1")) return CalendarAccess::denied;
    if (root.isEmpty()) return CalendarAccess::notDetermined;
    const QFileInfo info(root);
    return info.isDir() && info.isReadable() ? CalendarAccess::granted : CalendarAccess::denied;
  }

  QString canonicalRoot() const {
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? root : canonical;
  }

  QString identifierFor(const IndexedCalendar& calendar, const QString& fileName, const IndexedFile& file,
                        const QString& uid) const {
    QString id = calendar.info.id + QLatin1Char('/') + fileName;
    if (file.uidCount > 1) id += QLatin1Char('#') + uid;
    return id;
  }

  // Scans the calendar folders (all, or the one given) against the index.
  // Returns whether anything differs from what was known.
  bool scan(const std::optional<QString>& onlyFolder = std::nullopt) {
    if (!indexLoaded) {
      indexLoaded = true;
      if (!options.cacheDirectory.isEmpty()) {
        calendars =
            VdirIndex::load(VdirIndex::indexPath(options.cacheDirectory, canonicalRoot()), canonicalRoot());
      }
    }
    bool changed = false;
    const QString base = canonicalRoot();
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    QSet<QString> present;
    for (const QFileInfo& folder : folders) {
      const QString id = folder.fileName();
      if (id.startsWith(QLatin1Char('.')) || !isSafeSegment(id)) continue;
      const QString path = folder.canonicalFilePath();
      if (path == base || !PathSafety::staysUnder(base, path)) continue;
      present.insert(id);
      auto it = calendars.find(id);
      if (it == calendars.end()) {
        it = calendars.insert(id, IndexedCalendar{});
        it->info.id = id;
        changed = true;
      }
      if (onlyFolder && *onlyFolder != path && it->path == path && scanned) continue;
      changed |= scanCalendar(*it, path, base);
    }
    for (auto it = calendars.begin(); it != calendars.end();) {
      if (!present.contains(it.key())) {
        it = calendars.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
    scanned = true;
    stale = false;
    if (scannedFolders) {
      QStringList paths;
      for (const IndexedCalendar& c : std::as_const(calendars)) paths.append(c.path);
      scannedFolders(paths);
    }
    indexDirty |= changed;
    return changed;
  }

  bool scanCalendar(IndexedCalendar& calendar, const QString& path, const QString& base) {
    bool changed = calendar.path != path;
    calendar.path = path;
    StoreCalendar info = calendar.info;
    const QString title = readSmallText(base, QDir(path).filePath(QStringLiteral("displayname")));
    info.title = title.isEmpty() ? calendar.info.id : title.section(QLatin1Char('\n'), 0, 0).trimmed();
    info.colorHex = colorFrom(readSmallText(base, QDir(path).filePath(QStringLiteral("color"))));
    info.writable = writable(path);

    QSet<QString> present;
    for (const QString& name : icsFileNames(path)) {
      const QString filePath = path + QLatin1Char('/') + name;
      const auto stamp = VdirIndex::stampOf(filePath, base);
      if (!stamp) continue;
      if (stamp->size > kLargestFile) {
        reportSkipped(filePath, *stamp, "trop grand");
        continue;
      }
      present.insert(name);
      auto it = calendar.files.find(name);
      if (it != calendar.files.end() && it->stamp == *stamp) continue;
      QFile f(filePath);
      if (!f.open(QIODevice::ReadOnly)) {
        reportSkipped(filePath, *stamp, "illisible");
        continue;
      }
      skipped.remove(filePath);
      IndexedFile entry;
      entry.stamp = *stamp;
      IcsFile content = IcsReader::parse(f.readAll());
      // Kept in the index as it is, so read (and reported) again only once
      // it changes.
      if (content.events.isEmpty() && content.todos.isEmpty() && stamp->size > 0)
        reportSkipped(filePath, *stamp, "aucun évènement ni tâche lisible");
      entry.setContent(std::move(content));
      calendar.files.insert(name, std::move(entry));
      changed = true;
    }
    for (auto it = calendar.files.begin(); it != calendar.files.end();) {
      if (!present.contains(it.key())) {
        it = calendar.files.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
    bool hasEvents = false, hasTodos = false;
    for (const IndexedFile& f : std::as_const(calendar.files)) {
      hasEvents |= !f.content.events.isEmpty();
      hasTodos |= !f.content.todos.isEmpty();
    }
    info.allowsEvents = hasEvents || !hasTodos;
    info.allowsReminders = hasTodos || !hasEvents;
    changed |= !(info == calendar.info);
    calendar.info = info;
    return changed;
  }

  // A file left out is told once, and again only after it changed.
  void reportSkipped(const QString& path, const FileStamp& stamp, const char* why) {
    const auto it = skipped.constFind(path);
    if (it != skipped.constEnd() && *it == stamp) return;
    skipped.insert(path, stamp);
    qWarning("Calendriers: fichier .ics ignoré (%s) : %s", why, qPrintable(path));
  }

  void ensureFresh() {
    if (!scanned || stale) scan();
  }

  // Writing the index takes longer than reading a week: it is done after the
  // answer, on the store's worker.
  void saveIndex() {
    if (!indexDirty || options.cacheDirectory.isEmpty()) return;
    indexDirty = false;
    VdirIndex::save(VdirIndex::indexPath(options.cacheDirectory, canonicalRoot()), canonicalRoot(),
                    calendars);
  }

  std::optional<Resolved> resolve(const QString& identifier) {
    const qsizetype slash = identifier.indexOf(QLatin1Char('/'));
    if (slash <= 0) return std::nullopt;
    auto cal = calendars.find(identifier.left(slash));
    if (cal == calendars.end()) return std::nullopt;
    const QString rest = identifier.mid(slash + 1);
    if (auto f = cal->files.constFind(rest); f != cal->files.constEnd()) {
      QString uid;
      if (!f->content.events.isEmpty())
        uid = f->content.events.first().uid;
      else if (!f->content.todos.isEmpty())
        uid = f->content.todos.first().uid;
      return Resolved{&*cal, rest, uid};
    }
    const qsizetype hash = rest.lastIndexOf(QLatin1Char('#'));
    if (hash <= 0) return std::nullopt;
    const QString name = rest.left(hash);
    if (!cal->files.contains(name)) return std::nullopt;
    return Resolved{&*cal, name, rest.mid(hash + 1)};
  }

  QString filePath(const IndexedCalendar& calendar, const QString& fileName) const {
    const QString path = calendar.path + QLatin1Char('/') + fileName;
    // Every path the store writes or removes stays under the root.
    if (!isSafeSegment(fileName) || !PathSafety::staysUnder(canonicalRoot(), path)) {
      throw failure(EventStoreError::Kind::invalid);
    }
    return path;
  }

  IndexedCalendar& calendarForWrite(const QString& id) {
    auto it = calendars.find(id);
    if (it == calendars.end()) throw failure(EventStoreError::Kind::noCalendar);
    if (!writable(it->path)) throw failure(EventStoreError::Kind::readOnly);
    return *it;
  }

  QByteArray readFile(const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw failure(EventStoreError::Kind::notFound);
    return f.readAll();
  }

  // Atomic: readers see the old text or the new one, never a part. A file
  // keeps its permissions; a new one is private to the user.
  void writeFile(IndexedCalendar& calendar, const QString& fileName, const QByteArray& text, bool isNew) {
    const QString path = filePath(calendar, fileName);
    const auto permissions = isNew ? Files::kPrivateFile : QFileInfo(path).permissions();
    if (!Files::writeAtomically(path, text, permissions).ok()) throw failure(EventStoreError::Kind::io);
    remember(calendar, fileName, text);
  }

  void removeFile(IndexedCalendar& calendar, const QString& fileName) {
    if (!QFile::remove(filePath(calendar, fileName))) throw failure(EventStoreError::Kind::io);
    calendar.files.remove(fileName);
  }

  // Our own writes go into the index at once, so the rescan that the folder
  // watch triggers finds nothing new and raises no change.
  void remember(IndexedCalendar& calendar, const QString& fileName, const QByteArray& text) {
    IndexedFile entry;
    if (auto stamp = VdirIndex::stampOf(calendar.path + QLatin1Char('/') + fileName, canonicalRoot())) {
      entry.stamp = *stamp;
    }
    entry.setContent(IcsReader::parse(text));
    calendar.files.insert(fileName, std::move(entry));
  }

  // A UID never picks a path: it is reduced to one safe file-name segment.
  QString newFileName(const IndexedCalendar& calendar, const QString& uid) const {
    const QString stem = PathSafety::segment(uid);
    QString name = stem + QStringLiteral(".ics");
    for (int n = 2; calendar.files.contains(name) || QFile::exists(calendar.path + QLatin1Char('/') + name);
         ++n) {
      name = stem + QStringLiteral("-%1.ics").arg(n);
    }
    return name;
  }

  StoreEvent toStoreEvent(const IndexedCalendar& calendar, const QString& fileName, const IndexedFile& file,
                          const IcsSeries& series, const IcsOccurrence& occurrence) const {
    return EventMapping::storeEvent(file.content, series, occurrence,
                                    identifierFor(calendar, fileName, file, series.uid), calendar.info.id,
                                    options.zone);
  }

  // --- writes -------------------------------------------------------------

  QString create(const StoreEvent& wanted) {
    IndexedCalendar& calendar = calendarForWrite(wanted.calendarId);
    const QString uid = wanted.uid.trimmed().isEmpty()
                            ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                            : wanted.uid;
    const QString fileName = newFileName(calendar, uid);
    QByteArray text;
    {
      QMutexLocker lock(&IcsLibrary::mutex());
      IcsDocument doc = IcsDocument::newCalendar();
      icalcomponent* c = icalcomponent_new_vevent();
      icalcomponent_add_component(doc.root(), c);
      IcsWriter::setUid(c, uid);
      StoreEvent blank;
      IcsWriter::applyChanges(doc, c, wanted, blank, options.zone, nowUtc());
      icalcomponent_add_property(c, icalproperty_new_created(icaltime_from_timet_with_zone(
                                        nowUtc().toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone())));
      if (wanted.recurrence) IcsWriter::setRecurrence(c, wanted.recurrence, wanted.allDay, options.zone);
      text = doc.serialize();
    }
    writeFile(calendar, fileName, text, true);
    const IndexedFile& file = calendar.files[fileName];
    return identifierFor(calendar, fileName, file, uid);
  }

  struct Target {
    Resolved where;
    QString path;
    QByteArray text;
    IcsFile fresh;
    IcsSeries series;
    IcsOccurrence occurrence;
    StoreEvent current;
  };

  // Reads the file anew (a sync tool may have changed it since the last
  // scan) and finds the occurrence the caller means.
  Target locate(const StoreEvent& event) {
    auto where = resolve(event.identifier);
    if (!where) throw failure(EventStoreError::Kind::notFound);
    Target t;
    t.where = *where;
    t.path = filePath(*where->calendar, where->fileName);
    if (!writable(where->calendar->path) || !writable(t.path)) throw failure(EventStoreError::Kind::readOnly);
    t.text = readFile(t.path);
    t.fresh = IcsReader::parse(t.text);
    bool found = false;
    for (const IcsSeries& s : IcsExpansion::series(t.fresh)) {
      if (s.uid == where->uid) {
        t.series = s;
        found = true;
      }
    }
    if (!found) throw failure(EventStoreError::Kind::notFound);
    std::optional<IcsOccurrence> occurrence;
    if (event.occurrenceDate && IcsExpansion::repeats(t.fresh, t.series)) {
      occurrence = IcsExpansion::occurrenceAt(t.fresh, t.series, *event.occurrenceDate, options.zone);
    } else {
      occurrence = IcsExpansion::firstOccurrence(t.fresh, t.series, options.zone);
    }
    if (!occurrence) throw failure(EventStoreError::Kind::notFound);
    t.occurrence = *occurrence;
    IndexedFile scratch;
    scratch.setContent(t.fresh);
    t.current =
        EventMapping::storeEvent(t.fresh, t.series, t.occurrence,
                                 identifierFor(*where->calendar, where->fileName, scratch, where->uid),
                                 where->calendar->info.id, options.zone);
    return t;
  }

  // The master's own occurrence at an original start, ignoring any override.
  StoreEvent masterAt(const Target& t, const QDateTime& occurrenceDate) const {
    const IcsEvent& m = t.fresh.events.at(*t.series.master);
    const IcsTime wall = IcsTimes::sameKindAt(m.start, occurrenceDate, options.zone);
    IcsOccurrence o{*t.series.master, occurrenceDate,
                    IcsExpansion::endFor(m, wall, occurrenceDate, options.zone), occurrenceDate, false};
    StoreEvent e = EventMapping::storeEvent(t.fresh, t.series, o, t.current.identifier, t.current.calendarId,
                                            options.zone);
    return e;
  }

  QString save(const StoreEvent& wanted, EventSpan span) {
    if (wanted.identifier.isEmpty()) return create(wanted);
    Target t = locate(wanted);
    IndexedCalendar& source = *t.where.calendar;
    IndexedCalendar& target = wanted.calendarId.isEmpty() || wanted.calendarId == source.info.id
                                  ? source
                                  : calendarForWrite(wanted.calendarId);
    const bool moving = &target != &source;
    const bool repeating = IcsExpansion::repeats(t.fresh, t.series);
    const QDateTime occurrenceDate = t.occurrence.occurrenceDate;
    const QTimeZone& zone = options.zone;

    QMutexLocker lock(&IcsLibrary::mutex());
    IcsDocument doc = IcsDocument::parse(t.text);
    if (doc.isNull()) throw failure(EventStoreError::Kind::invalid);
    const QDateTime now = nowUtc();

    if (!repeating) {
      icalcomponent* c =
          t.occurrence.detached ? doc.overrideAt(t.where.uid, occurrenceDate, zone) : doc.master(t.where.uid);
      if (!c) throw failure(EventStoreError::Kind::notFound);
      IcsWriter::applyChanges(doc, c, wanted, t.current, zone, now);
      if (wanted.recurrence != t.current.recurrence && !t.occurrence.detached) {
        IcsWriter::setRecurrence(c, wanted.recurrence, wanted.allDay, zone);
      }
      return finish(t, doc, target, moving, lock);
    }

    if (span == EventSpan::thisEvent || !t.series.master) {
      if (moving) throw failure(EventStoreError::Kind::invalid);
      icalcomponent* c = doc.overrideAt(t.where.uid, occurrenceDate, zone);
      if (!c) {
        icalcomponent* master = doc.master(t.where.uid);
        if (!master) throw failure(EventStoreError::Kind::notFound);
        c = icalcomponent_new_clone(master);
        for (icalproperty_kind k : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY,
                                    ICAL_EXRULE_PROPERTY, ICAL_RECURRENCEID_PROPERTY}) {
          IcsWriter::removeAll(c, k);
        }
        const IcsEvent& m = t.fresh.events.at(*t.series.master);
        IcsWriter::setTime(doc, c, ICAL_RECURRENCEID_PROPERTY,
                           IcsTimes::sameKindAt(m.start, occurrenceDate, zone), zone);
        const IcsTime start =
            IcsWriter::timeFor(t.current.start, t.current.allDay, t.current.timeZone, m.start, zone);
        const IcsTime end =
            IcsWriter::timeFor(t.current.end, t.current.allDay, t.current.timeZone, m.start, zone);
        IcsWriter::setTime(doc, c, ICAL_DTSTART_PROPERTY, start, zone);
        IcsWriter::removeAll(c, ICAL_DURATION_PROPERTY);
        IcsWriter::setTime(doc, c, ICAL_DTEND_PROPERTY, end, zone);
        icalcomponent_add_component(doc.root(), c);
      }
      IcsWriter::applyChanges(doc, c, wanted, t.current, zone, now);
      return finish(t, doc, target, false, lock);
    }

    icalcomponent* master = doc.master(t.where.uid);
    if (!master) throw failure(EventStoreError::Kind::notFound);
    const IcsEvent& m = t.fresh.events.at(*t.series.master);
    const QDateTime seriesStart = IcsTimes::toInstant(m.start, zone);
    const qint64 delta = t.current.start.secsTo(wanted.start);

    if (occurrenceDate <= seriesStart) {
      // The whole series changes; its later dates follow the first one.
      const StoreEvent masterCurrent = masterAt(t, seriesStart);
      StoreEvent masterWanted = wanted;
      masterWanted.start = masterCurrent.start.addSecs(delta);
      masterWanted.end =
          masterWanted.start.addSecs(t.occurrence.detached ? masterCurrent.start.secsTo(masterCurrent.end)
                                                           : wanted.start.secsTo(wanted.end));
      IcsWriter::applyChanges(doc, master, masterWanted, masterCurrent, zone, now);
      if (delta != 0) shiftSeriesDates(doc, master, t, delta);
      if (t.occurrence.detached) {
        if (icalcomponent* o = doc.overrideAt(t.where.uid, occurrenceDate.addSecs(delta), zone)) {
          IcsWriter::applyChanges(doc, o, wanted, t.current, zone, now);
        }
      }
      if (wanted.recurrence != t.current.recurrence) {
        IcsWriter::setRecurrence(master, wanted.recurrence, wanted.allDay, zone);
      }
      return finish(t, doc, target, moving, lock);
    }

    // A later occurrence: the series stops before it and a new series, with
    // a UID of its own, carries it and what follows.
    const QString newUid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    IcsDocument split = IcsDocument::newCalendar();
    for (icalcomponent* z = icalcomponent_get_first_component(doc.root(), ICAL_VTIMEZONE_COMPONENT); z;
         z = icalcomponent_get_next_component(doc.root(), ICAL_VTIMEZONE_COMPONENT)) {
      icalcomponent_add_component(split.root(), icalcomponent_new_clone(z));
    }
    icalcomponent* head = icalcomponent_new_clone(master);
    icalcomponent_add_component(split.root(), head);
    IcsWriter::setUid(head, newUid);
    IcsWriter::removeAll(head, ICAL_EXDATE_PROPERTY);
    IcsWriter::removeAll(head, ICAL_RDATE_PROPERTY);
    const icalrecurrencetype oldRule =
        icalproperty_get_rrule(icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY));
    if (oldRule.count > 0) {
      IcsWriter::setRuleCount(head, oldRule.count - IcsExpansion::countBefore(m, occurrenceDate, zone));
    }
    const StoreEvent headCurrent = masterAt(t, occurrenceDate);
    StoreEvent headWanted = wanted;
    headWanted.start = occurrenceDate.addSecs(delta);
    headWanted.end = headWanted.start.addSecs(
        t.occurrence.detached ? headCurrent.start.secsTo(headCurrent.end) : wanted.start.secsTo(wanted.end));
    // The new series starts where the occurrence is: its own start written in
    // full, then the caller's changes on top.
    StoreEvent unsetTimes = headCurrent;
    unsetTimes.start = QDateTime();
    IcsWriter::applyChanges(split, head, headWanted, unsetTimes, zone, now);
    if (wanted.recurrence != t.current.recurrence) {
      IcsWriter::setRecurrence(head, wanted.recurrence, wanted.allDay, zone);
    } else if (!headWanted.allDay) {
      const QDate from = occurrenceDate.toTimeZone(IcsTimes::readingZone(m.start, zone)).date();
      const QDate to = headWanted.start.toTimeZone(IcsTimes::readingZone(m.start, zone)).date();
      IcsWriter::moveRuleWeekday(head, from.dayOfWeek() % 7 + 1, to.dayOfWeek() % 7 + 1);
    }
    for (icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
      for (const IcsTime& d : IcsWriter::takeDatesFrom(master, kind, occurrenceDate, zone)) {
        IcsWriter::addDate(split, head, kind,
                           IcsTimes::sameKindAt(d, IcsTimes::toInstant(d, zone).addSecs(delta), zone), zone);
      }
    }
    for (icalcomponent* o : doc.overrides(t.where.uid)) {
      icalproperty* p = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
      const IcsTime rid = IcsReader::timeOf(p, icalproperty_get_recurrenceid(p));
      const QDateTime ridInstant = IcsTimes::toInstant(rid, zone);
      if (ridInstant < occurrenceDate) continue;
      icalcomponent* moved = icalcomponent_new_clone(o);
      IcsWriter::setUid(moved, newUid);
      IcsWriter::setTime(split, moved, ICAL_RECURRENCEID_PROPERTY,
                         IcsTimes::sameKindAt(rid, ridInstant.addSecs(delta), zone), zone);
      if (ridInstant == occurrenceDate) IcsWriter::applyChanges(split, moved, wanted, t.current, zone, now);
      icalcomponent_add_component(split.root(), moved);
      icalcomponent_remove_component(doc.root(), o);
      icalcomponent_free(o);
    }
    IcsWriter::endRuleBefore(master, m.start, occurrenceDate, zone);
    IcsWriter::stamp(master, now, true);
    const QByteArray headText = split.serialize();
    const QByteArray restText = doc.serialize();
    lock.unlock();

    const QString headName = newFileName(target, newUid);
    writeFile(target, headName, headText, true);
    try {
      writeFile(source, t.where.fileName, restText, false);
    } catch (const EventStoreError&) {
      QFile::remove(filePath(target, headName));
      target.files.remove(headName);
      throw;
    }
    return identifierFor(target, headName, target.files[headName], newUid);
  }

  // Moves every EXDATE, RDATE and RECURRENCE-ID of a series by the same shift
  // as its start, so they keep naming the same occurrences.
  void shiftSeriesDates(IcsDocument& doc, icalcomponent* master, const Target& t, qint64 delta) {
    const QTimeZone& zone = options.zone;
    const QDateTime always = QDateTime::fromSecsSinceEpoch(std::numeric_limits<qint32>::min(), Qt::UTC);
    for (icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
      for (const IcsTime& d : IcsWriter::takeDatesFrom(master, kind, always, zone)) {
        IcsWriter::addDate(doc, master, kind,
                           IcsTimes::sameKindAt(d, IcsTimes::toInstant(d, zone).addSecs(delta), zone), zone);
      }
    }
    for (icalcomponent* o : doc.overrides(t.where.uid)) {
      icalproperty* p = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
      const IcsTime rid = IcsReader::timeOf(p, icalproperty_get_recurrenceid(p));
      IcsWriter::setTime(doc, o, ICAL_RECURRENCEID_PROPERTY,
                         IcsTimes::sameKindAt(rid, IcsTimes::toInstant(rid, zone).addSecs(delta), zone),
                         zone);
    }
  }

  QString finish(const Target& t, IcsDocument& doc, IndexedCalendar& target, bool moving,
                 QMutexLocker<QRecursiveMutex>& lock) {
    IndexedCalendar& source = *t.where.calendar;
    if (!moving) {
      const QByteArray text = doc.serialize();
      lock.unlock();
      writeFile(source, t.where.fileName, text, false);
      return identifierFor(source, t.where.fileName, source.files[t.where.fileName], t.where.uid);
    }
    // To another calendar: this UID's components go to a file of their own
    // there; anything else the file held stays where it was.
    IcsDocument moved = IcsDocument::newCalendar();
    for (icalcomponent* z = icalcomponent_get_first_component(doc.root(), ICAL_VTIMEZONE_COMPONENT); z;
         z = icalcomponent_get_next_component(doc.root(), ICAL_VTIMEZONE_COMPONENT)) {
      icalcomponent_add_component(moved.root(), icalcomponent_new_clone(z));
    }
    for (icalcomponent* c : doc.components(ICAL_VEVENT_COMPONENT, t.where.uid)) {
      icalcomponent_remove_component(doc.root(), c);
      icalcomponent_add_component(moved.root(), c);
    }
    const QByteArray movedText = moved.serialize();
    const bool sourceEmpty = doc.countOfItems() == 0;
    const QByteArray restText = doc.serialize();
    lock.unlock();
    const QString name = newFileName(target, t.where.uid);
    writeFile(target, name, movedText, true);
    try {
      if (sourceEmpty) {
        removeFile(source, t.where.fileName);
      } else {
        writeFile(source, t.where.fileName, restText, false);
      }
    } catch (const EventStoreError&) {
      QFile::remove(filePath(target, name));
      target.files.remove(name);
      throw;
    }
    return identifierFor(target, name, target.files[name], t.where.uid);
  }

  void remove(const StoreEvent& event, EventSpan span) {
    Target t = locate(event);
    IndexedCalendar& calendar = *t.where.calendar;
    const QDateTime occurrenceDate = t.occurrence.occurrenceDate;
    const QTimeZone& zone = options.zone;
    const bool repeating = IcsExpansion::repeats(t.fresh, t.series);

    QMutexLocker lock(&IcsLibrary::mutex());
    IcsDocument doc = IcsDocument::parse(t.text);
    if (doc.isNull()) throw failure(EventStoreError::Kind::invalid);
    icalcomponent* master = doc.master(t.where.uid);
    const QDateTime seriesStart =
        t.series.master ? IcsTimes::toInstant(t.fresh.events.at(*t.series.master).start, zone) : QDateTime();

    const bool wholeSeries =
        !repeating || (span == EventSpan::futureEvents && (!master || occurrenceDate <= seriesStart));
    if (wholeSeries) {
      for (icalcomponent* c : doc.components(ICAL_VEVENT_COMPONENT, t.where.uid)) {
        icalcomponent_remove_component(doc.root(), c);
        icalcomponent_free(c);
      }
    } else if (span == EventSpan::thisEvent) {
      if (icalcomponent* o = doc.overrideAt(t.where.uid, occurrenceDate, zone)) {
        icalcomponent_remove_component(doc.root(), o);
        icalcomponent_free(o);
      }
      if (master) {
        const IcsEvent& m = t.fresh.events.at(*t.series.master);
        bool wasExtra = false;
        for (const IcsTime& extra : m.rdates) wasExtra |= IcsTimes::toInstant(extra, zone) == occurrenceDate;
        if (wasExtra) {
          for (const IcsTime& d :
               IcsWriter::takeDatesFrom(master, ICAL_RDATE_PROPERTY, occurrenceDate, zone)) {
            if (IcsTimes::toInstant(d, zone) != occurrenceDate)
              IcsWriter::addDate(doc, master, ICAL_RDATE_PROPERTY, d, zone);
          }
        } else {
          IcsWriter::addDate(doc, master, ICAL_EXDATE_PROPERTY,
                             IcsTimes::sameKindAt(m.start, occurrenceDate, zone), zone);
        }
        IcsWriter::stamp(master, nowUtc(), true);
      }
    } else {
      const IcsEvent& m = t.fresh.events.at(*t.series.master);
      IcsWriter::endRuleBefore(master, m.start, occurrenceDate, zone);
      IcsWriter::takeDatesFrom(master, ICAL_EXDATE_PROPERTY, occurrenceDate, zone);
      IcsWriter::takeDatesFrom(master, ICAL_RDATE_PROPERTY, occurrenceDate, zone);
      for (icalcomponent* o : doc.overrides(t.where.uid)) {
        icalproperty* p = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
        if (IcsTimes::toInstant(IcsReader::timeOf(p, icalproperty_get_recurrenceid(p)), zone) <
            occurrenceDate)
          continue;
        icalcomponent_remove_component(doc.root(), o);
        icalcomponent_free(o);
      }
      IcsWriter::stamp(master, nowUtc(), true);
    }
    const bool empty = doc.countOfItems() == 0;
    const QByteArray text = doc.serialize();
    lock.unlock();
    if (empty) {
      removeFile(calendar, t.where.fileName);
    } else {
      writeFile(calendar, t.where.fileName, text, false);
    }
  }

  void complete(const QString& identifier, const QDateTime& at) {
    auto where = resolve(identifier);
    if (!where) throw failure(EventStoreError::Kind::notFound);
    const QString path = filePath(*where->calendar, where->fileName);
    if (!writable(where->calendar->path) || !writable(path)) throw failure(EventStoreError::Kind::readOnly);
    const QByteArray text = readFile(path);
    QMutexLocker lock(&IcsLibrary::mutex());
    IcsDocument doc = IcsDocument::parse(text);
    if (doc.isNull()) throw failure(EventStoreError::Kind::invalid);
    const QList<icalcomponent*> todos = doc.components(ICAL_VTODO_COMPONENT, where->uid);
    if (todos.isEmpty()) throw failure(EventStoreError::Kind::notFound);
    icalcomponent* todo = todos.first();
    IcsWriter::removeAll(todo, ICAL_STATUS_PROPERTY);
    icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
    IcsWriter::removeAll(todo, ICAL_COMPLETED_PROPERTY);
    icalcomponent_add_property(todo, icalproperty_new_completed(icaltime_from_timet_with_zone(
                                         at.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone())));
    IcsWriter::removeAll(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
    IcsWriter::stamp(todo, nowUtc(), false);
    const QByteArray out = doc.serialize();
    lock.unlock();
    writeFile(*where->calendar, where->fileName, out, false);
  }
};

VdirEventStore::VdirEventStore(Options options, QObject* parent)
    : EventStore(parent), d_(std::make_unique<State>()) {
  d_->options = std::move(options);
  if (d_->options.root && !d_->options.root->trimmed().isEmpty()) {
    d_->root = QDir::cleanPath(QDir(*d_->options.root).absolutePath());
  }
  d_->rescans.setMaxThreadCount(1);
  if (!d_->root.isEmpty()) ensureWatcher();
}

VdirEventStore::~VdirEventStore() { d_->rescans.waitForDone(); }

void VdirEventStore::ensureWatcher() {
  if (!d_->options.watch || watcher_) return;
  watcher_ = new FolderWatch(this);
  connect(watcher_, &FolderWatch::folderChanged, this, &VdirEventStore::onFolderChanged);
  watchFolders({});
  d_->scannedFolders = [this](const QStringList& folders) {
    QMetaObject::invokeMethod(
        this, [this, folders] { watchFolders(folders); }, Qt::QueuedConnection);
  };
}

CalendarAccess VdirEventStore::access() const {
  QMutexLocker lock(&d_->rootMutex);
  return d_->access();
}

bool VdirEventStore::hasCalendarFolder() const {
  QMutexLocker lock(&d_->rootMutex);
  return !d_->root.isEmpty() && QFileInfo::exists(d_->root);
}

bool VdirEventStore::requestFullAccess() {
  QString root;
  {
    QMutexLocker lock(&d_->rootMutex);
    root = d_->root;
  }
  if (access() == CalendarAccess::denied && !root.isEmpty() &&
      qEnvironmentVariable("KELVARA_DISABLE_EVENTKIT") != QLatin1String("1") && !QFileInfo::exists(root)) {
    if (QDir().mkpath(root)) {
      QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      if (watcher_) watchFolders({});
    }
  }
  return access() == CalendarAccess::granted;
}

void VdirEventStore::setRoot(const std::optional<QString>& root) {
  const QString clean =
      root && !root->trimmed().isEmpty() ? QDir::cleanPath(QDir(*root).absolutePath()) : QString();
  ensureWatcher();
  // On the worker, behind any rescan of the old folder: a scan of a large
  // folder takes seconds, and the main thread must not wait for it.
  (void)QtConcurrent::run(&d_->rescans, [this, clean] {
    bool scanned = false;
    {
      QMutexLocker lock(&d_->mutex);
      if (clean == d_->root) return;
      d_->saveIndex();  // the old folder's, for a return to it
      {
        QMutexLocker rootLock(&d_->rootMutex);
        d_->root = clean;
      }
      d_->calendars.clear();
      d_->skipped.clear();
      d_->indexLoaded = false;
      d_->scanned = false;
      d_->stale = true;
      d_->indexDirty = false;
      scanned = d_->access() == CalendarAccess::granted;
      if (scanned) d_->scan();
    }
    QMetaObject::invokeMethod(
        this,
        [this, scanned] {
          // A scan has already asked for its calendar folders to be watched.
          if (!scanned) watchFolders({});
          emit changed();
        },
        Qt::QueuedConnection);
  });
}

QList<StoreCalendar> VdirEventStore::calendars(CalendarEntityType type) const {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) return {};
  d_->ensureFresh();
  QList<StoreCalendar> out;
  for (const IndexedCalendar& c : std::as_const(d_->calendars)) {
    if (type == CalendarEntityType::event ? c.info.allowsEvents : c.info.allowsReminders) out.append(c.info);
  }
  std::stable_sort(out.begin(), out.end(), [](const StoreCalendar& a, const StoreCalendar& b) {
    const int byTitle = a.title.compare(b.title, Qt::CaseInsensitive);
    return byTitle != 0 ? byTitle < 0 : a.id < b.id;
  });
  return out;
}

std::optional<StoreCalendar> VdirEventStore::defaultCalendarForNewEvents() const {
  for (const StoreCalendar& c : calendars(CalendarEntityType::event)) {
    if (c.writable) return c;
  }
  return std::nullopt;
}

QList<StoreEvent> VdirEventStore::events(const QDateTime& start, const QDateTime& end,
                                         const std::optional<QStringList>& calendarIds) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted || !(start < end)) return {};
  d_->ensureFresh();
  if (d_->indexDirty) scheduleIndexSave();
  const QDateTime from = start.toUTC();
  const QDateTime to = end.toUTC();
  // Wall times of any zone lie within 14 hours of UTC: a day's margin.
  const qint64 lowest = VdirIndex::wallSeconds(from.date(), from.time()) - kDay;
  const qint64 highest = VdirIndex::wallSeconds(to.date(), to.time()) + kDay;
  QList<StoreEvent> out;
  for (const IndexedCalendar& calendar : std::as_const(d_->calendars)) {
    if (calendarIds && !calendarIds->contains(calendar.info.id)) continue;
    for (auto f = calendar.files.cbegin(); f != calendar.files.cend(); ++f) {
      for (qsizetype i = 0; i < f->series.size(); ++i) {
        const SeriesReach& reach = f->reach.at(i);
        if (reach.last < lowest || reach.first > highest) continue;
        const IcsSeries& series = f->series.at(i);
        for (const IcsOccurrence& o :
             IcsExpansion::occurrences(f->content, series, from, to, d_->options.zone)) {
          out.append(d_->toStoreEvent(calendar, f.key(), *f, series, o));
        }
      }
    }
  }
  std::stable_sort(out.begin(), out.end(), byStart);
  return out;
}

std::optional<StoreEvent> VdirEventStore::event(const QString& identifier) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) return std::nullopt;
  d_->ensureFresh();
  const auto where = d_->resolve(identifier);
  if (!where) return std::nullopt;
  const IndexedFile& file = where->calendar->files[where->fileName];
  for (const IcsSeries& s : file.series) {
    if (s.uid != where->uid) continue;
    if (auto o = IcsExpansion::firstOccurrence(file.content, s, d_->options.zone)) {
      return d_->toStoreEvent(*where->calendar, where->fileName, file, s, *o);
    }
  }
  return std::nullopt;
}

std::optional<StoreEvent> VdirEventStore::occurrence(const QString& identifier,
                                                     const QDateTime& occurrenceDate) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) return std::nullopt;
  d_->ensureFresh();
  const auto where = d_->resolve(identifier);
  if (!where) return std::nullopt;
  const IndexedFile& file = where->calendar->files[where->fileName];
  for (const IcsSeries& s : file.series) {
    if (s.uid != where->uid) continue;
    if (auto o = IcsExpansion::occurrenceAt(file.content, s, occurrenceDate.toUTC(), d_->options.zone)) {
      return d_->toStoreEvent(*where->calendar, where->fileName, file, s, *o);
    }
  }
  return std::nullopt;
}

QString VdirEventStore::save(const StoreEvent& event, EventSpan span) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  return d_->save(event, span);
}

void VdirEventStore::remove(const StoreEvent& event, EventSpan span) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  d_->remove(event, span);
}

QList<StoreReminder> VdirEventStore::reminders(bool includeCompleted) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) return {};
  d_->ensureFresh();
  QList<StoreReminder> out;
  const QTimeZone& zone = d_->options.zone;
  for (const IndexedCalendar& calendar : std::as_const(d_->calendars)) {
    for (auto f = calendar.files.cbegin(); f != calendar.files.cend(); ++f) {
      for (const IcsTodo& t : f->content.todos) {
        const bool completed = t.status == QLatin1String("COMPLETED") || t.completed.has_value();
        if (completed && !includeCompleted) continue;
        StoreReminder r;
        r.identifier = d_->identifierFor(calendar, f.key(), *f, t.uid);
        r.calendarId = calendar.info.id;
        r.calendarTitle = calendar.info.title;
        r.uid = t.uid;
        r.title = t.summary;
        if (t.start) {
          r.start = IcsTimes::toInstant(*t.start, zone);
          r.startHasTime = !t.start->isDate();
        }
        if (t.due) {
          r.due = IcsTimes::toInstant(*t.due, zone);
          r.dueHasTime = !t.due->isDate();
        }
        r.priority = t.priority;
        r.location = t.location;
        r.notes = t.description;
        r.url = t.url;
        r.alarmCount = t.alarmCount;
        r.recurrenceRuleCount = t.rruleCount;
        r.createdAt = t.created;
        r.modifiedAt = t.lastModified;
        r.completed = completed;
        r.completedAt = t.completed;
        out.append(r);
      }
    }
  }
  return out;
}

void VdirEventStore::completeReminder(const QString& identifier, const QDateTime& completedAt) {
  QMutexLocker lock(&d_->mutex);
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  d_->complete(identifier, completedAt);
}

void VdirEventStore::reset() {
  QMutexLocker lock(&d_->mutex);
  d_->stale = true;
}

void VdirEventStore::waitForRescans() { d_->rescans.waitForDone(); }

void VdirEventStore::scheduleIndexSave() {
  (void)QtConcurrent::run(&d_->rescans, [this] {
    QMutexLocker lock(&d_->mutex);
    d_->saveIndex();
  });
}

void VdirEventStore::watchFolders(const QStringList& folders) {
  if (!watcher_) return;
  QStringList wanted = folders;
  QMutexLocker lock(&d_->rootMutex);
  if (QFileInfo(d_->root).isDir()) wanted.append(d_->root);
  watcher_->setFolders(wanted);
}

void VdirEventStore::onFolderChanged(const QString& path) {
  {
    QMutexLocker pending(&d_->pendingMutex);
    const bool queued = !d_->pendingFolders.isEmpty();
    d_->pendingFolders.insert(path);
    if (queued) return;
  }
  QThreadPool* pool = &d_->rescans;
  (void)QtConcurrent::run(pool, [this] {
    QSet<QString> folders;
    {
      QMutexLocker pending(&d_->pendingMutex);
      folders.swap(d_->pendingFolders);
    }
    bool changed = false;
    {
      QMutexLocker lock(&d_->mutex);
      if (d_->access() != CalendarAccess::granted) return;
      const bool onlyOne = folders.size() == 1 && *folders.cbegin() != d_->root && d_->scanned;
      changed = d_->scan(onlyOne ? std::optional<QString>(*folders.cbegin()) : std::nullopt);
    }
    if (changed)
      QMetaObject::invokeMethod(
          this, [this] { emit this->changed(); }, Qt::QueuedConnection);
  });
}
