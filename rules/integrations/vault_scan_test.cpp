/*
 * Feeds collect with small task and list files built as text and checks what comes out, in which
 * order and from which file. The zone and the day are fixed, so due dates can be written relative
 * to today.
 */
#include "rules/integrations/vault_scan.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// Eight in the morning, not midnight, so the start of the day has to be worked out.
const QDateTime kToday(QDate(2025, 3, 14), QTime(8, 0), kParis);

QStringList titles(const QList<VaultSideQuest>& quests) {
  QStringList out;
  for (const VaultSideQuest& q : quests) out.append(q.title);
  return out;
}

// Ends with a newline so that calls can be chained into a file's text.
QString line(const QString& title, std::optional<QDate> due = std::nullopt) {
  return QStringLiteral("- [ ] ") + title +
         (due ? QStringLiteral(" 📅 ") + due->toString(Qt::ISODate) : QString()) + u'\n';
}

// Offers 150 tasks for 100 places. D1 to D40 fall between 2 November and 11 December 2024, and T50
// to T1 between 10 January and 28 February 2025, so the dated ones fill 90 places. The 10 left go
// to the first undated lines, L1 to L10.
TEST(VaultScan, KeepsTheHundredEarliestAndEveryListLine) {
  QString tasks, list;
  QStringList expected;
  for (int i = 1; i <= 40; ++i) {
    list += line(QStringLiteral("D%1").arg(i), QDate(2024, 11, 1).addDays(i));
    expected.append(QStringLiteral("D%1").arg(i));
  }
  for (int i = 1; i <= 60; ++i) list += line(QStringLiteral("L%1").arg(i));
  for (int i = 1; i <= 50; ++i) tasks += line(QStringLiteral("T%1").arg(i), QDate(2025, 3, 1).addDays(-i));
  // Counts down because T50 is due first: a higher number means an earlier date.
  for (int i = 50; i >= 1; --i) expected.append(QStringLiteral("T%1").arg(i));
  for (int i = 1; i <= 10; ++i) expected.append(QStringLiteral("L%1").arg(i));

  const VaultScan::Tasks found =
      VaultScan::collect({{QStringLiteral("02 - Maison/Tâches récurrentes.md"), tasks}},
                         {{QStringLiteral("02 - Maison/Listes/courses.md"), list}}, kToday, kParis);
  // Joined into one string so that a failure prints readable text.
  EXPECT_EQ(titles(found.quests).join(u',').toStdString(), expected.join(u',').toStdString());
  // 40 dated and 60 undated lines: the cut on quests does not touch them.
  EXPECT_EQ(found.listItems.size(), 100);
  EXPECT_EQ(found.listItems.last().title, QStringLiteral("L60"));
  EXPECT_EQ(found.listItems.last().listTitle, QStringLiteral("Courses"));
  EXPECT_EQ(found.listItems.last().id, QStringLiteral("courses.md|L60|"));
}

TEST(VaultScan, WhatEachFileGives) {
  const QDate today = kToday.date();
  // Of these five lines only "Poubelles" and "Bain" become quests: "Garage" has no date, "Plantes"
  // is due tomorrow and "Courses" is done.
  const QString household =
      line(QStringLiteral("Poubelles"), today.addDays(-2)) + line(QStringLiteral("Garage")) +
      line(QStringLiteral("Plantes"), today.addDays(1)) + QStringLiteral("- [x] Courses 📅 2025-03-13\n") +
      line(QStringLiteral("Bain"), today);
  const QString lea = line(QStringLiteral("Bain"), today) + line(QStringLiteral("Lire"), today);
  // The first line repeats the household's key and is dropped. The second is due a day earlier,
  // which makes another key, so it stays.
  const QString tom = line(QStringLiteral("Bain"), today) + line(QStringLiteral("Bain"), today.addDays(-1));
  const QString list = QStringLiteral("---\nnom: Épicerie\n---\n") + line(QStringLiteral("Lait")) +
                       line(QStringLiteral("Pain"), today.addDays(1)) + QStringLiteral("- [x] Œufs\n");
  const VaultScan::Tasks found =
      VaultScan::collect({{QStringLiteral("02 - Maison/Tâches récurrentes.md"), household},
                          {QStringLiteral("01 - Enfants/Léa/Tâches récurrentes.md"), lea},
                          {QStringLiteral("01 - Enfants/Tom/Tâches récurrentes.md"), tom}},
                         {{QStringLiteral("02 - Maison/Listes/a.md"), list},
                          {QStringLiteral("02 - Maison/Listes/vide.md"), QString()}},
                         kToday, kParis);
  // The same text on the same day in another file named alike is one task.
  EXPECT_EQ(titles(found.quests), QStringList({"Poubelles", "Bain", "Bain", "Lire", "Lait"}));
  // Tom's "Bain" is due on the 13th and sorts before the household's, due on the 14th, although
  // his file is read later.
  EXPECT_EQ(found.quests.at(1).sourceRel, QStringLiteral("01 - Enfants/Tom/Tâches récurrentes.md"));
  EXPECT_EQ(found.quests.at(2).sourceRel, QStringLiteral("02 - Maison/Tâches récurrentes.md"));
  // An empty list file still gives a list, titled from its file name.
  EXPECT_EQ(found.taskLists,
            (QList<VaultTaskList>{{QStringLiteral("02 - Maison/Listes/a.md"), QStringLiteral("Épicerie")},
                                  {QStringLiteral("02 - Maison/Listes/vide.md"), QStringLiteral("Vide")}}));
  EXPECT_EQ(found.listItems, (QList<VaultTaskListItem>{{QStringLiteral("a.md|Lait|"), QStringLiteral("Lait"),
                                                        QStringLiteral("Épicerie"),
                                                        QStringLiteral("02 - Maison/Listes/a.md")}}));
}

// A star of zero, below zero or missing earns the same 15 xp and 8 gold, while the star itself is
// kept as written. All five lines are undated, so the sort leaves them in file order and the index
// matches the table.
TEST(VaultScan, RewardAndStarOfAQuest) {
  const QString file =
      QStringLiteral("- [ ] Un ⭐ 1\n- [ ] Zéro ⭐ 0\n- [ ] Moins ⭐ -3\n- [ ] Vingt ⭐ 21\n- [ ] Rien\n");
  const VaultScan::Tasks found = VaultScan::collect({}, {{QStringLiteral("L/x.md"), file}}, kToday, kParis);
  ASSERT_EQ(found.quests.size(), 5);
  const struct {
    qint64 xp, gold;
    std::optional<qint64> star;
  } expected[] = {{1, 1, 1}, {15, 8, 0}, {15, 8, -3}, {21, 10, 21}, {15, 8, std::nullopt}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(found.quests.at(i).xp, expected[i].xp) << i;
    EXPECT_EQ(found.quests.at(i).gold, expected[i].gold) << i;
    EXPECT_EQ(found.quests.at(i).star, expected[i].star) << i;
  }
}

}  // namespace
