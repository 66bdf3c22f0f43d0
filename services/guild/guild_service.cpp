/*
 * Runs a player's guild membership against the backend: joining by mailed code, fetching the
 * board, pushing stats and leaving. Sign-up calls go through signupPost() with the installation's
 * secret; the others go through memberCall(), which gets the key from memberKey() and sends
 * nothing without one. In both paths the backend root is resolved before a secret is read, and
 * KeyedBackendCall::send() does the sending. The key, the guild's details and the latest board are
 * shared state that coroutines change after a co_await, so several hold a QPointer and stop when
 * the service is gone. A new membership, a departure and a new board are announced through
 * changed().
 */
#include "services/guild/guild_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "data/kingdom_actor_identity_store.h"
#include "data/quest_store.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "rules/core/text.h"
#include "rules/kingdom/guild_contribution.h"
#include "rules/quest/xp.h"
#include "services/backend/keyed_backend_call.h"
#include "services/guild/guild_identity.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// The member's identity in a verify answer, or absent when it lacks one.
struct Verified {
  QString memberId;
  QString apiKey;
  QString domain;
  // Name and emblem stay absent when missing or not strings; verify() then uses the domain as the
  // name and keeps no emblem.
  std::optional<QString> name;
  std::optional<QString> emblem;
};

std::optional<Verified> readVerified(const QByteArray& body) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (!document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  const QJsonValue memberId = object.value(QStringLiteral("memberId"));
  const QJsonValue apiKey = object.value(QStringLiteral("apiKey"));
  const QJsonValue guild = object.value(QStringLiteral("guild"));
  // Without any one of these, or without the domain below, the whole answer is rejected, so
  // verify() throws before it stores anything.
  if (!memberId.isString() || !apiKey.isString() || !guild.isObject()) return std::nullopt;
  const QJsonObject info = guild.toObject();
  const QJsonValue domain = info.value(QStringLiteral("domain"));
  if (!domain.isString()) return std::nullopt;
  Verified v{memberId.toString(), apiKey.toString(), domain.toString(), std::nullopt, std::nullopt};
  if (const QJsonValue name = info.value(QStringLiteral("name")); name.isString()) v.name = name.toString();
  if (const QJsonValue emblem = info.value(QStringLiteral("emblem")); emblem.isString())
    v.emblem = emblem.toString();
  return v;
}

}  // namespace

// services_ is declared before secrets_, so the keychain reference is ready when secrets_ is built
// from it.
GuildService::GuildService(Services services, SecretCalls::Run run, QObject* parent)
    : QObject(parent), services_(std::move(services)), secrets_(services_.keychain, run) {
  const Preferences& prefs = services_.preferences;
  guildName_ = prefs.stringValue(key(kNameKey));
  guildDomain_ = prefs.stringValue(key(kDomainKey));
  guildEmblem_ = prefs.stringValue(key(kEmblemKey));
  // Another backend address may make the key one of another backend's.
  connect(&services_.preferences, &Preferences::changed, this, [this](const QString& name) {
    if (name == QLatin1String(BackendSettings::kBaseURLPreference)) emit changed();
  });
  // Not awaited: the guild's details are known at once, while isMember() stays false until this
  // read has delivered a key.
  refreshMembership();
}

bool GuildService::isMember() const {
  if (!key_) return false;
  const std::optional<QUrl> root = KeyedBackendCall::root(services_.backend, services_.preferences);
  // With no usable root there is nothing to compare the key with, so a held key still counts as
  // membership; calls then fail with notConfigured.
  return !root || key_->mayGoTo(*root);
}

bool GuildService::shareIdentity() const {
  return services_.preferences.boolValue(key(kShareIdentityKey)).value_or(true);
}

void GuildService::setShareIdentity(bool share) { services_.preferences.set(key(kShareIdentityKey), share); }

std::optional<QString> GuildService::memberEmail() const {
  if (keyInMemoryOnly_) return memoryEmail_;
  return services_.preferences.stringValue(key(kEmailKey));
}

QString GuildService::dayKey(const QDateTime& instant) const {
  return CalendarTime::dayKey(instant, services_.clock.timeZone());
}

QCoro::Task<> GuildService::refreshMembership() {
  QPointer<GuildService> self(this);
  QCoro::Task<std::optional<QString>> reading = secrets_.string(key(kApiKeyAccount));
  const std::optional<QString> stored = co_await reading;
  // The service may be destroyed while the read runs; members are touched only after this check.
  if (!self) co_return;
  // Taken after the wait, so that changed() reports only what this read altered: a second read
  // finding the same key emits nothing.
  const bool wasMember = isMember();
  const std::optional<KeyedBackendCall::HeldKey> held = KeyedBackendCall::HeldKey::fromItem(stored);
  if (held) {
    key_ = KeyedBackendCall::HeldKey::afterReading(key_, *held);
  } else if (!keyInMemoryOnly_) {
    // Reached only when the key was expected in the store. One the store refused was never there,
    // so its absence says nothing and it stays in key_.
    key_.reset();
  }
  if (isMember() != wasMember) emit changed();
}

