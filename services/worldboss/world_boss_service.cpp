/*
 * Keeps the player's bearer key and lends it to requests for the week's board and the evening's
 * damage. A call takes the backend root once, asks keyFor whether the key may go there, and hands
 * both to KeyedBackendCall; enlisting signs with the signup secret instead, because no key exists
 * yet. Key, board and fetch time sit in members, while the push bookkeeping sits in preferences
 * and so survives a restart. Methods are coroutines that can outlive a wait in which the address
 * or the key changes, so values needed afterwards are copied before it.
 */
#include "services/worldboss/world_boss_service.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "rules/core/loc.h"
#include "rules/core/saturating.h"
#include "rules/core/text.h"
#include "rules/kingdom/world_boss.h"
#include "rules/kingdom/world_boss_contribution.h"
#include "rules/quest/tovik_sprites.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

QString keyAccount() { return QString::fromLatin1(WorldBossSync::apiKeySecretAccount); }

// The key of an enlist answer, or absent when it carries none.
std::optional<QString> enlistedKey(const QJsonObject& answer) {
  // A number, null or an empty text counts as no key, so enlist reports an error instead of
  // holding a key that could sign nothing.
  const QJsonValue apiKey = answer.value(QStringLiteral("apiKey"));
  if (!apiKey.isString() || apiKey.toString().isEmpty()) return std::nullopt;
  return apiKey.toString();
}

}  // namespace

// secrets_ is built from services_.keychain, not from the parameter, which has been moved from by
// then. That works because services_ is declared before secrets_ in the class, and members are
// initialised in declaration order.
WorldBossService::WorldBossService(Services services, SecretCalls::Run run, QObject* parent)
    : QObject(parent), services_(std::move(services)), secrets_(services_.keychain, run) {
  // Another backend address may make the key one of another backend's.
  connect(&services_.preferences, &Preferences::changed, this, [this](const QString& name) {
    // key_ itself is untouched here: isEnlisted compares it with the current root at each call, so
    // listeners only need to be told to ask again.
    if (name == QLatin1String(BackendSettings::kBaseURLPreference)) emit changed();
  });
  // Not awaited: the constructor returns while the read is under way, and enlistmentRead_ tells
  // when it has ended.
  refreshEnlistment();
}

// With a key but no usable root the answer is true: a broken address does not end the enlistment,
// it makes the calls fail as not configured.
bool WorldBossService::isEnlisted() const {
  if (!key_) return false;
  const std::optional<QUrl> root = KeyedBackendCall::root(services_.backend, services_.preferences);
  return !root || key_->mayGoTo(*root);
}

std::optional<QString> WorldBossService::storeStatus() const {
  if (!keyInMemoryOnly_) return std::nullopt;
  return Loc::text("Trousseau indisponible : clé du Fléau gardée jusqu'à la fermeture de Kelvara.");
}

// The zone decides the day: 23:30 UTC on 4 March gives 2025-03-05 when the clock's zone is Paris.
QString WorldBossService::dayKey(const QDateTime& instant) const {
  return CalendarTime::dayKey(instant, services_.clock.timeZone());
}

QCoro::Task<> WorldBossService::refreshEnlistment() {
  QPointer<WorldBossService> self(this);
  QCoro::Task<std::optional<QString>> reading = secrets_.string(keyAccount());
  const std::optional<QString> stored = co_await reading;
  if (!self) co_return;
  // Taken after the wait, so that the comparison at the end sees only what this read changes, not
  // what an enlistment did meanwhile.
  const bool wasEnlisted = isEnlisted();
  const std::optional<KeyedBackendCall::HeldKey> held = KeyedBackendCall::HeldKey::fromItem(stored);
  if (held) {
    // The key in memory is handed over as well, since an enlistment or a binding may have replaced
    // it while the store was being read.
    key_ = KeyedBackendCall::HeldKey::afterReading(key_, *held);
  } else if (!keyInMemoryOnly_) {
    // Reached only when the store is where the key should be. A key the store refused is expected
    // to be absent there, and dropping it would end the enlistment in mid-run.
    key_.reset();
  }
  // The first read emits even when it finds no key, because enlistmentKnown waits for that signal
  // and would otherwise never end.
  const bool firstRead = !enlistmentRead_;
  enlistmentRead_ = true;
  if (firstRead || isEnlisted() != wasEnlisted) emit changed();
}

