/*
 * Drives the real badge widget in a window with synthetic clicks and hover events, and watches
 * what it reports through its callbacks. BadgeBed holds the window, the stores and a hand-driven
 * clock, and records each callback in a list or counter that the tests compare. Time moves only
 * when a test raises nowMs and advances the tick, so animation values can be checked exactly.
 */
#include "kingdom/actors/kingdom_map_actor_badge.h"

#include <gtest/gtest.h>

#include <QHoverEvent>
#include <QTest>

#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "app/ui/spring_easing.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/live/kingdom_live_hover_card.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

QuestOffers::Offer offer(const QString& id, bool isNew) {
  QuestOffers::Offer made;
  made.id = id;
  made.title = QStringLiteral("Quête ") + id;
  made.isNew = isNew;
  return made;
}

// Members are built in declaration order and destroyed in reverse, so what a member uses must
// stand above it: nowMs before tick, files and prefs before aliases. The callbacks capture this,
// so a bed must stay where it was built.
struct BadgeBed {
  // Outlive the window, whose badge follows the tick.
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  StoreTestBed files;
  MemoryPreferences prefs;
  KingdomGiverAliasStore aliases{files.folders, files.clock, prefs};
  QWidget window;
  // Belongs to the window as its child, like the badge below; both pointers are only borrowed and
  // die with the window.
  OverlayHost* host = new OverlayHost(&window);
  QList<QStringList> seen;
  QStringList accepted;
  QStringList speechesSeen;
  QStringList bubblesMade;
  int actions = 0;
  // The closing callback of the latest bubble. Calling it plays the part of a bubble that has
  // finished.
  std::function<void()> closeBubble;
  KingdomMapActorBadge* badge = nullptr;

  explicit BadgeBed(KingdomMapActorBadgeModel model) {
    window.resize(600, 400);
    KingdomMapActorBadge::Callbacks callbacks;
    callbacks.onOffersSeen = [this](const QStringList& ids) { seen.append(ids); };
    callbacks.onAcceptOffer = [this](const QuestOffers::Offer& o) { accepted.append(o.id); };
    callbacks.onSpeechSeen = [this](const QString& id) { speechesSeen.append(id); };
    callbacks.action = [this] { ++actions; };
    // Stands in for the real bubble: it notes the text, keeps the closing callback and returns an
    // empty widget, so bubblesMade counts how often the badge asked for one.
    callbacks.makeSpeechBubble = [this](const KingdomMapActorBadgeModel::Bubble& bubble,
                                        std::function<void()> closed, QWidget* parent) {
      bubblesMade.append(bubble.text);
      closeBubble = closed;
      return new QWidget(parent);
    };
    badge = new KingdomMapActorBadge(std::move(model), tick, host, aliases, callbacks, &window);
    badge->move(200, 200);
    window.show();
  }
  // Aims at the centre of frameRect() because the widget is larger than the area that takes
  // clicks.
  void click() { QTest::mouseClick(badge, Qt::LeftButton, {}, badge->frameRect().center()); }
  void hover(bool inside) {
    // The point (1, 1) lies on the widget but outside its frame, so leaving is tested by position
    // and not by a leave event.
    const QPointF at = inside ? QPointF(badge->frameRect().center()) : QPointF(1, 1);
    QHoverEvent event(QEvent::HoverMove, at, at, at);
    QCoreApplication::sendEvent(badge, &event);
  }
};

// Has offers, one of them new, and an action together, so a click has to choose. Tests that need a
// plain actor clear the offers.
KingdomMapActorBadgeModel giver() {
  KingdomMapActorBadgeModel model;
  model.actor.id = QStringLiteral("name:ana");
  model.actor.displayName = QStringLiteral("Ana");
  model.questOffers = {offer("a", false), offer("b", true)};
  model.hasAction = true;
  return model;
}

TEST(KingdomMapActorBadge, OffersWinOverTheActionAndAreReportedOnce) {
  BadgeBed bed(giver());
  EXPECT_EQ(bed.badge->objectName(), "kingdom-actor-name:ana");
  EXPECT_EQ(bed.badge->accessibleName(), "Ana");
  EXPECT_TRUE(bed.badge->toolTip().isEmpty()) << "its hover card says it";
  bed.click();
  ASSERT_TRUE(bed.badge->isOffersShown());
  EXPECT_EQ(bed.actions, 0);
  // One report holding both ids, although only b was new.
  EXPECT_EQ(bed.seen, (QList<QStringList>{{"a", "b"}}));
  bed.click();  // closes
  EXPECT_FALSE(bed.badge->isOffersShown());
  bed.click();
  // Still one report after the third click: the second opening finds nothing new.
  EXPECT_EQ(bed.seen.size(), 1);

  // The button is found by its object name, which ends in the offer's id, so the check needs no
  // knowledge of the panel's layout.
  auto* accept = bed.badge->offersPanel()->findChild<QAbstractButton*>(QStringLiteral("quest-offer-accept-b"));
  ASSERT_TRUE(accept);
  accept->click();
  EXPECT_EQ(bed.accepted, QStringList{"b"});
  EXPECT_FALSE(bed.badge->isOffersShown());
  EXPECT_FALSE(bed.badge->model().hasNewOffers());

  // Without offers the action runs; without either, a click does nothing.
  KingdomMapActorBadgeModel plain = giver();
  plain.questOffers.clear();
  // New inputs replace the offers on the live badge, and the next click falls through to the
  // action without an overlay opening.
  bed.badge->setInputs(plain);
  bed.click();
  EXPECT_EQ(bed.actions, 1);
  EXPECT_EQ(bed.host->overlayCount(), 0);
}

