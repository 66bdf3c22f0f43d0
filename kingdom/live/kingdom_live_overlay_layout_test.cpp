/*
 * Checks the layout functions on small hand-made casts, comparing exact points, id orders and
 * texts. The helpers build characters with a chosen activity count and reduce lists to ids, so
 * that an expectation reads as an order. Most casts are sized around the limit of four, where one
 * character more or less decides whether a pile exists.
 */
#include "kingdom/live/kingdom_live_overlay_layout.h"

#include <gtest/gtest.h>

#include "kingdom/live/testing/kingdom_live_playback_samples.h"

namespace {

using namespace KingdomLiveOverlayLayout;
using PlaybackSamples::character;
using R = KingdomRealmID;
using Values = KingdomLiveOverlayState::Values;

// A count of zero leaves the activities as character() made them, instead of adding an entry that
// counts nothing.
KingdomMapActor busy(const QString& id, qint64 count, R home = R::family) {
  KingdomMapActor actor = character(id, home);
  if (count > 0) actor.activities = {KingdomMapActivity{KingdomMapActivityKind::nestrova, count}};
  return actor;
}

QStringList ids(const QList<KingdomMapActor>& actors) {
  QStringList out;
  for (const KingdomMapActor& actor : actors) out.append(actor.id);
  return out;
}

// The locale is fixed, so the expected name order doesn't depend on the machine running the tests.
QCollator collator() {
  QCollator c{QLocale(QLocale::French)};
  c.setCaseSensitivity(Qt::CaseInsensitive);
  return c;
}

}  // namespace

// One side at zero is enough for an overlay to have no area. The rail isn't projected, so its
// centre may lie outside: for 800 by 0 it is (670, -42).
TEST(KingdomLiveOverlayLayout, AnOverlayWithoutAreaDrawsAtItsOriginButTheRailAtItsCorner) {
  for (const QSizeF size : {QSizeF(0, 0), QSizeF(800, 0), QSizeF(0, 600)}) {
    for (const QPointF p : {kFamilyAnnouncementPoint, kReminderBadgePoint, pilePoint(R::tickets)})
      EXPECT_EQ(point(p, size), QPointF(0, 0));
    EXPECT_EQ(pulseEnds({}, {}, size), std::pair(QPointF(0, 0), QPointF(0, 0)));
    EXPECT_EQ(railCenter(size), QPointF(size.width() - 130, size.height() - 42));
  }
  // The picture fills a wide view and overflows it vertically.
  EXPECT_EQ(point({836, 470.5}, QSizeF(3344, 1000)), QPointF(1672, 500));
  // The 1672 by 941 picture doubles to 3344 by 1882 here. Its 882 surplus rows are split evenly,
  // so map row 0 lies 441 above the view, and row 470.5 above lands at 941 - 441 = 500.
  EXPECT_EQ(point({0, 0}, QSizeF(3344, 1000)), QPointF(0, -441));
}

TEST(KingdomLiveOverlayLayout, TheIdleBeyondFourPileInTheirRealmTheBusiestDrawnFirst) {
  const QList<KingdomMapActor> family{busy("zoe", 3),  busy("f0", 0), busy("top", 5),
                                      busy("Alba", 3), busy("two", 2), busy("g0", 0)};
  const ActorLayout layout = actorLayout(family, {}, {}, collator());
  // Alba and zoe tie at 3 and go by name. The two characters with 0 come fifth and sixth, so they
  // form the pile.
  EXPECT_EQ(ids(layout.actors), (QStringList{"top", "Alba", "zoe", "two"}));
  ASSERT_EQ(layout.piles.size(), 1);
  EXPECT_EQ(layout.piles[0].realm, R::family);
  EXPECT_EQ(ids(layout.piles[0].actors), (QStringList{"f0", "g0"}));
  EXPECT_EQ(pilePoint(R::family), QPointF(316, 627));

  // Exactly four idle characters leave nothing to pile.
  EXPECT_TRUE(actorLayout(family.first(4), {}, {}, collator()).piles.isEmpty());
}

TEST(KingdomLiveOverlayLayout, WalkersThePlayerAndOfferGiversAreNeverPiledNorCounted) {
  QList<KingdomMapActor> cast;
  for (int n = 0; n < 5; ++n) cast.append(busy(QStringLiteral("idle%1").arg(n), 5 - n));
  KingdomMapActor me = busy("me", 0);
  me.isCurrentUser = true;
  cast += {me, busy("walker", 0), busy("giver", 0)};
  Values state;
  state.actorRoutes.insert("walker", KingdomMapActorRoute{"s", {{1, 1}}, 1});
  QuestOffers::Offer offer;
  offer.id = "o";
  // idle1 has an entry in the offers but no offer in it, so it must still be treated as idle.
  const ActorLayout layout = actorLayout(cast, {{"giver", {offer}}, {"idle1", {}}}, state, collator());
  // The three exempt characters come first although they are last in the cast, because idle ones
  // are added only after the pass over everyone. The idle counts run from 5 down to 1, which
  // leaves idle4 for the pile.
  EXPECT_EQ(ids(layout.actors),
            (QStringList{"me", "walker", "giver", "idle0", "idle1", "idle2", "idle3"}));
  ASSERT_EQ(layout.piles.size(), 1);
  EXPECT_EQ(ids(layout.piles[0].actors), QStringList{"idle4"});
}

