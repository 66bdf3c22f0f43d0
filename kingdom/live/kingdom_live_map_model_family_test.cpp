/*
 * Checks how family data becomes at most five walking members, and which recent event turns into a
 * bubble above a member or an announcement for the whole map. The helpers date events backwards
 * from one fixed instant, so the results don't depend on the machine's clock. The tests build the
 * members first and then pass the ids of those members to the announcement function, because
 * whether a completed task is announced depends on who is visible. Expected sprites are computed
 * with the resolver from the seed text, which pins the seed and not a particular picture.
 */
#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

namespace {

using Input = KingdomLiveMapModel::FamilyProfilesInput;

const QDateTime kHouseholdNow(QDate(2026, 3, 4), QTime(18, 0), Qt::UTC);
// Fifteen minutes before the fixed instant: an event 10 min old falls inside the window, one 16
// min old outside. It must stay below kHouseholdNow, since constants of one file are initialised
// in the order of their definitions.
const QDateTime kHouseholdCutoff = kHouseholdNow.addSecs(-900);

VaultProfile profileNamed(const char* id, const char* name) {
  return {QString::fromUtf8(id), QString::fromUtf8(name), QString()};
}

VaultSideQuest taskAt(const char* path) {
  VaultSideQuest task;
  task.id = QString::fromUtf8(path);
  task.sourceRel = QString::fromUtf8(path);
  return task;
}

// A null profileID makes an event that belongs to nobody. The text is built from the id, so a test
// that expects event e1 can also expect "e1 : fait !" without repeating the text in its setup.
VaultActivityEvent activity(const char* id, const char* profileID, int minutesAgo,
                            VaultActivityKind kind = VaultActivityKind::taskCompleted) {
  return {QString::fromUtf8(id),
          profileID ? std::optional<QString>(QString::fromUtf8(profileID)) : std::nullopt,
          kind,
          QStringLiteral("Vaisselle"),
          QString::fromUtf8(id) + QStringLiteral(" : fait !"),
          kHouseholdNow.addSecs(-60 * minutesAgo)};
}

QList<VaultProfile> sixProfiles() {
  return {profileNamed("p1", "Léa"), profileNamed("p2", "Tom"),  profileNamed("p3", "Inès"),
          profileNamed("p4", "Max"), profileNamed("p5", "Lucie"), profileNamed("p6", "Noé")};
}

Input inputWith(QList<VaultProfile> profiles, QList<VaultActivityEvent> events = {}) {
  Input input;
  input.profiles = std::move(profiles);
  input.activityEvents = std::move(events);
  input.speechCutoff = kHouseholdCutoff;
  return input;
}

// Takes the members that were really built, not the input profiles. With six profiles the sixth id
// is therefore missing, and that is what makes its event an announcement.
QSet<QString> visibleIDs(const QList<KingdomLiveFamilyProfile>& members) {
  QSet<QString> ids;
  for (const KingdomLiveFamilyProfile& member : members) ids.insert(member.id);
  return ids;
}

// A folder matches a profile name whatever its case or accents, and only as a whole name. The
// first folder of the path doesn't count, so "Maison/tom/x.md" belongs to tom while a path that
// starts with the name belongs to nobody. When two profiles match the same folder, the earlier one
// in the list gets the task.
TEST(KingdomLiveFamily, TasksCountForTheFirstProfileNamedByAFolder) {
  const QList<VaultProfile> profiles{profileNamed("lea", "LEA"), profileNamed("tom", "Tom")};
  const struct {
    const char* path;
    QList<VaultProfile> profiles;
    const char* owner;  // none: counted for nobody
  } cases[] = {
      {"Enfants/Léa/devoirs.md", profiles, "lea"},
      {"Enfants\\Lé\u0301a\\devoirs.md", profiles, "lea"},
      {"Enfants/Léa/devoirs.md", {profileNamed("accent", "Léa"), profileNamed("plain", "Lea")}, "accent"},
      {"Léa/x.md", profiles, nullptr},
      {"Enfants/Léanne/x.md", profiles, nullptr},
      {"Maison/tom/x.md", profiles, "tom"},
      {"Maison/tom\\x.md", profiles, nullptr},
  };
  for (const auto& c : cases) {
    const QHash<QString, qint64> counts = KingdomLiveMapModel::familyTasksByProfileID({taskAt(c.path)}, c.profiles);
    // The whole table is compared, so a task owned by nobody must leave it empty; an entry with a
    // count of 0 would fail.
    const QHash<QString, qint64> expected =
        c.owner ? QHash<QString, qint64>{{QString::fromUtf8(c.owner), 1}} : QHash<QString, qint64>{};
    EXPECT_EQ(counts, expected) << c.path;
  }
  EXPECT_TRUE(KingdomLiveMapModel::familyTasksByProfileID({}, profiles).isEmpty());
}

TEST(KingdomLiveFamily, OnlyTheFirstFiveWalkAndTheSixthsNewsIsTheAnnouncement) {
  Input input = inputWith(sixProfiles(), {activity("e1", "p6", 3)});
  // The first two paths differ only by an accent and both count for p1, which gives the 2 expected
  // below. The last two name the sixth profile, which isn't among the members.
  input.vaultQuests = {taskAt("Enfants/Léa/a.md"), taskAt("Enfants/Lea/b.md"), taskAt("Noé/c.md"),
                       taskAt("x/Noé/d.md")};
  input.profileCompletedCounts = {{QStringLiteral("p2"), 4}};
  const QList<KingdomLiveFamilyProfile> members = KingdomLiveMapModel::buildFamilyProfiles(input);
  ASSERT_EQ(members.size(), 5);
  QStringList names;
  for (const KingdomLiveFamilyProfile& member : members) {
    names.append(member.name);
    EXPECT_FALSE(member.speechID) << member.name.toStdString();
    EXPECT_FALSE(member.isCurrentUser);
    // The part between the two bars is empty for a member who is not the user; only the user's
    // seed carries an alias there.
    EXPECT_EQ(member.spriteAssetName, KingdomLinearSpriteResolver::fallbackSpriteAssetName(
                                          QStringLiteral("task|") + member.id + QStringLiteral("||") + member.name));
  }
  EXPECT_EQ(names, (QStringList{"Léa", "Tom", "Inès", "Max", "Lucie"}));
  EXPECT_EQ(members[0].taskCount, 2);
  EXPECT_EQ(members[1].completedCount, 4);
  EXPECT_EQ(members[1].taskCount, 0);

  // The ids passed are p1 to p5, so the event of p6, 3 min old, has no member to speak it and is
  // announced instead.
  const auto announcement =
      KingdomLiveMapModel::familyAnnouncementFrom(input.activityEvents, visibleIDs(members), kHouseholdCutoff);
  ASSERT_TRUE(announcement);
  EXPECT_EQ(*announcement, (KingdomLiveFamilyAnnouncement{"e1", "e1 : fait !", Theme::primary}));
}

// The bubble and the announcement are chosen separately. A removed list item is never p1's bubble,
// so the older task e1 keeps it, yet that removal is announced although p1 is visible. With three
// events at one instant, a wins and belongs to a visible member, so nothing is announced even
// though c belongs to nobody.
TEST(KingdomLiveFamily, SpeechAndAnnouncementOfTheLatestEvent) {
  const QList<VaultProfile> two{profileNamed("p1", "Léa"), profileNamed("p2", "Tom")};
  // The tint expected for a removed list item; completed tasks are expected in Theme::primary.
  const ColorPair green{0x4F8F58, 0x6DCF79};
  const struct {
    const char* what;
    QList<VaultActivityEvent> events;
    QSet<QString> shown;
    // Null means that p1 has no bubble. The second profile is there to be a visible member, and
    // its own bubble is not checked.
    const char* speechOfP1;
    std::optional<KingdomLiveFamilyAnnouncement> announcement;
  } cases[] = {
      {"a visible member's task 10 min old", {activity("e1", "p1", 10)}, {}, "e1", std::nullopt},
      {"the same, once shown", {activity("e1", "p1", 10)}, {"e1"}, nullptr, std::nullopt},
      {"16 min old", {activity("e1", "p1", 16)}, {}, nullptr, std::nullopt},
      {"a removed list item 5 min old",
       {activity("e1", "p1", 10), activity("e2", "p1", 5, VaultActivityKind::listItemRemoved)},
       {},
       "e1",
       KingdomLiveFamilyAnnouncement{"e2", "e2 : fait !", green}},
      {"the latest wherever it stands in the list",
       {activity("old", "p1", 12), activity("new", nullptr, 2), activity("older", "p1", 14)},
       {},
       "old",
       KingdomLiveFamilyAnnouncement{"new", "new : fait !", Theme::primary}},
      {"of one instant, the first",
       {activity("a", "p1", 4), activity("b", "p1", 4), activity("c", nullptr, 4)},
       {},
       "a",
       std::nullopt},
      {"only the latest is tried", {activity("e1", nullptr, 20), activity("e2", "p2", 1)}, {}, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    Input input = inputWith(two, c.events);
    input.shownSpeechIDs = c.shown;
    const QList<KingdomLiveFamilyProfile> members = KingdomLiveMapModel::buildFamilyProfiles(input);
    ASSERT_EQ(members.size(), 2) << c.what;
    EXPECT_EQ(members[0].speechID, c.speechOfP1 ? std::optional<QString>(QString::fromUtf8(c.speechOfP1)) : std::nullopt)
        << c.what;
    // Id and text come together or not at all, so a bubble can always be marked as shown by its
    // id.
    EXPECT_EQ(members[0].speechText.has_value(), members[0].speechID.has_value()) << c.what;
    EXPECT_EQ(KingdomLiveMapModel::familyAnnouncementFrom(c.events, visibleIDs(members), kHouseholdCutoff), c.announcement)
        << c.what;
  }
  EXPECT_FALSE(KingdomLiveMapModel::familyAnnouncementFrom({}, {}, kHouseholdCutoff));
}

// The declared profile wins over the credited one, and at most one member is the user. The user's
// own sprite goes to that member alone; the others keep their seeded one even when an own sprite
// is given.
TEST(KingdomLiveFamily, TheUsersProfileByIdentityElseByCreditWearsTheUsersSprite) {
  const QList<VaultProfile> two{profileNamed("p1", "Léa"), profileNamed("p2", "Tom")};
  const struct {
    const char* what;
    std::optional<QString> declared;
    std::optional<QString> credited;
    std::optional<QString> ownSprite;
    const char* user;  // none: nobody
    QString userSprite;
  } cases[] = {
      {"credited only", std::nullopt, "p2", "tovik_comic_gardien", "p2", "tovik_comic_gardien"},
      {"declared beats credited", "p1", "p2", "tovik_comic_gardien", "p1", "tovik_comic_gardien"},
      {"an empty declaration falls back", "", "p2", "tovik_comic_gardien", "p2", "tovik_comic_gardien"},
      {"neither", std::nullopt, std::nullopt, "tovik_comic_gardien", nullptr, {}},
      {"no own sprite: seeded with the first alias", std::nullopt, "p2", std::nullopt, "p2",
       KingdomLinearSpriteResolver::fallbackSpriteAssetName(QStringLiteral("task|p2|a@home.fr|Tom"))},
  };
  for (const auto& c : cases) {
    Input input = inputWith(two);
    input.identity.familyProfileID = c.declared;
    // Given out of alphabetical order on purpose: the expected seed holds the alias that sorts
    // first, not the one written first.
    input.identity.emailAliases = {QStringLiteral("z@home.fr"), QStringLiteral("a@home.fr")};
    input.creditProfileID = c.credited;
    input.currentSpriteAssetName = c.ownSprite;
    for (const KingdomLiveFamilyProfile& member : KingdomLiveMapModel::buildFamilyProfiles(input)) {
      // A null user matches no member, so that row requires the flag to be false for both.
      const bool isUser = c.user && member.id == QString::fromUtf8(c.user);
      EXPECT_EQ(member.isCurrentUser, isUser) << c.what << " " << member.id.toStdString();
      const QString sprite = isUser ? c.userSprite
                                    : KingdomLinearSpriteResolver::fallbackSpriteAssetName(
                                          QStringLiteral("task|") + member.id + QStringLiteral("||") + member.name);
      EXPECT_EQ(member.spriteAssetName, sprite) << c.what << " " << member.id.toStdString();
    }
  }
}

}  // namespace