QCoro::Task<QString> GuildService::memberKey(QUrl root) {
  // A call made before the first read has ended waits for a read of its own here instead of
  // failing as a non-member.
  if (!key_) {
    QCoro::Task<> reading = refreshMembership();
    co_await reading;
  }
  if (!key_ || !key_->mayGoTo(root)) co_return QString();
  const QString apiKey = key_->apiKey;
  if (!key_->isBound()) {
    // Bound in memory before the write starts, so a call made during the write already meets a key
    // tied to this origin.
    key_ = key_->boundTo(root);
    // Bound from now on; a refused write only means the same choice at the
    // next start.
    QCoro::Task<bool> binding = secrets_.set(key_->item(), key(kApiKeyAccount));
    co_await binding;
  }
  co_return apiKey;
}

QUrl GuildService::backendRoot() const {
  const std::optional<QUrl> root = KeyedBackendCall::root(services_.backend, services_.preferences);
  if (!root) throw GuildError(GuildErr::notConfigured);
  return *root;
}

QCoro::Task<HttpAnswer> GuildService::signupPost(QUrl root, QString path, QJsonValue json) {
  // The lambda owns a copy of the settings because it may run on a worker thread.
  const BackendSettings backend = services_.backend;
  std::function<QString(Keychain&)> readSecret = [backend](Keychain& keychain) {
    return backend.signupSecret(keychain);
  };
  QCoro::Task<QString> reading = secrets_.read(std::move(readSecret));
  const QString secret = co_await reading;
  if (secret.isEmpty()) throw GuildError(GuildErr::noSignupSecret);
  KeyedBackendCall::Call call;
  call.method = "POST";
  call.path = BackendPath(path);
  call.json = std::move(json);
  call.signupSecret = secret;
  QCoro::Task<HttpAnswer> sending = KeyedBackendCall::send(services_.transport, std::move(call), root);
  co_return co_await sending;
}

QCoro::Task<HttpAnswer> GuildService::memberCall(QByteArray method, BackendPath path, QUrlQuery query,
                                                 std::optional<QJsonValue> json) {
  // The root comes first: without a usable address the caller gets notConfigured, whether or not a
  // key is held.
  const QUrl root = backendRoot();
  // A key issued by another origin stays here: this backend never knew the
  // player.
  QCoro::Task<QString> reading = memberKey(root);
  const QString apiKey = co_await reading;
  if (apiKey.isEmpty()) throw GuildError(GuildErr::notMember);
  KeyedBackendCall::Call call;
  call.method = std::move(method);
  call.path = std::move(path);
  call.query = std::move(query);
  call.json = std::move(json);
  call.bearer = apiKey;
  QCoro::Task<HttpAnswer> sending = KeyedBackendCall::send(services_.transport, std::move(call), root);
  co_return co_await sending;
}

void GuildService::keep(const char* name, const std::optional<QString>& value) {
  if (keyInMemoryOnly_) return;
  if (value) {
    services_.preferences.set(key(name), *value);
  } else {
    // An absent value deletes the preference, so a guild without an emblem leaves no old one for
    // the next start.
    services_.preferences.remove(key(name));
  }
}

// Replaces the in-memory details without writing preferences or emitting; verify() and leave()
// emit changed() right after it.
void GuildService::publish(std::optional<QString> name, std::optional<QString> domain,
                           std::optional<QString> emblem) {
  guildName_ = std::move(name);
  guildDomain_ = std::move(domain);
  guildEmblem_ = std::move(emblem);
}

QCoro::Task<> GuildService::join(QString email) {
  const QJsonObject body{{QStringLiteral("email"), email}};
  QCoro::Task<HttpAnswer> posting = signupPost(backendRoot(), QStringLiteral("api/guilds/join"), body);
  const HttpAnswer answer = co_await posting;
  if (answer.status != 200) throw GuildError::fromAnswer(answer.body, answer.status);
}

