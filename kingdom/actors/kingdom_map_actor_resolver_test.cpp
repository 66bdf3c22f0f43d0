#include "kingdom/actors/kingdom_map_actor_resolver.h"

#include <gtest/gtest.h>

namespace {

using Input = KingdomMapActorResolver::Input;

// The sprite name carries the source and the id, so a test can tell which source's sprite a merged
// actor kept.
KingdomLivePerson linearPerson(const QString& id, const QString& name, qint64 issues = 1) {
  KingdomLivePerson person;
  person.id = id;
  person.name = name;
  person.issueCount = issues;
  person.spriteAssetName = QStringLiteral("linear_sprite_") + id;
  return person;
}

KingdomLiveFamilyProfile familyProfile(const QString& id, const QString& name, qint64 tasks = 1) {
  KingdomLiveFamilyProfile profile;
  profile.id = id;
  profile.name = name;
  profile.taskCount = tasks;
  profile.spriteAssetName = QStringLiteral("family_sprite_") + id;
  return profile;
}

// The assignee's id and name are optional so that a task can have neither, an id alone, or a name
// that is present but blank.
TodoistTask task(const QString& id, std::optional<QString> assigneeId, std::optional<QString> assigneeName,
                 std::optional<QString> project = std::nullopt, std::optional<QString> section = std::nullopt) {
  TodoistTask made;
  made.id = id;
  made.assigneeId = std::move(assigneeId);
  made.assigneeName = std::move(assigneeName);
  made.projectName = std::move(project);
  made.sectionName = std::move(section);
  return made;
}

// The result points into the caller's list, so a list returned by resolve must be kept in a
// variable while the pointer is used. Null when no actor has the id.
const KingdomMapActor* find(const QList<KingdomMapActor>& actors, const QString& id) {
  for (const KingdomMapActor& actor : actors)
    if (actor.id == id) return &actor;
  return nullptr;
}

TEST(KingdomMapActorResolver, TheUserAloneStandsInTheFamilyRealm) {
  Input input;
  input.mode = RPGMode::heroicPapa;
  const QList<KingdomMapActor> alone = KingdomMapActorResolver::resolve(input);
  ASSERT_EQ(alone.size(), 1);
  EXPECT_EQ(alone[0].id, "me");
  EXPECT_EQ(alone[0].displayName, "Moi");
  EXPECT_TRUE(alone[0].isCurrentUser);
  EXPECT_EQ(alone[0].homeRealm, KingdomRealmID::family);
  // The user ranks first, so this is the first of the family realm's points.
  EXPECT_EQ(alone[0].homePoint, QPointF(234, 621));
  EXPECT_EQ(alone[0].spriteAssetName, "tovik_heroicPapa_gardien");
  EXPECT_EQ(alone[0].signalKeys, QSet<QString>{"me"});

  // The record's name (as stored) when the identity gives none; the
  // identity's name, trimmed, wins; addresses become keys of both sets.
  TovikSyncPayload record;
  // The spaces show that the record's name is displayed untrimmed, while the identity's name below
  // loses its own.
  record.name = QStringLiteral(" Tovik ");
  input.character = record;
  EXPECT_EQ(KingdomMapActorResolver::resolve(input)[0].displayName, " Tovik ");
  input.identity.displayName = QStringLiteral("  Léa ");
  input.identity.emailAliases = {QStringLiteral("lea@example.org")};
  const KingdomMapActor me = KingdomMapActorResolver::resolve(input)[0];
  EXPECT_EQ(me.displayName, "Léa");
  EXPECT_EQ(me.signalKeys, (QSet<QString>{"me", "email:lea@example.org"}));
  EXPECT_EQ(me.emailKeys, QSet<QString>{"email:lea@example.org"});
}

TEST(KingdomMapActorResolver, OnePersonAcrossSourcesIsOneActor) {
  Input input;
  KingdomLivePerson zoe = linearPerson(QStringLiteral("lin-7"), QStringLiteral("Zoé Martin"), 3);
  zoe.inProgressCount = 2;
  zoe.email = QStringLiteral("  Zoe.Martin@Example.ORG ");
  input.linearPeople = {zoe, linearPerson(QStringLiteral("lin-8"), QStringLiteral("Sans Adresse"))};
  // Text that is no address yields no key, so this person's emailKeys stays empty.
  input.linearPeople[1].email = QStringLiteral("no address");
  // Differs from the Linear name by a leading space, capitals and an accent. Normalisation removes
  // all three, so both records give "zoe martin" and meet in one actor.
  input.familyProfiles = {familyProfile(QStringLiteral("fam-2"), QStringLiteral(" zoe martin"), 4)};
  input.familyProfiles[0].completedCount = 1;

  const QList<KingdomMapActor> actors = KingdomMapActorResolver::resolve(input);
  ASSERT_EQ(actors.size(), 3);
  const KingdomMapActor* merged = find(actors, QStringLiteral("name:zoe martin"));
  ASSERT_TRUE(merged);
  // The Linear record supplies the name, the sprite and the home realm, although the household
  // profile counts more items, 4 against 3.
  EXPECT_EQ(merged->displayName, "Zoé Martin");
  EXPECT_EQ(merged->spriteAssetName, "linear_sprite_lin-7");
  EXPECT_EQ(merged->homeRealm, KingdomRealmID::tickets);
  EXPECT_EQ(merged->signalKeys, (QSet<QString>{"name:zoe martin", "linear:lin-7", "family:fam-2",
                                               "email:zoe.martin@example.org"}));
  EXPECT_EQ(merged->linearPersonID, "lin-7");
  EXPECT_EQ(merged->activities, (QList<KingdomMapActivity>{{KingdomMapActivityKind::nestrova, 4, 1},
                                                           {KingdomMapActivityKind::linear, 3, 2}}));
  EXPECT_TRUE(find(actors, QStringLiteral("name:sans adresse"))->emailKeys.isEmpty());
}

TEST(KingdomMapActorResolver, TheUserMarkedInASourceJoinsTheUsersActor) {
  Input input;
  KingdomLivePerson lea = linearPerson(QStringLiteral("lin-1"), QStringLiteral("Léa"));
  // This flag alone ties the person to the user: the test sets no identity that could match.
  lea.isCurrentUser = true;
  lea.speechID = QStringLiteral("done-1");
  lea.speechText = QStringLiteral("Livré");
  input.linearPeople = {lea};
  const QList<KingdomMapActor> actors = KingdomMapActorResolver::resolve(input);
  ASSERT_EQ(actors.size(), 1);
  EXPECT_EQ(actors[0].id, "me");
  // The source's name replaces the default "Moi", but the sprite stays the one for the user's
  // mode. The home is the tickets realm here, against family for a user without sources.
  EXPECT_EQ(actors[0].displayName, "Léa");
  EXPECT_EQ(actors[0].spriteAssetName, "tovik_heroicPapa_gardien");
  EXPECT_EQ(actors[0].homeRealm, KingdomRealmID::tickets);
  EXPECT_EQ(actors[0].speechText, "Livré");
  EXPECT_TRUE(actors[0].signalKeys.contains("linear:lin-1"));
}

TEST(KingdomMapActorResolver, TodoistAssigneesAndTheirRealms) {
  const struct {
    const char* what;
    QList<TodoistTask> tasks;
    QList<KingdomLiveFamilyProfile> profiles;
    const char* id;
    const char* name;
    KingdomRealmID realm;
    qint64 count;
  } cases[] = {
      {"work tasks of a household member",
       {task("t1", std::nullopt, QStringLiteral("Paul"), QStringLiteral("Release 2"))},
       {familyProfile(QStringLiteral("p"), QStringLiteral("Paul"))}, "name:paul", "Paul", KingdomRealmID::tickets,
       1},
      {"home tasks of a household member",
       {task("t1", std::nullopt, QStringLiteral("Paul"), QStringLiteral("Maison"))},
       {familyProfile(QStringLiteral("p"), QStringLiteral("Paul"))}, "name:paul", "Paul", KingdomRealmID::family, 1},
      {"a client project and a shopping section",
       {task("t1", std::nullopt, QStringLiteral("Ana"), QStringLiteral("Client X")),
        task("t2", std::nullopt, QStringLiteral(" Ana"), std::nullopt, QStringLiteral("Courses"))},
       {}, "name:ana", "Ana", KingdomRealmID::tickets, 2},
      {"no assignee, or a blank name",
       {task("t1", std::nullopt, std::nullopt), task("t2", std::nullopt, QStringLiteral("   "))},
       {}, "me", "Moi", KingdomRealmID::family, 2},
      {"an assignee known by id only", {task("t1", QStringLiteral("42"), std::nullopt)}, {}, "todoist:42", "Moi",
       KingdomRealmID::family, 1},
  };
  // The task's project decides the realm even for a household member: "Release 2" sends him to
  // tickets, "Maison" keeps him in family. One client task and one shopping task together give
  // tickets. A missing and a blank assignee name both fall to the user, hence a count of 2 on
  // "me".
  for (const auto& c : cases) {
    Input input;
    input.todoistTasks = c.tasks;
    input.familyProfiles = c.profiles;
    const QList<KingdomMapActor> actors = KingdomMapActorResolver::resolve(input);
    const KingdomMapActor* actor = find(actors, QString::fromUtf8(c.id));
    // Stops the test on a missing actor, since the lines below dereference the pointer.
    ASSERT_TRUE(actor) << c.what;
    EXPECT_EQ(actor->displayName, QString::fromUtf8(c.name)) << c.what;
    EXPECT_EQ(actor->homeRealm, c.realm) << c.what;
    const KingdomMapActivity todoist{KingdomMapActivityKind::todoist, c.count, 0};
    // Looks for one entry instead of comparing the whole list, because a household member can also
    // have an entry from the profile.
    EXPECT_TRUE(actor->activities.contains(todoist)) << c.what;
    for (const TodoistTask& t : c.tasks) EXPECT_TRUE(actor->signalKeys.contains("todoist-task:" + t.id)) << c.what;
  }
}

TEST(KingdomMapActorResolver, HomePointsGoRoundTheirRealmsInRankOrder) {
  Input input;
  // Five family actors: the user, then by total, then by name ignoring case.
  input.familyProfiles = {familyProfile("a", "Bob", 2), familyProfile("b", "alice", 2), familyProfile("c", "Zed", 5),
                          familyProfile("d", "Yan", 1)};
  // Counts falling from 10 to 4 fix the rank of these seven, L0 first and L6 last.
  for (int i = 0; i < 7; ++i)
    input.linearPeople.append(linearPerson(QString::number(i), QStringLiteral("L%1").arg(i), 10 - i));
  const QList<KingdomMapActor> actors = KingdomMapActorResolver::resolve(input);
  QStringList family;
  QList<QPointF> familyPoints;
  QList<QPointF> ticketPoints;
  // The list is ranked across realms. Splitting it keeps the order within each realm, which is the
  // order in which the points are given out.
  for (const KingdomMapActor& actor : actors) {
    if (actor.homeRealm == KingdomRealmID::family) {
      family.append(actor.displayName);
      familyPoints.append(actor.homePoint);
    } else {
      ticketPoints.append(actor.homePoint);
    }
  }
  // The user leads without any activity, ahead of L0 with 10.
  EXPECT_EQ(actors.first().id, "me");
  // Zed leads the others with 5. The two with 2 go by name: ignoring case puts alice before Bob,
  // where code-point order would put the capital first.
  EXPECT_EQ(family, (QStringList{"Moi", "Zed", "alice", "Bob", "Yan"}));
  // Four points serve the family realm, so the fifth actor stands on the user's point again.
  EXPECT_EQ(familyPoints,
            (QList<QPointF>{{234, 621}, {334, 583}, {434, 630}, {301, 705}, {234, 621}}));
  ASSERT_EQ(ticketPoints.size(), 7);
  EXPECT_EQ(ticketPoints.mid(0, 6),
            (QList<QPointF>{{1241, 651}, {1305, 649}, {1224, 704}, {1321, 702}, {1271, 626}, {1281, 731}}));
  // The tickets realm has six points, so the seventh actor wraps round to the first.
  EXPECT_EQ(ticketPoints[6], ticketPoints[0]);
}

}  // namespace
