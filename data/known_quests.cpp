/*
 * Finds forged quests again by a 128-bit digest of their signature. keyOf() writes the fields of a
 * signature into one run of bytes and hashes it; add() keeps the list of quests and notes for each
 * new key its list and index, which find() follows back to the quest. Places are plain indexes
 * into the kept lists, so a list that any place names must neither move nor change.
 */
#include "data/known_quests.h"

#include <QCryptographicHash>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The bytes of a signature, each field told apart from the next by its
// length or presence, numbers that compare equal written alike.
class SignatureBytes {
 public:
  // The length goes first: without it "evt-1" then "Réunion" would give the same bytes as
  // "evt-1Ré" then "union".
  void add(const QString& text) {
    number(qint64(text.size()));
    raw(text.constData(), size_t(text.size()) * sizeof(QChar));
  }
  // An absent text is a single 0 byte; an empty one is a 1 followed by a length of 0, so the two
  // differ.
  void add(const std::optional<QString>& text) {
    flag(text.has_value());
    if (text) add(*text);
  }
  void add(double value) {
    // 0 and -0 are equal, as every not-a-number is to another here.
    if (value == 0) value = 0;
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    raw(&value, sizeof value);
  }
  void number(qint64 value) { raw(&value, sizeof value); }
  void flag(bool value) {
    const char byte = value ? 1 : 0;
    raw(&byte, 1);
  }
  const QByteArray& bytes() const { return bytes_; }

 private:
  void raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), qsizetype(size)); }
  QByteArray bytes_;
};

}  // namespace

// A field added to the signature must be added here too, or signatures that differ only in it
// would share one quest.
KnownQuests::Key KnownQuests::keyOf(const QuestEngine::InputSignature& s) {
  SignatureBytes bytes;
  bytes.add(s.id);
  bytes.add(s.title);
  bytes.add(s.notes);
  bytes.add(s.start.secondsSinceReference);
  bytes.add(s.end.secondsSinceReference);
  bytes.flag(s.allDay);
  bytes.add(s.location);
  bytes.number(s.attendees);
  bytes.flag(s.intensity.has_value());
  if (s.intensity) bytes.add(*s.intensity);
  bytes.flag(s.needsResponse);
  bytes.number(qint64(s.mode));
  bytes.add(s.timeZoneId);
  bytes.add(s.language);
  const QByteArray digest = QCryptographicHash::hash(bytes.bytes(), QCryptographicHash::Blake2s_128);
  Key key;
  // The digest has 16 bytes, which fill the two 8-byte halves exactly.
  std::memcpy(&key.high, digest.constData(), sizeof key.high);
  std::memcpy(&key.low, digest.constData() + sizeof key.high, sizeof key.low);
  return key;
}

void KnownQuests::add(const QList<Quest>& quests, const QList<QuestEngine::InputSignature>& signatures) {
  QList<Key> keys;
  keys.reserve(signatures.size());
  for (const QuestEngine::InputSignature& signature : signatures) keys.append(keyOf(signature));
  add(quests, keys);
}

void KnownQuests::add(const QList<Quest>& quests, const QList<Key>& keys) {
  Q_ASSERT(quests.size() == keys.size());
  if (quests.isEmpty()) return;
  const qsizetype list = lists_.size();
  lists_.append(quests);
  places_.reserve(places_.size() + quests.size());
  bool used = false;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    // An unknown key is inserted here with a list of -1, which marks it as new; a known key, or
    // one repeated in the same call, keeps its first place.
    Place& place = places_[keys.at(i)];
    if (place.list >= 0) continue;
    place = {list, i};
    used = true;
  }
  // No place names the list just added, so it can go without shifting an index in use. One new
  // quest is enough to keep the whole list.
  if (!used) lists_.removeLast();
}

// The quest stays owned by the kept lists: the pointer must not outlive this object.
const Quest* KnownQuests::find(const Key& key) const {
  const auto place = places_.constFind(key);
  if (place == places_.cend()) return nullptr;
  return &lists_.at(place->list).at(place->index);
}
