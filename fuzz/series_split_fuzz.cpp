// Arbitrary bytes as a calendar file of a synced folder, one of its series
// moved by "this and following" through the calendar store as the app does
// it, the folder read again. Never a crash, never undefined behaviour; in a
// file whose dates are well formed and that no NUL byte damaged, the series
// keeps exactly its occurrences before the one moved, and where the move
// can be said by the rule (a time of the same day, or whole days on a rule
// of weekdays, days of the month up to the 28th) the occurrences from the
// one moved on are all there again, none lost and none added.
//
// The first byte picks the occurrence, the second the move: its low three
// bits the days (-3 to 4), the others quarter hours (-16 to 15).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_seeds.h"
#include "platform/event_store/event_store.h"
#include "platform/event_store/ics_reader.h"
#include "platform/event_store/ics_text.h"
#include "platform/event_store/ics_writer.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

const QDateTime kFrom(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime kTo(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
// The occurrences looked at for "none lost": well inside the window, so that
// none moves in or out of it, and few enough that no budget cuts them.
constexpr qint64 kMarginDays = 10;
constexpr qsizetype kMostCounted = 300;

struct Folder {
  QTemporaryDir root;
  std::unique_ptr<VdirEventStore> store;
  qint64 runs = 0;

  Folder() : root(QDir(QDir::tempPath()).filePath(QStringLiteral("kelvara-split-XXXXXX"))) {
    QDir(root.path()).mkpath(QStringLiteral("perso"));
    VdirEventStore::Options options;
    options.root = root.path();
    options.zone = paris();
    options.watch = false;
    options.keepParsed = false;
    store = std::make_unique<VdirEventStore>(options);
  }
  QDir calendar() const { return QDir(root.filePath(QStringLiteral("perso"))); }
  void empty() const {
    QDir dir = calendar();
    for (const QString& name : dir.entryList(QDir::Files)) dir.remove(name);
  }
};

Folder& folder() {
  // Never destroyed (the store's workers outlive the runs), but its folder
  // goes with the process.
  static Folder* made = [] {
    auto* f = new Folder;
    std::atexit([] { QDir(folder().root.path()).removeRecursively(); });
    return f;
  }();
  return *made;
}

// Where the move keeps the series' shape: a time of the same day, or whole
// days on a rule whose days move with it without changing the set they
// make. Other moves are made all the same; only their count is not checked.
bool movesWhole(const IcsEvent& master, const QDate& from, const QDate& to) {
  const IcsRule& r = master.rule;
  if (!r.walkable || r.refused || (r.count == 0 && !r.until) || master.rrule.isEmpty()) return false;
  if (from == to) return !master.start.isDate();
  if (r.interval != 1 || std::any_of(r.ordinals.cbegin(), r.ordinals.cend(), [](qint8 o) { return o != 0; }))
    return false;
  switch (r.frequency) {
    case IcsRule::Frequency::daily:
    case IcsRule::Frequency::weekly:
      return r.monthDays.isEmpty() && r.months.isEmpty();
    case IcsRule::Frequency::monthly:
    case IcsRule::Frequency::yearly:
      return r.weekdays.isEmpty() && from.month() == to.month() && from.day() <= 28 && to.day() <= 28 &&
             std::all_of(r.monthDays.cbegin(), r.monthDays.cend(), [](qint8 d) { return d >= 1 && d <= 28; });
    default:
      return false;
  }
}

bool before(const StoreEvent& a, const StoreEvent& b) { return *a.occurrenceDate < *b.occurrenceDate; }

// Every date of the file's events in a form the store writes from: one it
// cannot (a minute of 99, say, which the calendar reader still takes for
// midnight) is left in place by a move, and what it names is not followed.
bool datesWellFormed(const IcsText& doc) {
  for (const IcsText::Component* c : doc.items("VEVENT")) {
    for (const char* name : {"DTSTART", "DTEND", "RECURRENCE-ID", "EXDATE", "RDATE"}) {
      for (const IcsProperty& p : c->properties(name)) {
        for (const QByteArray& value : IcsValue::splitList(p.value)) {
          const qsizetype slash = value.indexOf('/');
          if (!IcsWriter::timeOf(p, slash < 0 ? value : value.left(slash))) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

// With KELVARA_FUZZ_SEEDS set to a folder, writes there the sample calendars
// and the seeds of fuzz/ics_seeds behind a few moves each.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  if (FuzzSeeds::folder().isEmpty()) return 0;
  // The bytes of a pick and a move of days and quarter hours.
  const auto move = [](int pick, int days, int quarters) {
    return QByteArray{char(pick), char(quint8(((quarters + 16) << 3) | (days + 3)))};
  };
  const QByteArray moves[] = {move(1, 1, 0), move(2, 0, 1), move(3, -1, 0), move(0, 2, 0), move(5, -2, 2)};
  for (const QString& samples : {QString(KELVARA_EVENT_STORE_TESTDATA), QString(KELVARA_ICS_SEEDS)}) {
    QDir dir(samples);
    QStringList files;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QString& name : QDir(dir.filePath(sub)).entryList({QStringLiteral("*.ics")}, QDir::Files))
        files.append(sub + u'/' + name);
    files += dir.entryList({QStringLiteral("*.ics")}, QDir::Files);
    for (const QString& name : files) {
      QFile f(dir.filePath(name));
      if (f.size() > 16 * 1024 || !f.open(QIODevice::ReadOnly)) continue;
      const QByteArray text = f.readAll();
      if (!text.contains("RRULE")) continue;
      for (const QByteArray& m : moves)
        FuzzSeeds::write(QString(name).replace(u'/', u'-') + u'-' + QString::fromLatin1(m.toHex()), m + text);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Folder& f = folder();
  f.empty();
  const quint8 pick = data[0];
  const int days = int(data[1] & 7) - 3;
  const int minutes = (int(data[1] >> 3) - 16) * 15;
  const QByteArray text(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
  const QString name = QStringLiteral("e%1.ics").arg(++f.runs);
  {
    QFile file(f.calendar().filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(text);
  }

  // The first repeating series of the file, its occurrences in order. (A
  // store that cannot watch its folders reads them again after a reset, as
  // the quest store asks before each load.)
  f.store->reset();
  const QList<StoreEvent> read = f.store->events(kFrom, kTo);
  QString series;
  for (const StoreEvent& e : read)
    if (e.recurs && e.occurrenceDate && !e.occurrencesCapped && (series.isEmpty() || e.identifier < series))
      series = e.identifier;
  if (series.isEmpty()) return 0;
  QList<StoreEvent> all;
  for (const StoreEvent& e : read)
    if (e.identifier == series) all.append(e);
  if (std::any_of(all.cbegin(), all.cend(), [](const StoreEvent& e) { return !e.occurrenceDate; })) return 0;
  std::stable_sort(all.begin(), all.end(), before);
  const StoreEvent& moved = all.at(pick % all.size());
  const QDateTime splitAt = *moved.occurrenceDate;

  StoreEvent wanted = moved;
  const QTimeZone zone = moved.allDay || !moved.timeZone.isValid() ? paris() : moved.timeZone;
  wanted.start = moved.start.toTimeZone(zone).addDays(days);
  wanted.end = moved.end.toTimeZone(zone).addDays(days);
  if (!moved.allDay) {
    wanted.start = wanted.start.addSecs(minutes * 60);
    wanted.end = wanted.end.addSecs(minutes * 60);
  }
  QString head;
  try {
    head = f.store->save(wanted, EventSpan::futureEvents);
  } catch (const EventStoreError&) {
    return 0;  // refused: a file it cannot write, an occurrence it cannot find
  }

  // What the folder holds now.
  f.store->reset();
  const QList<StoreEvent> after = f.store->events(kFrom, kTo);
  QList<StoreEvent> kept;
  QList<StoreEvent> carried;
  for (const StoreEvent& e : after) {
    if (e.identifier == head) carried.append(e);
    if (e.identifier == series && head != series) kept.append(e);
  }
  check(!carried.isEmpty());
  std::stable_sort(kept.begin(), kept.end(), before);

  // The series keeps exactly what came before the one moved. (A file a NUL
  // byte damaged keeps the damaged part as it was, unread: not checked.)
  IcsText::Notes notes;
  const IcsText doc = IcsText::parse(text, &notes);
  if (!notes.warning.isEmpty() || !datesWellFormed(doc)) return 0;
  qsizetype earlier = 0;
  while (earlier < all.size() && *all.at(earlier).occurrenceDate < splitAt) ++earlier;
  if (head == series) earlier = 0;  // from the first: the whole series moved
  if (head != series) {
    check(kept.size() == earlier);
    for (qsizetype k = 0; k < kept.size(); ++k) {
      check(*kept.at(k).occurrenceDate == *all.at(k).occurrenceDate);
      check(kept.at(k).start == all.at(k).start);
    }
  }

  // None lost, none added, where the rule can say the move.
  const IcsFile file = IcsReader::parse(text);
  const IcsEvent* master = nullptr;
  for (const IcsEvent& e : file.events)
    if (!e.recurrenceId && e.uid == moved.uid) master = &e;
  const QDate fromDay = moved.start.toTimeZone(zone).date();
  const QDate toDay = wanted.start.toTimeZone(zone).date();
  const QDateTime first = all.first().start;
  const QDateTime last = all.last().start;
  if (master && all.size() <= kMostCounted && movesWhole(*master, fromDay, toDay) &&
      kFrom.addDays(kMarginDays) < first && last < kTo.addDays(-kMarginDays) &&
      std::none_of(all.cbegin(), all.cend(), [](const StoreEvent& e) { return e.detached; }))
    check(carried.size() == all.size() - earlier);
  return 0;
}
