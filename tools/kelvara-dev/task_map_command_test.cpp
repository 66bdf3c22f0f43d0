// task-map, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// The fixed clock and zone shared by the runs; cases add their own options after them.
const QStringList kArgs = {"task-map", "--now", "2026-03-10T15:00:00+01:00", "--tz", "Europe/Paris"};

// Each task has a different source: t1 lies in Léa's folder, t2 in a plain note, and t3 in a file
// declared as a list. The credited profile, "moi", comes second on purpose.
const char* kHousehold = R"({
  "tasks": [
    {"id": "t1", "title": "Bain", "sourceRel": "01 - Enfants/Léa/Tâches récurrentes.md"},
    {"id": "t2", "title": "Payer la facture", "sourceRel": "notes.md", "due": "2026-03-11T09:00:00+01:00"},
    {"id": "t3", "title": "Acheter du pain", "sourceRel": "02 - Maison/Listes/Courses.md"}
  ],
  "profiles": [{"id": "lea", "name": "Léa", "role": "enfant"}, {"id": "moi", "name": "Sam"}],
  "lists": [{"sourceRel": "02 - Maison/Listes/Courses.md", "title": "Courses"}],
  "events": [{"id": "e1", "profileID": "lea", "kind": "taskCompleted", "message": "Fini !",
              "createdAt": "2026-03-10T08:00:00Z"}],
  "creditProfileId": "moi",
  "completed": {"lea": 2}
})";

TEST(TaskMapCommand, PrintsTheMembersZonesAndPoints) {
  const dev_run::Outcome back = dev_run::run(kArgs + QStringList{"--size", "1000x800"}, kHousehold);
  ASSERT_EQ(back.status, 0) << back.err.toStdString();
  const QJsonObject out = QJsonDocument::fromJson(back.out).object();
  const QJsonArray profiles = out.value("profiles").toArray();
  // Must stop the test on failure, since both entries are indexed below.
  ASSERT_EQ(profiles.size(), 2);
  // The credited profile is moved to the front and marked as the current user.
  EXPECT_EQ(profiles[0].toObject().value("id").toString(), "moi");
  EXPECT_TRUE(profiles[0].toObject().value("isCurrentUser").toBool());
  // The one event belongs to Léa, so this profile has nothing to say and the key is left out.
  EXPECT_FALSE(profiles[0].toObject().contains("speechID"));
  const QJsonObject lea = profiles[1].toObject();
  // The zone follows from her one task, which comes from the recurring tasks file.
  EXPECT_EQ(lea.value("zoneID").toString(), "routine");
  EXPECT_EQ(lea.value("taskIDs").toArray(), QJsonArray{"t1"});
  EXPECT_EQ(lea.value("speechID").toString(), "e1");
  // Neither task is tied to a member. The outer parentheses keep the commas of the list from
  // splitting the macro's arguments.
  EXPECT_EQ(out.value("unassigned").toArray(), (QJsonArray{"t2", "t3"}));
  // Counts assigned and unassigned tasks together: 1 + 2.
  EXPECT_EQ(out.value("taskTotal").toInt(), 3);
  // A task of a declared list is shown in a zone and still counts as unassigned: t3 is in both.
  EXPECT_EQ(out.value("zones").toArray()[1].toObject().value("taskIDs").toArray(), QJsonArray{"t3"});
  // keys() returns sorted names, so this checks who has a point, not the order of the profiles.
  EXPECT_EQ(out.value("points").toObject().keys(), (QStringList{"lea", "moi"}));
}

TEST(TaskMapCommand, RefusesBadInput) {
  // In turn: a task without a title, a due date that is a word, a size that is not WIDTHxHEIGHT,
  // and a run without "--now".
  const struct {
    QStringList args;
    const char* input;
  } cases[] = {
      {kArgs, R"({"tasks": [{"id": "t"}]})"},
      {kArgs, R"({"tasks": [{"id": "t", "title": "x", "due": "demain"}]})"},
      {kArgs + QStringList{"--size", "big"}, "{}"},
      {{"task-map", "--tz", "Europe/Paris"}, "{}"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome back = dev_run::run(c.args, c.input);
    EXPECT_EQ(back.status, 1) << c.input;
    EXPECT_TRUE(back.out.isEmpty()) << c.input;
  }
  // An empty household is valid. Without "--size" there is no area to place anyone in, and
  // "points" is left out altogether.
  const dev_run::Outcome empty = dev_run::run(kArgs, "{}");
  EXPECT_EQ(empty.status, 0) << empty.err.toStdString();
  EXPECT_FALSE(empty.out.contains("points"));
}

}  // namespace
