/*
 * Feeds derive() with small hand-made stores and checks one part of the result at a time. derive()
 * is static and keeps nothing, so a case builds fresh Inputs and sets just the fields its rule
 * depends on, leaving the others at their defaults. Expected numbers stand as literals, so a
 * changed formula or threshold shows up here instead of moving along with the code.
 */
#include "kingdom/map/kingdom_map_world_state.h"

#include <gtest/gtest.h>

namespace {

using State = KingdomMapWorldState;
using Campaign = Campaigns::Campaign;

// derive() reads nothing but the rage from the board; the other fields only make it look like a
// living boss.
WorldBossBoard boardWithRage(qint64 rage) {
  WorldBossBoard board;
  board.boss.key = QStringLiteral("wyrm");
  board.boss.hp = 1000;
  board.boss.rage = rage;
  board.boss.status = QStringLiteral("active");
  return board;
}

// Makes one chapter for each flag, in order: {true, false} is a campaign of two chapters with the
// first one done.
Campaign campaign(QString id, WorldQuests::Realm realm, Campaign::Status status, QList<bool> completed) {
  Campaign c;
  c.id = id;
  c.title = id;
  c.realm = realm;
  c.status = status;
  for (qsizetype i = 0; i < completed.size(); ++i) {
    Campaigns::Chapter chapter;
    chapter.id = QString::number(i);
    chapter.completed = completed[i];
    c.chapters.append(chapter);
  }
  return c;
}

TEST(KingdomMapWorldState, RageDarkensTheBuildingsAndAStrongScourgeHidesTheWeather) {
  const WeatherService::Now rain{QStringLiteral("cloud.rain"), 12, 61};
  const struct {
    // No value means no board at all, which has to come out like a rage of 0.
    std::optional<qint64> rage;
    qint64 level;
    State::Tint tint;
    bool weatherShown;
  } cases[] = {
      {std::nullopt, 0, {1, 1, 1}, true},
      {74, 2, {0.9, 0.83, 0.78}, true},
      {75, 3, {0.85, 0.745, 0.67}, false},
      {100, 4, {0.8, 0.66, 0.56}, false},
  };
  for (const auto& c : cases) {
    // In a failure message -1 stands for the case without a board.
    SCOPED_TRACE(c.rage.value_or(-1));
    State::Inputs inputs;
    if (c.rage) inputs.worldBossBoard = boardWithRage(*c.rage);
    inputs.currentWeather = rain;
    const State state = State::derive(inputs);
    EXPECT_EQ(state.displayedRage, c.rage.value_or(0));
    EXPECT_EQ(state.rageLevel, c.level);
    EXPECT_EQ(state.scourgeEffects.isEmpty(), c.level < 1);
    // Compared with a tolerance because the tint is computed in floating point and need not match
    // the literal to the last bit.
    EXPECT_NEAR(state.buildingTint.red, c.tint.red, 1e-9);
    EXPECT_NEAR(state.buildingTint.green, c.tint.green, 1e-9);
    EXPECT_NEAR(state.buildingTint.blue, c.tint.blue, 1e-9);
    EXPECT_EQ(state.displayedWeather.has_value(), c.weatherShown);
  }
  EXPECT_FALSE(State::derive({}).displayedWeather.has_value()) << "no current weather, no weather layer";
}

TEST(KingdomMapWorldState, AmbientMotionAndReducedMotionBothDecideTheMovingLayers) {
  // The first entry names the tuple type; the plain braces after it have no type of their own and
  // take that one.
  for (const auto& [ambient, reduce, animated] :
       {std::tuple{true, false, true}, {true, true, false}, {false, false, false}}) {
    State::Inputs inputs;
    inputs.ambientMotion = ambient;
    inputs.reduceMotion = reduce;
    EXPECT_EQ(State::derive(inputs).animated, animated);
  }
}

TEST(KingdomMapWorldState, OffersGoToThePeopleWhoGiveThemAndTheRestToTheBoard) {
  KingdomMapActor me;
  me.id = QStringLiteral("me");
  me.isCurrentUser = true;
  me.emailKeys = {QStringLiteral("email:me@example.org")};
  KingdomMapActor alice;
  alice.id = QStringLiteral("name:alice");
  alice.displayName = QStringLiteral("Alice");
  // Of the two keys only the e-mail one may reach the routing, as the check below confirms.
  alice.emailKeys = {QStringLiteral("email:alice@example.org"), QStringLiteral("linear:alice-42")};

  EXPECT_EQ(State::giverActor(alice).emails, QSet<QString>{QStringLiteral("alice@example.org")});

  QuestOffers::Offer fromAlice;
  fromAlice.id = QStringLiteral("invite:1");
  fromAlice.giverEmail = QStringLiteral("alice@example.org");
  // The address belongs to an actor on the map, but that actor is the current user, so the offer
  // has to end up among the orphans.
  QuestOffers::Offer fromMe;
  fromMe.id = QStringLiteral("invite:2");
  fromMe.giverEmail = QStringLiteral("me@example.org");
  // Has a name and no address, and nobody on the map bears that name.
  QuestOffers::Offer fromStranger;
  fromStranger.id = QStringLiteral("linear:3");
  fromStranger.giver = QStringLiteral("Zoé");

  State::Inputs inputs;
  inputs.actors = {me, alice};
  inputs.questOffers = {fromAlice, fromMe, fromStranger};
  const State state = State::derive(inputs);
  EXPECT_EQ(state.offerAssignment.byActor.value(alice.id), QList<QuestOffers::Offer>{fromAlice});
  // The orphans keep the order in which the offers came in.
  EXPECT_EQ(state.offerAssignment.orphans, (QList<QuestOffers::Offer>{fromMe, fromStranger}));
  EXPECT_EQ(state.linkableActors, QList<KingdomMapActor>{alice});
}

TEST(KingdomMapWorldState, TheDemoBoardReplacesTodaysBoard) {
  WorldQuests::DailyBoard today;
  today.dayKey = QStringLiteral("2026-12-17");
  WorldQuests::DailyBoard demo;
  demo.dayKey = QStringLiteral("demo");
  State::Inputs inputs;
  inputs.worldQuestsBoard = today;
  EXPECT_EQ(State::derive(inputs).worldQuestsBoard, today);
  // Both boards are set from here on, so this checks which one wins and not merely that the demo
  // board is passed through.
  inputs.demoBoard = demo;
  EXPECT_EQ(State::derive(inputs).worldQuestsBoard, demo);
}

TEST(KingdomMapWorldState, OnlyActiveCampaignsCountAndTheJourneyNamesTheOneOfItsRealm) {
  using R = WorldQuests::Realm;
  using S = Campaign::Status;
  // It has an open chapter and a realm the first case asks for, so its status alone keeps it out.
  const Campaign dormantTickets = campaign(QStringLiteral("Sommeil"), R::tickets, S::dormant, {true, false});
  // The first open chapter has index 1, hence the expected chapter 2 of 5.
  const Campaign moving = campaign(QStringLiteral("Déménagement"), R::family, S::active, {true, false, false, false, false});
  // Still active although nothing is left to play. No chapter index is found, so the number falls
  // back to the chapter count: 3 of 3.
  const Campaign done = campaign(QStringLiteral("Fini"), R::personal, S::active, {true, true, true});

  Journey::Candidate step;
  step.kind = Journey::CandidateKind::campaignStep;
  const struct {
    const char* name;
    QList<Campaign> campaigns;
    // Empty means that there is no main step; the realm is then not read.
    std::optional<Journey::CandidateKind> kind;
    R realm;
    std::optional<KingdomJourneyTrackerModel::CampaignContext> context;
  } cases[] = {
      {"dormant alone", {dormantTickets}, Journey::CandidateKind::campaignStep, R::tickets, std::nullopt},
      {"step of its realm", {dormantTickets, moving}, Journey::CandidateKind::campaignStep, R::family,
       KingdomJourneyTrackerModel::CampaignContext{QStringLiteral("Déménagement"), 2, 5}},
      {"all chapters done", {done}, Journey::CandidateKind::campaignStep, R::personal,
       KingdomJourneyTrackerModel::CampaignContext{QStringLiteral("Fini"), 3, 3}},
      {"no campaign of the step's realm", {moving}, Journey::CandidateKind::campaignStep, R::reminders, std::nullopt},
      {"another kind of step", {moving}, Journey::CandidateKind::invitation, R::family, std::nullopt},
      {"no main step", {moving}, std::nullopt, R::family, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State::Inputs inputs;
    inputs.campaigns = c.campaigns;
    if (c.kind) {
      // step is shared by the cases. Kind and realm are both written before it is used, so nothing
      // carries over from the case before.
      step.kind = *c.kind;
      step.realm = c.realm;
      inputs.mainStep = step;
    }
    const State state = State::derive(inputs);
    EXPECT_EQ(state.trackerCampaignContext, c.context);
    for (const Campaign& active : state.activeCampaigns) EXPECT_EQ(active.status, S::active);
  }
}

}  // namespace
