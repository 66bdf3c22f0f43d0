/*
 * Keeps events in lists of parts and finds them by key through an open-addressing hash table whose
 * buckets hold only a hash and an ordinal, the event's position counted across the parts. Keys are
 * normally not stored: they are rebuilt from the event's id and start, and only those that differ
 * from that form are kept in odd_. Removal leaves a marker in the bucket and a blank event in its
 * part until compaction rebuilds both.
 */
#include "rules/quest/event_table.h"

#include <QVarLengthArray>
#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

std::int32_t narrowed(qsizetype value) {
  Q_ASSERT(value <= std::numeric_limits<std::int32_t>::max());
  return std::int32_t(value);
}

// The digits of a start's whole seconds, as keys write them.
struct StartDigits {
  // Truncates toward zero, so starts of 100.2 and 100.9 both give "100" and share a key when the
  // ids match. The buffer holds any qint64, which takes 20 characters at most.
  explicit StartDigits(Instant start) {
    size = std::to_chars(std::begin(chars), std::end(chars), qint64(std::trunc(start.unixSeconds()))).ptr -
           chars;
  }
  QLatin1StringView view() const { return QLatin1StringView(chars, size); }
  char chars[24];
  qsizetype size = 0;
};

// An event's key, written where it costs no allocation for most.
class DerivedKey {
 public:
  explicit DerivedKey(const DayEvent& event) {
    const StartDigits digits(event.startDate);
    // The total is reserved up front, so an id of up to 117 characters with a ten-digit start fits
    // the 128 units in place, and a longer one allocates once.
    chars_.reserve(event.id.size() + 1 + digits.size);
    chars_.append(reinterpret_cast<const char16_t*>(event.id.utf16()), event.id.size());
    chars_.append(u'|');
    for (qsizetype n = 0; n < digits.size; ++n) chars_.append(char16_t(digits.chars[n]));
  }
  QStringView view() const { return QStringView(chars_.constData(), chars_.size()); }

 private:
  QVarLengthArray<char16_t, 128> chars_;
};

// Compares without building the derived key. The separator is looked for right after the id, so an
// id that contains '|' itself does no harm: "a|b" at 100 matches "a|b|100".
bool isKeyOf(QStringView key, const DayEvent& event) {
  const qsizetype idSize = event.id.size();
  if (key.size() <= idSize || key.at(idSize) != u'|' || !key.startsWith(event.id)) return false;
  return key.mid(idSize + 1).compare(StartDigits(event.startDate).view()) == 0;
}

}  // namespace

QString EventTable::keyOf(const QString& eventID, Instant start) {
  return eventID + QLatin1Char('|') + StartDigits(start).view();
}

EventTable::EventTable(QList<QList<DayEvent>> parts) : parts_(std::move(parts)) {
  for (const QList<DayEvent>& part : std::as_const(parts_)) stored_ += part.size();
  reserve(stored_);
  std::int32_t ordinal = 0;
  for (const QList<DayEvent>& part : std::as_const(parts_))
    for (const DayEvent& event : part) {
      const DerivedKey key(event);
      place(key.view(), hashOf(key.view()), ordinal++);
    }
}

EventTable::EventTable(QList<QList<DayEvent>> parts, const QList<QString>& keys) : parts_(std::move(parts)) {
  for (const QList<DayEvent>& part : std::as_const(parts_)) stored_ += part.size();
  Q_ASSERT(stored_ == keys.size());
  reserve(stored_);
  std::int32_t ordinal = 0;
  for (const QList<DayEvent>& part : std::as_const(parts_))
    for (qsizetype n = 0; n < part.size() && ordinal < keys.size(); ++n, ++ordinal) {
      const QString& key = keys.at(ordinal);
      // Must come before place, because a later event with the same key is compared through odd_.
      if (!isKeyOf(key, part.at(n))) odd_.insert(ordinal, key);
      place(key, hashOf(key), ordinal);
    }
}

std::uint32_t EventTable::hashOf(QStringView key) { return std::uint32_t(qHash(key, 0)); }

// Walks the parts, taking off the size of each one passed: with parts of 3 and 5 events, ordinal 4
// is index 1 of the second. The ordinal must be below stored_.
const DayEvent& EventTable::at(std::int32_t ordinal) const {
  for (const QList<DayEvent>& part : parts_) {
    if (ordinal < part.size()) return part.at(ordinal);
    ordinal -= std::int32_t(part.size());
  }
  Q_UNREACHABLE();
}

DayEvent& EventTable::atForChange(std::int32_t ordinal) {
  for (qsizetype p = 0; p < parts_.size(); ++p) {
    if (ordinal < parts_.at(p).size()) return parts_[p][ordinal];
    ordinal -= std::int32_t(parts_.at(p).size());
  }
  Q_UNREACHABLE();
}

QString EventTable::keyAt(std::int32_t ordinal) const {
  if (const auto odd = odd_.constFind(ordinal); odd != odd_.cend()) return *odd;
  const DayEvent& event = at(ordinal);
  return keyOf(event.id, event.startDate);
}

bool EventTable::keyIs(QStringView key, std::int32_t ordinal) const {
  if (const auto odd = odd_.constFind(ordinal); odd != odd_.cend()) return *odd == key;
  return isKeyOf(key, at(ordinal));
}

qsizetype EventTable::bucketOf(QStringView key, std::uint32_t hash) const {
  if (buckets_.isEmpty()) return -1;
  const qsizetype mask = buckets_.size() - 1;
  // Ends because place and grow keep at least half the buckets empty. Removed buckets are stepped
  // over, since the key may lie beyond them.
  for (qsizetype b = qsizetype(hash) & mask;; b = (b + 1) & mask) {
    const Bucket& bucket = buckets_.at(b);
    if (bucket.ordinal == kEmpty) return -1;
    if (bucket.ordinal >= 0 && bucket.hash == hash && keyIs(key, bucket.ordinal)) return b;
  }
}

