#pragma once
// A Linear store for the forge's tests: lists and answers set by the test,
// every call recorded; a detail load can be held until the test lets it go.
// Held work resolves through the event loop.

#include <QCoreApplication>
#include <QCoroFuture>
#include <QHash>
#include <QPromise>
#include <QStringList>
#include <memory>

#include "kingdom/forge/forge_linear.h"

class FakeForgeLinear : public ForgeLinear {
 public:
  QList<LinearIssue> storeIssues;
  QList<LinearIssue> storeTeamIssues;
  QString status = QStringLiteral("Linear a refusé");
  std::optional<LinearIssue> moveAnswer;    // none: the move fails
  std::optional<LinearIssue> assignAnswer;  // none: the assignment fails
  bool commentAnswer = true;
  QHash<QString, LinearIssue> details;  // what a detail load finds, by id
  bool holdDetails = false;
  QStringList calls;  // "move i1 s2", "assign i1 m1", "comment i1 text", "detail i1", "detailIfNeeded i1"

  QList<LinearIssue> issues() const override { return storeIssues; }
  QList<LinearIssue> teamIssues() const override { return storeTeamIssues; }
  bool isLoading() const override { return false; }
  QString statusLine() const override { return status; }

  QCoro::Task<std::optional<LinearIssue>> moveIssue(LinearIssue issue, LinearWorkflowState state) override {
    calls.append(QStringLiteral("move %1 %2").arg(issue.id, state.id));
    co_return moveAnswer;
  }
  QCoro::Task<std::optional<LinearIssue>> assignIssue(LinearIssue issue,
                                                      std::optional<LinearTeamMember> member) override {
    calls.append(QStringLiteral("assign %1 %2").arg(issue.id, member ? member->id : QStringLiteral("-")));
    co_return assignAnswer;
  }
  QCoro::Task<bool> addComment(LinearIssue issue, QString body) override {
    calls.append(QStringLiteral("comment %1 %2").arg(issue.id, body));
    co_return commentAnswer;
  }
  QCoro::Task<std::optional<LinearIssue>> loadIssueDetail(QString issueID) override {
    calls.append(QStringLiteral("detail ") + issueID);
    co_await held();
    co_return details.contains(issueID) ? std::optional<LinearIssue>(details.value(issueID)) : std::nullopt;
  }
  QCoro::Task<> loadIssueDetailIfNeeded(LinearIssue issue, bool) override {
    calls.append(QStringLiteral("detailIfNeeded ") + issue.id);
    co_await held();
    if (!details.contains(issue.id)) co_return;
    storeIssues.removeIf([&](const LinearIssue& listed) { return listed.id == issue.id; });
    storeIssues.append(details.value(issue.id));
  }
  QCoro::Task<std::optional<QByteArray>> screenshotData(QUrl) override { co_return std::nullopt; }

  // Lets a held detail load finish, then the work waiting on it.
  void release() {
    if (!gate_) return;
    auto gate = std::move(gate_);
    gate->addResult(true);
    gate->finish();
    for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
  }

 private:
  QCoro::Task<> held() {
    if (!holdDetails) co_return;
    gate_ = std::make_unique<QPromise<bool>>();
    gate_->start();
    QFuture<bool> released = gate_->future();
    co_await released;
  }

  std::unique_ptr<QPromise<bool>> gate_;
};
