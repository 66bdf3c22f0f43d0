/*
 * Holds the link state that the backend stores share and applies the outcome of the browser flow
 * to it. openAuthorization sets flowStartedAt_ and takeCallback consumes it, so one opened page
 * accepts one callback. The setters emit on a real change only. The stored flag and isConnected_
 * are written separately, so a caller that changes one has to decide about the other.
 */
#include "services/connections/backend_connection_store.h"

#include <QPointer>
#include <cstdlib>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "services/connections/oauth_callback.h"

// notConnectedText() reads name_, so name_ has to stay declared before statusLine_ in the class.
BackendConnectionStore::BackendConnectionStore(Services services, const QString& key, QString name,
                                               QObject* parent)
    : QObject(parent),
      preferences_(services.preferences),
      clock_(services.clock),
      urlOpener_(services.urlOpener),
      flagKey_(key + QStringLiteral(".backend.oauth.connected")),
      name_(std::move(name)),
      statusLine_(notConnectedText()) {
  // A flag that was never stored counts as not connected.
  isConnected_ = preferences_.boolValue(flagKey_).value_or(false);
  if (isConnected_) statusLine_ = Format::format(Loc::text("%@ connecté via Backend Kelvara"), {name_});
}

BackendConnectionStore::Callback BackendConnectionStore::takeCallback(const QUrl& url, bool addressedHere) {
  // Returns before the reset below, so a foreign URL leaves a waiting flow waiting.
  if (!addressedHere || !flowStartedAt_) return Callback::notOurs;
  // The absolute value also covers a clock that was set back: 20 minutes before the start is as
  // far off as 20 minutes after.
  const qint64 waited = std::abs(flowStartedAt_->msecsTo(clock_.now()));
  // One callback ends the flow, and a late one finds none waiting.
  flowStartedAt_.reset();
  // The limit itself is too late: 899,999 ms passes, 900,000 ms does not.
  if (waited >= std::chrono::milliseconds(kFlowLifetime).count()) return Callback::notOurs;
  if (const std::optional<QString> refused = OAuthCallback::refusal(url)) {
    setStatusLine(Format::format(Loc::text("OAuth %@ refusé : %@"), {name_, *refused}));
    return Callback::refused;
  }
  storeFlag(true);
  setConnected(true);
  setStatusLine(Format::format(Loc::text("%@ connecté via Backend Kelvara."), {name_}));
  return Callback::connected;
}

QCoro::Task<std::optional<QString>> BackendConnectionStore::openAuthorization(QCoro::Task<QUrl> page) {
  QPointer<BackendConnectionStore> self(this);
  QString failure;
  QCoro::Task<std::optional<QUrl>> asking = answerOf(std::move(page), failure);
  const std::optional<QUrl> url = co_await asking;
  // The text lives in the coroutine frame, so it can be returned even if the store is gone.
  if (!url) co_return failure;
  // A destroyed store gives the same answer as an opened page; callers check their own guard
  // before they trust it.
  if (!self) co_return std::nullopt;
  // The opener's own answer changes nothing: the user may open it again.
  urlOpener_.open(*url);
  // Opening another page overwrites the start, which gives the flow a fresh 15 minutes.
  flowStartedAt_ = clock_.now();
  co_return std::nullopt;
}

void BackendConnectionStore::setStatusLine(const QString& line) {
  if (statusLine_ == line) return;
  statusLine_ = line;
  emit statusLineChanged();
}

void BackendConnectionStore::setLoading(bool loading) {
  if (isLoading_ == loading) return;
  isLoading_ = loading;
  emit isLoadingChanged();
}

void BackendConnectionStore::setConnected(bool connected) {
  if (isConnected_ == connected) return;
  isConnected_ = connected;
  emit isConnectedChanged();
}

void BackendConnectionStore::storeFlag(bool connected) { preferences_.set(flagKey_, connected); }

void BackendConnectionStore::removeFlag() { preferences_.remove(flagKey_); }

QString BackendConnectionStore::describe(const std::exception& failure) {
  return QString::fromUtf8(failure.what());
}
