/*
 * Exercises KingdomTaskMapModel from both sides: the claiming and sorting tests call the static
 * tasksByProfileID through grouped(), while the others build a whole model from household() and
 * read its profiles, zones and unassigned tasks. The household fixture is returned by value, so a
 * test can change its own copy before constructing the model. Several expectations trace back to
 * the titles and paths chosen there, so editing a fixture task can shift counts, order and zones
 * in more than one test.
 */
#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <gtest/gtest.h>

#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

namespace {

// The default path has no folder in it, so such a task can be claimed through its title alone.
// Without a due instant it counts as undated and sorts after the dated ones.
VaultSideQuest task(const char* id, const char* title, const char* path = "notes.md",
                    std::optional<QDateTime> due = std::nullopt) {
  VaultSideQuest quest;
  quest.id = QString::fromUtf8(id);
  quest.title = QString::fromUtf8(title);
  quest.sourceRel = QString::fromUtf8(path);
  quest.due = due;
  return quest;
}

// The role stays empty, so isChild() is false for these profiles.
VaultProfile profile(const char* id, const char* name) {
  return {QString::fromUtf8(id), QString::fromUtf8(name), QString()};
}

QStringList ids(const QList<VaultSideQuest>& tasks) {
  QStringList out;
  for (const VaultSideQuest& t : tasks) out.append(t.id);
  return out;
}

// The locale is fixed to French so that title order doesn't depend on the machine running the
// test.
QHash<QString, QList<VaultSideQuest>> grouped(const QList<VaultSideQuest>& tasks,
                                              const QList<VaultProfile>& profiles) {
  return KingdomTaskMapModel::tasksByProfileID(tasks, profiles, QLocale(QLocale::French));
}

// One task and the single profile id expected to own it.
struct ClaimCase {
  const char* title;
  const char* path;
  const char* owner;  // "" for nobody
};

// Groups one task alone and compares the whole key list. This relies on profiles without tasks
// having no key: one owner means exactly one key, and nobody means an empty hash.
void expectOwner(const QList<VaultProfile>& household, const ClaimCase& c) {
  const auto result = grouped({task("t", c.title, c.path)}, household);
  // An empty owner string starts with its terminator, which is what the comparison with 0 detects.
  if (*c.owner == 0) {
    EXPECT_TRUE(result.isEmpty()) << c.title << " | " << c.path;
  } else {
    EXPECT_EQ(result.keys(), QStringList{QString::fromUtf8(c.owner)}) << c.title << " | " << c.path;
  }
}

TEST(KingdomTaskMapModel, AProfileClaimsByWholeFolderOrFirstWord) {
  // The first profile has the same id and name, the second a name that differs from its id, and
  // the third an id but an empty name.
  const QList<VaultProfile> household = {profile("Léa", "Léa"), profile("papa", "Jean Martin"),
                                         profile("sans-nom", "")};
  // A folder must be enclosed by separators and a title key must be followed by a space. So
  // "Léane" and the file "Léa.md" claim nothing, nor does "Léa:" or a title that is just "Léa".
  // Letter case, accents and leading spaces in the title make no difference.
  const ClaimCase cases[] = {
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
  for (const auto& c : cases) expectOwner(household, c);
}

TEST(KingdomTaskMapModel, TheFirstClaimingProfileWinsWhicheverTestMatched) {
  // The title points to Léa and the path to Tom, so both profiles claim the task. Swapping the
  // profiles swaps the owner, which shows that neither test outranks the other.
  const VaultSideQuest both = task("t", "Léa range", "Enfants/Tom/x.md");
  EXPECT_EQ(grouped({both}, {profile("lea", "Léa"), profile("tom", "Tom")}).keys(), QStringList{"lea"});
  EXPECT_EQ(grouped({both}, {profile("tom", "Tom"), profile("lea", "Léa")}).keys(), QStringList{"tom"});
  EXPECT_TRUE(grouped({both}, {}).isEmpty());
}

// Keys are looked up rather than tried one by one: a key two profiles share
// still goes to the first, and a name holding a separator still claims the
// folders it spans.
TEST(KingdomTaskMapModel, SharedAndFolderSpanningKeysClaimLikeAnyOther) {
  // The key "Léa" is the name of both a and b and also the id of the third profile, so a takes it
  // each time. The third profile is still reachable by its own name, Zoé. "Enfants/Tom" must have
  // a separator on both sides, so a path that begins with it isn't claimed.
  const QList<VaultProfile> household = {profile("a", "Léa"), profile("b", "Léa"), profile("Léa", "Zoé"),
                                         profile("c", "Enfants/Tom")};
  const ClaimCase cases[] = {
      {"Léa range", "notes.md", "a"},         {"Tenue", "x/Léa/y.md", "a"},
      {"Zoé range", "notes.md", "Léa"},       {"Tenue", "x/Enfants/Tom/y.md", "c"},
      {"Tenue", "x\\Enfants/Tom\\y.md", "c"}, {"Enfants/Tom range", "notes.md", "c"},
      {"Tenue", "Enfants/Tom/y.md", ""},      {"Tenue", "x/Enfants/Tomy/y.md", ""},
  };
  for (const auto& c : cases) expectOwner(household, c);
}

TEST(KingdomTaskMapModel, TasksAreDatedFirstThenUndatedByTitleIgnoringCase) {
  // UTC keeps the instants independent of the machine's time zone.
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
  // The two tasks due at 9:00 keep their given order although "zzz" comes before "aaa", and the
  // one at 10:00 follows. Among the undated ones "Léa bain" and "LÉA BAIN" are equal without case,
  // so they also keep their order, before Courses and linge.
  EXPECT_EQ(ids(grouped(tasks, {profile("lea", "Léa")}).value("lea")),
            (QStringList{"same-time", "early", "late", "bain", "bain-again", "Courses", "linge"}));
}

// The text is "dit " plus the id, so an expected speech shows which event was picked. The minute
// alone sets how recent an event is.
VaultActivityEvent event(const char* id, std::optional<QString> profileID, VaultActivityKind kind, int minute) {
  return {QString::fromUtf8(id), profileID, kind, QStringLiteral("titre"),
          QStringLiteral("dit ") + QString::fromUtf8(id),
          QDateTime(QDate(2026, 3, 2), QTime(9, minute), QTimeZone::utc())};
}

// Ten tasks: four claimed by Léa, two each by tom and Ana, and n1 and x1 by nobody. papa has none
// but is the current user. The lower-case name "tom" is there to check that sorting ignores case.
KingdomTaskMapInputs household() {
  KingdomTaskMapInputs in;
  in.locale = QLocale(QLocale::French);
  in.profiles = {profile("papa", "Jean"), profile("lea", "Léa"), profile("tom", "tom"), profile("ana", "Ana")};
  in.tasks = {
      task("a1", "Léa linge"),  task("a2", "Léa papier"),       task("a3", "Léa facture"),
      task("a4", "Léa ménage"),          task("t1", "tom facture"),      task("t2", "tom linge"),
      task("n1", "Acheter du pain", "02 - Maison/Listes/Courses.md"), task("j1", "Ana bain"),
      task("j2", "Ana dent"),            task("x1", "Appeler Paul"),
  };
  // The path of the first list is exactly that of n1; the second list has no task and must still
  // get a section.
  in.taskLists = {{"02 - Maison/Listes/Courses.md", "Courses"}, {"02 - Maison/Listes/Noel.md", "Noël"}};
  in.creditProfileId = QStringLiteral("papa");
  in.completedByProfileID = {{"tom", 2}};
  return in;
}

QStringList profileIDs(const KingdomTaskMapModel& model) {
  QStringList out;
  for (const KingdomTaskProfile& p : model.profiles) out.append(p.id);
  return out;
}

TEST(KingdomTaskMapModel, ProfilesComeCurrentUserFirstThenByTaskCountThenName) {
  const KingdomTaskMapModel model(household());
  // papa has no task but is the current user; Ana and tom tie at 2, by name
  // ignoring case.
  EXPECT_EQ(profileIDs(model), (QStringList{"papa", "lea", "ana", "tom"}));
  const KingdomTaskProfile& papa = model.profiles[0];
  EXPECT_TRUE(papa.isCurrentUser);
  EXPECT_EQ(papa.taskCount, 0);
  EXPECT_EQ(papa.zoneID, "board");
  EXPECT_EQ(papa.spriteAssetName, "tovik_heroicPapa_gardien");
  // Two home and two admin tasks: "admin" comes first in code order.
  EXPECT_EQ(model.profile(QStringLiteral("lea"))->zoneID, "admin");
  // Papier and facture fall in admin, linge and ménage in home, which makes the two-two tie.
  EXPECT_EQ(model.profile(QStringLiteral("lea"))->taskCount, 4);
  EXPECT_EQ(model.profile(QStringLiteral("ana"))->zoneID, "routine");
  // The completed counts hold an entry for tom only; a member without one gets 0.
  EXPECT_EQ(model.profile(QStringLiteral("tom"))->completedCount, 2);
  EXPECT_EQ(model.profile(QStringLiteral("ana"))->completedCount, 0);
  // Members other than the current user get the fallback sprite of a seed string, so a change in
  // how the model builds that seed fails here.
  EXPECT_EQ(model.profile(QStringLiteral("tom"))->spriteAssetName,
            KingdomLinearSpriteResolver::fallbackSpriteAssetName("task|tom||tom"));
  // Unclaimed tasks keep the input order, and the total counts claimed and unclaimed ones alike: 4
  // + 2 + 2 + 2 = 10.
  EXPECT_EQ(ids(model.unassignedTasks), (QStringList{"n1", "x1"}));
  EXPECT_EQ(model.taskTotal, 10);
}

TEST(KingdomTaskMapModel, TheCurrentUserWearsThePlayersSprite) {
  KingdomTaskMapInputs in = household();
  in.mode = RPGMode::comic;
  in.playerVocationId = QStringLiteral("erudit");
  EXPECT_EQ(KingdomTaskMapModel(in).profiles[0].spriteAssetName, "tovik_comic_erudit");
  // An unknown vocation falls back to gardien but keeps the comic mode.
  in.playerVocationId = QStringLiteral("inconnu");
  EXPECT_EQ(KingdomTaskMapModel(in).profiles[0].spriteAssetName, "tovik_comic_gardien");
  // A credit id of nobody makes nobody the current user.
  in.creditProfileId = QStringLiteral("Papa");
  const KingdomTaskMapModel model(in);
  // Ids are compared with their case, so "Papa" doesn't match "papa". Without the current user's
  // precedence papa, with no task, drops to the end.
  EXPECT_EQ(profileIDs(model), (QStringList{"lea", "ana", "tom", "papa"}));
  for (const KingdomTaskProfile& p : model.profiles) EXPECT_FALSE(p.isCurrentUser) << p.id.toStdString();
}

TEST(KingdomTaskMapModel, ZonesHoldEveryTaskAndErrandsItsListsAndRemoval) {
  KingdomTaskMapInputs in = household();
  // The newest removal names a member and is passed over; of the two anonymous ones, 9:08 beats
  // 9:07.
  in.activityEvents = {
      event("removed-by-lea", QStringLiteral("lea"), VaultActivityKind::listItemRemoved, 9),
      event("removed", std::nullopt, VaultActivityKind::listItemRemoved, 8),
      event("removed-older", std::nullopt, VaultActivityKind::listItemRemoved, 7),
  };
  const KingdomTaskMapModel model(in);
  // Asserted rather than expected, because zones[1] is read below.
  ASSERT_EQ(model.zones.size(), 6);
  QStringList zoneIDs;
  for (const KingdomTaskZoneSummary& z : model.zones) zoneIDs.append(z.id());
  EXPECT_EQ(zoneIDs, (QStringList{"home", "errands", "admin", "routine", "focus", "board"}));
  EXPECT_EQ(ids(model.zone(QStringLiteral("errands"))->tasks), QStringList{"n1"});
  // Claimed tasks stay in their zone: a2 and a3 belong to Léa and t1 to tom, in the input order.
  EXPECT_EQ(ids(model.zone(QStringLiteral("admin"))->tasks), (QStringList{"a2", "a3", "t1"}));
  const KingdomTaskZoneSummary& errands = model.zones[1];
  ASSERT_EQ(errands.taskListSections.size(), 2);
  EXPECT_EQ(ids(errands.taskListSections[0].tasks), QStringList{"n1"});
  EXPECT_EQ(errands.taskListSections[1].title, "Noël");
  EXPECT_TRUE(errands.taskListSections[1].tasks.isEmpty());
  // A removal that names a member is not the errands' speech.
  EXPECT_EQ(errands.speechID, "removed");
  EXPECT_EQ(errands.speechText, "dit removed");
  for (const KingdomTaskZoneSummary& z : model.zones) {
    if (z.zone == KingdomTaskZone::errands) continue;
    EXPECT_TRUE(z.taskListSections.isEmpty());
    EXPECT_FALSE(z.speechID.has_value());
  }
  // Lookups give a null pointer for an absent or unknown id and respect letter case, so "Errands"
  // finds nothing.
  EXPECT_EQ(model.zone(std::nullopt), nullptr);
  EXPECT_EQ(model.zone(QStringLiteral("Errands")), nullptr);
  EXPECT_EQ(model.profile(std::nullopt), nullptr);
  EXPECT_EQ(model.profile(QStringLiteral("nobody")), nullptr);
}

TEST(KingdomTaskMapModel, AMemberSpeaksTheirLatestCompletionTheFirstListedOnATie) {
  KingdomTaskMapInputs in = household();
  // The list isn't in newest-first order here: lea-old comes first at 9:01, so the choice must go
  // by instant and not by position. At 9:05 the tie goes to lea-first.
  in.activityEvents = {
      event("lea-old", QStringLiteral("lea"), VaultActivityKind::taskCompleted, 1),
      event("lea-first", QStringLiteral("lea"), VaultActivityKind::taskCompleted, 5),
      event("lea-second", QStringLiteral("lea"), VaultActivityKind::taskCompleted, 5),
      event("anonymous", std::nullopt, VaultActivityKind::taskCompleted, 30),
      event("tom-removal", QStringLiteral("tom"), VaultActivityKind::listItemRemoved, 30),
  };
  const KingdomTaskMapModel model(in);
  EXPECT_EQ(model.profile(QStringLiteral("lea"))->speechID, "lea-first");
  EXPECT_EQ(model.profile(QStringLiteral("lea"))->speechText, "dit lea-first");
  EXPECT_FALSE(model.profile(QStringLiteral("tom"))->speechID.has_value());
  EXPECT_FALSE(model.profile(QStringLiteral("papa"))->speechText.has_value());
  // The only removal names tom, so the errands stay silent too.
  EXPECT_FALSE(model.zones[1].speechID.has_value());
}

TEST(KingdomTaskMapModel, ATaskIsUnassignedOnlyWhenNoTaskOfItsIdIsClaimed) {
  KingdomTaskMapInputs in;
  in.profiles = {profile("lea", "Léa")};
  // The second "twice" isn't claimed by its own title, but it shares its id with one that is, so
  // it isn't listed as unassigned.
  in.tasks = {task("twice", "Léa range"), task("twice", "Bain"), task("alone", "Bain")};
  EXPECT_EQ(ids(KingdomTaskMapModel(in).unassignedTasks), QStringList{"alone"});
}

TEST(KingdomTaskMapModel, NoProfilesLeaveEveryTaskUnassigned) {
  KingdomTaskMapInputs in = household();
  in.profiles.clear();
  const KingdomTaskMapModel model(in);
  EXPECT_TRUE(model.profiles.isEmpty());
  EXPECT_EQ(model.unassignedTasks, in.tasks);
  EXPECT_EQ(model.zones.size(), 6);
  EXPECT_EQ(model.taskTotal, 10);
}

}  // namespace