// An empty answer covers both no key and a key of another origin; keyedCall turns either into
// notEnlisted.
QCoro::Task<QString> WorldBossService::keyFor(QUrl root) {
  if (!key_) {
    QCoro::Task<> reading = refreshEnlistment();
    co_await reading;
  }
  if (!key_ || !key_->mayGoTo(root)) co_return QString();
  const QString apiKey = key_->apiKey;
  if (!key_->isBound()) {
    // Bound in memory before the write is awaited: a second caller arriving during the wait finds
    // a bound key and cannot bind it to a different root.
    key_ = key_->boundTo(root);
    // Bound from now on; a refused write only means the same choice at the
    // next start.
    QCoro::Task<bool> binding = secrets_.set(key_->item(), keyAccount());
    co_await binding;
  }
  co_return apiKey;
}

bool WorldBossService::hasBackend() const {
  return KeyedBackendCall::root(services_.backend, services_.preferences).has_value();
}

QUrl WorldBossService::backendRoot() const {
  const std::optional<QUrl> root = KeyedBackendCall::root(services_.backend, services_.preferences);
  if (!root) throw WorldBossError(WorldBossErr::notConfigured);
  return *root;
}

// The secret is read through SecretCalls by a function that owns a copy of the settings, so it
// does not reach into this object from wherever it runs. An empty secret stops the call before
// anything is sent.
QCoro::Task<HttpAnswer> WorldBossService::signupPost(QUrl root, QJsonValue json) {
  const BackendSettings backend = services_.backend;
  std::function<QString(Keychain&)> readSecret = [backend](Keychain& keychain) {
    return backend.signupSecret(keychain);
  };
  QCoro::Task<QString> reading = secrets_.read(std::move(readSecret));
  const QString secret = co_await reading;
  if (secret.isEmpty()) throw WorldBossError(WorldBossErr::noSignupSecret);
  KeyedBackendCall::Call call;
  call.method = "POST";
  call.path = BackendPath(u"api/worldboss/enlist");
  call.json = std::move(json);
  call.signupSecret = secret;
  QCoro::Task<HttpAnswer> sending = KeyedBackendCall::send(services_.transport, std::move(call), root);
  co_return co_await sending;
}

QCoro::Task<HttpAnswer> WorldBossService::keyedCall(QByteArray method, BackendPath path, QUrlQuery query,
                                                    std::optional<QJsonValue> json) {
  // One reading of the address serves both the key check and the sending. Reading it again after
  // the wait could send a key cleared for one origin to another.
  const QUrl root = backendRoot();
  // A key issued by another origin stays here: this backend never enlisted
  // the player.
  QCoro::Task<QString> reading = keyFor(root);
  const QString apiKey = co_await reading;
  if (apiKey.isEmpty()) throw WorldBossError(WorldBossErr::notEnlisted);
  KeyedBackendCall::Call call;
  call.method = std::move(method);
  call.path = std::move(path);
  call.query = std::move(query);
  call.json = std::move(json);
  call.bearer = apiKey;
  QCoro::Task<HttpAnswer> sending = KeyedBackendCall::send(services_.transport, std::move(call), root);
  co_return co_await sending;
}

QCoro::Task<> WorldBossService::enlist(std::optional<QString> pseudo) {
  const std::optional<TovikSyncPayload> record = currentPayload();
  // A pseudo that is given but blank does not fall back to the character's name: it is trimmed to
  // nothing and refused.
  QString name = pseudo ? *pseudo : (record ? record->name : QString());
  name = Text::trimWhitespaceAndNewlines(name);
  if (Text::graphemeCount(name) < 2) throw WorldBossError(WorldBossErr::invalidPseudo);

  const RPGMode mode = QuestStore::syncedMode(services_.preferences, services_.cloud);
  const std::optional<QString> vocation = record ? record->vocation : std::nullopt;
  // When assetName has no sprite for the vocation, gardien's sprite in the same mode is sent, so
  // the body carries an avatar either way.
  const QString avatar =
      TovikSprites::assetName(mode, vocation).value_or(TovikSprites::assetName(mode, VocationRole::gardien));
  QJsonObject body{{QStringLiteral("tovikName"), name}, {QStringLiteral("avatar"), avatar}};
  if (vocation) body.insert(QStringLiteral("vocation"), *vocation);

  // The key is bound to the root that issues it, whatever the address says
  // by the time the answer comes.
  const QUrl root = backendRoot();
  QCoro::Task<HttpAnswer> posting = signupPost(root, body);
  const HttpAnswer answer = co_await posting;
  if (answer.status != 200) throw WorldBossError::error(answer.body, answer.status);
  const QJsonDocument document = QJsonDocument::fromJson(answer.body);
  // An answer that is not an object becomes an empty one and ends in the same error as an object
  // without a key.
  const QJsonObject object = document.isObject() ? document.object() : QJsonObject();
  const std::optional<QString> apiKey = enlistedKey(object);
  if (!apiKey) throw WorldBossError::error(answer.body, 200);
  const QJsonValue raiderId = object.value(QStringLiteral("raiderId"));

  const KeyedBackendCall::HeldKey held = KeyedBackendCall::HeldKey::issuedBy(*apiKey, root);
  QPointer<WorldBossService> self(this);
  QCoro::Task<bool> storing = secrets_.set(held.item(), keyAccount());
  const bool stored = co_await storing;
  if (!self) co_return;
  // Set only once the store has answered, together with keyInMemoryOnly_, so no reader sees the
  // new key with the old flag.
  key_ = held;
  // A key kept nowhere but in memory must leave nothing behind that claims
  // an enlistment after a restart: no raider id, no record for the phone.
  keyInMemoryOnly_ = !stored;
  if (raiderId.isString()) {
    if (keyInMemoryOnly_) {
      memoryRaiderId_ = raiderId.toString();
    } else {
      services_.preferences.set(key(kRaiderIdKey), raiderId.toString());
    }
  }
  // Must follow the raider id's write above, because the record is built from that preference.
  publishEnrollmentToKVSIfNeeded();
  emit changed();

  try {
    QCoro::Task<Board> fetching = fetchBoard();
    co_await fetching;
  } catch (...) {
    // The enlistment holds; the sheet's next appearance fetches again.
  }
}

