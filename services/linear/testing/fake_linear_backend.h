/*
 * Answers each operation at once from a public field and notes the call, so a test sets the
 * fields, runs the code and then reads the lists. All operations but addComment() go through
 * give(), which records first and then fails or returns. The recording lists are mutable because
 * the interface's operations are const.
 */
#pragma once
// A Linear backend whose answers the test sets, for the stores and screens
// that reach Linear through the app's backend.

#include <QStringList>

#include "services/backend/backend_http_error.h"
#include "services/linear/linear_backend.h"

// The backend's Linear side: each operation gives its `value`, or fails with
// `failure` as a 500 with that message ("<failure> (500)").
class FakeLinearBackend : public LinearBackend {
 public:
  // A set `failure` wins over `value`. With neither set, an operation succeeds with a default
  // value, such as an empty list.
  template <class T>
  struct Answer {
    T value{};
    std::optional<QString> failure;
  };

  QCoro::Task<QUrl> beginOAuth() const override { return give(page, QStringLiteral("beginOAuth")); }
  QCoro::Task<QList<LinearWorkspace>> workspaces() const override {
    return give(workspaceList, QStringLiteral("workspaces"));
  }
  QCoro::Task<LinearFetchResult> assignedIssues(bool force,
                                                std::optional<QString> workspaceID) const override {
    return give(fetch, named(QStringLiteral("assignedIssues"), force, workspaceID));
  }
  QCoro::Task<QList<LinearTeamContext>> teamContexts(bool force,
                                                     std::optional<QString> workspaceID) const override {
    return give(teams, named(QStringLiteral("teamContexts"), force, workspaceID));
  }
  QCoro::Task<LinearIssue> issueDetail(QString issueID, bool force,
                                       std::optional<QString> workspaceID) const override {
    return give(detail, named(QStringLiteral("issueDetail ") + issueID, force, workspaceID));
  }
  QCoro::Task<LinearIssue> updateIssue(QString issueID, LinearIssueInput input,
                                       std::optional<QString> workspaceID) const override {
    // Stored before give() can fail, so the input of a refused update is kept too.
    inputs.append(input);
    return give(updated, named(QStringLiteral("updateIssue ") + issueID, false, workspaceID));
  }
  // There is no value to hand back, so this repeats the steps of give() by itself: record, fail if
  // told to, return. The body is kept even when the comment fails.
  QCoro::Task<> addComment(QString issueID, QString body, std::optional<QString> workspaceID) const override {
    comments.append(body);
    calls.append(named(QStringLiteral("addComment ") + issueID, false, workspaceID));
    if (commentFailure) throw BackendHttpError(500, *commentFailure);
    co_return;
  }
  QCoro::Task<QByteArray> imageData(QUrl url, std::optional<QString> workspaceID) const override {
    return give(image, named(QStringLiteral("imageData ") + url.toString(), false, workspaceID));
  }

  // Has a usable address from the start, so beginOAuth() works in a test that sets nothing.
  Answer<QUrl> page{QUrl(QStringLiteral("https://backend.example/oauth/linear"))};
  Answer<QList<LinearWorkspace>> workspaceList;
  Answer<LinearFetchResult> fetch;
  Answer<QList<LinearTeamContext>> teams;
  Answer<LinearIssue> detail;
  Answer<LinearIssue> updated;
  std::optional<QString> commentFailure;
  Answer<QByteArray> image;

  // "assignedIssues force workspace=w1", "updateIssue i1 workspace=-"...
  mutable QStringList calls;
  // Grows by one with each "updateIssue" entry in `calls`, so the two can be matched by position.
  mutable QList<LinearIssueInput> inputs;
  mutable QStringList comments;

 private:
  // Builds the text that tests compare: "issueDetail i1" with force and workspace "w1" gives
  // "issueDetail i1 force workspace=w1". A missing workspace shows as "-", and operations without
  // a force parameter pass false.
  static QString named(const QString& operation, bool force, const std::optional<QString>& workspaceID) {
    return operation + (force ? QStringLiteral(" force") : QString()) + QStringLiteral(" workspace=") +
           workspaceID.value_or(QStringLiteral("-"));
  }
  // The answer is a reference to a field of this object, which must therefore outlive the call.
  // The value is copied out, so repeated calls get the same answer until the test changes it.
  template <class T>
  QCoro::Task<T> give(const Answer<T>& answer, QString call) const {
    // Recorded before the failure check, so failed attempts count in `calls` as well.
    calls.append(call);
    // Thrown inside the coroutine, so the error reaches whoever awaits the task and not the line
    // that merely calls the operation.
    if (answer.failure) throw BackendHttpError(500, *answer.failure);
    co_return answer.value;
  }
};
