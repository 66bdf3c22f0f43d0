/*
 * Runs the link flow the provider members share, leaving records and backend calls to the virtual
 * methods. beginOAuth() opens the page, handleOAuthCallback() reads the status through refresh()
 * and then refreshes the pipeline, and disconnect() undoes the link. The store may be destroyed
 * during any co_await, so each method checks a QPointer to itself before touching members again.
 */
#include "services/connections/provider_connection_store.h"

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "services/connections/oauth_callback.h"

ProviderConnectionStore::ProviderConnectionStore(Services services, const ProviderConnectionMember& member,
                                                 IntegrationSources& pipeline, QObject* parent)
    : BackendConnectionStore(services, QString::fromLatin1(member.key), QString::fromLatin1(member.name),
                             parent),
      key_(QString::fromLatin1(member.key)),
      pipeline_(pipeline) {}

QCoro::Task<> ProviderConnectionStore::beginOAuth() {
  if (backendUnconfigured()) {
    setStatusLine(notConfiguredText());
    co_return;
  }
  QPointer<ProviderConnectionStore> self(this);
  QCoro::Task<std::optional<QString>> opening = openAuthorization(authorizationPage());
  const std::optional<QString> failure = co_await opening;
  if (!self) co_return;
  setStatusLine(failure ? Format::format(Loc::text("Backend %@ impossible : %@"), {name(), *failure})
                        : openedText());
}

QCoro::Task<> ProviderConnectionStore::handleOAuthCallback(QUrl url) {
  // Anything but a successful link ends here, with no status read and no pipeline refresh.
  if (takeCallback(url, OAuthCallback::isBackendCallback(url, key_)) != Callback::connected) co_return;
  QPointer<ProviderConnectionStore> self(this);
  IntegrationSources& pipeline = pipeline_;
  // Now believed connected, so Notion's status comes with its diagnostics.
  co_await refresh();
  if (!self) co_return;
  co_await pipeline.refresh(true);
}

QCoro::Task<> ProviderConnectionStore::refresh() {
  if (isLoading()) co_return;
  QPointer<ProviderConnectionStore> self(this);
  setLoading(true);
  QString failure;
  // isConnected() asks for diagnostics only when a link is already believed. The failure text
  // lands in the local string, and an empty result marks the failure.
  QCoro::Task<std::optional<StatusRead>> reading = answerOf(readStatus(isConnected()), failure);
  const std::optional<StatusRead> read = co_await reading;
  if (!self) co_return;
  if (!read) {
    // The flag is left alone, so after a passing outage the next launch still starts from the last
    // known answer.
    forgetConnection();
    setConnected(false);
    setStatusLine(failureText(failure));
    setLoading(false);
    co_return;
  }
  setConnected(read->connected);
  storeFlag(read->connected);
  // Tested before the account: a backend without the service is reported even if the status names
  // an account.
  if (read->unconfigured) {
    setStatusLine(notConfiguredText());
  } else {
    setStatusLine(read->connected ? connectedToText(read->accountLabel) : notConnectedText());
  }
  setLoading(false);
}

QCoro::Task<> ProviderConnectionStore::disconnect() {
  QPointer<ProviderConnectionStore> self(this);
  IntegrationSources& pipeline = pipeline_;
  try {
    co_await unlink();
  } catch (const std::exception&) {
    // Unlinked here all the same: the user asked to be rid of the account.
  }
  if (!self) co_return;
  // Removed rather than set to false, unlike a status read that finds no account.
  removeFlag();
  forgetConnection();
  setConnected(false);
  setStatusLine(disconnectedText());
  co_await pipeline.refresh(true);
}

QString providerAccountLabel(const ProviderConnection& connection, const QString& memberName) {
  return connection.accountLabel.value_or(memberName);
}

// Overload resolution picks this for Notion: a workspace name wins over the owner's, and the
// member name comes last.
QString providerAccountLabel(const NotionConnection& connection, const QString& memberName) {
  if (connection.workspaceName) return *connection.workspaceName;
  return connection.ownerName.value_or(memberName);
}
