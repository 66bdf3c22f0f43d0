#pragma once
// What the ticket parchment needs from the forge that lays it out: the
// parchment holds no ticket state and writes nothing to Linear; it starts
// the owner's coroutines and reads its loading flag. The owner outlives the
// parchment; work it started (a move, a comment) runs to its end even when
// the parchment goes.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

#include "rules/linear/linear_issue.h"

class UrlOpener;

class ForgeParchmentOwner {
 public:
  virtual ~ForgeParchmentOwner() = default;

  // Linear is moving or assigning a ticket: the menus' entries wait for it.
  virtual bool isLinearLoading() const = 0;
  virtual QCoro::Task<> moveIssue(LinearIssue issue, LinearWorkflowState state) = 0;
  // No member unassigns.
  virtual QCoro::Task<> assignIssue(LinearIssue issue, std::optional<LinearTeamMember> member) = 0;
  // True when Linear took the comment. On failure the owner tells why (the
  // store's status line in its toast); the parchment only keeps the draft.
  virtual QCoro::Task<bool> sendComment(LinearIssue issue, QString body) = 0;
  // Pins the ticket on the map, or unpins it.
  virtual void toggleFollow(const LinearIssue& issue) = 0;
  virtual void closeTicket() = 0;
  // A picture of the ticket, fetched with the Linear credential under the
  // store's limits; nothing when it could not be had.
  virtual QCoro::Task<std::optional<QByteArray>> screenshotData(QUrl url) = 0;
  // Every link of the parchment leaves through it.
  virtual UrlOpener& urlOpener() = 0;
};
