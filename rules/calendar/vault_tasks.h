#pragma once
// Reading the vault's markdown task lines:
//   "- [ ] Title 📅 2024-05-01 🔁 every week ⭐ 20"
// A bullet ("-", "*" or "+"), one space, a one-character box, then the title
// and fields opened by emoji markers. Markers count only as whole characters;
// U+FE0F is ignored everywhere, so "⭐️" is the star.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/vault_task.h"

namespace VaultTasks {

struct Reward {
  qint64 xp = 0;
  qint64 gold = 0;
  bool operator==(const Reward&) const = default;
};

// The task of one line, or nothing when the line is not a task line. Days are
// read in `zone`; an unreadable field value leaves its field absent.
std::optional<VaultTask> parse(const QString& line, const QTimeZone& zone);

// The tasks of every line, in file order. Lines end at line feeds; a carriage
// return before the line feed belongs to the line end, not to the task.
QList<VaultTask> parseFile(const QString& contents, const QTimeZone& zone);

// Not done and due on or before today.
bool isRemainingToday(const VaultTask& task, const QDateTime& today, const QTimeZone& zone);

// ⭐ XP and half as much gold (at least 1) when the task names at least 1 XP;
// otherwise 15 XP and 8 gold.
Reward reward(const VaultTask& task);

}  // namespace VaultTasks
