// The store's state, its published values and its credentials: the
// personal key, the OAuth token, its renewal and the header they give.
#include "services/linear/linear_auth_store.h"

#include <QPointer>
#include <QRandomGenerator>

#include <QCoroSignal>

#include "rules/core/json.h"
#include "rules/core/text.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

LinearAuthStore::LinearAuthStore(Services services, QObject* parent)
    : QObject(parent),
      preferences_(services.preferences),
      keychain_(services.keychain),
      clock_(services.clock),
      urlOpener_(services.urlOpener),
      client_(services.graphQL),
      backend_(services.backend),
      publicWeb_(services.publicWeb),
      endpoints_(services.endpoints),
      tokens_(services.transport, services.clock, services.endpoints),
      draw_(std::move(services.draw)),
      statusLine_(QStringLiteral("Linear non connecté")),
      clientID_(LinearOAuthConfig::clientID(services.preferences, services.builtInClientID)),
      pictures_(kPictureCacheBytes) {
  hasBackendOAuth_ = preferences_.boolValue(key(kBackendConnectedKey)).value_or(false);
  // Only presence counts here: the values are read when used.
  hasPersonalAPIKey_ = keychain_.string(key(kPersonalKeyItem)).has_value();
  hasOAuthToken_ = keychain_.string(key(kTokenItem)).has_value();
  selectedWorkspaceID_ = preferences_.stringValue(key(kSelectedWorkspaceKey));
  isConnected_ = hasBackendOAuth_ || hasPersonalAPIKey_ || hasOAuthToken_;
  if (hasBackendOAuth_) {
    statusLine_ = QStringLiteral("Linear connecté via Backend Kelvara");
  } else if (isConnected_) {
    statusLine_ = QStringLiteral("Linear connecté");
  }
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
  return QStringLiteral("Trousseau indisponible : jeton OAuth Linear non enregistré.");
}

QString LinearAuthStore::trimmedClientID() const { return Text::trimWhitespaceAndNewlines(clientID_); }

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

std::optional<QString> LinearAuthStore::personalAPIKey() const {
  const std::optional<QString> stored = keychain_.string(key(kPersonalKeyItem));
  if (!stored || Text::trimWhitespaceAndNewlines(*stored).isEmpty()) return std::nullopt;
  return stored;
}

std::optional<LinearOAuthToken> LinearAuthStore::oauthToken() const {
  if (unsavedToken_) return unsavedToken_;
  const std::optional<QString> stored = keychain_.string(key(kTokenItem));
  if (!stored) return std::nullopt;
  try {
    return fromJson<LinearOAuthToken>(Json::parse(stored->toUtf8()));
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

bool LinearAuthStore::storeToken(const LinearOAuthToken& token) {
  QString text;
  try {
    text = QString::fromUtf8(Json::serialize(toJson(token)));
  } catch (const EncodingError&) {
    return false;
  }
  return keychain_.set(text, key(kTokenItem));
}

QCoro::Task<std::optional<LinearOAuthToken>> LinearAuthStore::validOAuthToken() {
  const std::optional<LinearOAuthToken> token = oauthToken();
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
    setStatusLine(QStringLiteral("Refresh OAuth Linear impossible : ") + failure);
  } else if (epoch == connectionEpoch_) {
    if (storeToken(*renewed)) {
      unsavedToken_.reset();
    } else {
      // The old refresh token may be spent: keep the new one for this run.
      unsavedToken_ = renewed;
      ++unsavedTokenWarnings_;
      setStatusLine(tokenNotStoredLine());
    }
    hasOAuthToken_ = true;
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
  if (const std::optional<QString> personal = personalAPIKey()) co_return personal;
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
