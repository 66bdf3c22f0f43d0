#include "rules/integrations/side_quest.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

SideQuest quest(const char* id, const char* title, std::optional<QDateTime> due = std::nullopt) {
  SideQuest q;
  q.id = QString::fromUtf8(id);
  q.title = QString::fromUtf8(title);
  q.due = due;
  return q;
}

QStringList ids(const QList<SideQuest>& quests) {
  QStringList out;
  for (const SideQuest& q : quests) out.append(q.id);
  return out;
}

TEST(SideQuestRules, PriorityBands) {
  using P = SideQuests::Priority;
  const struct {
    qint64 priority;
    P band;
  } cases[] = {{0, P::basse}, {1, P::haute}, {4, P::haute},  {5, P::moyenne},
               {6, P::basse}, {9, P::basse}, {-1, P::basse}, {10, P::basse}};
  for (const auto& c : cases) EXPECT_EQ(SideQuestRules::band(c.priority), c.band) << c.priority;
}

TEST(SideQuestRules, OnlyAnEmptyTitleIsReplaced) {
  EXPECT_EQ(SideQuestRules::title(QString()), QStringLiteral("Quête sans nom"));
  EXPECT_EQ(SideQuestRules::title(QStringLiteral("   ")), QStringLiteral("   "));
}

TEST(SideQuestRules, DatedFirstThenTitlesInScalarOrder) {
  const QDateTime nine(QDate(2025, 3, 14), QTime(9, 0), kParis);
  const QDateTime ten(QDate(2025, 3, 14), QTime(10, 0), kParis);
  const QList<SideQuest> given = {
      quest("b", "b"),          quest("B", "B"),           quest("a", "a"),
      quest("ten-1", "z", ten), quest("nine", "y", nine),  quest("ten-2", "a", ten),
      quest("b-again", "b"),    quest("e-nfd", "e\u0301"), quest("e-nfc", "\u00e9"),
  };
  EXPECT_EQ(ids(SideQuestRules::sorted(given)),
            QStringList({"nine", "ten-1", "ten-2", "B", "a", "b", "b-again", "e-nfd", "e-nfc"}));
}

TEST(SideQuest, DisplayTitleIsForgedAtTheDueDateOrNow) {
  const QDateTime now(QDate(2025, 3, 14), QTime(8, 0), kParis);
  const QDateTime due(QDate(2025, 3, 20), QTime(0, 0), kParis);
  SideQuest q = quest("cal/todo.ics", "  Appeler le plombier ", due);
  EXPECT_EQ(q.questDisplayTitle(RPGMode::comic, now, kParis),
            QuestDisplayTitles::make(QStringLiteral("reminder:cal/todo.ics"), q.title,
                                     Instant::fromDateTime(due), 15, std::nullopt, RPGMode::comic, kParis));
  q.due.reset();
  EXPECT_EQ(q.questDisplayTitle(RPGMode::donjon, now, kParis),
            QuestDisplayTitles::make(QStringLiteral("reminder:cal/todo.ics"), q.title,
                                     Instant::fromDateTime(now), 15, std::nullopt, RPGMode::donjon, kParis));
  EXPECT_EQ(q.questDisplayTitle(RPGMode::donjon, now, kParis).realName,
            QStringLiteral("Appeler le plombier"));
}

}  // namespace
