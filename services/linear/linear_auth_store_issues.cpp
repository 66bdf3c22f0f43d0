// Single issues: the detail, moves, assignments, comments and pictures.
#include <QPointer>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "services/linear/linear_auth_store.h"

namespace {

QString describe(const std::exception& e) { return QString::fromUtf8(e.what()); }

constexpr std::chrono::seconds kPictureTimeout{30};

// Any other type, a missing one included, counts as open.
bool isFinished(const LinearIssue& issue) {
  return issue.stateType == QStringLiteral("completed") || issue.stateType == QStringLiteral("canceled");
}

qsizetype indexOf(const QList<LinearIssue>& issues, const QString& id) {
  for (qsizetype i = 0; i < issues.size(); ++i) {
    if (issues.at(i).id == id) return i;
  }
  return -1;
}

// The first issue with that id replaced, else the issue put first.
QList<LinearIssue> replacedOrFirst(QList<LinearIssue> issues, const LinearIssue& issue) {
  // The list came in by value, so the member it was copied from is untouched until the caller
  // hands the result to a setter. From a, b, a new b gives a, b in the same order, while an
  // unknown n gives n, a, b.
  const qsizetype at = indexOf(issues, issue.id);
  if (at >= 0) {
    issues[at] = issue;
  } else {
    issues.prepend(issue);
  }
  return issues;
}

QList<LinearIssue> without(QList<LinearIssue> issues, const QString& id) {
  issues.removeIf([&id](const LinearIssue& issue) { return issue.id == id; });
  return issues;
}

QString memberName(const LinearTeamMember& member) {
  // Presence is tested, not content: an empty display name is used as it is and does not fall
  // through to the name or the address.
  if (member.displayName) return *member.displayName;
  if (member.name) return *member.name;
  if (member.email) return *member.email;
  return Loc::text("Membre");
}

}  // namespace

// The merge of what the server returned.

void LinearAuthStore::mirrorIntoTeamIssues(const LinearIssue& issue) {
  // The team list holds open issues only, so a finished one leaves it whatever brought the news, a
  // detail or a change.
  if (isFinished(issue)) {
    setTeamIssues(without(teamIssues_, issue.id));
  } else {
    setTeamIssues(replacedOrFirst(teamIssues_, issue));
  }
}

void LinearAuthStore::rememberRecentDoneIssue(const LinearIssue& issue) {
  // Taken out first, so an issue finished again moves to the front and does not stand there twice.
  // The cut then drops the oldest from the end.
  QList<LinearIssue> done = without(recentDoneIssues_, issue.id);
  done.prepend(issue);
  if (done.size() > kRecentDoneLimit) done.resize(kRecentDoneLimit);
  setRecentDoneIssues(std::move(done));
}

void LinearAuthStore::mergeDetail(const LinearIssue& detail) {
  // A detail load never adds to the viewer's issues.
  const qsizetype at = indexOf(issues_, detail.id);
  if (at >= 0) {
    QList<LinearIssue> issues = issues_;
    issues[at] = detail;
    setIssues(std::move(issues));
  }
  mirrorIntoTeamIssues(detail);
  // Noted even when the issue is in neither list, as a finished one may be:
  // loadIssueDetailIfNeeded then does not ask again before the next refresh.
  loadedIssueDetailIDs_.insert(detail.id);
}

void LinearAuthStore::applyUpdate(const LinearIssue& updated, bool examineState) {
  // A move examines the state, an assignment does not. Of the finished issues only the completed
  // ones join the recently done; a canceled one simply leaves.
  if (examineState && isFinished(updated)) {
    setIssues(without(issues_, updated.id));
    loadedIssueDetailIDs_.remove(updated.id);
    if (updated.stateType == QStringLiteral("completed")) rememberRecentDoneIssue(updated);
  } else {
    // Without the examination a finished issue is put here as well, although the mirror below
    // still takes it out of the team list.
    setIssues(replacedOrFirst(issues_, updated));
    loadedIssueDetailIDs_.insert(updated.id);
  }
  mirrorIntoTeamIssues(updated);
  // The lists are fresh: the next unforced refresh waits its full interval.
  lastRefreshAt_ = clock_.now();
}

// Detail.

QCoro::Task<std::optional<LinearIssue>> LinearAuthStore::fetchIssueDetail(QString issueID, bool force,
                                                                          QString failurePattern) {
  QPointer<LinearAuthStore> self(this);
  std::optional<LinearIssue> detail;
  QString failure;
  if (hasBackendOAuth_) {
    const std::optional<QString> workspaceID = selectedWorkspaceID_;
    try {
      detail = co_await backend_.issueDetail(issueID, force, workspaceID);
    } catch (const std::exception& e) {
      failure = describe(e);
    }
  } else {
    const std::optional<QString> header = co_await graphQLHeader();
    // Without a header the status line already says so, and failurePattern is not used.
    if (!self || !header) co_return std::nullopt;
    try {
      detail = co_await client_.issueDetail(*header, issueID);
    } catch (const std::exception& e) {
      failure = describe(e);
    }
  }
  if (!self) co_return std::nullopt;
  if (!detail) {
    // The pattern must hold one %@ for the failure. It comes from the caller, since the two entry
    // points word the same failure differently.
    setStatusLine(Format::format(failurePattern, {failure}));
    co_return std::nullopt;
  }
  mergeDetail(*detail);
  co_return detail;
}

