#pragma once
// The player's company guild: joining with a work address (the backend mails
// a code, the player types it back), the guild's week board, the evening
// stats push, and leaving.
//
// The member key lives in the desktop's secret store ("guild.apiKey"), read
// from a worker at start, after joining and after leaving; a call that needs
// the key waits for that read, so without a key nothing is sent. The key is
// kept with the origin of the root that verified it and goes nowhere else:
// once the backend address names another origin, the player is no member
// there and nothing is sent, until the address comes back or the player
// joins again there. A key kept before keys were bound is bound to the first
// root it is used with. A secret
// store that refuses the key when joining leaves the player a member for
// this run only: nothing of the membership is written anywhere then, and
// `keyHeldForThisRunOnly()` says so.
//
// The membership's details are preferences ("guild.memberId", "guild.email",
// "guild.domain", "guild.name", "guild.emblem"); the board, its season and
// the time of its fetch live in memory only, and outlast leaving until the
// app closes, so that colleagues stay recognised.

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/character_source.h"
#include "platform/clock/clock.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/preferences/preferences.h"
#include "rules/kingdom/kingdom_linear_sprite_profile.h"
#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_settings.h"
#include "services/backend/keyed_backend_call.h"
#include "services/guild/guild_board.h"
#include "services/guild/guild_directory.h"
#include "services/guild/guild_error.h"
#include "services/http/http_answer.h"
#include "services/http/http_transport.h"
#include "services/secrets/secret_calls.h"

class KingdomActorIdentityStore;

class GuildService : public QObject {
  Q_OBJECT

 public:
  using Board = GuildBoard;

  static constexpr const char* kApiKeyAccount = "guild.apiKey";
  static constexpr const char* kJoinEmailCloudKey = "guild_join_email";
  static constexpr const char* kMemberIdKey = "guild.memberId";
  static constexpr const char* kEmailKey = "guild.email";
  static constexpr const char* kDomainKey = "guild.domain";
  static constexpr const char* kNameKey = "guild.name";
  static constexpr const char* kEmblemKey = "guild.emblem";
  static constexpr const char* kShareIdentityKey = "guild.shareIdentity";
  static constexpr const char* kBaselineDayKey = "guild.xpBaselineDay";
  static constexpr const char* kBaselineKey = "guild.xpBaseline";
  static constexpr const char* kLastPushDayKey = "guild.lastPushDay";
  static constexpr const char* kPushedXpKey = "guild.pushedXp";
  // A board younger than this is fresh enough for the season.
  static constexpr qint64 kSeasonStaleSeconds = 1800;
  // The stats push waits for the evening.
  static constexpr int kPushHour = 18;

  // Everything outlives the service.
  struct Services {
    Keychain& keychain;
    Preferences& preferences;
    CloudKeyValueStore& cloud;
    HttpTransport& transport;
    const Clock& clock;
    const CharacterSource& character;                     // the character's sync record
    const KingdomActorIdentityStore* identity = nullptr;  // the user's own addresses; none: no alias
    BackendSettings backend = BackendSettings::fromBuild();
  };

  explicit GuildService(Services services, SecretCalls::Run run = SecretCalls::Run::onWorker,
                        QObject* parent = nullptr);

  // A non-empty key is known, and the backend address names the origin that
  // issued it (or none that is usable, or the key is not bound yet). False
  // until the first read.
  bool isMember() const;
  // The key was refused by the secret store: membership ends with the app.
  bool keyHeldForThisRunOnly() const { return keyInMemoryOnly_; }
  // "guild.shareIdentity"; true while never written.
  bool shareIdentity() const;
  void setShareIdentity(bool share);
  // The member's verified address, lower-cased.
  std::optional<QString> memberEmail() const;
  const std::optional<QString>& guildName() const { return guildName_; }
  const std::optional<QString>& guildDomain() const { return guildDomain_; }
  const std::optional<QString>& guildEmblem() const { return guildEmblem_; }
  const std::optional<Board::Season>& currentSeason() const { return currentSeason_; }
  const std::optional<Board>& latestBoard() const { return latestBoard_; }

