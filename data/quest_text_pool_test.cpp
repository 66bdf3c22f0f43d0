#include "data/quest_text_pool.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

#include "rules/quest/quest_engine.h"

namespace {

QByteArray written(const Quest& quest) { return QJsonDocument(toJson(quest).toObject()).toJson(); }

// Quests passed through one pool read exactly as forged; the occurrences of
// one series, forged on other days, end up holding one copy of each text
// they have in common.
TEST(QuestTextPool, SharedQuestsReadAsForgedAndHoldEqualTextsOnce) {
  const QTimeZone paris("Europe/Paris");
  QList<DayEvent> events;
  for (const auto& [id, title, day] :
       {std::tuple{"work/standup.ics", "Point d'équipe", 17},
        std::tuple{"work/standup.ics", "Point d'équipe", 18}, std::tuple{"home/dentist.ics", "Dentiste", 18},
        std::tuple{"work/standup.ics", "Point d'équipe", 24}}) {
    DayEvent event;
    event.id = QString::fromUtf8(id);
    event.title = QString::fromUtf8(title);
    event.location = QStringLiteral("Salle B");
    event.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, day), QTime(9, 30), paris));
    event.endDate = event.startDate.addingSeconds(1800);
    events.append(event);
  }
  QuestTextPool pool;
  QList<Quest> quests;
  for (const DayEvent& event : events) {
    const Quest forged = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, paris);
    Quest shared = forged;
    pool.share(shared);
    EXPECT_EQ(written(shared), written(forged)) << event.id.toStdString();
    quests.append(shared);
  }
  const Quest& first = quests.first();
  const Quest& later = quests.last();
  EXPECT_EQ(later.id.constData(), first.id.constData());
  EXPECT_EQ(later.choices.first().id.constData(), first.choices.first().id.constData());
  EXPECT_EQ(later.archetypeId.constData(), first.archetypeId.constData());
  EXPECT_NE(quests.at(2).id.constData(), first.id.constData());
  // Lists of answers are held once when equal, apart when not.
  int sharedLists = 0;
  for (qsizetype i = 0; i < quests.size(); ++i)
    for (qsizetype j = i + 1; j < quests.size(); ++j) {
      const bool equal = quests.at(i).choices == quests.at(j).choices;
      EXPECT_EQ(quests.at(i).choices.isSharedWith(quests.at(j).choices), equal) << i << ' ' << j;
      sharedLists += equal;
    }
  EXPECT_GT(sharedLists, 0);
}

}  // namespace
