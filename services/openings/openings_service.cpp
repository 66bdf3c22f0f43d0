#include "services/openings/openings_service.h"

#include <QCoroSignal>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_request.h"

namespace {

// A secret-store call, made on a worker of `pool`: a secret service slow to
// answer must not freeze the screens. The caller resumes only while `owner`
// exists; the work of a service destroyed meanwhile stays suspended instead
// of reaching what is gone.
template <class T, class Call>
QCoro::Task<T> onWorker(QObject* owner, QThreadPool* pool, Call call) {
  auto* watcher = new QFutureWatcher<T>(owner);
  watcher->setFuture(QtConcurrent::run(pool, std::move(call)));
  co_await qCoro(watcher, &QFutureWatcherBase::finished);
  watcher->deleteLater();
  T value = watcher->result();
  co_return value;
}

}  // namespace

OpeningsService::OpeningsService(Preferences& preferences, Keychain& keychain, HttpTransport& transport,
                                 EventStore& calendars, const Clock& clock, BackendSettings settings,
                                 QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      keychain_(keychain),
      transport_(transport),
      calendars_(calendars),
      clock_(clock),
      settings_(std::move(settings)),
      baseURL_(settings_.baseURL(preferences)) {}

bool OpeningsService::isConfigured() const { return BackendSettings::usableRoot(baseURL_).has_value(); }

// Every value is handed back as a copy: QCoro moves from an lvalue given to
// co_return, which would empty the cached key.
QCoro::Task<QString> OpeningsService::apiKey() {
  if (cachedApiKey_) co_return QString(*cachedApiKey_);
  const QString item = QLatin1String(kApiKeyItem);
  Keychain* keychain = &keychain_;
  QCoro::Task<std::optional<QString>> reading = onWorker<std::optional<QString>>(
      this, &secretCalls_, [keychain, item] { return keychain->string(item); });
  const std::optional<QString> stored = co_await reading;
  // A registration may have ended meanwhile.
  if (cachedApiKey_) co_return QString(*cachedApiKey_);
  if (stored) {
    cachedApiKey_ = stored;
    co_return QString(*stored);
  }
  const auto legacy = preferences_.stringValue(item);
  if (!legacy || legacy->isEmpty()) co_return QString();
  cachedApiKey_ = legacy;
  const QString value = *legacy;
  QCoro::Task<bool> moving =
      onWorker<bool>(this, &secretCalls_, [keychain, value, item] { return keychain->set(value, item); });
  const bool moved = co_await moving;
  if (moved) preferences_.remove(item);
  co_return QString(value);
}

QCoro::Task<BackendAuth> OpeningsService::backendAuth() {
  const auto root = BackendSettings::usableRoot(baseURL_);
  if (!root) throw OpeningsError(Err::notConfigured);
  co_await ensureRegistered(*root);
  QCoro::Task<QString> reading = apiKey();
  const QString key = co_await reading;
  co_return BackendAuth{*root, key};
}

QCoro::Task<> OpeningsService::ensureRegistered(QUrl root) {
  QCoro::Task<QString> reading = apiKey();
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
    Keychain* keychain = &keychain_;
    const BackendSettings settings = settings_;
    QCoro::Task<QString> signupRead = onWorker<QString>(
        this, &secretCalls_, [keychain, settings] { return settings.signupSecret(*keychain); });
    const QString signup = co_await signupRead;
    if (signup.isEmpty()) throw OpeningsError(Err::notConfigured);
    co_await registerInstallation(root, signup);
  } catch (...) {
    flight->failure = std::current_exception();
  }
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

  const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
  const QJsonValue userId = body.value(QLatin1String("userId"));
  const QJsonValue apiKey = body.value(QLatin1String("apiKey"));
  if (!userId.isString() || !apiKey.isString()) throw OpeningsError(Err::server);

  preferences_.set(QLatin1String(kUserIdPreference), userId.toString());
  // A refused write leaves the key in memory only, for this run.
  const QString key = apiKey.toString();
  cachedApiKey_ = key;
  Keychain* keychain = &keychain_;
  QCoro::Task<bool> storing = onWorker<bool>(
      this, &secretCalls_, [keychain, key] { return keychain->set(key, QLatin1String(kApiKeyItem)); });
  co_await storing;
}
