/*
 * Compares questDisplayTitle with a direct call to the forge, given the start time and mode that
 * each combination of due date, explicit mode and preference should lead to.
 */
#include "rules/integrations/vault_side_quest.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(VaultSideQuest, QuestDisplayTitleInTheModeChosen) {
  const QDateTime now(QDate(2025, 3, 18), QTime(9, 0), kParis);
  const QDateTime due(QDate(2025, 3, 20), QTime(14, 0), kParis);
  // Starts without a due date; it is set further down, once the fallback to now is checked.
  VaultSideQuest task{.id = QStringLiteral("notes/todo.md:4"), .title = QStringLiteral("Réparer le vélo")};
  // Spells out the "vault:" prefix and the 15 minutes, so a change to either in the method fails
  // here.
  const auto made = [&](const QDateTime& start, RPGMode mode) {
    return QuestDisplayTitles::make(QStringLiteral("vault:notes/todo.md:4"), task.title,
                                    Instant::fromDateTime(start), 15, std::nullopt, mode, kParis);
  };
  // Without a due date, forged now; an unknown mode is the first one.
  EXPECT_EQ(task.questDisplayTitle(std::nullopt, QStringLiteral("nope"), now, kParis),
            made(now, RPGMode::heroicPapa));
  EXPECT_EQ(task.questDisplayTitle(std::nullopt, QString(), now, kParis), made(now, RPGMode::heroicPapa));
  task.due = due;
  EXPECT_EQ(task.questDisplayTitle(std::nullopt, QStringLiteral("donjon"), now, kParis),
            made(due, RPGMode::donjon));
  // The explicit mode overrides a valid preference.
  EXPECT_EQ(task.questDisplayTitle(RPGMode::comic, QStringLiteral("donjon"), now, kParis),
            made(due, RPGMode::comic));
  EXPECT_EQ(task.questDisplayTitle(RPGMode::comic, QString(), now, kParis).realName, task.title);
}

}  // namespace