TEST(KingdomMapActorBadge, HoverCardAndBubbles) {
  KingdomMapActorBadgeModel model = giver();
  model.questOffers.clear();
  model.actor.speechID = QStringLiteral("done-7");
  model.actor.speechText = QStringLiteral("Livré !");
  BadgeBed bed(model);
  // The bubble is made while the badge is set up, before any event reaches it.
  EXPECT_EQ(bed.bubblesMade, QStringList{"Livré !"});

  // The hover card replaces the bubble, which comes back afresh after.
  bed.hover(true);
  ASSERT_TRUE(bed.badge->hoverCard());
  EXPECT_EQ(bed.badge->hoverCard()->model().lines, QStringList{"Présent sur la carte"});
  EXPECT_FALSE(bed.badge->speechBubble());
  bed.hover(false);
  EXPECT_FALSE(bed.badge->hoverCard());
  // A second entry with the same text proves that a new bubble was built after hovering, not the
  // old one shown again.
  EXPECT_EQ(bed.bubblesMade, (QStringList{"Livré !", "Livré !"}));

  // The own bubble reports its id when it closes; a live speech wins and reports nothing.
  bed.closeBubble();
  EXPECT_EQ(bed.speechesSeen, QStringList{"done-7"});
  model.speech = KingdomMapActorSpeech{QStringLiteral("s1"), QStringLiteral("En route"), KingdomMapActivityKind::linear};
  bed.badge->setInputs(model);
  EXPECT_EQ(bed.bubblesMade.last(), "En route");
  bed.closeBubble();
  // The list is unchanged because closing a live speech does not call onSpeechSeen; only the
  // actor's own speech reports its id.
  EXPECT_EQ(bed.speechesSeen, QStringList{"done-7"});
}

TEST(KingdomMapActorBadge, TheHoverCardGrowsInOnTheHoverSpringAndGoesTheWayItCame) {
  // Has to equal the spring the hover card uses, since the expected presence values are computed
  // from it.
  const Spring spring{0.12, 0.85};
  KingdomMapActorBadgeModel model = giver();
  model.questOffers.clear();  // no glyph bobbing on the tick
  // Runs the same steps with and without motion: animated, the card passes through values between
  // 0 and 1; otherwise it is at 1 at once and gone at once.
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    BadgeBed bed(model);
    // The clock must move before the tick advances, because the tick reads nowMs when it runs.
    const auto step = [&](int ms) {
      bed.nowMs += ms;
      bed.tick.advance();
    };
    bed.hover(true);
    // A QPointer, because the badge drops its card on leaving while the widget may live on to
    // fade; it turns null when the widget is deleted.
    QPointer<KingdomLiveHoverCard> card = bed.badge->hoverCard();
    ASSERT_TRUE(card);
    if (motion) {
      EXPECT_EQ(card->presence(), 0);
      step(40);
      EXPECT_NEAR(card->presence(), spring.value(0.04), 1e-3);
      EXPECT_LT(card->presence(), 0.9);
      // Thirty more ticks let the spring settle, so presence can be compared with exactly 1 and
      // the tick found stopped.
      for (int i = 0; i < 30; ++i) step(AnimationTick::kIntervalMs);
    }
    EXPECT_EQ(card->presence(), 1);
    EXPECT_FALSE(bed.tick.isRunning());

    bed.hover(false);
    EXPECT_FALSE(bed.badge->hoverCard());
    if (motion) {
      ASSERT_TRUE(card);
      EXPECT_TRUE(card->isVisible()) << "it fades out where it stood";
      step(40);
      // Leaving runs the same spring backwards: 40 ms after the pointer left, presence is 1 minus
      // the spring's value at 0.04 s.
      EXPECT_NEAR(card->presence(), 1 - spring.value(0.04), 1e-3);
      for (int i = 0; i < 30; ++i) step(AnimationTick::kIntervalMs);
    }
    EXPECT_FALSE(card && card->isVisible());
    // No event loop runs here to carry out a deferred deletion, so it is delivered by hand before
    // the pointer is checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(card);
    EXPECT_FALSE(bed.tick.isRunning());
  }
  // The override is global to the process, so it is cleared for the tests that follow.
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomMapActorBadge, TheUserRidesTheMountInALargerFrame) {
  KingdomMapActorBadgeModel model;
  model.actor.id = QStringLiteral("me");
  model.actor.isCurrentUser = true;
  model.hasAction = true;
  // The widget's frame is larger than the sprite frame of the model, which is 46 by 46 on foot and
  // 64 by 58 mounted.
  EXPECT_EQ(KingdomMapActorBadge::frameSize(model), QSize(58, 58));
  model.mount = KingdomCosmetics::item(QStringLiteral("mount_griffon"));
  EXPECT_EQ(KingdomMapActorBadge::frameSize(model), QSize(72, 68));
  BadgeBed bed(model);
  EXPECT_EQ(bed.badge->frameRect().size(), QSize(72, 68));
  // Clicks beside the frame, where the pills and the glyph stand, are not the badge's.
  QTest::mouseClick(bed.badge, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(bed.actions, 0);
  bed.click();
  EXPECT_EQ(bed.actions, 1);
}

}  // namespace
