// The store's state, its published values and its credentials: the
// personal key, the OAuth token, its renewal and the header they give.
#include "services/linear/linear_auth_store.h"

#include <QPointer>
#include <QRandomGenerator>

#include <QCoroSignal>

#include "data/kingdom_actor_identity_store.h"
#include "rules/core/format.h"
#include "rules/core/json.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

LinearAuthStore::LinearAuthStore(Services services, QObject* parent)
    : QObject(parent),
      preferences_(services.preferences),
      clock_(services.clock),
      urlOpener_(services.urlOpener),
      client_(services.graphQL),
      backend_(services.backend),
      publicWeb_(services.publicWeb),
      endpoints_(services.endpoints),
      tokens_(services.transport, services.clock, services.endpoints),
      draw_(std::move(services.draw)),
      statusLine_(Loc::text("Linear non connecté")),
      clientID_(LinearOAuthConfig::clientID(services.preferences, services.builtInClientID)),
      pictures_(kPictureCacheBytes),
      keychain_(services.keychain, services.keychainCalls) {
  hasBackendOAuth_ = preferences_.boolValue(key(kBackendConnectedKey)).value_or(false);
  selectedWorkspaceID_ = preferences_.stringValue(key(kSelectedWorkspaceKey));
  isConnected_ = hasBackendOAuth_;
  if (hasBackendOAuth_) statusLine_ = Loc::text("Linear connecté via Backend Kelvara");
  readStoredCredentials();
}

QCoro::Task<> LinearAuthStore::readStoredCredentials() {
  const int epoch = connectionEpoch_;
  // Only presence counts here: the values are read when used.
  QCoro::Task<std::optional<QString>> personal = keychain_.string(key(kPersonalKeyItem));
  const bool hasPersonalAPIKey = (co_await personal).has_value();
  QCoro::Task<std::optional<QString>> token = keychain_.string(key(kTokenItem));
  const bool hasOAuthToken = (co_await token).has_value();
  // A disconnection meanwhile removed them; a connection meanwhile only adds.
  if (epoch != connectionEpoch_) co_return;
  hasPersonalAPIKey_ = hasPersonalAPIKey_ || hasPersonalAPIKey;
  hasOAuthToken_ = hasOAuthToken_ || hasOAuthToken;
  if (isConnected_ || !(hasPersonalAPIKey_ || hasOAuthToken_)) co_return;
  setConnected(true);
  setStatusLine(Loc::text("Linear connecté"));
}

LinearAuthStore::~LinearAuthStore() = default;

QByteArray LinearAuthStore::systemDraw(qsizetype count) {
  QByteArray bytes(count, '\0');
  QRandomGenerator* source = QRandomGenerator::system();
  for (qsizetype i = 0; i < count; ++i) bytes[i] = char(source->generate() & 0xff);
  return bytes;
}

void LinearAuthStore::setClientID(const QString& clientID) {
  if (clientID_ == clientID) return;
  clientID_ = clientID;
  emit clientIDChanged();
}

QString LinearAuthStore::tokenNotStoredLine() {
  return Loc::text("Trousseau indisponible : jeton OAuth Linear non enregistré.");
}

QString LinearAuthStore::trimmedClientID() const { return Text::trimWhitespaceAndNewlines(clientID_); }

std::optional<QString> LinearAuthStore::selectedIdentityMemberLabel(
    const KingdomActorIdentityStore& identity, const std::optional<LinearIssue>& including) const {
  return identity.identity().selectedMemberLabel(including, teams_, issues_);
}

std::optional<LinearWorkspace> LinearAuthStore::selectedWorkspace() const {
  if (selectedWorkspaceID_) {
    for (const LinearWorkspace& workspace : workspaces_) {
      if (workspace.id == *selectedWorkspaceID_) return workspace;
    }
  }
  for (const LinearWorkspace& workspace : workspaces_) {
    if (workspace.selected.value_or(false)) return workspace;
  }
  if (!workspaces_.isEmpty()) return workspaces_.first();
  return std::nullopt;
}

