#pragma once
// A vigil's room as the backend sends it: the phase, the places around the
// fire, the members' candles, the user's own standing, the result once over
// and the cries shouted lately. Decoded only. Every key may be missing or
// null and then takes its default; a value of the wrong type fails the whole
// room; unknown keys are ignored.

#include <QList>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct VigilRoom {
  struct Candle {
    QString tovikName = QStringLiteral("?");
    std::optional<QString> avatar;
    std::optional<QString> vocation;
    QString candle = QStringLiteral("out");  // "lit", "flickering" or "out"
    qint64 pledged = 0;
    qint64 done = 0;
    bool operator==(const Candle&) const = default;
  };
  struct You {
    std::optional<QString> candle;
    std::optional<bool> held;
    std::optional<qint64> reward;
    std::optional<QString> receiptId;
    std::optional<qint64> pledged;
    std::optional<qint64> done;
    bool operator==(const You&) const = default;
  };
  struct Result {
    bool lit = false;
    bool belfry = false;
    qint64 members = 0;
    qint64 fireLevel = 0;
    bool operator==(const Result&) const = default;
  };
  struct CryEvent {
    QString tovikName = QStringLiteral("?");
    QString key;
    double at = 0;  // the server's time; only tells cries apart
    bool operator==(const CryEvent&) const = default;
  };

  QString slot;
  qint64 room = 0;
  QString phase = QStringLiteral("lobby");  // "lobby", "burning", "resolved"; others kept as sent
  qint64 capacity = 4;
  qint64 minToLight = 3;
  qint64 fireLevel = 0;
  QList<Candle> roster;
  std::optional<You> you;
  std::optional<Result> result;
  std::optional<qint64> startsInSec;
  std::optional<qint64> endsInSec;
  QList<CryEvent> cries;

  bool operator==(const VigilRoom&) const = default;
};

template <>
VigilRoom fromJson<VigilRoom>(const QJsonValue& value, const QString& path);
