#pragma once
// Tickets one person just delivered, announced on the map. Identified by
// `id`: "linear-done|" + the assignee id + "|" + the delivered ticket ids,
// sorted, joined by ",".

#include <QDateTime>
#include <QString>
#include <optional>

struct KingdomLinearDoneAnnouncement {
  QString id;
  QString assigneeID;
  std::optional<QString> assigneeName;  // as the first delivered ticket gives it
  std::optional<QString> teamName;      // of the first delivered ticket
  qint64 deliveredCount = 1;
  QString message;
  QDateTime createdAt;

  bool operator==(const KingdomLinearDoneAnnouncement&) const = default;
};
