#include "data/kept_window.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/paths/file_checksum.h"
#include "platform/paths/files.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/json.h"

namespace {

// "KQW" and the format's number: a file of any other format is not read.
constexpr quint32 kMagic = 0x4b515706;
// Larger than any window the app forges (a window of 100,000 events takes
// about 30 MB): a file past it is not read.
constexpr qint64 kLargestFile = 512LL * 1024 * 1024;
// Records are written in runs of this many, each run found by its place in
// the file, so that a read decodes them side by side.
constexpr qsizetype kRun = 1024;

// The records' fields, each written in turn: a field added to one of them
// must be written and read here too (the sizes below say when one was).
static_assert(sizeof(Quest) == 344, "a field of Quest is not kept: add it to the kept window's coding");
static_assert(sizeof(DayEvent) == 376, "a field of DayEvent is not kept: add it to the kept window's coding");
static_assert(sizeof(ChoiceOption) == 128, "a field of ChoiceOption is not kept: add it to the coding");

// What a read finds wrong; the whole window is then dropped.
struct Damaged : std::runtime_error {
  Damaged() : std::runtime_error("kept window damaged") {}
};

// A write told to stop, between two runs of records.
struct Stopped : std::runtime_error {
  Stopped() : std::runtime_error("kept window no longer wanted") {}
};

// Bytes written in order: numbers as variable-length integers (most are
// small), doubles whole. They are held in pieces, each a run of records or
// less: a window's tens of megabytes are never copied into one block (nor
// grown into one, which holds up to twice their size while it grows).
class Bytes {
 public:
  QByteArray out;  // the piece being written

  // Ends the piece being written, at its own size.
  void cut() {
    if (out.isEmpty()) return;
    out.squeeze();
    written_ += out.size();
    done_.append(std::exchange(out, QByteArray()));
  }
  // Everything written so far, in order.
  qsizetype size() const { return written_ + out.size(); }
  // The pieces of `other` follow, as they are.
  void append(Bytes&& other) {
    cut();
    other.cut();
    for (QByteArray& piece : other.done_) {
      written_ += piece.size();
      done_.append(std::move(piece));
    }
    other = Bytes();
  }
  QList<QByteArray> pieces() && {
    cut();
    return std::move(done_);
  }

  void number(qint64 value) {
    quint64 zigzag = (quint64(value) << 1) ^ quint64(value >> 63);
    while (zigzag >= 0x80) {
      out.append(char(zigzag | 0x80));
      zigzag >>= 7;
    }
    out.append(char(zigzag));
  }
  void flag(bool value) { out.append(char(value ? 1 : 0)); }
  void real(double value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void word(quint64 value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

 private:
  QList<QByteArray> done_;
  qsizetype written_ = 0;  // in done_
};

class Cursor {
 public:
  Cursor(const char* at, const char* end) : at_(at), end_(end) {}

  qint64 number() {
    quint64 value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ == end_) throw Damaged();
      const quint8 byte = quint8(*at_++);
      value |= quint64(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return qint64(value >> 1) ^ -qint64(value & 1);
    }
    throw Damaged();
  }
  // A count or a place: not negative, and below `bound`.
  qint64 below(qint64 bound) {
    const qint64 value = number();
    if (value < 0 || value >= bound) throw Damaged();
    return value;
  }
  bool flag() {
    if (at_ == end_) throw Damaged();
    const char byte = *at_++;
    if (byte != 0 && byte != 1) throw Damaged();
    return byte == 1;
  }
  double real() {
    double value = 0;
    raw(&value, sizeof value);
    return value;
  }
  quint64 word() {
    quint64 value = 0;
    raw(&value, sizeof value);
    return value;
  }
  const char* take(qint64 size) {
    if (size < 0 || end_ - at_ < size) throw Damaged();
    const char* at = at_;
    at_ += size;
    return at;
  }
  qint64 left() const { return end_ - at_; }

 private:
  void raw(void* data, size_t size) { std::memcpy(data, take(qint64(size)), size); }

  const char* at_;
  const char* end_;
};

// The records of one kind, in runs: how many, then where each run ends.
// A write asked to stop (`stop` set) throws Stopped at its next run.
void writeRuns(Bytes& out, qsizetype count, const std::function<void(Bytes&, qsizetype)>& record,
               const std::atomic<bool>* stop = nullptr) {
  Bytes runs;
  QList<qint64> ends;
  for (qsizetype n = 0; n < count; ++n) {
    if (stop && n % kRun == 0 && stop->load(std::memory_order_relaxed)) throw Stopped();
    record(runs, n);
    if ((n + 1) % kRun == 0 || n + 1 == count) {
      ends.append(runs.size());
      runs.cut();
    }
  }
  out.number(count);
  for (const qint64 end : std::as_const(ends)) out.number(end);
  out.number(runs.size());
  out.append(std::move(runs));
}

// The records writeRuns wrote, read side by side: `sized(count)` is told
// how many there are before `read(cursor, n)` reads the n-th. A read asked
// to stop (`stop` set) ends as a damaged one would, at its next run.
template <typename Sized, typename Read>
void readRunsInto(Cursor& in, Sized sized, Read read, const std::atomic<bool>* stop = nullptr) {
  const qint64 count = in.below(in.left() + 1);
  const qint64 runCount = (count + kRun - 1) / kRun;
  std::vector<qint64> ends(size_t(runCount), 0);
  for (qint64& end : ends) end = in.number();
  const qint64 size = in.below(in.left() + 1);
  const char* at = in.take(size);
  qint64 before = 0;
  for (const qint64 end : ends) {
    if (end < before || end > size) throw Damaged();
    before = end;
  }
  if (before != size) throw Damaged();
  sized(count);
  std::atomic<bool> damaged = false;
  WorkerPool::forEachPiece(runCount, [&](qsizetype run) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      damaged = true;
      return;
    }
    try {
      const qint64 from = run == 0 ? 0 : ends[size_t(run - 1)];
      Cursor piece(at + from, at + ends[size_t(run)]);
      const qint64 first = run * kRun;
      for (qint64 n = first; n < std::min(count, first + kRun); ++n) read(piece, n);
      if (piece.left() != 0) damaged = true;
    } catch (const Damaged&) {
      damaged = true;
    }
  });
  if (damaged) throw Damaged();
}

