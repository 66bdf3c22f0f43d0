// Connecting and reading: the two OAuth flows and their callbacks, the
// personal key, the disconnection, the workspaces, the issue lists and the
// teams.
#include <QPointer>

#include "rules/core/format.h"
#include "rules/core/json.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/linear/forge_columns.h"
#include "rules/linear/linear_oauth_callback.h"
#include "services/http/http_address.h"
#include "services/http/http_transport_error.h"
#include "services/linear/linear_auth_store.h"
#include "services/linear/linear_graphql_error.h"

namespace {

// The assigned issues may still hold one just closed: the status line counts
// the open ones, as the forge and the kingdom's sidebar do.
qsizetype openCount(const LinearFetchResult& result) {
  return ForgeColumns::forgeVisibleLinearIssues(result.issues).size();
}

QString key(const char* name) { return QString::fromLatin1(name); }

QString describe(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// Callbacks.

QCoro::Task<> LinearAuthStore::handleOAuthCallback(QUrl url) {
  // Any other address is dropped without a word on the status line. The two known kinds differ in
  // where their attempt is remembered: the backend flow in members of this store, the local one in
  // the keychain, so a local attempt can end in a store made after it began.
  switch (LinearOAuthCallback::kind(url)) {
    case LinearOAuthCallback::Kind::backend:
      co_await handleBackendReturn(url);
      break;
    case LinearOAuthCallback::Kind::local:
      co_await handleLocalReturn(url);
      break;
    case LinearOAuthCallback::Kind::other:
      break;
  }
}

bool LinearAuthStore::backendFlowPending() const {
  // No start time means no flow. The bound is included: a return exactly kBackendFlowSeconds after
  // the start still counts, one second later it is ignored.
  return backendFlowStartedAt_ && backendFlowStartedAt_->secsTo(clock_.now()) <= kBackendFlowSeconds;
}

QCoro::Task<> LinearAuthStore::handleBackendReturn(QUrl url) {
  // Any page or program can open this address: it counts only as the end of
  // a flow started here, and ends that flow.
  if (!backendFlowPending()) co_return;
  // The state noted by beginBackendOAuth is handed over before the two resets below clear it.
  // After them the same address opened a second time finds no pending flow and changes nothing.
  const LinearOAuthCallback::BackendReturn answer = LinearOAuthCallback::readBackend(url, backendFlowState_);
  backendFlowStartedAt_.reset();
  backendFlowState_.reset();
  if (!answer.connected) {
    // A refusal changes the status line alone: a connection held from before, its flags and its
    // lists stay as they were.
    setStatusLine(Format::format(Loc::text("OAuth Linear backend refusé : %@"), {answer.refusal}));
    co_return;
  }
  // The store can be destroyed while this coroutine is suspended. The pointer lives in the
  // coroutine's own frame and turns null then, which lets the code leave without touching a member
  // of a dead object.
  QPointer<LinearAuthStore> self(this);
  // This flag has to be set before the reads below: refreshWorkspaces returns at once without it,
  // and refresh uses it to choose the backend route.
  hasBackendOAuth_ = true;
  preferences_.set(key(kBackendConnectedKey), true);
  preferences_.set(key(kModeKey), QStringLiteral("oauth"));
  // The workspace named in the answer is selected before the list is read, because
  // refreshWorkspaces keeps a selection the server lists and looks at the server's own mark only
  // when it has none to keep. A missing or empty id leaves the earlier selection.
  if (answer.workspaceID && !answer.workspaceID->isEmpty()) setSelection(answer.workspaceID);
  setConnected(true);
  setStatusLine(Loc::text("Linear connecté via Backend Kelvara."));
  co_await refreshWorkspaces(true);
  if (!self) co_return;
  co_await refresh(true);
}

QCoro::Task<> LinearAuthStore::handleLocalReturn(QUrl url) {
  const LinearOAuthCallback::LocalReturn answer = LinearOAuthCallback::readLocal(url);
  const QString invalid = Loc::text("Retour OAuth Linear invalide.");
  if (!answer.hasItems) {
    setStatusLine(invalid);
    co_return;
  }
  QPointer<LinearAuthStore> self(this);
  QCoro::Task<std::optional<QString>> stateRead = keychain_.string(key(kPendingStateItem));
  const std::optional<QString> pendingState = co_await stateRead;
  QCoro::Task<std::optional<QString>> verifierRead = keychain_.string(key(kPendingVerifierItem));
  const std::optional<QString> pendingVerifier = co_await verifierRead;
  if (!self) co_return;
  // Any program can open this address: nothing of it is shown before its
  // state proved it the end of the attempt started here.
  if (!answer.state || !pendingState || *pendingState != *answer.state) {
    // The pending state and verifier are left in the keychain here, so a stray call of this
    // address does not spoil the attempt: the true return can still follow and be matched.
    setStatusLine(invalid);
    co_return;
  }
  if (answer.error) {
    setStatusLine(Format::format(Loc::text("OAuth Linear refusé : %@"), {*answer.error}));
    co_return;
  }
  if (!answer.code || !pendingVerifier) {
    setStatusLine(invalid);
    co_return;
  }

  // disconnect() raises this number. Comparing the copy after each wait below tells whether the
  // user disconnected meanwhile, which the flags alone would not show if a new connection had been
  // made since.
  const int epoch = connectionEpoch_;
  const QString clientID = trimmedClientID();
  const QString code = *answer.code;
  const QString verifier = *pendingVerifier;
  std::optional<LinearOAuthToken> token;
  QString failure;
  try {
    token = co_await tokens_.exchangeAuthorizationCode(clientID, code, verifier);
  } catch (const std::exception& e) {
    // Only the text is noted in the handler. The store may be gone by now, so the status line
    // waits for the check that follows.
    failure = describe(e);
  }
  if (!self) co_return;
  if (!token) {
    setStatusLine(Format::format(Loc::text("OAuth Linear impossible : %@"), {failure}));
    co_return;
  }
  // Disconnected while the code was exchanged: the token is not kept.
  if (epoch != connectionEpoch_) co_return;
  // The code is spent either way: the attempt ends here.
  QCoro::Task<bool> storing = storeToken(*token);
  // The removal is asked for before the wait on the token's storage. The attempt is therefore
  // closed even when that storage fails or the store disappears during the wait.
  removeSecrets({kPendingStateItem, kPendingVerifierItem});
  const bool stored = co_await storing;
  // Without the second test a disconnection made during the write would be undone just below,
  // where the flags are set and the store declares itself connected.
  if (!self || epoch != connectionEpoch_) co_return;
  if (!stored) {
    setStatusLine(tokenNotStoredLine());
    co_return;
  }
  // The keychain holds the new token from here on, so whatever was kept in unsavedToken_ must not
  // outlive it.
  unsavedToken_.reset();
  hasOAuthToken_ = true;
  preferences_.set(key(kModeKey), QStringLiteral("oauth"));
  setConnected(true);
  setStatusLine(Loc::text("Linear connecté via OAuth."));
  co_await refresh(true);
}

// Starting a connection.

bool LinearAuthStore::openInBrowser(const QUrl& url) {
  // On failure the reason is already on the status line, so callers return without writing one of
  // their own.
  if (urlOpener_.open(url)) return true;
  setStatusLine(Loc::text("Navigateur indisponible : page OAuth Linear non ouverte."));
  return false;
}

QCoro::Task<> LinearAuthStore::beginBackendOAuth() {
  QPointer<LinearAuthStore> self(this);
  std::optional<QUrl> page;
  QString failure;
  try {
    page = co_await backend_.beginOAuth();
  } catch (const std::exception& e) {
    failure = describe(e);
  }
  if (!self) co_return;
  // The transport's own rule: https, or plain http to this machine (the
  // loopback stand-in of the backend).
  if (page && !HttpAddress::isAllowed(*page)) {
    // Clearing the page sends a refused address through the same branch as a failed call, with its
    // own reason in the failure text.
    page.reset();
    failure = QStringLiteral("page d'autorisation hors https.");
  }
  if (!page) {
    setStatusLine(Format::format(Loc::text("Backend Linear impossible : %@"), {failure}));
    co_return;
  }
  if (!openInBrowser(*page)) co_return;
  // The flow counts as started only once the browser took the page: a failed opening leaves
  // nothing pending for handleBackendReturn to accept. The state is read from the page's own
  // address, and a second start replaces both values of the first.
  backendFlowStartedAt_ = clock_.now();
  backendFlowState_ = LinearOAuthCallback::stateOf(*page);
  setStatusLine(Loc::text("OAuth Linear ouvert via Backend Kelvara."));
}

QCoro::Task<> LinearAuthStore::beginLocalOAuthForDevelopment() {
  const QString clientID = trimmedClientID();
  if (clientID.isEmpty()) {
    setStatusLine(Loc::text("Renseigne d'abord le Client ID OAuth Linear."));
    co_return;
  }
  // The verifier goes to the keychain and only the challenge goes into the page's address.
  // handleLocalReturn later sends the verifier with the code, which ties the exchange to this
  // attempt.
  const std::optional<LinearOAuthPKCE::Pair> pair = LinearOAuthPKCE::makePair(draw_);
  const std::optional<QString> state = LinearOAuthPKCE::makeState(draw_);
  if (!pair || !state) {
    setStatusLine(Loc::text("Connexion OAuth Linear impossible : source aléatoire indisponible."));
    co_return;
  }
  QPointer<LinearAuthStore> self(this);
  // Both items are written before the browser opens, because handleLocalReturn reads them back
  // from the keychain and treats a return without them as invalid. The verifier is not written
  // when the state could not be.
  QCoro::Task<bool> stateWrite = keychain_.set(*state, key(kPendingStateItem));
  bool pending = co_await stateWrite;
  if (pending) {
    QCoro::Task<bool> verifierWrite = keychain_.set(pair->verifier, key(kPendingVerifierItem));
    pending = co_await verifierWrite;
  }
  if (!self) co_return;
  if (!pending) {
    // No half attempt stays behind: a state without its verifier is no use.
    removeSecrets({kPendingStateItem, kPendingVerifierItem});
    setStatusLine(Loc::text("Trousseau indisponible : connexion OAuth Linear impossible."));
    co_return;
  }
  const QUrl page = LinearOAuthConfig::authorizationURL(endpoints_, clientID, *state, pair->challenge);
  if (!openInBrowser(page)) co_return;
  setStatusLine(Loc::text("OAuth Linear local ouvert dans le navigateur."));
}

QCoro::Task<> LinearAuthStore::connectWithPersonalAPIKey(QString pasted) {
  const QString personalKey = Text::trimWhitespaceAndNewlines(pasted);
  if (personalKey.isEmpty()) {
    setStatusLine(Loc::text("Colle une clé Linear avant de connecter."));
    co_return;
  }
  QPointer<LinearAuthStore> self(this);
  // Taken before the first wait, and compared after the check of the key and again after its
  // storage, since a disconnection can fall into either.
  const int epoch = connectionEpoch_;
  // Linear must take the key before it is kept: until then the key stored
  // before, the flags and the lists stay as they were.
  setStatusLine(Loc::text("Vérification de la clé Linear…"));
  std::optional<QString> refusal;
  try {
    // The viewer returned is not used: that the call ends without an exception is the whole proof.
    co_await client_.viewer(personalKey);
  } catch (const LinearGraphQLError& e) {
    // Both texts end in the same way, with nothing stored. The distinction only tells the user
    // whether the key itself was turned down or the check failed for another reason.
    refusal = e.refusesCredential()
                  ? Format::format(Loc::text("Clé Linear refusée par Linear : %@"), {e.description()})
                  : Format::format(Loc::text("Clé Linear non vérifiée : %@"), {e.description()});
  } catch (const HttpTransportError& e) {
    refusal = Format::format(Loc::text("Linear injoignable, clé non vérifiée : %@"), {e.message()});
  } catch (const std::exception& e) {
    refusal = Format::format(Loc::text("Clé Linear non vérifiée : %@"), {describe(e)});
  }
  // Disconnected meanwhile: the key is not kept.
  if (!self || epoch != connectionEpoch_) co_return;
  if (refusal) {
    setStatusLine(*refusal);
    co_return;
  }
  QCoro::Task<bool> storing = keychain_.set(personalKey, key(kPersonalKeyItem));
  const bool stored = co_await storing;
  // Disconnected while it was stored: the removal that followed won.
  if (!self || epoch != connectionEpoch_) co_return;
  if (!stored) {
    setStatusLine(Loc::text("Trousseau indisponible : clé Linear non enregistrée."));
    co_return;
  }
  hasPersonalAPIKey_ = true;
  setConnected(true);
  preferences_.set(key(kModeKey), QStringLiteral("personalAPIKey"));
  setStatusLine(Loc::text("Clé Linear enregistrée dans le trousseau."));
  co_await refresh(true);
}

void LinearAuthStore::disconnect() {
  removeSecrets({kPersonalKeyItem, kTokenItem, kPendingStateItem, kPendingVerifierItem});
  for (const char* preference : {kModeKey, kBackendConnectedKey, kSelectedWorkspaceKey})
    preferences_.remove(key(preference));
  // Removing the secrets is not enough: a code exchange or a key check may be suspended right now
  // and would store its result later. The new number makes it drop that result when it resumes.
  ++connectionEpoch_;
  unsavedToken_.reset();
  backendFlowStartedAt_.reset();
  backendFlowState_.reset();
  hasBackendOAuth_ = false;
  hasPersonalAPIKey_ = false;
  hasOAuthToken_ = false;
  setConnected(false);
  // With no time of a last read, the first unforced refresh after a new connection is not held
  // back by the interval.
  lastRefreshAt_.reset();
  loadedIssueDetailIDs_.clear();
  setIssues({});
  setRecentDoneIssues({});
  setTeamIssues({});
  setTeams({});
  setWorkspaces({});
  setSelectedWorkspaceID(std::nullopt);
  setViewerName(std::nullopt);
  setStatusLine(Loc::text("Linear déconnecté"));
  // Without a connection the empty list is a true answer, not a failed read, so it is noted as
  // read.
  noteIssuesRead(true);
}

// Workspaces.

QCoro::Task<> LinearAuthStore::refreshWorkspaces(bool force) {
  if (!hasBackendOAuth_) co_return;
  if (!force && !workspaces_.isEmpty()) co_return;
  QPointer<LinearAuthStore> self(this);
  std::optional<QList<LinearWorkspace>> listed;
  QString failure;
  try {
    listed = co_await backend_.workspaces();
  } catch (const std::exception& e) {
    failure = describe(e);
  }
  if (!self) co_return;
  // A failed listing keeps the workspaces and the selection of the last one that worked.
  if (!listed) {
    setStatusLine(Format::format(Loc::text("Espaces de travail Linear du serveur : %@"), {failure}));
    co_return;
  }
  setWorkspaces(*listed);
  // A selection the server still lists wins, then the workspace the server marks, then the first.
  // With w1 and w2 listed and w2 marked, a selection of w1 stays, while one of w9 becomes w2, or
  // w1 if nothing were marked. An empty list clears the selection.
  if (selectedWorkspaceID_) {
    for (const LinearWorkspace& workspace : workspaces_) {
      if (workspace.id == *selectedWorkspaceID_) {
        setSelection(selectedWorkspaceID_);
        co_return;
      }
    }
  }
  std::optional<QString> chosen;
  for (const LinearWorkspace& workspace : workspaces_) {
    if (workspace.selected.value_or(false)) {
      chosen = workspace.id;
      break;
    }
  }
  if (!chosen && !workspaces_.isEmpty()) chosen = workspaces_.first().id;
  setSelection(chosen);
}

QCoro::Task<> LinearAuthStore::selectWorkspace(std::optional<QString> workspaceID) {
  if (workspaceID == selectedWorkspaceID_) co_return;
  QPointer<LinearAuthStore> self(this);
  setSelection(std::move(workspaceID));
  // The lists are emptied before the read, so the old workspace's issues are not shown under the
  // new name while the answer is awaited or if it fails.
  setTeams({});
  setIssues({});
  setRecentDoneIssues({});
  setTeamIssues({});
  loadedIssueDetailIDs_.clear();
  // If the refresh below fails, the next unforced one must not be held back by the time of the old
  // workspace's read.
  lastRefreshAt_.reset();
  // noteIssuesRead never goes back from read to unreadable. Without this step a failed first read
  // of the new workspace would pass its empty list off as a true "no issue".
  if (readState_ != SourceReadState::loading) {
    readState_ = SourceReadState::loading;  // the new workspace's issues are not read yet
    emit readStateChanged();
  }
  co_await refresh(true);
  if (!self) co_return;
  co_await loadTeamContextsIfNeeded(true);
}

// Issue lists.

QCoro::Task<> LinearAuthStore::refresh(bool force) {
  // One second short of the interval still returns here; exactly at the interval the lists are
  // read again. Without an earlier successful read there is nothing to wait for.
  if (!force && lastRefreshAt_ && lastRefreshAt_->secsTo(clock_.now()) < kRefreshIntervalSeconds) co_return;
  // This holds for a forced refresh too: it is dropped, not queued. Changes to single issues also
  // raise isLoading_, so a refresh asked for during one of them does nothing.
  if (isLoading_) co_return;
  // The backend flag alone decides the route: a stored key or token does not matter here as long
  // as it is set.
  if (hasBackendOAuth_) {
    co_await refreshThroughBackend(force);
  } else {
    co_await refreshThroughGraphQL();
  }
}

QCoro::Task<> LinearAuthStore::refreshThroughBackend(bool force) {
  QPointer<LinearAuthStore> self(this);
  if (force || workspaces_.isEmpty()) {
    co_await refreshWorkspaces(force);
    if (!self) co_return;
  }
  setLoading(true);
  // Read after the workspaces were refreshed, since that step may have replaced the selection, and
  // copied so that the request keeps one value throughout.
  const std::optional<QString> workspaceID = selectedWorkspaceID_;
  std::optional<LinearFetchResult> result;
  QString failure;
  try {
    result = co_await backend_.assignedIssues(force, workspaceID);
  } catch (const std::exception& e) {
    failure = describe(e);
  }
  if (!self) co_return;
  if (!result) {
    setStatusLine(Format::format(Loc::text("Backend Linear : %@"), {failure}));
    // The backend's failure does not disconnect a store that also holds a key or a token. The
    // issues of the last read are left in place.
    setConnected(hasPersonalAPIKey_ || hasOAuthToken_);
    noteIssuesRead(false);
    setLoading(false);
    co_return;
  }
  publish(*result);
  QString name;
  if (result->workspaceName) {
    name = *result->workspaceName;
  } else if (const std::optional<LinearWorkspace> selected = selectedWorkspace()) {
    name = selected->label();
  } else {
    name = QStringLiteral("Linear");
  }
  const qsizetype count = openCount(*result);
  setStatusLine(count > 0 ? Format::format(
                                Loc::plural("linear.openTasksIn", count, "%lld tâche Linear ouverte dans %@.",
                                            "%lld tâches Linear ouvertes dans %@."),
                                {count, name})
                          : Format::format(Loc::text("Aucune tâche Linear ouverte dans %@."), {name}));
  // Loading ends last, so whoever waits for it finds the lists and the status line already up to
  // date.
  setLoading(false);
}

QCoro::Task<> LinearAuthStore::refreshThroughGraphQL() {
  QPointer<LinearAuthStore> self(this);
  // Read before the header is asked for: setSuccessLine gets the count as it stood then, not the
  // one current when the answer arrives.
  const int warnings = unsavedTokenWarnings_;
  const std::optional<QString> header = co_await authorizationHeader();
  if (!self) co_return;
  if (!header) {
    // The lists shown are emptied as in disconnect(), but no secret and no preference is removed
    // here.
    setIssues({});
    setRecentDoneIssues({});
    setTeamIssues({});
    setTeams({});
    setViewerName(std::nullopt);
    setStatusLine(Loc::text("Linear non connecté"));
    setConnected(false);
    noteIssuesRead(true);  // no connection: no issue to read
    co_return;
  }
  setLoading(true);
  std::optional<LinearFetchResult> result;
  QString failure;
  try {
    result = co_await client_.assignedIssues(*header);
  } catch (const std::exception& e) {
    failure = describe(e);
  }
  if (!self) co_return;
  if (!result) {
    setStatusLine(Format::format(Loc::text("Linear : %@"), {failure}));
    // The lists and the connected flag stay as they were: a failed read does not prove the
    // credential bad.
    noteIssuesRead(false);
    setLoading(false);
    co_return;
  }
  publish(*result);
  const qsizetype count = openCount(*result);
  setSuccessLine(count > 0
                     ? Format::format(Loc::plural("linear.openTasks", count, "%lld tâche Linear ouverte.",
                                                  "%lld tâches Linear ouvertes."),
                                      {count})
                     : Loc::text("Aucune tâche Linear ouverte."),
                 warnings);
  setLoading(false);
}

void LinearAuthStore::publish(const LinearFetchResult& result) {
  setIssues(result.issues);
  setRecentDoneIssues(result.recentDoneIssues);
  // An answer without team issues falls back on the viewer's own: with a and b assigned and no
  // team issue, the team list becomes a, b.
  setTeamIssues(result.teamIssues.isEmpty() ? result.issues : result.teamIssues);
  // The fresh lists replace entries that carried a loaded detail, so each detail has to be asked
  // for again.
  loadedIssueDetailIDs_.clear();
  setViewerName(result.viewerName);
  // Set on success only, so a failed read does not delay the next unforced refresh.
  lastRefreshAt_ = clock_.now();
  setConnected(true);
  noteIssuesRead(true);
}

void LinearAuthStore::noteIssuesRead(bool read) {
  // Once read, the state stays read whatever follows, because the lists of that read are kept. A
  // failure turns loading into unreadable, and a later success turns unreadable into read.
  const SourceReadState state =
      read || readState_ == SourceReadState::read ? SourceReadState::read : SourceReadState::unreadable;
  if (state == readState_) return;
  readState_ = state;
  emit readStateChanged();
}

QCoro::Task<std::optional<QString>> LinearAuthStore::graphQLHeader() {
  QPointer<LinearAuthStore> self(this);
  std::optional<QString> header = co_await authorizationHeader();
  // Nothing is also the answer when the store is gone. Callers therefore have to test their own
  // pointer before touching a member.
  if (!self) co_return std::nullopt;
  if (!header) {
    // Unlike refreshThroughGraphQL, this leaves the lists alone: one operation without a
    // credential does not empty what is shown.
    setStatusLine(Loc::text("Linear non connecté"));
    setConnected(false);
  }
  co_return header;
}

// Teams.

QCoro::Task<> LinearAuthStore::loadTeamContextsIfNeeded(bool force) {
  if (!force && !teams_.isEmpty()) co_return;
  QPointer<LinearAuthStore> self(this);
  std::optional<QList<LinearTeamContext>> loaded;
  QString failure;
  if (hasBackendOAuth_) {
    const std::optional<QString> workspaceID = selectedWorkspaceID_;
    try {
      loaded = co_await backend_.teamContexts(force, workspaceID);
    } catch (const std::exception& e) {
      failure = Format::format(Loc::text("Backend Linear : %@"), {describe(e)});
    }
  } else {
    const std::optional<QString> header = co_await graphQLHeader();
    // A missing header has already been reported by graphQLHeader, so the status line is left to
    // it.
    if (!self || !header) co_return;
    try {
      loaded = co_await client_.teamContexts(*header);
    } catch (const std::exception& e) {
      failure = Format::format(Loc::text("Linear : %@"), {describe(e)});
    }
  }
  if (!self) co_return;
  if (!loaded) {
    // The text was formatted where the failure was caught, as its wording depends on the route.
    // The teams loaded before are kept.
    setStatusLine(failure);
    co_return;
  }
  setTeams(*loaded);
}
