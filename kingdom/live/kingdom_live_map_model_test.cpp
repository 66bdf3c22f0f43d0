/*
 * Checks the whole live map model and its separate steps: spacing and positions, the calendar
 * announcement, the counters of the day, and the actors added or enriched from offers and the
 * guild. Time and zone are passed in as arguments, so each expectation follows from fixed dates.
 * The steps that take a list of actors return a new one, and the tests compare whole actors to
 * show that order and untouched fields survive. Builders give actors, offers and inhabitants only
 * the keys by which they are matched.
 */
#include "kingdom/live/kingdom_live_map_model.h"

#include <gtest/gtest.h>

#include <QLineF>

#include "app/ui/theme.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/live/testing/kingdom_live_store_bed.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/kingdom/kingdom_live_layout.h"

namespace {

using Model = KingdomLiveMapModel;

const QDateTime kTen(QDate(2026, 3, 4), QTime(10, 0), QTimeZone::utc());

Quest questAt(const QString& id, const QDateTime& start, const QString& name = QStringLiteral("Réunion"),
              const QString& emoji = QStringLiteral("⚔️")) {
  Quest quest;
  quest.id = id;
  quest.name = name;
  quest.emoji = emoji;
  quest.startDate = Instant::fromDateTime(start);
  return quest;
}

// Every actor starts at the same point, so spacing has an overlap to resolve and any other
// position must come from the step under test. Addresses are stored with the "email:" prefix that
// the model's keys use.
KingdomMapActor actor(const QString& id, const QString& name, KingdomRealmID realm = KingdomRealmID::tickets,
                      const QStringList& addresses = {}) {
  KingdomMapActor made;
  made.id = id;
  made.displayName = name;
  made.homeRealm = realm;
  made.homePoint = QPointF(600, 400);
  made.signalKeys = {id};
  for (const QString& address : addresses) made.emailKeys.insert(QStringLiteral("email:") + address);
  return made;
}

// Giver and address are both optional, because an offer may know its giver by name alone, by
// address alone or by both.
QuestOffers::Offer offerFrom(const QString& id, std::optional<QString> giver, std::optional<QString> email) {
  QuestOffers::Offer offer;
  offer.id = id;
  offer.title = QStringLiteral("Offre ") + id;
  offer.giver = std::move(giver);
  offer.giverEmail = std::move(email);
  return offer;
}

// The address key is dereferenced without a check, so pass only addresses that yield a key. The
// name key is optional: an inhabitant without a usable name is found by address alone.
Inhabitant inhabitant(const QString& id, const QString& name, Inhabitant::Kind kind,
                      const QStringList& addresses = {}) {
  Inhabitant made;
  made.id = id;
  made.displayName = name;
  made.kind = kind;
  for (const QString& address : addresses) made.aliases.insert(*AliasKey::email(address));
  if (std::optional<AliasKey> key = AliasKey::name(name)) made.aliases.insert(*key);
  return made;
}

QStringList ids(const QList<KingdomMapActor>& actors) {
  QStringList listed;
  for (const KingdomMapActor& one : actors) listed << one.id;
  return listed;
}

// Without any source the user still stands on the map, as the only actor.
TEST(KingdomLiveMapModel, EmptySourcesGiveTheUserAloneAndZeroCounters) {
  const Model model = Model::build(KingdomRealmSnapshot{}, Model::Values{}, kTen, QTimeZone::utc());
  EXPECT_TRUE(model.linearPeople.isEmpty());
  EXPECT_TRUE(model.familyProfiles.isEmpty());
  EXPECT_FALSE(model.familyAnnouncement);
  EXPECT_FALSE(model.calendarAnnouncement);
  EXPECT_TRUE(model.mapSignals.isEmpty());
  EXPECT_TRUE(model.assigneePositions.isEmpty());
  ASSERT_EQ(model.mapActors.size(), 1);
  EXPECT_TRUE(model.mapActors.first().isCurrentUser);
  EXPECT_EQ(model.summary, (KingdomLiveMapSummary{0, 0, 0, 0, 1}));
}

TEST(KingdomLiveMapModel, ReadsTheLiveStoreAndDropsAShownHouseholdBubble) {
  KingdomRealmSnapshot snapshot;
  // Two more than the map accepts, so that the limit on people shows in the results below.
  for (int i = 0; i < 12; ++i) snapshot.linearTeamIssues << linearIssue(QString::number(i), QString::number(i));
  Model::Values values;
  values.vaultProfiles = {{QStringLiteral("p1"), QStringLiteral("Léa"), QString()}};
  // The event belongs to p2 while p1 is the only profile: no visible member can speak it, so it
  // becomes the announcement. At one minute old it is well within the recent window.
  const VaultActivityEvent done{QStringLiteral("evt-1"), QStringLiteral("p2"), VaultActivityKind::taskCompleted,
                                QStringLiteral("Vaisselle"), QStringLiteral("Fait !"), kTen.addSecs(-60)};
  values.activityEvents = {done};
  values.playableMapSignals = {KingdomMapSignal{QStringLiteral("map-signal|1"), QStringLiteral("me")}};

  const Model fresh = Model::build(snapshot, values, kTen, QTimeZone::utc());
  ASSERT_TRUE(fresh.familyAnnouncement);
  EXPECT_EQ(fresh.familyAnnouncement->id, QStringLiteral("evt-1"));
  // The playable signals are taken over as they are given.
  EXPECT_EQ(fresh.mapSignals, values.playableMapSignals);
  // The eleventh person does not exist, so neither does their point.
  EXPECT_EQ(fresh.linearPeople.size(), Model::kMaxLinearPeople);
  EXPECT_EQ(fresh.assigneePositions.size(), Model::kMaxLinearPeople);

  // The same sources with the event marked as shown: build is where an announcement already seen
  // is left out.
  values.shownSpeechIDs = {QStringLiteral("evt-1")};
  EXPECT_FALSE(Model::build(snapshot, values, kTen, QTimeZone::utc()).familyAnnouncement);
}

// The first two actors share one point and the third lies outside the map, so one call has to
// separate them and bring the third back in. The ids are not in alphabetical order, which would
// reveal a result sorted by id.
TEST(KingdomLiveMapModel, SpacingSpreadsActorsInsideTheAreaKeepingOrder) {
  QList<KingdomMapActor> actors{actor(QStringLiteral("b"), QStringLiteral("B")),
                                actor(QStringLiteral("a"), QStringLiteral("A")),
                                actor(QStringLiteral("c"), QStringLiteral("C"))};
  actors[2].homePoint = QPointF(2000, -50);  // off the map
  const QList<KingdomMapActor> spaced = Model::spacingIdleActors(actors, 46);
  ASSERT_EQ(ids(spaced), ids(actors));
  // The small tolerance absorbs floating-point rounding when two actors end up exactly 46 apart.
  EXPECT_GE(QLineF(spaced[0].homePoint, spaced[1].homePoint).length(), 46 - 1e-6);
  for (const KingdomMapActor& one : spaced) {
    EXPECT_TRUE(one.homePoint.x() >= 134 && one.homePoint.x() <= 1538) << one.id.toStdString();
    EXPECT_TRUE(one.homePoint.y() >= 113 && one.homePoint.y() <= 847) << one.id.toStdString();
    KingdomMapActor unmoved = one;
    // Puts the original point back into a copy and compares the whole actor, so a change to any
    // other compared field is caught without listing the fields.
    unmoved.homePoint = actors[ids(actors).indexOf(one.id)].homePoint;
    EXPECT_EQ(unmoved, actors[ids(actors).indexOf(one.id)]);  // only the point moves
  }
}

// There are six offsets in a column and they repeat: the person at index 6 stands where index 0
// does.
TEST(KingdomLiveMapModel, TheSeventhPersonStandsAtTheFirstOnesOffset) {
  QList<KingdomLivePerson> people;
  for (int i = 0; i < 7; ++i) people << KingdomLivePerson{QStringLiteral("u%1").arg(i), QString()};
  // All in one column, so that only the offset can make two positions differ.
  for (KingdomLivePerson& person : people) person.forgeColumnID = QStringLiteral("active");
  const QHash<QString, QPointF> positions = Model::assigneePositionsFor(people);
  ASSERT_EQ(positions.size(), 7);
  EXPECT_EQ(positions.value(QStringLiteral("u6")), positions.value(QStringLiteral("u0")));
  EXPECT_NE(positions.value(QStringLiteral("u1")), positions.value(QStringLiteral("u0")));
  EXPECT_TRUE(Model::assigneePositionsFor({}).isEmpty());
}

TEST(KingdomLiveMapModel, CalendarAnnouncementTakesTheNextQuestWithinHalfAnHour) {
  // Ten o'clock is 794311200 s after 2001; the id writes the start as the
  // shortest text of its double, whole seconds with ".0".
  const struct {
    // Milliseconds from now to the start; the digit separators set off the seconds, so 1800'000 is
    // 1800 s. A quest starting right now is no longer upcoming, 30 min is still announced and one
    // second more is not. 90 s is 1.5 min and reads as 2 min.
    int offsetMs;
    const char* message;  // none: no announcement
    const char* id;
  } cases[] = {
      {0, nullptr, nullptr},
      {1800'000, "⚔️ Réunion\ndans 30 min", "calendar-upcoming|q|794313000.0"},
      {90'000, "⚔️ Réunion\ndans 2 min", "calendar-upcoming|q|794311290.0"},
      {90'500, "⚔️ Réunion\ndans 2 min", "calendar-upcoming|q|794311290.5"},
      {1801'000, nullptr, nullptr},
      {-60'000, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto announced =
        Model::calendarAnnouncementFor({questAt(QStringLiteral("q"), kTen.addMSecs(c.offsetMs))}, kTen);
    if (!c.message) {
      EXPECT_FALSE(announced) << c.offsetMs;
      // Rows without a message expect no announcement, so there is nothing to dereference below.
      continue;
    }
    ASSERT_TRUE(announced) << c.offsetMs;
    EXPECT_EQ(announced->message, QString::fromUtf8(c.message)) << c.offsetMs;
    EXPECT_EQ(announced->id.toStdString(), c.id);
    EXPECT_EQ(announced->tint, Theme::primaryBright);
  }

  // The earliest start wins wherever it stands in the list: "late" comes first but starts 5 min
  // after the others. Of the two that start together, "a" is announced. Its id ends in 794311200 +
  // 600 = 794311800.
  const QDateTime start = kTen.addSecs(600);
  const auto first = Model::calendarAnnouncementFor(
      {questAt(QStringLiteral("late"), kTen.addSecs(900)), questAt(QStringLiteral("a"), start),
       questAt(QStringLiteral("b"), start)},
      kTen);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id.toStdString(), "calendar-upcoming|a|794311800.0");
}

// 34 characters are kept whole; from 35 on, the title keeps 33 and gains three dots. Outer white
// space is trimmed, and a title made only of white space leaves just the emoji before the line
// break.
TEST(KingdomLiveMapModel, CalendarAnnouncementCutsLongTitlesByCharacters) {
  const QString family = QStringLiteral("👨‍👩‍👧");  // one character, five scalars
  const struct {
    QString name;
    QString title;
  } cases[] = {
      {QString(34, u'a'), QString(34, u'a')},
      {QString(35, u'a'), QString(33, u'a') + QStringLiteral("...")},
      {family.repeated(35), family.repeated(33) + QStringLiteral("...")},
      {QStringLiteral("  \n "), QString()},
      {QStringLiteral(" Point  "), QStringLiteral("Point")},
  };
  for (const auto& c : cases) {
    const auto announced = Model::calendarAnnouncementFor({questAt(QStringLiteral("q"), kTen.addSecs(600), c.name)}, kTen);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->message, QStringLiteral("⚔️ ") + c.title + QStringLiteral("\ndans 10 min"))
        << c.name.toStdString();
  }
}

// Besides an ordinary day, the table has the 23-hour and 25-hour days of the clock changes and the
// day after the spring one. Adding a fixed 24 h to midnight would take in the next midnight on the
// short day and lose the event at 23:59 on the long one.
TEST(KingdomLiveMapModel, TodayEventsCountTheDayOfTheZone) {
  const QTimeZone paris("Europe/Paris");
  const struct {
    QDate day;  // the day of building, at 12:00 in Paris
  } days[] = {{QDate(2026, 3, 4)}, {QDate(2025, 3, 30)}, {QDate(2025, 3, 31)}, {QDate(2025, 10, 26)}};
  for (const auto& d : days) {
    KingdomRealmSnapshot snapshot;
    // Two events lie on the day's edges and two just outside. Midnight opens the day and the next
    // midnight is already tomorrow, so 2 of the 4 count.
    snapshot.quests = {questAt(QStringLiteral("midnight"), QDateTime(d.day, QTime(0, 0), paris)),
                       questAt(QStringLiteral("late"), QDateTime(d.day, QTime(23, 59), paris)),
                       questAt(QStringLiteral("yesterday"), QDateTime(d.day.addDays(-1), QTime(23, 59), paris)),
                       questAt(QStringLiteral("tomorrow"), QDateTime(d.day.addDays(1), QTime(0, 0), paris))};
    snapshot.reminders.resize(2);
    snapshot.taskQuests.resize(3);  // the household's, as the task map holds them
    snapshot.spots = {{KingdomRealmID::tickets, 6, 4}};  // the user's 4 open tickets of the team's 6
    // Apart from the 2 events, the 3 are the task quests, the other 2 the reminders, and the 4 the
    // second number of the ticket spot, not its 6.
    EXPECT_EQ(Model::summaryOf(snapshot, QDateTime(d.day, QTime(12, 0), paris), paris),
              (KingdomLiveMapSummary{2, 3, 2, 4, 1}))
        << d.day.toString(Qt::ISODate).toStdString();
  }
}

// The whole list must come back unchanged, both without offers and when the giver of an offer
// already walks as a ticket colleague; the offer's address differs from the actor's only by letter
// case.
TEST(KingdomLiveMapModel, OfferGiversAlreadyOnTheMapAddNobody) {
  const QList<KingdomMapActor> actors{actor(QStringLiteral("me"), QStringLiteral("Moi")),
                                      actor(QStringLiteral("linear:u1"), QStringLiteral("Ana"),
                                            KingdomRealmID::tickets, {QStringLiteral("ana@x.io")})};
  const QList<Inhabitant> book{inhabitant(QStringLiteral("eml:ana@x.io"), QStringLiteral("Ana"),
                                          Inhabitant::Kind::colleague, {QStringLiteral("ana@x.io")})};
  EXPECT_EQ(Model::promotingOfferGivers(actors, {}, book, {}), actors);
  EXPECT_EQ(Model::promotingOfferGivers(
                actors, {offerFrom(QStringLiteral("o1"), QStringLiteral("Ana"), QStringLiteral("ANA@x.io"))}, book, {}),
            actors);
}

TEST(KingdomLiveMapModel, OrphanOffersPromoteKnownInhabitants) {
  // Only the user is on the map, so the offers below start with no giver already present.
  QList<KingdomMapActor> me{actor(QStringLiteral("me"), QStringLiteral("Moi"), KingdomRealmID::personal)};
  me[0].isCurrentUser = true;
  const QList<Inhabitant> book{
      inhabitant(QStringLiteral("eml:bob@x.io"), QStringLiteral("Bob"), Inhabitant::Kind::colleague,
                 {QStringLiteral("bob@x.io")}),
      inhabitant(QStringLiteral("eml:elodie@x.io"), QStringLiteral("Élodie"), Inhabitant::Kind::colleague,
                 {QStringLiteral("elodie@x.io")}),
      inhabitant(QStringLiteral("eml:anon@x.io"), QString(), Inhabitant::Kind::external, {QStringLiteral("anon@x.io")}),
  };

  // Two offers from one colleague: one actor by the active ticket building.
  const QList<KingdomMapActor> bob = Model::promotingOfferGivers(
      me,
      {offerFrom(QStringLiteral("o1"), std::nullopt, QStringLiteral("bob@x.io")),
       offerFrom(QStringLiteral("o2"), QStringLiteral("Bob"), QStringLiteral("bob@x.io"))},
      book, {});
  // Both offers lead to one inhabitant, so one actor is added, after the existing ones and under
  // the inhabitant's own id.
  ASSERT_EQ(ids(bob), (QStringList{QStringLiteral("me"), QStringLiteral("eml:bob@x.io")}));
  const KingdomMapActor& giver = bob[1];
  EXPECT_EQ(giver.displayName, QStringLiteral("Bob"));
  EXPECT_EQ(giver.homeRealm, KingdomRealmID::tickets);
  // The first of one in the active column: nobody from tickets is on the map yet.
  EXPECT_EQ(giver.homePoint, KingdomLiveLayout::linearPersonPosition(0, 1, QStringLiteral("active")));
  EXPECT_EQ(giver.emailKeys, (QSet<QString>{QStringLiteral("email:bob@x.io")}));
  // Signals can reach the new actor by address key or by inhabitant id; the name key is not among
  // them.
  EXPECT_EQ(giver.signalKeys, (QSet<QString>{QStringLiteral("email:bob@x.io"), QStringLiteral("eml:bob@x.io")}));
  EXPECT_EQ(giver.spriteAssetName, KingdomLinearSpriteResolver::fallbackSpriteAssetName(QStringLiteral("eml:bob@x.io|Bob")));
  EXPECT_TRUE(giver.activities.isEmpty());
  // An actor added for an offer has no Linear person behind it, says nothing and is never the
  // user.
  EXPECT_FALSE(giver.linearPersonID || giver.speechID || giver.speechText || giver.isCurrentUser);

  // Élodie already walks as ELODIE; a giver only named and unknown is nobody.
  QList<KingdomMapActor> withElodie = me;
  // This actor has no address. The offer's address leads to the inhabitant, whose name then
  // matches the actor's despite case and accent, so nobody is added twice.
  withElodie << actor(QStringLiteral("name:elodie"), QStringLiteral("ELODIE"));
  EXPECT_EQ(Model::promotingOfferGivers(withElodie, {offerFrom(QStringLiteral("o3"), std::nullopt, QStringLiteral("elodie@x.io"))},
                                        book, {}),
            withElodie);
  // A name that isn't among the inhabitants, and no address to look up, gives no actor.
  EXPECT_EQ(Model::promotingOfferGivers(me, {offerFrom(QStringLiteral("o4"), QStringLiteral("Zoé"), std::nullopt)}, book, {}),
            me);

  // A nameless inhabitant sharing no address is added, nameless.
  const QList<KingdomMapActor> anon = Model::promotingOfferGivers(
      me, {offerFrom(QStringLiteral("o5"), std::nullopt, QStringLiteral("anon@x.io"))}, book, {});
  ASSERT_EQ(anon.size(), 2);
  EXPECT_EQ(anon[1].displayName, QString());
}

// New household givers take the places after the three members already there. The number of family
// actors decides the place, not where they stand, since the builder puts all three at one
// unrelated point.
TEST(KingdomLiveMapModel, HouseholdGiversStandAtTheNextHouseholdPoints) {
  const QList<KingdomMapActor> family{actor(QStringLiteral("family:1"), QStringLiteral("Léa"), KingdomRealmID::family),
                                      actor(QStringLiteral("family:2"), QStringLiteral("Tom"), KingdomRealmID::family),
                                      actor(QStringLiteral("family:3"), QStringLiteral("Max"), KingdomRealmID::family)};
  const QList<Inhabitant> book{
      inhabitant(QStringLiteral("eml:ines@x.io"), QStringLiteral("Inès"), Inhabitant::Kind::family, {QStringLiteral("ines@x.io")}),
      inhabitant(QStringLiteral("eml:noe@x.io"), QStringLiteral("Noé"), Inhabitant::Kind::family, {QStringLiteral("noe@x.io")})};
  const QList<KingdomMapActor> cast = Model::promotingOfferGivers(
      family,
      {offerFrom(QStringLiteral("o1"), std::nullopt, QStringLiteral("ines@x.io")),
       offerFrom(QStringLiteral("o2"), std::nullopt, QStringLiteral("noe@x.io"))},
      book, {});
  ASSERT_EQ(cast.size(), 5);
  EXPECT_EQ(cast.mid(0, 3), family);
  EXPECT_EQ(cast[3].homeRealm, KingdomRealmID::family);
  EXPECT_EQ(cast[3].homePoint, QPointF(301, 705));
  // The fifth household actor is back at the first place: there are four points, and they repeat.
  EXPECT_EQ(cast[4].homePoint, KingdomLiveLayout::familyProfilePosition(0));
}

TEST(KingdomLiveMapModel, GuildColleaguesWearTheirCharacter) {
  QStringList asked;
  // Records the addresses of the latest call only, and answers for any actor that has one. The
  // blank name with a sprite and the padded name without one test the two fields separately.
  const Model::MemberLookup lookup = [&asked](const QStringList& emails) -> std::optional<GuildMemberProfile> {
    asked = emails;
    if (emails.contains(QStringLiteral("blank@x.io"))) return GuildMemberProfile{QStringLiteral("  \n"), QStringLiteral("sprite_blank")};
    return GuildMemberProfile{QStringLiteral(" Brave Ana "), std::nullopt};
  };
  QList<KingdomMapActor> actors{
      actor(QStringLiteral("me"), QStringLiteral("Moi"), KingdomRealmID::personal, {QStringLiteral("me@x.io")}),
      actor(QStringLiteral("a"), QStringLiteral("Ana"), KingdomRealmID::tickets, {QStringLiteral("zed@x.io"), QStringLiteral("ana@x.io")}),
      actor(QStringLiteral("b"), QStringLiteral("Bea"), KingdomRealmID::tickets, {QStringLiteral("blank@x.io")}),
      actor(QStringLiteral("c"), QStringLiteral("Cy"))};
  actors[0].isCurrentUser = true;
  actors[1].spriteAssetName = QStringLiteral("own_sprite");
  const QList<KingdomMapActor> enriched = Model::enrichingFromGuild(actors, lookup);
  // The user has an address and the lookup would have answered for it, so an unchanged actor shows
  // that the user is skipped.
  EXPECT_EQ(enriched[0], actors[0]);
  EXPECT_EQ(enriched[1].displayName, QStringLiteral("Brave Ana"));
  // The guild gave a name but no sprite, so the name is replaced, trimmed, and the sprite stays.
  EXPECT_EQ(enriched[1].spriteAssetName, QStringLiteral("own_sprite"));
  // The opposite case: a name of white space only doesn't replace the existing one, while the
  // sprite that came with it is taken.
  EXPECT_EQ(enriched[2].displayName, QStringLiteral("Bea"));
  EXPECT_EQ(enriched[2].spriteAssetName, QStringLiteral("sprite_blank"));
  // Without an address there is nothing to look up, and the actor stays as it was.
  EXPECT_EQ(enriched[3], actors[3]);

  // Called again with a single actor, because the earlier call went through several and left only
  // its last addresses in asked.
  Model::enrichingFromGuild({actors[1]}, lookup);
  // The addresses arrive sorted, though they were given in the other order. Email keys live in a
  // hash set without a fixed order, so sorting keeps the lookup the same from run to run.
  EXPECT_EQ(asked, (QStringList{QStringLiteral("ana@x.io"), QStringLiteral("zed@x.io")}));
  EXPECT_EQ(Model::emails({QStringLiteral("email:a@b"), QStringLiteral("name:a"), QStringLiteral("email:")}),
            (QSet<QString>{QStringLiteral("a@b"), QString()}));
}

}  // namespace