void LinearAuthStore::setSelection(std::optional<QString> workspaceID) {
  if (workspaceID) {
    preferences_.set(key(kSelectedWorkspaceKey), *workspaceID);
  } else {
    preferences_.remove(key(kSelectedWorkspaceKey));
  }
  setSelectedWorkspaceID(std::move(workspaceID));
}

// Credentials.

QCoro::Task<std::optional<QString>> LinearAuthStore::personalAPIKey() {
  QCoro::Task<std::optional<QString>> reading = keychain_.string(key(kPersonalKeyItem));
  const std::optional<QString> stored = co_await reading;
  if (!stored || Text::trimWhitespaceAndNewlines(*stored).isEmpty()) co_return std::nullopt;
  co_return stored;
}

QCoro::Task<std::optional<LinearOAuthToken>> LinearAuthStore::oauthToken() {
  // Copied: QCoro moves from a returned lvalue that is not const.
  if (const std::optional<LinearOAuthToken> unsaved = unsavedToken_) co_return unsaved;
  QCoro::Task<std::optional<QString>> reading = keychain_.string(key(kTokenItem));
  const std::optional<QString> stored = co_await reading;
  // A renewed token the keyring refused meanwhile is the one that holds.
  if (const std::optional<LinearOAuthToken> unsaved = unsavedToken_) co_return unsaved;
  if (!stored) co_return std::nullopt;
  std::optional<LinearOAuthToken> token;
  try {
    token = fromJson<LinearOAuthToken>(Json::parse(stored->toUtf8()));
  } catch (const DecodingError&) {
  }
  co_return token;
}

QCoro::Task<bool> LinearAuthStore::storeToken(LinearOAuthToken token) {
  QString text;
  try {
    text = QString::fromUtf8(Json::serialize(toJson(token)));
  } catch (const EncodingError&) {
    co_return false;
  }
  QCoro::Task<bool> storing = keychain_.set(text, key(kTokenItem));
  const bool stored = co_await storing;
  co_return stored;
}

void LinearAuthStore::removeSecrets(std::initializer_list<const char*> items) {
  // Nobody waits: the keyring's calls keep their order, so a later write of
  // the same item comes after the removal.
  for (const char* item : items) keychain_.remove(key(item));
}

QCoro::Task<std::optional<LinearOAuthToken>> LinearAuthStore::validOAuthToken() {
  QCoro::Task<std::optional<LinearOAuthToken>> reading = oauthToken();
  const std::optional<LinearOAuthToken> token = co_await reading;
  if (!token) co_return std::nullopt;
  if (!token->expiredOrNearlyExpired(clock_.now()) || !token->refreshToken) co_return token;
  // Linear may rotate the refresh token: a second renewal with the old one
  // would fail, so callers that arrive meanwhile wait for this one.
  const std::shared_ptr<Renewal> running = renewal_;
  if (running) {
    while (!running->done) {
      auto renewed = qCoro(this, &LinearAuthStore::oauthTokenRenewed);
      co_await renewed;
    }
    // Copied: QCoro moves from a returned lvalue that is not const.
    const std::optional<LinearOAuthToken> shared = running->token;
    co_return shared;
  }
  const LinearOAuthToken stored = *token;
  co_return co_await renewOAuthToken(stored);
}