TEST(KingdomLiveOverlayLayout, CharactersPileWhereTheyStandAndPilesComeByRealmName) {
  QList<KingdomMapActor> cast;
  for (int n = 0; n < 5; ++n) cast.append(busy(QStringLiteral("f%1").arg(n), 0, R::family));
  for (int n = 0; n < 4; ++n) cast.append(busy(QStringLiteral("t%1").arg(n), 0, R::tickets));
  for (int n = 0; n < 5; ++n) cast.append(busy(QStringLiteral("d%1").arg(n), 0, R::deadlines));
  Values state;
  // The move leaves four characters in family, hence no pile there, and makes five in tickets,
  // where t3, which is cast[8], comes last by name.
  state.actorRealms.insert("f4", R::tickets);  // walked there and stayed
  const ActorLayout layout = actorLayout(cast, {}, state, collator());
  ASSERT_EQ(layout.piles.size(), 2);
  EXPECT_EQ(layout.piles[0], (ActorPile{R::deadlines, {cast[13]}}));
  EXPECT_EQ(layout.piles[1], (ActorPile{R::tickets, {cast[8]}}));
  // Realm by realm in the same order: deadlines, family, tickets.
  EXPECT_EQ(ids(layout.actors).first(5), (QStringList{"d0", "d1", "d2", "d3", "f0"}));
  EXPECT_EQ(ids(layout.actors).last(4), (QStringList{"f4", "t0", "t1", "t2"}));
}

// In the first case four distinct lines remain. The one with a leading space sorts before the
// letters, so it comes first, and Revue is cut as the fourth. Scalar order also puts É after Z,
// unlike a dictionary.
TEST(KingdomLiveOverlayLayout, TheMeetingBubbleShowsTheFirstThreeDistinctLines) {
  struct Case {
    QHash<QString, QString> bubbles;
    std::optional<QString> text;
  } cases[] = {
      {{{"1", "Revue"}, {"2", "Atelier"}, {"3", " Zoo "}, {"4", "Banque"}, {"5", "Atelier"}, {"6", "  \n"}},
       QStringLiteral(" Zoo \nAtelier\nBanque")},
      {{{"1", " "}, {"2", ""}}, std::nullopt},
      {{}, std::nullopt},
      {{{"1", "Écho"}, {"2", "Zèbre"}}, QStringLiteral("Zèbre\nÉcho")},
  };
  for (const Case& c : cases) EXPECT_EQ(calendarMeetingBubbleText(c.bubbles), c.text);
}

TEST(KingdomLiveOverlayLayout, OnlyAKnownLinearPersonOpensTheForgeOnce) {
  KingdomLivePerson ana;
  ana.id = "p-ana";
  ana.name = "Ana";
  QList<KingdomLivePerson> opened;
  const auto open = [&](const KingdomLivePerson& person) { opened.append(person); };
  KingdomMapActor unknown = character("linear:x");
  unknown.linearPersonID = "p-nobody";
  KingdomMapActor known = character("linear:ana");
  known.linearPersonID = "p-ana";

  // The first character has no person id at all; the next has one that matches nobody in the list.
  EXPECT_FALSE(action(character("family:cy"), {ana}, open));
  EXPECT_FALSE(action(unknown, {ana}, open));
  const std::function<void()> click = action(known, {ana}, open);
  ASSERT_TRUE(click);
  click();
  EXPECT_EQ(opened, QList<KingdomLivePerson>{ana});
}

TEST(KingdomLiveOverlayLayout, PulsesJoinTheAssigneesAndTheBellCountsReminders) {
  // At this size one map unit is one pixel, so the expected points equal the map points.
  const QSizeF size(1672, 941);
  KingdomLivePulse pulse;
  pulse.fromAssigneeID = "gone";
  pulse.toAssigneeID = "ana";
  EXPECT_EQ(pulseEnds(pulse, {{"ana", {300, 400}}}, size),
            std::pair(QPointF(1137, 546), QPointF(300, 400)));
  // Now "gone" has a position, but only the starting end refers to it; the other end, without an
  // id, must still fall back.
  pulse.toAssigneeID.reset();
  EXPECT_EQ(pulseEnds(pulse, {{"gone", {10, 20}}}, size).second, QPointF(1137, 546));

  KingdomLiveEvent done;
  done.kind = KingdomLiveEventKind::reminderCompleted;
  KingdomLiveEvent other;
  other.kind = KingdomLiveEventKind::linearCreated;
  EXPECT_EQ(reminderCompletions({done, other, done}), 2);
}