template <typename Record>
QList<Record> readRuns(Cursor& in, const std::function<Record(Cursor&)>& read,
                       const std::atomic<bool>* stop = nullptr) {
  QList<Record> out;
  Record* records = nullptr;
  readRunsInto(
      in,
      [&](qint64 count) {
        out.resize(count);
        records = out.data();
      },
      [&](Cursor& c, qint64 n) { records[n] = read(c); }, stop);
  return out;
}

// Texts, lists of texts and lists of answers are kept once each, in tables
// written before the records, which name them by their place.
class Tables {
 public:
  qint64 text(const QString& value) {
    if (value.isNull()) return 0;
    const auto known = texts_.constFind(value);
    if (known != texts_.cend()) return *known;
    const qint64 place = textOrder_.size() + 1;
    texts_.insert(value, place);
    textOrder_.append(value);
    return place;
  }
  qint64 list(const QStringList& value) {
    const auto known = lists_.constFind(value);
    if (known != lists_.cend()) return *known;
    const qint64 place = listOrder_.size();
    lists_.insert(value, place);
    listOrder_.append(value);
    return place;
  }
  // The occurrences of a series share their answers (one list for them all).
  qint64 choices(const QList<ChoiceOption>& options) {
    const void* shared = options.constData();
    if (const auto known = choiceLists_.constFind(shared); shared && known != choiceLists_.cend())
      return *known;
    const qint64 place = choiceOrder_.size();
    if (shared) choiceLists_.insert(shared, place);
    choiceOrder_.append(options);
    return place;
  }

  // The texts first: the lists and the answers name them.
  void write(Bytes& out) {
    Bytes lists;
    lists.number(listOrder_.size());
    for (const QStringList& l : std::as_const(listOrder_)) {
      lists.number(l.size());
      for (const QString& t : l) lists.number(text(t));
    }
    Bytes answers;
    writeRuns(answers, choiceOrder_.size(), [&](Bytes& runs, qsizetype n) {
      const QList<ChoiceOption>& options = choiceOrder_.at(n);
      runs.number(options.size());
      for (const ChoiceOption& o : options) {
        runs.number(text(o.id));
        runs.number(text(o.label));
        runs.number(text(o.consequence));
        runs.number(o.statDelta.size());
        for (auto it = o.statDelta.cbegin(); it != o.statDelta.cend(); ++it) {
          runs.number(qint64(it.key()));
          runs.number(it.value());
        }
        runs.number(o.xpDelta);
        runs.flag(o.realQuest.has_value());
        if (o.realQuest) {
          runs.number(text(o.realQuest->title));
          runs.number(o.realQuest->reward);
        }
      }
    });
    writeRuns(out, textOrder_.size(), [&](Bytes& runs, qsizetype n) {
      const QString& t = textOrder_.at(n);
      runs.number(t.size());
      runs.out.append(reinterpret_cast<const char*>(t.constData()), t.size() * qsizetype(sizeof(QChar)));
    });
    out.append(std::move(lists));
    out.append(std::move(answers));
  }