QCoro::Task<> GuildService::verify(QString email, QString code) {
  const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("code"), code}};
  // The key is bound to the root that issues it, whatever the address says
  // by the time the answer comes.
  const QUrl root = backendRoot();
  QCoro::Task<HttpAnswer> posting = signupPost(root, QStringLiteral("api/guilds/verify"), body);
  const HttpAnswer answer = co_await posting;
  // A 200 answer lacking a required field is treated as a refusal; with no error code in it the
  // text is Erreur serveur (HTTP 200).
  const std::optional<Verified> verified = answer.status == 200 ? readVerified(answer.body) : std::nullopt;
  if (!verified) throw GuildError::fromAnswer(answer.body, answer.status);

  const KeyedBackendCall::HeldKey held = KeyedBackendCall::HeldKey::issuedBy(verified->apiKey, root);
  QPointer<GuildService> self(this);
  // The store is asked before anything else is written, because its answer decides whether the
  // preferences and the cloud may be written at all.
  QCoro::Task<bool> storing = secrets_.set(held.item(), key(kApiKeyAccount));
  const bool stored = co_await storing;
  if (!self) co_return;
  key_ = held;
  // Without the secret store the membership is this run's only: a key kept
  // nowhere must not leave preferences that claim a membership after restart.
  keyInMemoryOnly_ = !stored;
  const QString lowered = Text::lowercased(email);
  if (keyInMemoryOnly_) {
    memoryEmail_ = lowered;
  } else {
    services_.preferences.set(key(kMemberIdKey), verified->memberId);
    services_.preferences.set(key(kEmailKey), lowered);
    services_.cloud.set(key(kJoinEmailCloudKey), lowered);
    services_.cloud.synchronize();
  }
  const QString name = verified->name.value_or(verified->domain);
  // keep() reads keyInMemoryOnly_, so the flag must be set before these calls.
  keep(kDomainKey, verified->domain);
  keep(kNameKey, name);
  keep(kEmblemKey, verified->emblem);
  publish(name, verified->domain, verified->emblem);
  emit changed();

  if (const std::optional<TovikSyncPayload> payload = currentPayload()) {
    try {
      // This push writes no kLastPushDayKey, so the evening's first push is not held back by it.
      QCoro::Task<> first = pushStats(dayKey(services_.clock.now()), 0, 0, payload->streak, *payload);
      co_await first;
    } catch (...) {
      // The membership holds; the evening push sends the day again.
    }
  }
}

QCoro::Task<GuildService::Board> GuildService::fetchBoard() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("today"), dayKey(services_.clock.now()));
  QCoro::Task<HttpAnswer> call =
      memberCall("GET", BackendPath(u"api/guilds/board"), std::move(query), std::nullopt);
  const HttpAnswer answer = co_await call;
  if (answer.status != 200) throw GuildError::fromAnswer(answer.body, answer.status);
  // Decoding comes before every assignment: a DecodingError leaves the previous board, season and
  // fetch time in place.
  Board board = fromJson<Board>(Json::parse(answer.body));
  latestBoard_ = board;
  // The directory was built from the previous board; directory() builds the new one on demand.
  directory_.reset();
  currentSeason_ = board.season;
  lastBoardFetch_ = services_.clock.now();
  keep(kNameKey, board.guild.name);
  keep(kEmblemKey, board.guild.emblem);
  guildName_ = board.guild.name;
  guildEmblem_ = board.guild.emblem;
  emit changed();
  co_return board;
}

QCoro::Task<> GuildService::refreshSeasonIfStale() {
  if (!isMember()) co_return;
  // A fetch time in the future counts as fresh.
  if (lastBoardFetch_ && lastBoardFetch_->secsTo(services_.clock.now()) < kSeasonStaleSeconds) co_return;
  try {
    QCoro::Task<Board> fetching = fetchBoard();
    co_await fetching;
  } catch (...) {
    // No fetch time was kept: the next call tries again.
  }
}

// Leaves on the backend first; a refusal throws before any local state changes, with the status as
// its text whatever code the body carries.
QCoro::Task<> GuildService::leave() {
  QCoro::Task<HttpAnswer> call =
      memberCall("DELETE", BackendPath(u"api/guilds/member"), QUrlQuery(), std::nullopt);
  const HttpAnswer answer = co_await call;
  // 401: the backend no longer knows the key, which is what leaving asks.
  if (answer.status != 200 && answer.status != 401) throw GuildError::httpStatus(answer.status);
  QPointer<GuildService> self(this);
  QCoro::Task<> removing = secrets_.remove(key(kApiKeyAccount));
  co_await removing;
  if (!self) co_return;
  key_.reset();
  keyInMemoryOnly_ = false;
  memoryEmail_.reset();
  // kPushedXpKey and kShareIdentityKey are not in this list and survive leaving, as does the
  // cloud's join address. With kLastPushDayKey gone, the old pushed figure does not hold back the
  // next push.
  for (const char* name : {kMemberIdKey, kEmailKey, kDomainKey, kNameKey, kEmblemKey, kLastPushDayKey,
                           kBaselineDayKey, kBaselineKey})
    services_.preferences.remove(key(name));
  publish(std::nullopt, std::nullopt, std::nullopt);
  emit changed();
  QCoro::Task<> reading = refreshMembership();
  co_await reading;
}

