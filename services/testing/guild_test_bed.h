#pragma once
// A guild service over a loopback stand-in, memory stores, a character
// record and a virtual clock (Europe/Paris): what a guild test needs.

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "data/character_source.h"
#include "data/kingdom_actor_identity_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "services/guild/guild_service.h"
#include "services/testing/recording_transport.h"
#include "services/testing/standin_test_bed.h"
#include "tools/backend_standin/backend_standin.h"

struct GuildTestBed {
  static constexpr const char* kSignup = "5d1e0c7a9b3f48e2a6c1d0f9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0a9";
  static constexpr const char* kMemberKey = "gk_member_1";

  // 16:00 in Paris on 4 March 2025.
  explicit GuildTestBed(bool member = false) {
    standin.listen();
    // The key goes in before make(), so the first service is built over a keychain that already
    // holds it. The value comes first, the item name second.
    if (member) keychain.set(QString::fromLatin1(kMemberKey), QStringLiteral("guild.apiKey"));
    CharacterSnapshot record = InMemoryCharacterSource::newcomer();
    record.name = QStringLiteral("Anne");
    record.totalXp = 1000;
    record.streak = 4;
    record.avatar = QStringLiteral("🦉");
    record.vocation = QStringLiteral("erudit");
    character.setPayload(record);
    make();
  }

  // A new service over the same stores, as after a restart.
  void make() {
    // Destroys the old service first; with the assignment alone it would live until the new one
    // was built, two services over the same stores.
    guild.reset();
    guild = std::make_unique<GuildService>(
        GuildService::Services{keychain, preferences, cloud, transport, clock, character, &identity,
                               BackendSettings{root(), QString::fromLatin1(kSignup)}},
        SecretCalls::Run::inPlace);
  }
  // Within the bed only make() reads this, and the constructor has already called it: a test that
  // sets rootOverride must call make() again for it to count.
  QString root() const { return rootOverride.value_or(standin.root().toString()); }

  void answer(const char* method, const char* path, int status, const QByteArray& body) {
    standin.answer(method, QString::fromLatin1(path), StandinAnswer::json(status, body));
  }
  // The JSON body of the n-th request the stand-in received.
  QJsonObject body(qsizetype n) const { return QJsonDocument::fromJson(standin.log().at(n).body).object(); }

  // Paris is at UTC+1 until 30 March 2025, so paris(16, 0) is the same instant as the clock's
  // start, 15:00 UTC.
  QDateTime paris(int hour, int minute, int day = 4) const {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), QTimeZone("Europe/Paris"));
  }

  BackendStandin standin;
  std::optional<QString> rootOverride;
  RecordingTransport transport;
  MemoryKeychain keychain;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(15, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  InMemoryCharacterSource character{std::nullopt};
  KingdomActorIdentityStore identity{preferences};
  // Declared last so that it is destroyed first, while the stores, clock and transport it was
  // given still exist.
  std::unique_ptr<GuildService> guild;
};

// A board of three members: Anne (the user), Bruno and Chloé; a season, two
// days and titles.
inline QByteArray threeMemberBoard(const QString& emblem = QStringLiteral("\"🦊\"")) {
  // The figures agree: 600 + 500 + 350 gives the weekly 1450, as does 700 + 750, and 5000 - 1450
  // leaves hpLeft 3550. %1 receives emblem as raw JSON, so a string needs its own quotes and null
  // is passed bare.
  return QStringLiteral(R"({
    "guild": {"domain": "acme.fr", "name": "Acme", "emblem": %1, "memberCount": 3, "totalXpAllTime": 90000},
    "week": "2025-W10", "totalXp": 1450, "lastWeekXp": 1200,
    "days": [{"day": "2025-03-03", "xp": 700, "quests": 9, "active": 3},
             {"day": "2025-03-04", "xp": 750, "quests": 11, "active": 2}],
    "board": [
      {"memberId": "m1", "tovikName": "Anne", "mode": "heroicPapa", "vocation": "erudit", "weekXp": 600,
       "isYou": true, "todayXp": 120, "streak": 4, "totalXp": 1000, "level": 5,
       "identityKeys": ["e4be104d1e1603b7d0371b344b0c906782053c7a4f04c33526c5d57b435b70bd"]},
      {"memberId": "m2", "tovikName": "Bruno", "mode": "darkEpic", "vocation": "gardien", "weekXp": 500,
       "isYou": false, "avatar": "tovik_darkEpic_gardien",
       "identityKeys": ["5ff860bf1190596c7188ab851db691f0f3169c453936e9e1eba2f9a47f7a0018"]},
      {"memberId": "m3", "tovikName": "Chloé", "mode": "comic", "vocation": "", "weekXp": 350, "isYou": false}
    ],
    "season": {"week": "2025-W10", "boss": {"key": "leviathan_backlog", "emoji": "🐙", "nameFR": "Léviathan",
               "nameEN": "Leviathan", "hp": 5000, "hpLeft": 3550}, "dealt": 1450, "yourDealt": 600, "daysLeft": 5},
    "chronicle": [{"week": "2025-W09", "boss": {"key": "hydra", "emoji": "🐉", "nameFR": "Hydre", "nameEN": "Hydra"},
                   "hp": 4000, "dealt": 4100, "slain": true}],
    "titles": {"m1": ["early_bird"], "m2": []}
  })")
      .arg(emblem)
      .toUtf8();
}
