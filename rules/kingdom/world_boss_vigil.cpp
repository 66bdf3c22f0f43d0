/*
 * Maps instants onto the half-hour grid, turns slot keys back into times, and settles who held a
 * vigil and what it pays. Keys are written by keyOf and read by the slotStart overload that takes
 * text; lobby, session end and close are all offsets from that parsed start. A key that fails to
 * parse therefore gives no time in any of them.
 */
#include "rules/kingdom/world_boss_vigil.h"

#include <QRegularExpression>
#include <algorithm>

#include "rules/core/bilingual.h"
#include "rules/core/saturating.h"

namespace WorldBossVigil {

namespace {

constexpr qint64 kSlotMs = slotMinutes * 60 * 1000;

QString keyOf(const QDateTime& start) {
  // The quoted 'Z' is plain text, so the conversion to UTC before it is what makes it true.
  return start.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm'Z'"));
}

std::optional<QDateTime> offsetFromKey(const QString& slotKey, qint64 seconds) {
  const auto start = slotStart(slotKey);
  if (!start) return std::nullopt;
  return start->addSecs(seconds);
}

}  // namespace

QString Cry::localizedMessage() const { return Bilingual::text(messageFR, messageEN); }

QDateTime slotStart(const QDateTime& instant) {
  const qint64 ms = instant.toMSecsSinceEpoch();
  // floorDiv rounds towards the past, before 1970 too: -500 ms gives slot -1, which starts at
  // 23:30 on 31 December 1969. Plain division would give slot 0.
  return QDateTime::fromMSecsSinceEpoch(Numeric::floorDiv(ms, kSlotMs) * kSlotMs, Qt::UTC);
}

QString slot(const QDateTime& instant) { return keyOf(slotStart(instant)); }

QString nextSlot(const QDateTime& after) { return keyOf(slotStart(after).addMSecs(kSlotMs)); }

std::optional<QDateTime> slotStart(const QString& slotKey) {
  static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}Z$"));
  // The shape is checked first so that the fixed positions below hold digits. Impossible values
  // still match it, such as 30 February or 24:00, and are left to isValid.
  if (!shape.match(slotKey).hasMatch()) return std::nullopt;
  const QDate date(slotKey.mid(0, 4).toInt(), slotKey.mid(5, 2).toInt(), slotKey.mid(8, 2).toInt());
  const QTime time(slotKey.mid(11, 2).toInt(), slotKey.mid(14, 2).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::UTC);
}

std::optional<QDateTime> lobbyOpens(const QString& slotKey) {
  return offsetFromKey(slotKey, -lobbyLeadMinutes * 60);
}

std::optional<QDateTime> sessionEnd(const QString& slotKey) {
  return offsetFromKey(slotKey, sessionMinutes * 60);
}

std::optional<QDateTime> slotClose(const QString& slotKey) {
  return offsetFromKey(slotKey, slotMinutes * 60);
}

bool holds(qint64 beatWindows, qint64 sessionMinutes) {
  const qint64 covered = Numeric::saturatingMul(std::max<qint64>(beatWindows, 0), 100);
  // Cross-multiplied to stay in integers: 20 windows of 25 minutes give 2000 against 2000 and
  // hold, 19 give 1900 and do not. The parameter hides the constant of the same name. Raising the
  // minutes to 1 keeps 0 windows of 0 minutes from holding.
  return covered >= Numeric::saturatingMul(std::max<qint64>(sessionMinutes, 1), coveragePercent);
}

qint64 reward(bool held, qint64 othersHeld, qint64 questsDone) {
  if (!held) return 0;
  // Capped before the multiplication so that a huge count cannot overflow; the final cap of 115 is
  // reached long before 100 others.
  const qint64 others = std::min<qint64>(std::max<qint64>(othersHeld, 0), 100);
  return std::min<qint64>(40 + 15 * others + 10 * std::clamp<qint64>(questsDone, 0, 3), 115);
}

qint64 reward(bool held, qint64 othersHeld) {
  if (!held) return 0;
  // Must stay in step with the longer form at zero quests.
  return std::min<qint64>(40 + 15 * std::min<qint64>(std::max<qint64>(othersHeld, 0), 100), 115);
}

std::optional<Cry> cry(const QString& key) {
  for (const Cry& c : cries()) {
    if (c.key == key) return c;
  }
  return std::nullopt;
}

QString receiptID(const QString& slotKey, const QString& room) {
  return QStringLiteral("worldboss:vigil:") + slotKey + QLatin1Char(':') + room;
}

}  // namespace WorldBossVigil
