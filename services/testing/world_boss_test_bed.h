#pragma once
// A world boss service over a loopback stand-in, memory stores, a character
// record and a virtual clock (Europe/Paris): what a world boss test needs.

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "data/character_source.h"
#include "platform/clock/manual_clock.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "services/testing/recording_transport.h"
#include "services/testing/standin_test_bed.h"
#include "services/worldboss/world_boss_service.h"
#include "tools/backend_standin/backend_standin.h"

struct WorldBossTestBed {
  static constexpr const char* kSignup = "9c3e0b7a1d5f48e2a6c1d0f9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0b8";
  static constexpr const char* kKey = "wb_key_1";

  // 16:00 in Paris on 4 March 2025.
  explicit WorldBossTestBed(bool enlisted = false) {
    standin.listen();
    if (enlisted) keychain.set(QString::fromLatin1(kKey), QStringLiteral("worldboss.apiKey"));
    CharacterSnapshot record = InMemoryCharacterSource::newcomer();
    record.name = QStringLiteral("Anne");
    record.totalXp = 5200;
    record.streak = 4;
    record.avatar = QStringLiteral("tovik_heroicPapa_erudit");
    record.vocation = QStringLiteral("erudit");
    character.setPayload(record);
    make();
  }

  // A new service over the same stores, as after a restart.
  void make() {
    service.reset();
    service = std::make_unique<WorldBossService>(
        WorldBossService::Services{keychain, preferences, cloud, transport, clock, character,
                                   BackendSettings{root(), signup}},
        SecretCalls::Run::inPlace);
  }
  QString root() const { return rootOverride.value_or(standin.root().toString()); }

  void answer(const char* method, const char* path, int status, const QByteArray& body) {
    standin.answer(method, QString::fromLatin1(path), StandinAnswer::json(status, body));
  }
  // The JSON body of the n-th request the stand-in received.
  QJsonObject body(qsizetype n) const { return QJsonDocument::fromJson(standin.log().at(n).body).object(); }

  QDateTime paris(int hour, int minute, int day = 4) const {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), QTimeZone("Europe/Paris"));
  }

  BackendStandin standin;
  std::optional<QString> rootOverride;
  QString signup = QString::fromLatin1(kSignup);
  RecordingTransport transport;
  MemoryKeychain keychain;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(15, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  InMemoryCharacterSource character{std::nullopt};
  std::unique_ptr<WorldBossService> service;
};

// The week of a Scourge: a banner of five with the user third, a chronicle
// of two entries, and a won previous week.
inline QByteArray worldBossBoard(qint64 prevDealt = 12345, bool victory = true) {
  return QStringLiteral(R"({
    "week": "2025-W10",
    "boss": {"key": "kraken", "emoji": "🐙", "nameFR": "Le Kraken des Tickets", "nameEN": "The Ticket Kraken",
             "hp": 15600, "dealt": 6240, "rage": 50, "enlisted": 6, "status": "active"},
    "banner": {"nameFR": "Bannière du Héron", "nameEN": "Heron Banner", "roster": [
      {"tovikName": "Lune", "avatar": "tovik_heroicPapa_gardien", "vocation": "gardien", "dealt": 980},
      {"tovikName": "Brise", "vocation": "funambule", "dealt": 720},
      {"tovikName": "Anne", "avatar": "tovik_heroicPapa_erudit", "vocation": "erudit", "dealt": 495, "isYou": true},
      {"tovikName": "Orme", "vocation": "bourrin", "dealt": 310},
      {"tovikName": "Sel", "dealt": 120}
    ]},
    "chronicle": [{"key": "market", "day": "2025-03-03", "threshold": 25},
                  {"key": "lanterns", "day": "2025-03-04", "threshold": 50}],
    "prevResult": {"week": "2025-W09", "victory": %2, "dealt": %1}
  })")
      .arg(prevDealt)
      .arg(victory ? QStringLiteral("true") : QStringLiteral("false"))
      .toUtf8();
}
