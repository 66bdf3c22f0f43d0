#pragma once
// A task shown as a side quest beside the vault's: the shape the kingdom's
// screens list and complete, whatever the task's source. A vault task's id
// has no prefix (screens that mix sources add "vault:"); a Todoist task's is
// "todoist:<id>", a pipeline item's "pipeline:<id>".

#include <QDateTime>
#include <QString>
#include <optional>

struct VaultSideQuest {
  QString id;
  QString title;
  std::optional<QDateTime> due;
  qint64 xp = 0;
  qint64 gold = 0;
  QString sourceRel;  // where the task comes from: a vault file's path, "Todoist/<project>/<section>"
  std::optional<qint64> star;  // as written on a vault line, even zero or negative

  bool operator==(const VaultSideQuest&) const = default;
};