 private:
  QHash<QString, qint64> texts_;
  QStringList textOrder_;
  QHash<QStringList, qint64> lists_;
  QList<QStringList> listOrder_;
  QHash<const void*, qint64> choiceLists_;
  QList<QList<ChoiceOption>> choiceOrder_;
};

// The tables as read, for the records to take their values from.
struct ReadTables {
  QList<QString> texts;  // place n + 1; place 0 is no text at all
  QList<QStringList> lists;
  QList<QList<ChoiceOption>> choices;

  QString text(Cursor& in) const {
    const qint64 place = in.below(texts.size() + 1);
    return place == 0 ? QString() : texts.at(place - 1);
  }
  std::optional<QString> optionalText(Cursor& in) const {
    if (!in.flag()) return std::nullopt;
    return text(in);
  }

  void read(Cursor& in, const std::atomic<bool>* stop) {
    texts = readRuns<QString>(in, [](Cursor& c) {
      const qint64 length = c.below(c.left() / qint64(sizeof(QChar)) + 1);
      return QString(reinterpret_cast<const QChar*>(c.take(length * qint64(sizeof(QChar)))),
                     qsizetype(length));
    }, stop);
    const qint64 listCount = in.below(in.left() + 1);
    lists.reserve(listCount);
    for (qint64 n = 0; n < listCount; ++n) {
      const qint64 size = in.below(in.left() + 1);
      QStringList list;
      list.reserve(size);
      for (qint64 k = 0; k < size; ++k) list.append(text(in));
      lists.append(list);
    }
    choices = readRuns<QList<ChoiceOption>>(in, [this](Cursor& c) {
      const qint64 size = c.below(c.left() + 1);
      QList<ChoiceOption> options;
      options.reserve(size);
      for (qint64 k = 0; k < size; ++k) {
        ChoiceOption o;
        o.id = text(c);
        o.label = text(c);
        o.consequence = text(c);
        const qint64 stats = c.below(c.left() + 1);
        for (qint64 n = 0; n < stats; ++n) {
          const auto key = StatKey(c.below(qint64(StatKey::chaos) + 1));
          o.statDelta.insert(key, c.number());
        }
        o.xpDelta = c.number();
        if (c.flag()) {
          QString title = text(c);
          o.realQuest = RealQuest{std::move(title), c.number()};
        }
        options.append(std::move(o));
      }
      return options;
    }, stop);
  }
};

void writeText(Bytes& out, Tables& tables, const QString& value) { out.number(tables.text(value)); }
void writeText(Bytes& out, Tables& tables, const std::optional<QString>& value) {
  out.flag(value.has_value());
  if (value) out.number(tables.text(*value));
}
void writeText(Bytes& out, Tables& tables, const OptionalText& value) {
  out.flag(value.has_value());
  if (value) out.number(tables.text(*value));
}

void writeQuest(Bytes& out, Tables& t, const Quest& q) {
  writeText(out, t, q.id);
  writeText(out, t, q.name);
  writeText(out, t, q.emoji);
  writeText(out, t, q.intro);
  out.number(q.baseXp);
  out.number(qint64(q.rarity));
  out.number(q.threat.tier);
  writeText(out, t, q.threat.label);
  writeText(out, t, q.threat.emoji);
  writeText(out, t, q.biome);
  writeText(out, t, q.biomeKey);
  out.number(qint64(q.timeOfDay));
  writeText(out, t, q.rawTitle);
  out.real(q.startDate.secondsSinceReference);
  out.number(q.durationMin);
  writeText(out, t, q.archetypeId);
  out.number(t.choices(q.choices));
  out.flag(q.intensityHot);
  out.flag(q.needsResponse);
  out.flag(q.linkedItem.has_value());
  if (q.linkedItem) {
    const QJsonDocument item(toJson(*q.linkedItem).toObject());
    writeText(out, t, QString::fromUtf8(item.toJson(QJsonDocument::Compact)));
  }
}