QCoro::Task<std::optional<LinearOAuthToken>> LinearAuthStore::renewOAuthToken(LinearOAuthToken token) {
  QPointer<LinearAuthStore> self(this);
  const auto renewal = std::make_shared<Renewal>();
  renewal_ = renewal;
  const int epoch = connectionEpoch_;
  const QString clientID = trimmedClientID();
  const QString refreshToken = *token.refreshToken;
  std::optional<LinearOAuthToken> renewed;
  QString failure;
  try {
    renewed = co_await tokens_.refreshOAuthToken(clientID, refreshToken);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (!self) co_return std::nullopt;
  renewal->done = true;
  renewal->token = renewed ? renewed : std::optional<LinearOAuthToken>(token);
  if (renewal_ == renewal) renewal_.reset();
  if (!renewed) {
    setStatusLine(Format::format(Loc::text("Refresh OAuth Linear impossible : %@"), {failure}));
  } else if (epoch == connectionEpoch_) {
    QCoro::Task<bool> storing = storeToken(*renewed);
    const bool stored = co_await storing;
    if (!self) co_return std::nullopt;
    // Disconnected while it was stored: the removal that followed won.
    if (epoch == connectionEpoch_) {
      if (stored) {
        unsavedToken_.reset();
      } else {
        // The old refresh token may be spent: keep the new one for this run.
        unsavedToken_ = renewed;
        ++unsavedTokenWarnings_;
        setStatusLine(tokenNotStoredLine());
      }
      hasOAuthToken_ = true;
    }
  }
  emit oauthTokenRenewed();
  const std::optional<LinearOAuthToken> result = renewal->token;
  co_return result;
}

QCoro::Task<std::optional<QString>> LinearAuthStore::authorizationHeader() {
  QPointer<LinearAuthStore> self(this);
  const bool oauthFirst = preferences_.stringValue(key(kModeKey)) == QStringLiteral("oauth");
  if (oauthFirst) {
    const std::optional<LinearOAuthToken> preferred = co_await validOAuthToken();
    if (!self) co_return std::nullopt;
    if (preferred) co_return preferred->headerValue();
  }
  QCoro::Task<std::optional<QString>> reading = personalAPIKey();
  const std::optional<QString> personal = co_await reading;
  if (!self) co_return std::nullopt;
  if (personal) co_return personal;
  const std::optional<LinearOAuthToken> fallback = co_await validOAuthToken();
  if (fallback) co_return fallback->headerValue();
  co_return std::nullopt;
}

// Published values.

void LinearAuthStore::setIssues(QList<LinearIssue> issues) {
  if (issues_ == issues) return;
  issues_ = std::move(issues);
  emit issuesChanged();
}

void LinearAuthStore::setRecentDoneIssues(QList<LinearIssue> issues) {
  if (recentDoneIssues_ == issues) return;
  recentDoneIssues_ = std::move(issues);
  emit recentDoneIssuesChanged();
}

void LinearAuthStore::setTeamIssues(QList<LinearIssue> issues) {
  if (teamIssues_ == issues) return;
  teamIssues_ = std::move(issues);
  emit teamIssuesChanged();
}

void LinearAuthStore::setTeams(QList<LinearTeamContext> teams) {
  if (teams_ == teams) return;
  teams_ = std::move(teams);
  emit teamsChanged();
}

void LinearAuthStore::setWorkspaces(QList<LinearWorkspace> workspaces) {
  if (workspaces_ == workspaces) return;
  workspaces_ = std::move(workspaces);
  emit workspacesChanged();
}

void LinearAuthStore::setSelectedWorkspaceID(std::optional<QString> workspaceID) {
  if (selectedWorkspaceID_ == workspaceID) return;
  selectedWorkspaceID_ = std::move(workspaceID);
  emit selectedWorkspaceIDChanged();
}

void LinearAuthStore::setViewerName(std::optional<QString> name) {
  if (viewerName_ == name) return;
  viewerName_ = std::move(name);
  emit viewerNameChanged();
}

void LinearAuthStore::setStatusLine(const QString& line) {
  if (statusLine_ == line) return;
  statusLine_ = line;
  emit statusLineChanged();
}

void LinearAuthStore::setSuccessLine(const QString& line, int warnings) {
  if (unsavedTokenWarnings_ != warnings) return;
  setStatusLine(line);
}

void LinearAuthStore::setLoading(bool loading) {
  if (isLoading_ == loading) return;
  isLoading_ = loading;
  emit isLoadingChanged();
}

void LinearAuthStore::setConnected(bool connected) {
  if (isConnected_ == connected) return;
  isConnected_ = connected;
  emit isConnectedChanged();
}
