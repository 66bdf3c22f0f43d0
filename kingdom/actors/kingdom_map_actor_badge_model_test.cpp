/*
 * Checks the badge model without any widget: the texts in both languages, the sprite frames, the
 * life of the offers and the choice of bubble. The helpers build actors and offers with just the
 * fields a case needs. Expected texts are French unless a language scope is open, so the default
 * language matters to these tests.
 */
#include "kingdom/actors/kingdom_map_actor_badge_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "rules/core/loc.h"

namespace {

using Kind = KingdomMapActivityKind;
using Model = KingdomMapActorBadgeModel;

// The id follows the user flag: "me" for the user, otherwise "name:" and the lowercased name, so
// "Zoé" becomes "name:zoé", which the accessibility id check relies on.
KingdomMapActor badgeActor(const QString& name, QList<KingdomMapActivity> activities = {},
                           bool user = false) {
  KingdomMapActor made;
  made.id = user ? QStringLiteral("me") : QStringLiteral("name:") + name.toLower();
  made.displayName = name;
  made.isCurrentUser = user;
  made.activities = std::move(activities);
  return made;
}

QuestOffers::Offer offer(const QString& id, bool isNew) {
  QuestOffers::Offer made;
  made.id = id;
  made.isNew = isNew;
  return made;
}

KingdomCosmetics::Item griffon() { return KingdomCosmetics::item(QStringLiteral("mount_griffon")).value(); }

TEST(KingdomMapActorBadgeModel, PillsTooltipAndHoverCard) {
  Model busy;
  // Five activities, two more than kMaxPills, so that the cut in pills() can be told apart from
  // the full lists in the tooltip and the hover card.
  busy.actor = badgeActor(QStringLiteral("Zoé"), {{Kind::calendar, 1, 0},
                                                  {Kind::nestrova, 2, 1},
                                                  {Kind::guild, 3, 0},
                                                  {Kind::linear, 4, 2},
                                                  {Kind::todoist, 5, 0}});
  EXPECT_EQ(busy.pills(), busy.actor.activities.mid(0, 3));
  EXPECT_EQ(busy.helpText(), "Zoé · Calendrier 1, Nestrova 2, Guilde 3, Linear 4, Todoist 5");
  EXPECT_EQ(busy.hoverLines(), (QStringList{"Calendrier\u00A0: 1", "Nestrova\u00A0: 2", "Guilde\u00A0: 3", "Linear\u00A0: 4", "Todoist\u00A0: 5"}));
  EXPECT_EQ(busy.hoverTitle(), "Zoé");
  EXPECT_EQ(busy.hoverTint(), Theme::primaryBright);
  EXPECT_EQ(busy.accessibilityID(), "kingdom-actor-name:zoé");

  Model idle;
  idle.actor = badgeActor(QStringLiteral("Léa"), {}, true);
  EXPECT_TRUE(idle.pills().isEmpty());
  EXPECT_EQ(idle.helpText(), "Léa");
  EXPECT_EQ(idle.hoverLines(), QStringList{"Présent sur la carte"});
  EXPECT_EQ(idle.hoverTitle(), "Léa · moi");
  EXPECT_EQ(idle.hoverTint(), Theme::ember);
  // The suffix depends on the user flag alone, so an empty name still leaves " · moi".
  idle.actor.displayName.clear();
  EXPECT_EQ(idle.hoverTitle(), " · moi");

  // Holds English until the end of the test. The same busy model now answers in English because
  // labels are looked up at each call, so French checks must stay above this line.
  const Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(busy.helpText(), "Zoé · Calendar 1, Nestrova 2, Guild 3, Linear 4, Todoist 5");
  EXPECT_EQ(Model{badgeActor(QStringLiteral("Léa"), {}, true)}.hoverTitle(), "Léa · me");
  EXPECT_EQ(Model{badgeActor(QStringLiteral("Léa"))}.hoverLines(), QStringList{"On the map"});
  // French puts a space before the colon, English none.
  EXPECT_EQ(busy.hoverLines().first(), "Calendar: 1");
}

TEST(KingdomMapActorBadgeModel, SpriteFramesFollowTheUserAndTheMount) {
  const struct {
    const char* what;
    bool user;
    bool mount;
    QSizeF size;
    std::optional<double> ring;
    bool mounted;
  } cases[] = {
      {"the user riding", true, true, {64, 58}, 12, true},
      {"the user on foot", true, false, {46, 46}, 11, false},
      {"another actor, a mount given", false, true, {40, 40}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    Model model;
    model.actor = badgeActor(QStringLiteral("X"), {}, c.user);
    if (c.mount) model.mount = griffon();
    const Model::SpriteFrame frame = model.spriteFrame();
    EXPECT_EQ(frame.size, c.size) << c.what;
    EXPECT_EQ(frame.ringRadius, c.ring) << c.what;
    EXPECT_EQ(frame.mounted, c.mounted) << c.what;
  }
}

TEST(KingdomMapActorBadgeModel, OffersOpenReportAndAccept) {
  const struct {
    bool offers;
    bool action;
    Model::Click click;
  } clicks[] = {{true, true, Model::Click::toggleOffers},
                {false, true, Model::Click::action},
                {false, false, Model::Click::nothing}};
  for (const auto& c : clicks) {
    Model model;
    if (c.offers) model.questOffers = {offer("a", false)};
    model.hasAction = c.action;
    EXPECT_EQ(model.click(), c.click);
  }

  Model model;
  model.actor = badgeActor(QStringLiteral("Ana"));
  // Only b is new, placed between two old offers, to show that opening reports the full list in
  // its order and not just the new entry.
  model.questOffers = {offer("a", false), offer("b", true), offer("c", false)};
  EXPECT_TRUE(model.showsQuestGlyph());
  EXPECT_TRUE(model.hasNewOffers());
  EXPECT_EQ(model.setShowOffers(true), (QStringList{"a", "b", "c"}));  // all of them, once
  EXPECT_FALSE(model.hasNewOffers());
  EXPECT_TRUE(model.setShowOffers(false).isEmpty());
  // Reopening reports nothing, since the first opening put all three ids in locallySeenOfferIDs.
  EXPECT_TRUE(model.setShowOffers(true).isEmpty());
  model.setShowOffers(false);
  // The caller's own state still says "b" is new: seen here, it stays seen.
  model.questOffers.append(offer("d", true));
  EXPECT_TRUE(model.hasNewOffers());
  // The new d makes the list reportable again, and the report repeats a, b and c although they
  // were seen before.
  EXPECT_EQ(model.setShowOffers(true), (QStringList{"a", "b", "c", "d"}));

  Model accepting;
  accepting.questOffers = {offer("x", true)};
  accepting.setShowOffers(false);
  // Sets the flag directly, because opening through setShowOffers(true) would already mark x as
  // seen and hide whether accept() does so.
  accepting.showOffers = true;
  accepting.accept(accepting.questOffers.first());
  EXPECT_FALSE(accepting.showOffers);
  EXPECT_FALSE(accepting.hasNewOffers());
  EXPECT_FALSE(accepting.presentedOffers().first().isNew);
}

TEST(KingdomMapActorBadgeModel, OneBubbleAtATime) {
  KingdomMapActor speaking = badgeActor(QStringLiteral("Ana"));
  speaking.speechText = QStringLiteral("Livré !");
  const KingdomMapActorSpeech live{QStringLiteral("s1"), QStringLiteral("En route"), Kind::todoist};
  const struct {
    const char* what;
    bool hovering;
    bool live;
    bool enabled;
    std::optional<QString> speechID;
    Model::Overlay overlay;
    // An empty identity stands for a case where no bubble is expected; the check on has_value()
    // below depends on this convention.
    QString identity;
  } cases[] = {
      {"hover wins", true, true, true, std::nullopt, Model::Overlay::hoverCard, {}},
      {"a live speech wins", false, true, true, std::nullopt, Model::Overlay::liveSpeech, "s1"},
      {"the own speech, by id", false, false, true, QStringLiteral("done-7"), Model::Overlay::ownSpeech, "done-7"},
      {"the own speech, by text", false, false, true, std::nullopt, Model::Overlay::ownSpeech, "Livré !"},
      {"own speech turned off", false, false, false, std::nullopt, Model::Overlay::none, {}},
  };
  for (const auto& c : cases) {
    Model model;
    model.actor = speaking;
    // Without an id the speech text serves as the identity, which is why the fourth case expects
    // "Livré !".
    model.actor.speechID = c.speechID;
    model.hovering = c.hovering;
    if (c.live) model.speech = live;
    model.actorSpeechEnabled = c.enabled;
    EXPECT_EQ(model.overlay(), c.overlay) << c.what;
    const std::optional<Model::Bubble> bubble = model.bubble();
    EXPECT_EQ(bubble.has_value(), !c.identity.isEmpty()) << c.what;
    if (bubble) {
      EXPECT_EQ(bubble->identity, c.identity) << c.what;
    }
  }
  Model model;
  model.actor = speaking;
  model.speech = live;
  EXPECT_EQ(model.bubble()->tint, (ColorPair{0xD5B14A, 0xF1CF72}));
  // Removing the live speech lets the own speech through at once, with no other call needed.
  model.speech.reset();
  EXPECT_EQ(model.bubble()->text, "Livré !");
  EXPECT_EQ(model.ownSpeechSeenID(), "Livré !");
}

}  // namespace