Quest readQuest(Cursor& in, const ReadTables& t) {
  Quest q;
  q.id = t.text(in);
  q.name = t.text(in);
  q.emoji = t.text(in);
  q.intro = t.text(in);
  q.baseXp = in.number();
  q.rarity = Rarity(in.below(qint64(Rarity::legendary) + 1));
  q.threat.tier = in.number();
  q.threat.label = t.text(in);
  q.threat.emoji = t.text(in);
  q.biome = t.optionalText(in);
  q.biomeKey = t.optionalText(in);
  q.timeOfDay = TimeOfDay(in.below(qint64(TimeOfDay::nuit) + 1));
  q.rawTitle = t.text(in);
  q.startDate = Instant{in.real()};
  q.durationMin = in.number();
  q.archetypeId = t.text(in);
  q.choices = t.choices.at(in.below(t.choices.size()));
  q.intensityHot = in.flag();
  q.needsResponse = in.flag();
  if (in.flag()) {
    try {
      q.linkedItem =
          fromJson<CalendarLinkedItem>(Json::parse(t.text(in).toUtf8()), QStringLiteral("linkedItem"));
    } catch (const DecodingError&) {
      throw Damaged();
    }
  }
  return q;
}

void writeEvent(Bytes& out, Tables& t, const DayEvent& e) {
  writeText(out, t, e.id);
  writeText(out, t, e.title);
  writeText(out, t, e.location);
  out.real(e.startDate.secondsSinceReference);
  out.real(e.endDate.secondsSinceReference);
  out.flag(e.allDay);
  out.number(e.attendees);
  out.number(t.list(e.attendeeLabels));
  out.number(t.list(e.attendeeEmails));
  out.flag(e.needsResponse);
  writeText(out, t, e.organizerLabel);
  writeText(out, t, e.organizerEmail);
  out.flag(e.intensity.has_value());
  if (e.intensity) out.real(*e.intensity);
  writeText(out, t, e.notes);
  writeText(out, t, e.url);
  writeText(out, t, e.calendarID);
  writeText(out, t, e.calendarColorHex);
  writeText(out, t, e.externalIdentifier);
  out.flag(e.occurrenceAnchor.has_value());
  if (e.occurrenceAnchor) out.real(e.occurrenceAnchor->secondsSinceReference);
  out.number(e.alarms.size());
  for (const EventAlarm& a : e.alarms) {
    out.number(qint64(a.anchor));
    out.number(a.seconds);
    if (a.anchor == EventAlarm::Anchor::moment) out.number(a.moment.toMSecsSinceEpoch());
  }
}

DayEvent readEvent(Cursor& in, const ReadTables& t) {
  DayEvent e;
  e.id = t.text(in);
  e.title = t.text(in);
  e.location = t.optionalText(in);
  e.startDate = Instant{in.real()};
  e.endDate = Instant{in.real()};
  e.allDay = in.flag();
  e.attendees = in.number();
  e.attendeeLabels = t.lists.at(in.below(t.lists.size()));
  e.attendeeEmails = t.lists.at(in.below(t.lists.size()));
  e.needsResponse = in.flag();
  e.organizerLabel = t.optionalText(in);
  e.organizerEmail = t.optionalText(in);
  if (in.flag()) e.intensity = in.real();
  e.notes = t.optionalText(in);
  e.url = t.optionalText(in);
  e.calendarID = t.optionalText(in);
  e.calendarColorHex = t.optionalText(in);
  e.externalIdentifier = t.optionalText(in);
  if (in.flag()) e.occurrenceAnchor = Instant{in.real()};
  const qint64 alarms = in.below(in.left() + 1);
  for (qint64 n = 0; n < alarms; ++n) {
    EventAlarm a;
    a.anchor = EventAlarm::Anchor(in.below(qint64(EventAlarm::Anchor::moment) + 1));
    a.seconds = in.number();
    if (a.anchor == EventAlarm::Anchor::moment) a.moment = QDateTime::fromMSecsSinceEpoch(in.number(), Qt::UTC);
    e.alarms.append(a);
  }
  return e;
}

}  // namespace

