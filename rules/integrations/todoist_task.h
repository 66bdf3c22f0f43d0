#pragma once
// One open Todoist task as the maker's backend keeps it, and what the screens
// derive from it: where it sits, its side-quest form and its web page.
//
// Decoding is strict: a required member missing, null or of another type
// fails the whole answer at its key path; optional members may be missing or
// null. Dates follow the backend date rule with the label "Invalid Todoist
// date" (a bare day is local midnight in the reader's zone).

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "rules/integrations/vault_side_quest.h"

struct TodoistTask {
  QString id;
  QString title;
  std::optional<QString> description;
  std::optional<QUrl> url;  // kept as sent; opened only through the URL opener
  std::optional<QString> projectId;
  std::optional<QString> projectName;
  std::optional<QString> sectionId;
  std::optional<QString> sectionName;
  QStringList labels;  // names; required, may be empty
  std::optional<QDateTime> due;
  std::optional<qint64> duration;  // as the backend gives it
  qint64 priority = 0;             // 4 and above: highest band; 3: middle; anything else: lowest
  std::optional<QString> assigneeId;
  std::optional<QString> assigneeName;
  QString status;
  std::optional<QDateTime> updatedAt;
  QDateTime lastSeenAt;

  bool operator==(const TodoistTask&) const = default;

  // The project and section names, each trimmed of white space and line
  // breaks, blank ones left out, joined with " · "; "" when none is left.
  QString sourceLabel() const;
  // "todoist:<id>", the title and due date as they are, XP and gold by
  // priority (30/15, 22/11, else 15/8: what the list shows; the credit for
  // closing is the backend's reward), sourceRel "Todoist/<project>/<section>"
  // from the same trimmed names, no star.
  VaultSideQuest asVaultSideQuest() const;
  // The task's page in the Todoist web application, the bare identifier
  // (without "todoist:") being one percent-encoded segment, "/", "?" and "#"
  // included.
  static QUrl webURL(const QString& taskID);

  static TodoistTask decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);
};