QCoro::Task<WorldBossService::Board> WorldBossService::fetchBoard() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("today"), dayKey(services_.clock.now()));
  QCoro::Task<HttpAnswer> call =
      keyedCall("GET", BackendPath(u"api/worldboss/board"), std::move(query), std::nullopt);
  const HttpAnswer answer = co_await call;
  if (answer.status != 200) throw WorldBossError::error(answer.body, answer.status);
  // Decoding comes before any member is assigned: if it throws, the last good board and its fetch
  // time both stay, and the board remains stale for the next attempt.
  Board board = fromJson<Board>(Json::parse(answer.body));
  latestBoard_ = board;
  lastBoardFetch_ = services_.clock.now();
  creditPreviousVictoryIfNeeded(board.prevResult);
  emit changed();
  co_return board;
}

// A loop, since changed is also emitted for other reasons, such as a new backend address before
// the first read has ended.
QCoro::Task<> WorldBossService::enlistmentKnown() {
  // The first read starts with the service; its end says changed.
  while (!enlistmentRead_) co_await qCoro(this, &WorldBossService::changed);
}

// The age limit is exclusive: a board 299 seconds old is kept, one 300 seconds old is fetched
// again.
QCoro::Task<> WorldBossService::refreshBoardIfStale() {
  if (!enlistmentRead_) {
    QPointer<WorldBossService> self(this);
    QCoro::Task<> knowing = enlistmentKnown();
    co_await knowing;
    if (!self) co_return;
  }
  if (!isEnlisted()) co_return;
  // A fetch time in the future counts as fresh.
  if (lastBoardFetch_ && lastBoardFetch_->secsTo(services_.clock.now()) < kBoardStaleSeconds) co_return;
  try {
    QCoro::Task<Board> fetching = fetchBoard();
    co_await fetching;
  } catch (...) {
    // No fetch time was kept: the next call tries again.
  }
}

// Without a store, or with no gold to give, it returns before a receipt is used, so a later fetch
// of the same result can still pay.
void WorldBossService::creditPreviousVictoryIfNeeded(const std::optional<Board::PrevResult>& result) {
  if (!result || !result->victory || result->dealt < 1) return;
  const WorldBoss::Reward reward = WorldBoss::reward(result->dealt, true);
  if (reward.gold < 1 || !rewardStore_) return;
  // The store pays a receipt once: the same won week seen again pays nothing.
  rewardStore_->applyWorldBossReward(WorldBoss::victoryReceiptID(result->week), reward.gold, true);
}