namespace {

// The window's payload, in the pieces it was written in: its head and
// each text once, then the records. Copied into one block, a window's tens
// of megabytes would be held twice over while it is written.
QList<QByteArray> payloadOf(const KeptWindow& window, const std::atomic<bool>* stop = nullptr) {
  Tables tables;
  // The head first: a start asks whether the window is the one it shows
  // before the rest is decoded.
  Bytes head;
  head.number(window.key.size());
  head.out.append(window.key);
  head.real(window.interval.start.secondsSinceReference);
  head.real(window.interval.end.secondsSinceReference);
  Bytes records;
  records.number(window.eventCount);
  records.number(window.crowdedSeries);
  for (const QList<Quest>* list : {&window.timed, &window.allDay})
    writeRuns(
        records, list->size(), [&](Bytes& out, qsizetype n) { writeQuest(out, tables, list->at(n)); }, stop);
  for (const QList<KnownQuests::Key>* keys : {&window.timedKeys, &window.allDayKeys}) {
    records.number(keys->size());
    for (const KnownQuests::Key& key : *keys) {
      records.word(key.high);
      records.word(key.low);
    }
  }
  std::vector<EventTable::const_iterator> events;
  events.reserve(size_t(window.raw.size()));
  for (auto it = window.raw.cbegin(); it != window.raw.cend(); ++it) events.push_back(it);
  writeRuns(
      records, qsizetype(events.size()),
      [&](Bytes& out, qsizetype n) {
        out.number(tables.text(events[size_t(n)].key()));
        writeEvent(out, tables, events[size_t(n)].value());
      },
      stop);
  writeRuns(records, window.awaitingAnswer.size(),
            [&](Bytes& out, qsizetype n) { writeEvent(out, tables, window.awaitingAnswer.at(n)); });
  tables.write(head);
  head.append(std::move(records));
  return std::move(head).pieces();
}

// The file's first bytes: the format, then the checksum of the payload's
// pieces read one after the other, as FileChecksum::of takes them whole (a
// word may straddle two pieces, or more).
QByteArray prefixOf(const QList<QByteArray>& pieces) {
  FileChecksum checksum;
  QByteArray seam;  // the bytes of a word begun in the pieces before
  for (const QByteArray& piece : pieces) {
    qsizetype at = 0;
    if (!seam.isEmpty()) {
      at = std::min<qsizetype>(8 - seam.size(), piece.size());
      seam.append(piece.first(at));
      if (seam.size() < 8) continue;
      checksum.addWords(seam.constData(), 8);
      seam.clear();
    }
    const qsizetype words = (piece.size() - at) & ~qsizetype(7);
    checksum.addWords(piece.constData() + at, words);
    seam = piece.sliced(at + words);
  }
  const quint64 sum = checksum.finish(seam.constData(), seam.size());
  QByteArray prefix;
  prefix.append(reinterpret_cast<const char*>(&kMagic), sizeof kMagic);
  prefix.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return prefix;
}

}  // namespace

QByteArray KeptWindows::encode(const KeptWindow& window) {
  const QList<QByteArray> pieces = payloadOf(window);
  QByteArray out = prefixOf(pieces);
  for (const QByteArray& piece : pieces) out.append(piece);
  return out;
}

namespace {

constexpr qsizetype kHead = qsizetype(sizeof kMagic + sizeof(quint64));

// The window's key and interval, from a cursor at the start of the payload.
KeptWindows::Head readHead(Cursor& in) {
  KeptWindows::Head head;
  const qint64 keySize = in.below(in.left() + 1);
  head.key = QByteArray(in.take(keySize), qsizetype(keySize));
  head.interval.start = Instant{in.real()};
  head.interval.end = Instant{in.real()};
  return head;
}

}  // namespace

std::optional<KeptWindows::Head> KeptWindows::head(const QByteArray& bytes) {
  if (bytes.size() < kHead) return std::nullopt;
  quint32 magic = 0;
  std::memcpy(&magic, bytes.constData(), sizeof magic);
  if (magic != kMagic) return std::nullopt;
  try {
    Cursor in(bytes.constData() + kHead, bytes.constData() + bytes.size());
    return readHead(in);
  } catch (const Damaged&) {
    return std::nullopt;
  }
}

