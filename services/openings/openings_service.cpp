/*
 * Gives backend calls a root address and a bearer key, registering the installation when no key
 * fits that root. backendAuth checks the root, has ensureRegistered obtain a key if needed, then
 * reads it back through apiKey, which looks in memory, then in the secret store, then in the
 * preference. These steps share the cached key, which counts only for the origin it is bound to. A
 * call that finds a registration under way waits for its signal and rethrows its failure.
 */
#include "services/openings/openings_service.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>

#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_request.h"
#include "services/http/http_address.h"

OpeningsService::OpeningsService(Preferences& preferences, Keychain& keychain, HttpTransport& transport,
                                 EventStore& calendars, const Clock& clock, BackendSettings settings,
                                 QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      transport_(transport),
      calendars_(calendars),
      clock_(clock),
      settings_(std::move(settings)),
      baseURL_(settings_.baseURL(preferences)),
      secrets_(keychain) {
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key != QLatin1String(BackendSettings::kBaseURLPreference)) return;
    const QString root = settings_.baseURL(preferences_);
    // Compares resolved roots, not preference texts, so an edit that resolves to the same root
    // emits nothing. The cached key can stay, since apiKey checks its origin on each use.
    if (root == baseURL_) return;
    baseURL_ = root;
    emit baseURLChanged();
  });
}

bool OpeningsService::isConfigured() const { return BackendSettings::usableRoot(baseURL_).has_value(); }

// Every value is handed back as a copy: QCoro moves from an lvalue given to
// co_return, which would empty the cached key.
QCoro::Task<QString> OpeningsService::apiKey(QUrl root) {
  // A cached key bound to another origin ends the search with an empty string, which makes
  // ensureRegistered register at the new root.
  if (cachedKey_) co_return cachedKey_->isFor(root) ? QString(cachedKey_->apiKey) : QString();
  const QString item = QLatin1String(kApiKeyItem);
  QCoro::Task<std::optional<QString>> reading = secrets_.string(item);
  const std::optional<QString> stored = co_await reading;
  // A registration may have ended meanwhile.
  if (cachedKey_) co_return cachedKey_->isFor(root) ? QString(cachedKey_->apiKey) : QString();
  if (stored) {
    if (const std::optional<BackendKey> bound = BackendKey::decode(*stored)) {
      cachedKey_ = bound;
      co_return bound->isFor(root) ? QString(bound->apiKey) : QString();
    }
    // Text that does not decode is taken as a bare key. When it may not be adopted, cachedKey_
    // stays unset and the next call reads the store again.
    if (!mayAdoptUnboundKey(root)) co_return QString();
    const BackendKey adopted = BackendKey::issuedBy(*stored, root);
    // Cached before the write is awaited, so a call arriving during the write finds the key in
    // memory.
    cachedKey_ = adopted;
    // Bound from now on; a refused write only means the same choice at the
    // next start.
    QCoro::Task<bool> binding = secrets_.set(adopted.encode(), item);
    co_await binding;
    co_return QString(adopted.apiKey);
  }
  const auto legacy = preferences_.stringValue(item);
  if (!legacy || legacy->isEmpty() || !mayAdoptUnboundKey(root)) co_return QString();
  const BackendKey adopted = BackendKey::issuedBy(*legacy, root);
  cachedKey_ = adopted;
  QCoro::Task<bool> moving = secrets_.set(adopted.encode(), item);
  const bool moved = co_await moving;
  // Only after a successful write: until then the preference holds the only lasting copy.
  if (moved) preferences_.remove(item);
  co_return QString(adopted.apiKey);
}

bool OpeningsService::mayAdoptUnboundKey(const QUrl& root) const {
  const std::optional<QUrl> buildRoot = BackendSettings::usableRoot(settings_.defaultRoot);
  return buildRoot && HttpAddress::sameOrigin(*buildRoot, root);
}

QCoro::Task<BackendAuth> OpeningsService::backendAuth() {
  // The root is copied once, so the key is looked up for the same address that is returned, even
  // if baseURL_ changes during the waits.
  const auto root = BackendSettings::usableRoot(baseURL_);
  if (!root) throw OpeningsError(Err::notConfigured);
  co_await ensureRegistered(*root);
  QCoro::Task<QString> reading = apiKey(*root);
  const QString key = co_await reading;
  co_return BackendAuth{*root, key};
}

QCoro::Task<> OpeningsService::ensureRegistered(QUrl root) {
  QCoro::Task<QString> reading = apiKey(root);
  const QString known = co_await reading;
  if (!known.isEmpty()) co_return;
  if (const std::shared_ptr<Flight> flight = flight_) {
    co_await qCoro(this, &OpeningsService::registrationSettled);
    if (flight->failure) std::rethrow_exception(flight->failure);
    co_return;
  }
  // In flight from here: the sign-up value is read from the secret store,
  // and a call arriving meanwhile waits for this one.
  const auto flight = std::make_shared<Flight>();
  flight_ = flight;
  try {
    const BackendSettings settings = settings_;
    QCoro::Task<QString> signupRead =
        secrets_.read([settings](Keychain& keychain) { return settings.signupSecret(keychain); });
    const QString signup = co_await signupRead;
    if (signup.isEmpty()) throw OpeningsError(Err::notConfigured);
    co_await registerInstallation(root, signup);
  } catch (...) {
    flight->failure = std::current_exception();
  }
  // Cleared before the signal, so a resumed waiter that calls again starts a new registration
  // instead of awaiting a signal already sent. Waiters read the failure through their own shared
  // pointer.
  flight_.reset();
  emit registrationSettled();
  if (flight->failure) std::rethrow_exception(flight->failure);
}

QCoro::Task<> OpeningsService::registerInstallation(QUrl root, QString signupSecret) {
  HttpRequest request;
  request.method = "POST";
  request.url = BackendEndpoint::url(BackendPath(u"api/register"), root);
  request.secrets = {{QByteArrayLiteral("x-signup-secret"), signupSecret.toUtf8(), root}};
  request.timeout = BackendTimeout::account;
  const HttpAnswer answer = co_await transport_.send(std::move(request));
  if (answer.status != 200) throw OpeningsError(Err::server);

  // A body that is not a JSON object gives an empty one here, whose missing values then fail the
  // isString checks before anything is stored.
  const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
  const QJsonValue userId = body.value(QLatin1String("userId"));
  const QJsonValue apiKey = body.value(QLatin1String("apiKey"));
  if (!userId.isString() || !apiKey.isString()) throw OpeningsError(Err::server);

  preferences_.set(QLatin1String(kUserIdPreference), userId.toString());
  // A refused write leaves the key in memory only, for this run.
  const BackendKey key = BackendKey::issuedBy(apiKey.toString(), root);
  cachedKey_ = key;
  QCoro::Task<bool> storing = secrets_.set(key.encode(), QLatin1String(kApiKeyItem));
  co_await storing;
}
