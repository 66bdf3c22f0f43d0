#pragma once
// The group vigil against the world boss: a fixed grid of 30-minute slots in
// UTC shared by every player, the times of a slot (lobby, session end, close),
// who holds the vigil, the gold for holding, and the battle cries.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace WorldBossVigil {

inline constexpr qint64 capacity = 4;
inline constexpr qint64 minimum = 3;
inline constexpr qint64 beatSeconds = 60;
inline constexpr qint64 toleranceSeconds = 150;
inline constexpr double coverage = 0.8;
inline constexpr qint64 coveragePercent = 80;
inline constexpr qint64 maxPledged = 3;
inline constexpr qint64 cryMinIntervalSeconds = 10;
inline constexpr qint64 cryMaxPerSession = 12;
inline constexpr qint64 slotMinutes = 30;
inline constexpr qint64 lobbyLeadMinutes = 10;
inline constexpr qint64 sessionMinutes = 25;

struct Cry {
  QString key;  // what players exchange through the backend
  QString emoji;
  QString messageFR;
  QString messageEN;

  QString localizedMessage() const;
  bool operator==(const Cry&) const = default;
};

// Slot keys are the slot's UTC start as "yyyy-MM-dd'T'HH:mm'Z'"
// ("2026-12-16T14:30Z"). Starts are the multiples of 1800 s since 1970.
QDateTime slotStart(const QDateTime& instant);  // UTC
QString slot(const QDateTime& instant);
QString nextSlot(const QDateTime& after);
// Exactly the key's shape: a key with seconds, an offset or anything else
// around it gives nothing, and so do the times below.
std::optional<QDateTime> slotStart(const QString& slotKey);
std::optional<QDateTime> lobbyOpens(const QString& slotKey);  // start − 10 min
std::optional<QDateTime> sessionEnd(const QString& slotKey);  // start + 25 min
std::optional<QDateTime> slotClose(const QString& slotKey);   // start + 30 min

// Covered heartbeat windows against 80 % of the session (at least one minute).
bool holds(qint64 beatWindows, qint64 sessionMinutes);
// 40 gold, 15 per other player who held, 10 per pledged quest done (at most
// 3), at most 115; nothing unless held.
qint64 reward(bool held, qint64 othersHeld, qint64 questsDone);
qint64 reward(bool held, qint64 othersHeld);

const QList<Cry>& cries();
std::optional<Cry> cry(const QString& key);

// "worldboss:vigil:" + slot key + ":" + room.
QString receiptID(const QString& slotKey, const QString& room);

}  // namespace WorldBossVigil
