#pragma once
// A task shown as a side quest beside the vault's: the shape the kingdom's
// screens list and complete, whatever the task's source. A vault task's id
// has no prefix (screens that mix sources add "vault:"); a Todoist task's is
// "todoist:<id>", a pipeline item's "pipeline:<id>".

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/quest/quest_display_title.h"
#include "rules/quest/rpg_mode.h"

struct VaultSideQuest {
  QString id;
  QString title;
  std::optional<QDateTime> due;
  qint64 xp = 0;
  qint64 gold = 0;
  QString sourceRel;  // where the task comes from: a vault file's path, "Todoist/<project>/<section>"
  std::optional<qint64> star;  // as written on a vault line, even zero or negative

  bool operator==(const VaultSideQuest&) const = default;

  // The task's quest-styled name beside its own title, forged as a quarter
  // hour at its due date (else now), named "vault:" and its id. Without a
  // mode, the one of the "rpg_mode" preference text; an absent or unknown
  // one is the first narrative mode.
  QuestDisplayTitle questDisplayTitle(std::optional<RPGMode> mode, const QString& preferredMode,
                                      const QDateTime& now, const QTimeZone& zone) const;
};