QCoro::Task<> LinearAuthStore::loadIssueDetailIfNeeded(LinearIssue issue, bool force) {
  // The set is emptied by a successful refresh, by a change of workspace and by a disconnection.
  // Between those, an unforced call asks once per issue.
  if (!force && loadedIssueDetailIDs_.contains(issue.id)) co_return;
  const QString prefix = hasBackendOAuth_ ? Loc::text("Backend Linear : %@") : Loc::text("Linear : %@");
  co_await fetchIssueDetail(issue.id, force, prefix);
}

QCoro::Task<std::optional<LinearIssue>> LinearAuthStore::loadIssueDetail(QString issueID) {
  const QString prefix = Loc::text("Linear : %@");
  // The set of loaded ids is not consulted on this path, so each call asks the source, though
  // without forcing it.
  co_return co_await fetchIssueDetail(issueID, false, prefix);
}

// Changes.

QCoro::Task<std::optional<LinearIssue>> LinearAuthStore::updateIssue(LinearIssue issue,
                                                                     LinearIssueInput input) {
  QPointer<LinearAuthStore> self(this);
  // On success loading is left on: the caller ends it once the lists and the status line are set.
  // Each failure below ends it here, so a caller that gets nothing back has only to return.
  setLoading(true);
  std::optional<LinearIssue> updated;
  QString failure;
  if (hasBackendOAuth_) {
    const std::optional<QString> workspaceID = selectedWorkspaceID_;
    try {
      updated = co_await backend_.updateIssue(issue.id, input, workspaceID);
    } catch (const std::exception& e) {
      failure = describe(e);
    }
  } else {
    const std::optional<QString> header = co_await graphQLHeader();
    if (!self) co_return std::nullopt;
    if (!header) {
      setLoading(false);
      co_return std::nullopt;
    }
    // The input's one key names the change.
    try {
      // The key decides, not its value, because a null assignee is a real request. An input with
      // assigneeId set to null goes to the other branch and unassigns.
      if (const auto state = input.constFind(QStringLiteral("stateId")); state != input.cend()) {
        const QString stateID = state->value_or(QString());
        updated = co_await client_.updateIssueState(*header, issue.id, stateID);
      } else {
        const std::optional<QString> assigneeID = input.value(QStringLiteral("assigneeId"));
        updated = co_await client_.updateIssueAssignee(*header, issue.id, assigneeID);
      }
    } catch (const std::exception& e) {
      failure = describe(e);
    }
  }
  if (!self) co_return std::nullopt;
  if (!updated) {
    setStatusLine(Format::format(
        Loc::text("Linear : %@. Reconnecte OAuth avec le scope write si nécessaire."), {failure}));
    setLoading(false);
  }
  co_return updated;
}

QCoro::Task<std::optional<LinearIssue>> LinearAuthStore::moveIssue(LinearIssue issue,
                                                                   LinearWorkflowState state) {
  // An issue already in that state comes back as passed, with nothing sent. One whose state id is
  // unknown is sent anyway, as nothing proves the move useless.
  if (issue.stateID && *issue.stateID == state.id) co_return issue;
  QPointer<LinearAuthStore> self(this);
  const int warnings = unsavedTokenWarnings_;
  LinearIssueInput input;
  input.insert(QStringLiteral("stateId"), state.id);
  std::optional<LinearIssue> updated = co_await updateIssue(issue, input);
  if (!self || !updated) co_return updated;
  // What the server returned is applied, not what was asked: if it answers with a canceled issue,
  // the issue leaves the lists even though another state was requested.
  applyUpdate(*updated, true);
  setSuccessLine(Format::format(Loc::text("%@ déplacé vers %@."), {issue.identifier, state.name}), warnings);
  setLoading(false);
  co_return updated;
}

QCoro::Task<std::optional<LinearIssue>> LinearAuthStore::assignIssue(LinearIssue issue,
                                                                     std::optional<LinearTeamMember> member) {
  const std::optional<QString> assigneeID = member ? std::optional<QString>(member->id) : std::nullopt;
  // Two absent values are equal, so unassigning an issue nobody holds sends nothing.
  if (assigneeID == issue.assigneeID) co_return issue;
  QPointer<LinearAuthStore> self(this);
  const int warnings = unsavedTokenWarnings_;
  // The key is always sent: no value unassigns.
  LinearIssueInput input;
  input.insert(QStringLiteral("assigneeId"), assigneeID);
  std::optional<LinearIssue> updated = co_await updateIssue(issue, input);
  if (!self || !updated) co_return updated;
  applyUpdate(*updated, false);
  setSuccessLine(member
                     ? Format::format(Loc::text("%@ assigné à %@."), {issue.identifier, memberName(*member)})
                     : Format::format(Loc::text("%@ désassigné."), {issue.identifier}),
                 warnings);
  setLoading(false);
  co_return updated;
}

