// quest-reminders, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// The French outputs put a no-break space (U+00A0) before "!" and ":".
const QByteArray kCouncil =
    R"({"quest":{"id":"quest_ABC","name":"Le Conseil des Ombres","emoji":"🗡️","threatLabel":"Gobelin","rawTitle":"Réunion","baseXp":40,"startDate":"2025-03-12T10:00:00+01:00"},"offsets":[10],"joinURL":"https://meet.example/abc"})";
// Fires one minute before the 10:00 start. startsAt is that start in Unix seconds, 09:00 UTC. The
// category and the join link belong to this request; the earlier reminder's payload has no link.
const QByteArray kCombat =
    R"({"id":"combat_quest_ABC","fireAt":"2025-03-12T09:59:00+01:00","title":"⚔️ Au combat ! Gobelin","subtitle":"🗡️ Le Conseil des Ombres","body":"Le combat commence dans 1 min : Réunion. Dégaine, héros.","category":"QUEST_COMBAT","payload":{"questId":"quest_ABC","joinURL":"https://meet.example/abc","startsAt":1741770000}})";

TEST(QuestRemindersCommand, TheRequestsOfOnePassInOrder) {
  // At 09:44:30 the 10-minute reminder is still ahead, so it is set for 09:50 and its text counts
  // from then. At 09:54:30 that moment has gone by: fireAt is null and the text counts from now, 5
  // min 30 s giving "5 min". Naming its id in "--delivered" drops it, while the combat request
  // stays.
  const struct {
    QStringList arguments;
    QByteArray out;
  } cases[] = {
      {{"--now", "2025-03-12T09:44:30+01:00"},
       R"({"id":"quest_quest_ABC#10","fireAt":"2025-03-12T09:50:00+01:00","title":"Gobelin approche !","subtitle":"🗡️ Le Conseil des Ombres","body":"Dans 10 min : Réunion. Prépare-toi, héros. +40 XP en jeu.","payload":{"questId":"quest_ABC","startsAt":1741770000}})"
       "\n" +
           kCombat + "\n"},
      {{"--now", "2025-03-12T09:54:30+01:00"},
       R"({"id":"quest_quest_ABC#10","fireAt":null,"title":"Gobelin approche !","subtitle":"🗡️ Le Conseil des Ombres","body":"Dans 5 min : Réunion. Prépare-toi, héros. +40 XP en jeu.","payload":{"questId":"quest_ABC","startsAt":1741770000}})"
       "\n" +
           kCombat + "\n"},
      {{"--now", "2025-03-12T09:54:30+01:00", "--delivered", "quest_quest_ABC#10"}, kCombat + "\n"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r =
        dev_run::run(QStringList{"quest-reminders", "--tz", "Europe/Paris"} + c.arguments, kCouncil + "\n");
    EXPECT_EQ(r.status, 0) << r.err.constData();
    // Compares the raw bytes, so the order of lines and of keys within a line is part of what is
    // checked.
    EXPECT_EQ(r.out, c.out) << c.arguments.join(u' ').toStdString();
  }
  // A word in place of a date and an unknown time zone both end with status 1.
  EXPECT_EQ(dev_run::run({"quest-reminders", "--tz", "Europe/Paris", "--now", "hier"}, kCouncil).status, 1);
  EXPECT_EQ(dev_run::run({"quest-reminders", "--tz", "Mars/Olympus", "--now", "2025-03-12T09:54:30+01:00"},
                         kCouncil)
                .status,
            1);
}

}  // namespace
