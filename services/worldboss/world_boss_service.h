#pragma once
// The Scourge on the maker's backend: enlisting under a pseudo, the week's
// board, the evening push of the day's damage, today's damage as this
// machine knows it, the enlistment shared with the user's phone, and the gold
// of a won week, paid once.
//
// The bearer key lives in the desktop's secret store ("worldboss.apiKey"),
// read from a worker at start and after enlisting; the vigil signs its calls
// with it through this service. The key is kept with the origin of the root
// that issued it and goes nowhere else: once the backend address names
// another origin, the player is not enlisted there and nothing is sent,
// until the address comes back or the player enlists there. A key kept
// before keys were bound is bound to the first root it is used with. A secret
// store that refuses the key keeps
// the player enlisted for this run only: no enlistment record is written
// then, and `storeStatus()` says so. The record shared with the phone never
// carries the key, only the raider id.
//
// The push bookkeeping and the damage dealt are preferences ("worldboss.*");
// the board and the time of its fetch live in memory only.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "data/character_source.h"
#include "platform/clock/clock.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/preferences/preferences.h"
#include "rules/kingdom/world_boss_sync.h"
#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_settings.h"
#include "services/backend/keyed_backend_call.h"
#include "services/http/http_answer.h"
#include "services/http/http_transport.h"
#include "services/secrets/secret_calls.h"
#include "services/worldboss/world_boss_board.h"
#include "services/worldboss/world_boss_error.h"

class TovikStore;

class WorldBossService : public QObject {
  Q_OBJECT

 public:
  using Board = WorldBossBoard;

  static constexpr const char* kRaiderIdKey = "worldboss.raiderId";
  static constexpr const char* kBaselineDayKey = "worldboss.xpBaselineDay";
  static constexpr const char* kBaselineKey = "worldboss.xpBaseline";
  static constexpr const char* kLastPushDayKey = "worldboss.lastPushDay";
  static constexpr const char* kPushedXpKey = "worldboss.pushedXp";
  static constexpr const char* kPushedQuestsKey = "worldboss.pushedQuests";
  static constexpr const char* kDealtDayKey = "worldboss.dealtDay";
  static constexpr const char* kDealtTodayKey = "worldboss.dealtToday";
  // A board younger than this is shown as it is.
  static constexpr qint64 kBoardStaleSeconds = 300;
  // The damage push waits for the evening.
  static constexpr int kPushHour = 18;

  // Everything outlives the service.
  struct Services {
    Keychain& keychain;
    Preferences& preferences;
    CloudKeyValueStore& cloud;
    HttpTransport& transport;
    const Clock& clock;
    const CharacterSource& character;  // the character's sync record
    BackendSettings backend = BackendSettings::fromBuild();
  };

  explicit WorldBossService(Services services, SecretCalls::Run run = SecretCalls::Run::onWorker,
                            QObject* parent = nullptr);

  // A non-empty key is known, and the backend address names the origin that
  // issued it (or none that is usable, or the key is not bound yet). False
  // until the first read.
  bool isEnlisted() const;
  // The secret store has been read once: until then "not enlisted" may only
  // mean "not known yet".
  bool enlistmentRead() const { return enlistmentRead_; }
  // Ends once the secret store has answered the first read (at once after
  // it): what is asked before the enlistment is known waits for it.
  QCoro::Task<> enlistmentKnown();
  // The settings name a usable backend root: without one, enlisting and
  // every call fail as not configured.
  bool hasBackend() const;
  // The key the vigil signs its calls to `root` with: the key when it may go
  // there, bound there first when it was not bound yet; else empty.
  QCoro::Task<QString> keyFor(QUrl root);
  // The key was refused by the secret store: the enlistment ends with the app.
  bool keyHeldForThisRunOnly() const { return keyInMemoryOnly_; }
  // The line that says so, when it does.
  std::optional<QString> storeStatus() const;
  const std::optional<Board>& latestBoard() const { return latestBoard_; }
  const std::optional<QDateTime>& lastBoardFetch() const { return lastBoardFetch_; }

  // Where the gold of a won week goes; held weakly. Until one is handed in
  // nothing is paid, and the next fetch pays then.
  void setRewardStore(TovikStore* store);

  // Reads the enlistment again from the secret store.
  QCoro::Task<> refreshEnlistment();
  // Enlists under the pseudo (absent: the character's name), blanks and line
  // breaks trimmed, at least 2 characters, else WorldBossError
  // invalidPseudo and nothing is sent. Then fetches the board; a failure of
  // that fetch does not fail the enlistment.
  QCoro::Task<> enlist(std::optional<QString> pseudo);
  // The week's board, published as the latest; a board that does not decode
  // throws DecodingError and changes nothing. Pays a won previous week.
  QCoro::Task<Board> fetchBoard();
  // Fetches while enlisted when the last fetch is 300 seconds old or none;
  // failures are swallowed. Asked before the enlistment is known (a screen
  // shown at start, while the secret store is read), it waits for it.
  QCoro::Task<> refreshBoardIfStale();
  // On each tick of the menu-bar clock: keeps the day's XP baseline and,
  // from 18:00, sends the day's damage when it grew past the last one sent.
  // Nothing on a day the phone pushed itself. The bookkeeping is written
  // before the first wait; the task ends when the push it may start has
  // ended. Never throws; a failed push is tried again at the next call.
  QCoro::Task<> pushDailyStatsIfNeeded(std::optional<TovikSyncPayload> payload, qint64 questsDoneToday,
                                       QDateTime now);
  // Writes {"raiderId"} under "worldboss.enroll.v1" when the stored record
  // differs, lacks it, or carries a key; only while the key is in the secret
  // store.
  void publishEnrollmentToKVSIfNeeded();

  // The damage of today: this machine's last successful push of today, or
  // the phone's push of today when larger.
  qint64 myDealtToday() const;
  // The phone's own push, or absent when missing or undecodable.
  std::optional<WorldBossSync::SelfPush> iosSelfPush() const;

  std::optional<TovikSyncPayload> currentPayload() const { return services_.character.payload(); }
  // "yyyy-MM-dd" of the instant in the user's zone.
  QString dayKey(const QDateTime& instant) const;

 signals:
  // The enlistment or the board changed.
  void changed();

 private:
  // The root the settings name now; throws WorldBossError(notConfigured)
  // when none is usable.
  QUrl backendRoot() const;
  QCoro::Task<HttpAnswer> signupPost(QUrl root, QJsonValue json);
  QCoro::Task<HttpAnswer> keyedCall(QByteArray method, BackendPath path, QUrlQuery query,
                                    std::optional<QJsonValue> json);
  void creditPreviousVictoryIfNeeded(const std::optional<Board::PrevResult>& result);

  Services services_;
  QPointer<TovikStore> rewardStore_;
  std::optional<KeyedBackendCall::HeldKey> key_;
  bool keyInMemoryOnly_ = false;
  bool enlistmentRead_ = false;
  std::optional<QString> memoryRaiderId_;  // while keyInMemoryOnly_
  std::optional<Board> latestBoard_;
  std::optional<QDateTime> lastBoardFetch_;
  // Last: destroyed first, it waits for the calls under way.
  SecretCalls secrets_;
};