// A record that does not decode counts as no push by the phone; letting the error out would break
// myDealtToday and the evening push.
std::optional<WorldBossSync::SelfPush> WorldBossService::iosSelfPush() const {
  const std::optional<QByteArray> data = services_.cloud.dataValue(key(WorldBossSync::selfPushKVSKey));
  if (!data) return std::nullopt;
  try {
    return fromJson<WorldBossSync::SelfPush>(Json::parse(*data));
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

// The stored figure counts only under today's day key, otherwise yesterday's damage would show
// until the next push. With 495 here, a phone push of 800 today gives 800 and one of 100 gives
// 495.
qint64 WorldBossService::myDealtToday() const {
  const QString today = dayKey(services_.clock.now());
  const Preferences& prefs = services_.preferences;
  const qint64 own =
      prefs.stringValue(key(kDealtDayKey)) == today ? prefs.integerValue(key(kDealtTodayKey)).value_or(0) : 0;
  return WorldBossSync::todaysDamage(own, iosSelfPush(), today);
}

void WorldBossService::publishEnrollmentToKVSIfNeeded() {
  if (!key_ || keyInMemoryOnly_) return;
  const WorldBossSync::Enrollment enrollment{
      services_.preferences.stringValue(key(kRaiderIdKey)).value_or(QString())};
  const QString cloudKey = key(WorldBossSync::enrollKVSKey);
  // The comparison keeps the frequent calls from pushDailyStatsIfNeeded from writing and
  // synchronizing an identical record each time.
  if (const std::optional<QByteArray> stored = services_.cloud.dataValue(cloudKey)) {
    const QJsonDocument document = QJsonDocument::fromJson(*stored);
    try {
      // A record that carries a key is written again without it.
      if (document.isObject() && !document.object().contains(QStringLiteral("apiKey")) &&
          fromJson<WorldBossSync::Enrollment>(document.object()) == enrollment)
        return;
    } catch (const DecodingError&) {
      // Written over below.
    }
  }
  services_.cloud.set(cloudKey, Json::serialize(toJson(enrollment)));
  services_.cloud.synchronize();
}

QCoro::Task<> WorldBossService::pushDailyStatsIfNeeded(std::optional<TovikSyncPayload> payload,
                                                       qint64 questsDoneToday, QDateTime now) {
  if (!isEnlisted() || !payload) co_return;
  publishEnrollmentToKVSIfNeeded();
  const QString today = dayKey(now);
  // The phone pushed the day itself: no push and no baseline here.
  if (const std::optional<WorldBossSync::SelfPush> phone = iosSelfPush(); phone && phone->day == today)
    co_return;
  Preferences& prefs = services_.preferences;
  // Stands before the hour check so that a morning call fixes the starting XP. If the day's first
  // call comes after 18:00, the baseline equals the current total and the XP sent is 0.
  if (prefs.stringValue(key(kBaselineDayKey)) != today) {
    prefs.set(key(kBaselineDayKey), today);
    prefs.set(key(kBaselineKey), payload->totalXp);
  }
  if (now.toTimeZone(services_.clock.timeZone()).time().hour() < kPushHour) co_return;
  // Saturates, then stops at 0: a total of 5200 over a baseline of 4800 gives 400, and 1000 over
  // 5000 gives 0 rather than -4000.
  const qint64 xp = std::max<qint64>(
      Numeric::saturatingSub(payload->totalXp, prefs.integerValue(key(kBaselineKey)).value_or(0)), 0);
  const qint64 streak = payload->streak;
  const qint64 damage = WorldBoss::damage(xp, questsDoneToday, streak);
  // Both damages use the current streak, so a changed streak alone starts no second push. A day's
  // first push skips this test and goes out even at 0 damage.
  if (prefs.stringValue(key(kLastPushDayKey)) == today) {
    const qint64 sent = WorldBoss::damage(prefs.integerValue(key(kPushedXpKey)).value_or(0),
                                          prefs.integerValue(key(kPushedQuestsKey)).value_or(0), streak);
    if (damage <= sent) co_return;
  }
  // Written before sending: a tick that comes while this push travels sends
  // again only for a larger damage.
  prefs.set(key(kLastPushDayKey), today);
  prefs.set(key(kPushedXpKey), xp);
  prefs.set(key(kPushedQuestsKey), questsDoneToday);

  QPointer<WorldBossService> self(this);
  try {
    const QByteArray body = WorldBossContribution::networkBody(
        today, xp, questsDoneToday, streak, payload->name, payload->avatar, payload->vocation);
    QCoro::Task<HttpAnswer> call = keyedCall("POST", BackendPath(u"api/worldboss/stats"), QUrlQuery(),
                                             QJsonDocument::fromJson(body).object());
    const HttpAnswer answer = co_await call;
    if (answer.status != 200) throw WorldBossError::error(answer.body, answer.status);
    if (!self) co_return;
    // Written only after a 200, apart from the pushed figures above, so myDealtToday shows damage
    // the backend has accepted.
    self->services_.preferences.set(key(kDealtDayKey), today);
    self->services_.preferences.set(key(kDealtTodayKey), damage);
    emit self->changed();
  } catch (...) {
    // Silent: the next call after 18:00 pushes again, whatever the damage.
    if (self) self->services_.preferences.remove(key(kLastPushDayKey));
  }
}

void WorldBossService::setRewardStore(TovikStore* store) { rewardStore_ = store; }
