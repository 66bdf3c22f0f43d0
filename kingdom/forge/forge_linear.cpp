/*
 * Passes the forge's questions and operations on to the Linear store and keeps no data of its own,
 * so every answer is the store's at that moment. `watch` covers the other direction, carrying the
 * store's signals to the model.
 */
#include "kingdom/forge/forge_linear.h"

#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "services/linear/linear_auth_store.h"

// The model is the context of each connection, so they end when either it or the store is
// destroyed. The lambdas hold the store and not this object, which may go first. Each call
// connects again, so a second one for the same model would refresh it twice.
void LinearAuthStoreForgeLinear::watch(KingdomTicketForgeModel& model) const {
  LinearAuthStore* store = &store_;
  QObject::connect(store, &LinearAuthStore::issuesChanged, &model,
                   [store, &model] { model.refreshSelectedIssueCache(store->issues()); });
  QObject::connect(store, &LinearAuthStore::teamIssuesChanged, &model,
                   [store, &model] { model.refreshSelectedIssueCache(store->teamIssues()); });
  // No flag is passed along: the model only announces a change, and `isLoading` reads the store
  // afresh.
  QObject::connect(store, &LinearAuthStore::isLoadingChanged, &model, &KingdomTicketForgeModel::changed);
}

QList<LinearIssue> LinearAuthStoreForgeLinear::issues() const { return store_.issues(); }
QList<LinearIssue> LinearAuthStoreForgeLinear::teamIssues() const { return store_.teamIssues(); }
bool LinearAuthStoreForgeLinear::isLoading() const { return store_.isLoading(); }
QString LinearAuthStoreForgeLinear::statusLine() const { return store_.statusLine(); }

// Not a coroutine itself: it returns the store's own task, so this object is not needed while the
// caller awaits. The operations below work the same way.
QCoro::Task<std::optional<LinearIssue>> LinearAuthStoreForgeLinear::moveIssue(LinearIssue issue,
                                                                             LinearWorkflowState state) {
  return store_.moveIssue(std::move(issue), std::move(state));
}

QCoro::Task<std::optional<LinearIssue>> LinearAuthStoreForgeLinear::assignIssue(
    LinearIssue issue, std::optional<LinearTeamMember> member) {
  return store_.assignIssue(std::move(issue), std::move(member));
}

QCoro::Task<bool> LinearAuthStoreForgeLinear::addComment(LinearIssue issue, QString body) {
  return store_.addComment(std::move(issue), std::move(body));
}

QCoro::Task<std::optional<LinearIssue>> LinearAuthStoreForgeLinear::loadIssueDetail(QString issueID) {
  return store_.loadIssueDetail(std::move(issueID));
}

QCoro::Task<> LinearAuthStoreForgeLinear::loadIssueDetailIfNeeded(LinearIssue issue, bool force) {
  return store_.loadIssueDetailIfNeeded(std::move(issue), force);
}

QCoro::Task<std::optional<QByteArray>> LinearAuthStoreForgeLinear::screenshotData(QUrl url) {
  return store_.screenshotData(std::move(url));
}