std::optional<KeptWindow> KeptWindows::decode(const QByteArray& bytes, const std::atomic<bool>* stop) {
  if (bytes.size() < kHead) return std::nullopt;
  quint32 magic = 0;
  quint64 sum = 0;
  std::memcpy(&magic, bytes.constData(), sizeof magic);
  std::memcpy(&sum, bytes.constData() + sizeof magic, sizeof sum);
  if (magic != kMagic || sum != FileChecksum::of(bytes.constData() + kHead, bytes.size() - kHead))
    return std::nullopt;
  try {
    Cursor in(bytes.constData() + kHead, bytes.constData() + bytes.size());
    KeptWindow window;
    Head head = readHead(in);
    window.key = std::move(head.key);
    window.interval = head.interval;
    ReadTables tables;
    tables.read(in, stop);
    window.eventCount = in.below(std::numeric_limits<qint64>::max());
    window.crowdedSeries = in.below(std::numeric_limits<qint64>::max());
    // The quests are read while the events, read first, go into their
    // table: a window's worth of either takes a while.
    Cursor quests = in;
    const auto skipRuns = [&in] {
      const qint64 count = in.below(in.left() + 1);
      for (qint64 run = 0; run < (count + kRun - 1) / kRun; ++run) (void)in.number();
      (void)in.take(in.below(in.left() + 1));
    };
    skipRuns();
    skipRuns();
    for (QList<KnownQuests::Key>* keys : {&window.timedKeys, &window.allDayKeys}) {
      const qint64 count = in.below(in.left() / 16 + 1);
      keys->reserve(count);
      for (qint64 n = 0; n < count; ++n) {
        KnownQuests::Key key;
        key.high = in.word();
        key.low = in.word();
        keys->append(key);
      }
    }
    // The events are decoded into the list the table keeps them in.
    QList<QString> keys;
    QList<DayEvent> events;
    QString* key = nullptr;
    DayEvent* event = nullptr;
    readRunsInto(
        in,
        [&](qint64 count) {
          keys.resize(count);
          events.resize(count);
          key = keys.data();
          event = events.data();
        },
        [&](Cursor& c, qint64 n) {
          key[n] = tables.text(c);
          event[n] = readEvent(c, tables);
        },
        stop);
    window.awaitingAnswer = readRuns<DayEvent>(in, [&](Cursor& c) { return readEvent(c, tables); }, stop);
    std::atomic<bool> damaged = false;
    WorkerPool::forEachPiece(2, [&](qsizetype piece) {
      if (piece == 1) {
        window.raw = EventTable({std::move(events)}, keys);
        keys = {};
        return;
      }
      try {
        const std::function<Quest(Cursor&)> quest = [&](Cursor& c) { return readQuest(c, tables); };
        window.timed = readRuns(quests, quest, stop);
        window.allDay = readRuns(quests, quest, stop);
      } catch (const Damaged&) {
        damaged = true;
      }
    });
    if (damaged || window.timedKeys.size() != window.timed.size() ||
        window.allDayKeys.size() != window.allDay.size())
      return std::nullopt;
    if (in.left() != 0) return std::nullopt;
    return window;
  } catch (const Damaged&) {
    return std::nullopt;
  }
}

std::optional<KeptWindows::Head> KeptWindows::readHead(const QString& path) {
  // The magic, the checksum, the key's length and a key of 20 bytes, and
  // the interval's two ends: well within the first 256 bytes.
  const FileRead file = Files::readStart(QFileInfo(path).absolutePath(), path, kLargestFile, 256);
  if (file.state != FileRead::State::Read) return std::nullopt;
  return head(file.bytes);
}

std::optional<QByteArray> KeptWindows::readBytes(const QString& path) {
  FileRead file = Files::read(QFileInfo(path).absolutePath(), path, kLargestFile);
  if (file.state != FileRead::State::Read) return std::nullopt;
  return std::move(file.bytes);
}

bool KeptWindows::write(const QString& path, const KeptWindow& window, const std::atomic<bool>* stop) {
  const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  if (stopped() || !Files::ensurePrivateDir(QFileInfo(path).absolutePath()).ok()) return false;
  // The same bytes as encode(), written piece by piece (each a run of
  // records or less), for a write told to stop to end soon.
  QList<QByteArray> payload;
  try {
    payload = payloadOf(window, stop);
  } catch (const Stopped&) {
    return false;
  }
  const auto fill = [&](const Files::PieceWriter& write) {
    if (!write(prefixOf(payload))) return false;
    for (const QByteArray& piece : std::as_const(payload))
      if (stopped() || !write(piece)) return false;
    return !stopped();
  };
  return Files::writeAtomicallyInPieces(path, fill).ok();
}
