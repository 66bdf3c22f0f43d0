#pragma once
// What the ticket forge asks of the Linear store: its published lists, its
// busy flag and status line, and the operations on one ticket. Each answer
// is the store's: an updated ticket or nothing on failure, the store having
// written why in its status line.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "rules/linear/linear_issue.h"

class KingdomTicketForgeModel;
class LinearAuthStore;

class ForgeLinear {
 public:
  virtual ~ForgeLinear() = default;

  virtual QList<LinearIssue> issues() const = 0;
  virtual QList<LinearIssue> teamIssues() const = 0;
  virtual bool isLoading() const = 0;
  virtual QString statusLine() const = 0;

  virtual QCoro::Task<std::optional<LinearIssue>> moveIssue(LinearIssue issue, LinearWorkflowState state) = 0;
  // No member unassigns.
  virtual QCoro::Task<std::optional<LinearIssue>> assignIssue(LinearIssue issue,
                                                              std::optional<LinearTeamMember> member) = 0;
  virtual QCoro::Task<bool> addComment(LinearIssue issue, QString body) = 0;
  // The full ticket, straight from Linear.
  virtual QCoro::Task<std::optional<LinearIssue>> loadIssueDetail(QString issueID) = 0;
  // The full ticket into the store's own lists.
  virtual QCoro::Task<> loadIssueDetailIfNeeded(LinearIssue issue, bool force) = 0;
  virtual QCoro::Task<std::optional<QByteArray>> screenshotData(QUrl url) = 0;
};

// The forge over the app's Linear store.
class LinearAuthStoreForgeLinear : public ForgeLinear {
 public:
  explicit LinearAuthStoreForgeLinear(LinearAuthStore& store) : store_(store) {}

  LinearAuthStore& store() const { return store_; }
  // Keeps the forge's open ticket fresh as the store's lists change, and its
  // busy menus with the store's work, while both live.
  void watch(KingdomTicketForgeModel& model) const;

  QList<LinearIssue> issues() const override;
  QList<LinearIssue> teamIssues() const override;
  bool isLoading() const override;
  QString statusLine() const override;
  QCoro::Task<std::optional<LinearIssue>> moveIssue(LinearIssue issue, LinearWorkflowState state) override;
  QCoro::Task<std::optional<LinearIssue>> assignIssue(LinearIssue issue,
                                                      std::optional<LinearTeamMember> member) override;
  QCoro::Task<bool> addComment(LinearIssue issue, QString body) override;
  QCoro::Task<std::optional<LinearIssue>> loadIssueDetail(QString issueID) override;
  QCoro::Task<> loadIssueDetailIfNeeded(LinearIssue issue, bool force) override;
  QCoro::Task<std::optional<QByteArray>> screenshotData(QUrl url) override;

 private:
  LinearAuthStore& store_;
};
