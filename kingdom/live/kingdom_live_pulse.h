#pragma once
// A ticket passing from one person to another, drawn for a moment on the
// map. Identified by `id`, fresh for every pulse; an absent assignee is
// "unassigned".

#include <QString>
#include <QUuid>
#include <optional>

struct KingdomLivePulse {
  QUuid id;
  QString issueID;
  QString label;  // the ticket's identifier
  std::optional<QString> fromAssigneeID;
  std::optional<QString> toAssigneeID;

  bool operator==(const KingdomLivePulse&) const = default;
};
