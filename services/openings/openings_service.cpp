#include "services/openings/openings_service.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>

#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_request.h"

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

QString OpeningsService::apiKey() {
  if (cachedApiKey_) return *cachedApiKey_;
  const QString item = QLatin1String(kApiKeyItem);
  if (auto stored = keychain_.string(item)) {
    cachedApiKey_ = stored;
    return *stored;
  }
  const auto legacy = preferences_.stringValue(item);
  if (!legacy || legacy->isEmpty()) return QString();
  if (keychain_.set(*legacy, item)) preferences_.remove(item);
  cachedApiKey_ = legacy;
  return *legacy;
}

QCoro::Task<BackendAuth> OpeningsService::backendAuth() {
  const auto root = BackendSettings::usableRoot(baseURL_);
  if (!root) throw OpeningsError(Err::notConfigured);
  co_await ensureRegistered(*root);
  co_return BackendAuth{*root, apiKey()};
}

QCoro::Task<> OpeningsService::ensureRegistered(QUrl root) {
  if (!apiKey().isEmpty()) co_return;
  if (const std::shared_ptr<Flight> flight = flight_) {
    co_await qCoro(this, &OpeningsService::registrationSettled);
    if (flight->failure) std::rethrow_exception(flight->failure);
    co_return;
  }
  const QString signup = settings_.signupSecret(keychain_);
  if (signup.isEmpty()) throw OpeningsError(Err::notConfigured);

  const auto flight = std::make_shared<Flight>();
  flight_ = flight;
  try {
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
  keychain_.set(apiKey.toString(), QLatin1String(kApiKeyItem));
  cachedApiKey_ = apiKey.toString();
}