QCoro::Task<bool> LinearAuthStore::addComment(LinearIssue issue, QString body) {
  const QString text = Text::trimWhitespaceAndNewlines(body);
  // An empty comment is not an error: the status line and the loading flag are left alone.
  if (text.isEmpty()) co_return false;
  QPointer<LinearAuthStore> self(this);
  const int warnings = unsavedTokenWarnings_;
  setLoading(true);
  bool sent = false;
  QString failure;
  if (hasBackendOAuth_) {
    const std::optional<QString> workspaceID = selectedWorkspaceID_;
    try {
      co_await backend_.addComment(issue.id, text, workspaceID);
      sent = true;
    } catch (const std::exception& e) {
      failure = describe(e);
    }
  } else {
    const std::optional<QString> header = co_await graphQLHeader();
    if (!self) co_return false;
    if (!header) {
      setLoading(false);
      co_return false;
    }
    try {
      co_await client_.addComment(*header, issue.id, text);
      sent = true;
    } catch (const std::exception& e) {
      failure = describe(e);
    }
  }
  // The comment may have reached the server although the store is gone, so the true outcome is
  // returned.
  if (!self) co_return sent;
  if (!sent) {
    setStatusLine(Format::format(
        Loc::text("Linear : %@. Reconnecte OAuth avec le scope write si nécessaire."), {failure}));
    setLoading(false);
    co_return false;
  }
  // The comments of the issue come back with its detail; a failure of that
  // reload is replaced by the comment's own line below.
  co_await loadIssueDetailIfNeeded(issue, true);
  if (!self) co_return true;
  setSuccessLine(Format::format(Loc::text("Commentaire ajouté sur %@."), {issue.identifier}), warnings);
  setLoading(false);
  co_return true;
}

// Pictures.

bool LinearAuthStore::isUploadURL(const QUrl& url) const {
  // The dot before the host keeps the match on whole labels: for an upload host "u.x", "a.u.x"
  // matches and "bu.x" does not. An unset upload host matches nothing.
  const QString host = url.host().toLower();
  const QString upload = endpoints_.uploadHost.toLower();
  return !upload.isEmpty() && (host == upload || host.endsWith(u'.' + upload));
}

void LinearAuthStore::cachePicture(const QUrl& url, const QByteArray& bytes) {
  // The cache owns the new array and counts its size as the cost. It may delete it at once if it
  // is larger than the cache's limit, so the pointer must not be used after this.
  pictures_.insert(url, new QByteArray(bytes), bytes.size());
}

QCoro::Task<std::optional<QByteArray>> LinearAuthStore::screenshotData(QUrl url) {
  if (const QByteArray* cached = pictures_.object(url)) {
    const QByteArray bytes = *cached;  // a copy: QCoro would move from the cache
    co_return bytes;
  }
  QPointer<LinearAuthStore> self(this);
  if (isUploadURL(url)) {
    std::optional<QByteArray> bytes;
    if (hasBackendOAuth_) {
      const std::optional<QString> workspaceID = selectedWorkspaceID_;
      try {
        bytes = co_await backend_.imageData(url, workspaceID);
      } catch (const std::exception&) {
        // Read directly below, without the credential.
      }
    } else {
      // Asked for directly and not through graphQLHeader: a picture without a credential must not
      // turn the store to "not connected".
      const std::optional<QString> header = co_await authorizationHeader();
      if (!self) co_return std::nullopt;
      if (header) bytes = co_await fetchImageData(url, header);
    }
    if (!self) co_return std::nullopt;
    if (bytes) {
      cachePicture(url, *bytes);
      co_return bytes;
    }
  }
  // Reached by pictures of other hosts, and by upload pictures the authorized read did not bring.
  // This request carries no credential.
  const std::optional<QString> none;
  std::optional<QByteArray> bytes = co_await fetchImageData(url, none);
  if (!self) co_return std::nullopt;
  // Only a success is cached, so a picture that failed is tried again at the next call.
  if (bytes) cachePicture(url, *bytes);
  co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> LinearAuthStore::fetchImageData(QUrl url,
                                                                       std::optional<QString> authorization) {
  PublicWebRequest request;
  request.url = url;
  // A ticket's text must not send the credential anywhere else: no hop.
  request.maxRedirects = 0;
  request.maxBytes = kPictureMaxBytes;
  request.timeout = kPictureTimeout;
  if (authorization)
    request.authorization = PublicWebAuthorization{authorization->toUtf8(), endpoints_.uploadHost.toLower()};
  try {
    const PublicWebAnswer answer = co_await publicWeb_.fetch(std::move(request));
    co_return answer.body;
  } catch (const std::exception&) {
    // A picture that cannot be read is reported by an absent value alone, which lets
    // screenshotData go on to its second try.
    co_return std::nullopt;
  }
}