qsizetype EventTable::liveFrom(qsizetype bucket) const {
  while (bucket < buckets_.size() && buckets_.at(bucket).ordinal < 0) ++bucket;
  return bucket;
}

const DayEvent* EventTable::find(const QString& key) const {
  const qsizetype b = bucketOf(key);
  return b < 0 ? nullptr : &at(buckets_.at(b).ordinal);
}

DayEvent EventTable::value(const QString& key) const {
  const DayEvent* event = find(key);
  return event ? *event : DayEvent{};
}

EventTable::const_iterator EventTable::constFind(const QString& key) const {
  const qsizetype b = bucketOf(key);
  // The bucket count serves as the end position.
  return {this, b < 0 ? buckets_.size() : b};
}

void EventTable::reserve(qsizetype size) {
  if (size * 2 > buckets_.size()) grow(size);
}

// Rehashes from the stored hashes without touching the events. The capacity stays a power of two,
// which the mask needs, and removed markers are left behind, so used_ falls back to live_.
void EventTable::grow(qsizetype live) {
  qsizetype capacity = 16;
  while (capacity < live * 2) capacity *= 2;
  QList<Bucket> buckets(capacity);
  const qsizetype mask = capacity - 1;
  for (const Bucket& bucket : std::as_const(buckets_)) {
    if (bucket.ordinal < 0) continue;
    qsizetype b = qsizetype(bucket.hash) & mask;
    while (buckets.at(b).ordinal != kEmpty) b = (b + 1) & mask;
    buckets[b] = bucket;
  }
  buckets_ = std::move(buckets);
  used_ = live_;
}

void EventTable::place(QStringView key, std::uint32_t hash, std::int32_t ordinal) {
  // used_ counts removed buckets too, as they lengthen a search just like live ones.
  if ((used_ + 1) * 2 > buckets_.size()) grow(std::max(live_ + 1, live_ * 2));
  const qsizetype mask = buckets_.size() - 1;
  qsizetype free = -1;
  for (qsizetype b = qsizetype(hash) & mask;; b = (b + 1) & mask) {
    const Bucket bucket = buckets_.at(b);
    if (bucket.ordinal == kEmpty) {
      if (free < 0) {
        free = b;
        ++used_;
      }
      break;
    }
    if (bucket.ordinal == kRemoved) {
      // Remembers the first reusable bucket but keeps searching, or a key further along would end
      // up in the table twice.
      if (free < 0) free = b;
      continue;
    }
    if (bucket.hash == hash && keyIs(key, bucket.ordinal)) {
      // A later event under the same key: the earlier stays stored.
      odd_.remove(bucket.ordinal);
      // The new event takes over the bucket, so live_ stays the same.
      buckets_[b].ordinal = ordinal;
      return;
    }
  }
  buckets_[free] = Bucket{hash, ordinal};
  ++live_;
}

void EventTable::insert(const QString& key, DayEvent event) {
  const std::uint32_t hash = hashOf(key);
  const qsizetype b = bucketOf(key, hash);
  std::int32_t ordinal = 0;
  if (b >= 0) {
    ordinal = buckets_.at(b).ordinal;
    atForChange(ordinal) = std::move(event);
  } else {
    // New events go to a part of the table's own, so a list handed to the constructor is not
    // copied just to append one event.
    if (!lastPartOpen_) {
      parts_.append(QList<DayEvent>{});
      lastPartOpen_ = true;
    }
    parts_.last().append(std::move(event));
    ordinal = narrowed(stored_++);
  }
  // Done after the event is stored, because a replacement can have another id or start, and its
  // key may then stop or start matching the derived form.
  if (isKeyOf(key, at(ordinal)))
    odd_.remove(ordinal);
  else
    odd_.insert(ordinal, key);
  if (b < 0) place(key, hash, ordinal);
}

bool EventTable::remove(const QString& key) {
  const qsizetype b = bucketOf(key);
  if (b < 0) return false;
  const std::int32_t ordinal = buckets_.at(b).ordinal;
  // Marked removed, not empty: an empty bucket would cut off keys that were placed further along.
  buckets_[b].ordinal = kRemoved;
  --live_;
  odd_.remove(ordinal);
  // Its texts go now; its place once compacted.
  atForChange(ordinal) = DayEvent{};
  compactIfSparse();
  return true;
}

// Rebuilds once at least 64 stored events are dead and they are no fewer than the live ones: 100
// stored with 64 removed qualifies. Events move to new ordinals in bucket order, so pointers and
// iterators from before do not survive.
void EventTable::compactIfSparse() {
  const qsizetype dead = stored_ - live_;
  if (dead < 64 || dead < live_) return;
  EventTable compact;
  compact.parts_ = {QList<DayEvent>{}};
  compact.parts_.first().reserve(live_);
  compact.lastPartOpen_ = true;
  compact.reserve(live_);
  for (auto it = cbegin(); it != cend(); ++it) {
    const std::int32_t ordinal = narrowed(compact.stored_++);
    compact.parts_.first().append(*it);
    // Looked up by the old ordinal and stored under the new one.
    if (const auto odd = odd_.constFind(buckets_.at(it.at_).ordinal); odd != odd_.cend())
      compact.odd_.insert(ordinal, *odd);
    compact.place(it.key(), buckets_.at(it.at_).hash, ordinal);
  }
  *this = std::move(compact);
}