  // Reads the membership again from the secret store.
  QCoro::Task<> refreshMembership();

  // Asks the backend to mail a code to the address, sent as typed. Throws
  // GuildError, or the transport's error.
  QCoro::Task<> join(QString email);
  // Sends the code back; on success the player is a member, the guild's
  // identity is kept and a first stats line of today goes out (its failure
  // is ignored).
  QCoro::Task<> verify(QString email, QString code);
  // The week's board, kept as the latest with its season. A board that does
  // not decode throws DecodingError and changes nothing.
  QCoro::Task<Board> fetchBoard();
  // Fetches the board when the player is a member and the last fetch is
  // half an hour old or none; failures are swallowed (the next call tries).
  QCoro::Task<> refreshSeasonIfStale();
  // Leaves the guild (a 401 means the backend forgot the key already).
  QCoro::Task<> leave();

  // One stats line. Throws as the calls do.
  QCoro::Task<> pushStats(QString day, qint64 xp, qint64 questsDone, qint64 streak, TovikSyncPayload payload);
  // On each tick of the menu-bar clock: keeps the day's XP baseline and,
  // from 18:00, sends the day's gain when it grew past the last one sent.
  // Never throws; the task ends when the push it may start has ended.
  QCoro::Task<> pushDailyStatsIfNeeded(std::optional<TovikSyncPayload> payload, qint64 questsDoneToday,
                                       QDateTime now);
  // The keys of "guild.email", then of the user's aliases as written.
  QStringList identityKeys() const;

  // The rows of the latest board as the kingdom map's sprites; only the
  // user's own row carries the member's address.
  QList<KingdomLinearSpriteProfile> linearSpriteProfiles() const;
  // The colleagues of the latest board (none while there is no board).
  const GuildDirectory& directory() const;
  std::optional<GuildMemberProfile> memberProfile(const QStringList& emails) const {
    return directory().memberProfile(emails);
  }

  // The character's sync record, from the app's one character store.
  std::optional<TovikSyncPayload> currentPayload() const { return services_.character.payload(); }
  // "yyyy-MM-dd" of the instant in the user's zone.
  QString dayKey(const QDateTime& instant) const;

 signals:
  // The membership, the guild, its board or its season changed.
  void changed();

 private:
  // The root the settings name now; throws GuildError(notConfigured) when
  // none is usable.
  QUrl backendRoot() const;
  QCoro::Task<HttpAnswer> signupPost(QUrl root, QString path, QJsonValue json);
  QCoro::Task<HttpAnswer> memberCall(QByteArray method, BackendPath path, QUrlQuery query,
                                     std::optional<QJsonValue> json);
  // The key when it may go to `root`, bound there first when it was not
  // bound yet; else empty.
  QCoro::Task<QString> memberKey(QUrl root);
  // Writes a membership preference, unless the membership lives in memory only.
  void keep(const char* key, const std::optional<QString>& value);
  void publish(std::optional<QString> name, std::optional<QString> domain, std::optional<QString> emblem);

  Services services_;
  std::optional<KeyedBackendCall::HeldKey> key_;
  bool keyInMemoryOnly_ = false;
  std::optional<QString> memoryEmail_;  // while keyInMemoryOnly_
  std::optional<QString> guildName_;
  std::optional<QString> guildDomain_;
  std::optional<QString> guildEmblem_;
  std::optional<Board::Season> currentSeason_;
  std::optional<Board> latestBoard_;
  std::optional<QDateTime> lastBoardFetch_;
  mutable std::shared_ptr<const GuildDirectory> directory_;  // of latestBoard_, made when asked
  // Last: destroyed first, it waits for the calls under way.
  SecretCalls secrets_;
};
