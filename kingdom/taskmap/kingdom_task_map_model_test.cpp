#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <gtest/gtest.h>

namespace {

VaultSideQuest task(const char* id, const char* title, const char* path = "notes.md",
                    std::optional<QDateTime> due = std::nullopt) {
  VaultSideQuest quest;
  quest.id = QString::fromUtf8(id);
  quest.title = QString::fromUtf8(title);
  quest.sourceRel = QString::fromUtf8(path);
  quest.due = due;
  return quest;
}

VaultProfile profile(const char* id, const char* name) {
  return {QString::fromUtf8(id), QString::fromUtf8(name), QString()};
}

QStringList ids(const QList<VaultSideQuest>& tasks) {
  QStringList out;
  for (const VaultSideQuest& t : tasks) out.append(t.id);
  return out;
}

QHash<QString, QList<VaultSideQuest>> grouped(const QList<VaultSideQuest>& tasks,
                                              const QList<VaultProfile>& profiles) {
  return KingdomTaskMapModel::tasksByProfileID(tasks, profiles, QLocale(QLocale::French));
}

TEST(KingdomTaskMapModel, AProfileClaimsByWholeFolderOrFirstWord) {
  const QList<VaultProfile> household = {profile("Léa", "Léa"), profile("papa", "Jean Martin"),
                                         profile("sans-nom", "")};
  const struct {
    const char* title;
    const char* path;
    const char* owner;  // "" for nobody
  } cases[] = {
      {"Tenue", "01 - Enfants/Léa/Tâches récurrentes.md", "Léa"},
      {"Tenue", "01 - Enfants\\LEA\\Tâches.md", "Léa"},
      {"Léa range sa chambre", "notes.md", "Léa"},
      {"  lea range", "notes.md", "Léa"},
      {"Léa: bain", "notes.md", ""},
      {"Léa", "notes.md", ""},
      {"Tenue", "01 - Enfants/Léane/Tâches.md", ""},
      {"Tenue", "Léa.md", ""},
      // The id claims as the name does.
      {"Papa sort le chien", "notes.md", "papa"},
      {"Tenue", "Parents/papa/x.md", "papa"},
      {"Jean Martin lave", "notes.md", "papa"},
      // An empty name claims nothing, not even a doubled separator.
      {"Tenue", "a//b.md", ""},
  };
  for (const auto& c : cases) {
    const auto result = grouped({task("t", c.title, c.path)}, household);
    if (*c.owner == 0) {
      EXPECT_TRUE(result.isEmpty()) << c.title << " | " << c.path;
    } else {
      EXPECT_EQ(result.keys(), QStringList{QString::fromUtf8(c.owner)}) << c.title << " | " << c.path;
    }
  }
}

TEST(KingdomTaskMapModel, TheFirstClaimingProfileWinsWhicheverTestMatched) {
  const VaultSideQuest both = task("t", "Léa range", "Enfants/Tom/x.md");
  EXPECT_EQ(grouped({both}, {profile("lea", "Léa"), profile("tom", "Tom")}).keys(), QStringList{"lea"});
  EXPECT_EQ(grouped({both}, {profile("tom", "Tom"), profile("lea", "Léa")}).keys(), QStringList{"tom"});
  EXPECT_TRUE(grouped({both}, {}).isEmpty());
}

TEST(KingdomTaskMapModel, TasksAreDatedFirstThenUndatedByTitleIgnoringCase) {
  const QDateTime nine(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
  const QList<VaultSideQuest> tasks = {
      task("linge", "Léa linge"),
      task("late", "Léa zzz", "notes.md", nine.addSecs(3600)),
      task("Courses", "Léa Courses"),
      task("bain", "Léa bain"),
      // Dated tasks never compare titles: equal instants keep their order.
      task("same-time", "Léa zzz", "notes.md", nine),
      task("early", "Léa aaa", "notes.md", nine),
      task("bain-again", "LÉA BAIN"),
  };
  EXPECT_EQ(ids(grouped(tasks, {profile("lea", "Léa")}).value("lea")),
            (QStringList{"same-time", "early", "late", "bain", "bain-again", "Courses", "linge"}));
}

}  // namespace