QStringList GuildService::identityKeys() const {
  QStringList candidates;
  // The member's own address goes first, so the limit of eight keys cuts aliases before it.
  if (const std::optional<QString> email = memberEmail()) candidates.append(*email);
  if (services_.identity) candidates.append(services_.identity->emailAliasList());
  return GuildIdentity::keys(candidates);
}

QCoro::Task<> GuildService::pushStats(QString day, qint64 xp, qint64 questsDone, qint64 streak,
                                      TovikSyncPayload payload) {
  const RPGMode mode = QuestStore::syncedMode(services_.preferences, services_.cloud);
  const bool share = shareIdentity();
  const GuildContribution::DailyAggregate aggregate(day, xp, questsDone, streak, payload.name, toString(mode),
                                                    payload.vocation);
  QJsonObject line = toJson(aggregate).toObject();
  line.insert(QStringLiteral("totalXp"), payload.totalXp);
  line.insert(QStringLiteral("level"), Xp::levelFromTotalXp(payload.totalXp).level);
  // Without sharing, both fields are still sent, as a null avatar and an empty key list.
  line.insert(QStringLiteral("avatar"), share ? QJsonValue(payload.avatar) : QJsonValue(QJsonValue::Null));
  line.insert(QStringLiteral("identityKeys"),
              share ? QJsonArray::fromStringList(identityKeys()) : QJsonArray());
  QCoro::Task<HttpAnswer> call = memberCall("POST", BackendPath(u"api/guilds/stats"), QUrlQuery(),
                                            GuildContribution::sanitizedNetworkPayload(line));
  const HttpAnswer answer = co_await call;
  if (answer.status != 200) throw GuildError::fromAnswer(answer.body, answer.status);
}

QCoro::Task<> GuildService::pushDailyStatsIfNeeded(std::optional<TovikSyncPayload> payload,
                                                   qint64 questsDoneToday, QDateTime now) {
  if (!isMember() || !payload) co_return;
  Preferences& prefs = services_.preferences;
  const QString today = dayKey(now);
  const qint64 total = payload->totalXp;
  // The day's first tick fixes the total that gains are counted from. This stands before the hour
  // check so that daytime ticks set it: with 1000 at 17:59, a total of 1120 at 18:30 gives a gain
  // of 120.
  if (prefs.stringValue(key(kBaselineDayKey)) != today) {
    prefs.set(key(kBaselineDayKey), today);
    prefs.set(key(kBaselineKey), total);
  }
  if (now.toTimeZone(services_.clock.timeZone()).time().hour() < kPushHour) co_return;
  // A total below the baseline, such as 1250 against 1300, counts as 0 and not as a negative gain.
  const qint64 gain = std::max<qint64>(total - prefs.integerValue(key(kBaselineKey)).value_or(0), 0);
  // Once a push is marked for today, another needs a gain above the last one sent. Gains count
  // from the baseline, so after 120 the next line carries 150, not 30.
  if (prefs.stringValue(key(kLastPushDayKey)) == today &&
      prefs.integerValue(key(kPushedXpKey)).value_or(0) >= gain)
    co_return;
  // Marked before sending: a tick that comes while this push travels sends
  // again only for a larger gain.
  prefs.set(key(kLastPushDayKey), today);
  QPointer<GuildService> self(this);
  try {
    QCoro::Task<> pushing = pushStats(today, gain, questsDoneToday, payload->streak, *payload);
    co_await pushing;
    if (self) self->services_.preferences.set(key(kPushedXpKey), gain);
  } catch (...) {
    // Dropping the day mark makes the next tick send again even when the gain has not grown.
    if (self) self->services_.preferences.remove(key(kLastPushDayKey));
  }
}

QList<KingdomLinearSpriteProfile> GuildService::linearSpriteProfiles() const {
  QList<KingdomLinearSpriteProfile> profiles;
  if (!latestBoard_) return profiles;
  const std::optional<QString> email = memberEmail();
  for (const Board::Entry& entry : latestBoard_->board)
    profiles.append(
        {entry.tovikName, entry.isYou ? email : std::nullopt, entry.mode, entry.vocation, entry.isYou});
  return profiles;
}

// Built on first use and cached in a mutable member; the reference stays valid until fetchBoard()
// drops the cache or the service ends.
const GuildDirectory& GuildService::directory() const {
  if (!directory_)
    directory_ = latestBoard_ ? std::make_shared<const GuildDirectory>(*latestBoard_)
                              : std::make_shared<const GuildDirectory>();
  return *directory_;
}
