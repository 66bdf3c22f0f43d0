/*
 * Checks which layers the map model shows, in what stacking order, and at which points the markers
 * stand. The tests fill an Inputs, pass it through model(), which sets the inputs and then the
 * view size, and read the answers back from that object. Hover state is kept apart from the
 * inputs: it is set by calls on the finished model and decides whether the hover labels show.
 * order() and position() turn the stack into a list and an index, bottom first, so that two layers
 * can be compared.
 */
#include "kingdom/map/kingdom_map_view_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Model = KingdomMapViewModel;
using L = Model::Layer;
using Spot = KingdomMapBuildingHotspot::Spot;

const QSizeF kMapSize{1672, 941};  // the art's own size: image points are view points

// Each realm gets a spot with the same figures, so two lists differ only in which realms have a
// building.
QList<Spot> spots(QList<KingdomRealmID> realms) {
  QList<Spot> out;
  for (const KingdomRealmID realm : realms) out.append({realm, 1, 0});
  return out;
}

QList<Spot> everyRealm() { return spots(allCases<KingdomRealmID>()); }

// Takes the inputs by value: a test keeps its own copy, can change it and can hand it to
// setInputs() again on the same model, as the depth test does to start an expedition.
std::unique_ptr<Model> model(Model::Inputs inputs, QSizeF size = kMapSize) {
  auto m = std::make_unique<Model>();
  m->setInputs(std::move(inputs));
  m->setViewSize(size);
  return m;
}

QList<L> order(const std::unique_ptr<Model>& m) {
  QList<L> out;
  for (const Model::StackedLayer& layer : m->layers()) out.append(layer.layer);
  return out;
}

// Gives -1 for a layer that is not shown, so a "greater than" check proves an order only where the
// lower layer is known to be present.
qsizetype position(const std::unique_ptr<Model>& m, L layer) { return order(m).indexOf(layer); }

KingdomCosmetics::Item decoration(int i) {
  KingdomCosmetics::Item item;
  item.id = QStringLiteral("deco%1").arg(i);
  item.spriteName = QStringLiteral("deco_%1").arg(i);
  return item;
}

// The first of two chapters is done, so the campaign stands at chapter 2 of 2. The status is left
// alone: the tests put the result straight into activeCampaigns, past the status filter in
// KingdomMapWorldState::derive().
Campaigns::Campaign activeCampaign(QString title, WorldQuests::Realm realm) {
  Campaigns::Campaign c;
  c.id = title;
  c.title = title;
  c.realm = realm;
  c.chapters = {Campaigns::Chapter{}, Campaigns::Chapter{}};
  c.chapters[0].completed = true;
  return c;
}

// Only the points left vary: season(0) is a beaten boss without a marker, season(1) the smallest
// whole number that still shows it.
GuildBoard::Season season(qint64 hpLeft) {
  GuildBoard::Season s;
  s.boss.key = QStringLiteral("ogre");
  s.boss.hp = 500;
  s.boss.hpLeft = hpLeft;
  return s;
}

// Gives each layer of the expected list its reason to show, then compares the whole stack, bottom
// first. A layer that is added or moved to another depth has to be placed in this list as well.
TEST(KingdomMapViewModel, EveryChildIsDrawnByDepthThenInTheOrderItIsDeclared) {
  Model::Inputs inputs;
  inputs.spots = everyRealm();
  inputs.buildingArt = true;
  inputs.placedDecorations = {decoration(1)};
  inputs.world.scourgeEffects = WorldBoss::scourgeEffects(2);
  inputs.world.displayedWeather = WeatherService::Now{QStringLiteral("sun.max"), 20, 0};
  // The banner also needs a building in the campaign's realm; everyRealm() supplies the one for
  // family.
  inputs.world.activeCampaigns = {activeCampaign(QStringLiteral("Déménagement"), WorldQuests::Realm::family)};
  WorldBossBoard board;
  board.boss.hp = 100;
  board.boss.status = QStringLiteral("active");
  inputs.worldBossBoard = board;
  inputs.guildSeason = season(200);
  inputs.hasWeeklyBoss = true;
  auto m = model(inputs);
  // The two hover labels depend on the pointer and not on the inputs, so they are switched on once
  // the model is built.
  m->buildingHoverChanged(m->hotspots().first(), true);
  m->setWorldBossHovered(true);

  EXPECT_EQ(order(m), (QList<L>{L::background, L::scourgeGround, L::weather, L::buildings, L::decorations,
                                L::scourgeSky, L::shade, L::buildingHotspots, L::liveOverlay, L::contractBoard,
                                L::headsUpRow, L::expeditionPost, L::campfire, L::soloBossArena,
                                L::ticketWorkspaceMenu, L::guildBoss, L::campaignBanner, L::buildingHoverLabel,
                                L::worldBossBridge, L::worldBossHoverLabel}));

  // A live actor under the pointer rises above the banner but stays under the
  // hover label; during an expedition the walkers pass over every marker and
  // the bridge, and only the Scourge's label stays above them.
  m->setLiveHoverRaised(true);
  EXPECT_EQ(m->liveOverlayZ(), 30);
  EXPECT_GT(position(m, L::liveOverlay), position(m, L::campaignBanner));
  EXPECT_LT(position(m, L::liveOverlay), position(m, L::buildingHoverLabel));
  inputs.expeditionRunning = true;
  // The same model receives the changed inputs, so the hover states set above have to survive the
  // call.
  m->setInputs(inputs);
  EXPECT_FALSE(m->expeditionPostEnabled());
  EXPECT_GT(position(m, L::liveOverlay), position(m, L::guildBoss));
  EXPECT_GT(position(m, L::liveOverlay), position(m, L::campaignBanner));
  EXPECT_GT(position(m, L::liveOverlay), position(m, L::worldBossBridge));
  // Also proves that the label is still shown: an absent layer would give -1, which cannot equal
  // the last index of a stack that is not empty.
  EXPECT_EQ(position(m, L::worldBossHoverLabel), order(m).size() - 1);
}

// Each case takes away one reason for a layer to show. The layer is checked as present with the
// full inputs first and as absent after the change, so one that is missing for some other reason
// already fails at the first check.
TEST(KingdomMapViewModel, MarkersAndLayersStayAwayWhenWhatTheyShowIsMissing) {
  // Only the status tells that this boss is gone; no damage is filled in.
  WorldBossBoard slain;
  slain.boss.hp = 100;
  slain.boss.status = QStringLiteral("slain");
  // The status still says active, so the damage alone has to count: 100 points less 100 dealt
  // leaves 0.
  WorldBossBoard spent;
  spent.boss.hp = 100;
  spent.boss.dealt = 100;
  spent.boss.status = QStringLiteral("active");
  const struct {
    const char* name;
    std::function<void(Model::Inputs&)> change;
    L hidden;
  } cases[] = {
      {"art missing for a realm", [](Model::Inputs& i) { i.buildingArt = false; }, L::buildings},
      {"no decoration", [](Model::Inputs& i) { i.placedDecorations.clear(); }, L::decorations},
      {"slain world boss", [&](Model::Inputs& i) { i.worldBossBoard = slain; }, L::worldBossBridge},
      {"slain world boss, its label", [&](Model::Inputs& i) { i.worldBossBoard = slain; },
       L::worldBossHoverLabel},
      {"damage equals the points", [&](Model::Inputs& i) { i.worldBossBoard = spent; }, L::worldBossBridge},
      {"damage equals the points, its label", [&](Model::Inputs& i) { i.worldBossBoard = spent; },
       L::worldBossHoverLabel},
      {"no tickets forge",
       [](Model::Inputs& i) {
         i.spots = spots({KingdomRealmID::family, KingdomRealmID::personal, KingdomRealmID::factions});
       },
       L::ticketWorkspaceMenu},
      {"guild boss at 0 points", [](Model::Inputs& i) { i.guildSeason = season(0); }, L::guildBoss},
      {"no guild season", [](Model::Inputs& i) { i.guildSeason.reset(); }, L::guildBoss},
      {"no weekly boss", [](Model::Inputs& i) { i.hasWeeklyBoss = false; }, L::soloBossArena},
      {"first campaign's realm without a building",
       [](Model::Inputs& i) {
         // The second campaign's realm, tickets, does have a building, and still no banner may
         // appear: the model looks at the first campaign only and does not fall back to the next.
         i.spots = spots({KingdomRealmID::personal, KingdomRealmID::tickets});
         i.world.activeCampaigns = {activeCampaign(QStringLiteral("A"), WorldQuests::Realm::family),
                                    activeCampaign(QStringLiteral("B"), WorldQuests::Realm::tickets)};
       },
       L::campaignBanner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model::Inputs inputs;
    inputs.spots = everyRealm();
    inputs.buildingArt = true;
    inputs.placedDecorations = {decoration(1)};
    WorldBossBoard alive;
    alive.boss.hp = 100;
    // One step from the limit: 99 of 100 points dealt here, and 1 point left to the guild boss
    // below, must still show their markers.
    alive.boss.dealt = 99;
    alive.boss.status = QStringLiteral("active");
    inputs.worldBossBoard = alive;
    inputs.guildSeason = season(1);
    inputs.hasWeeklyBoss = true;
    inputs.world.activeCampaigns = {activeCampaign(QStringLiteral("A"), WorldQuests::Realm::tickets)};
    auto shown = model(inputs);
    shown->setWorldBossHovered(true);
    ASSERT_TRUE(shown->shows(c.hidden));
    // The first model was given a copy, so this change reaches only the second one.
    c.change(inputs);
    auto hidden = model(inputs);
    // Hovered like the first model, so that a missing label can only come from the change.
    hidden->setWorldBossHovered(true);
    EXPECT_FALSE(hidden->shows(c.hidden));
    // shows() and layers() have to agree: a layer reported as hidden must not turn up in the
    // stack.
    EXPECT_EQ(position(hidden, c.hidden), -1);
  }
}

// A user not enlisted yet sees the bridge as the way to raise a banner,
// whatever the board; once enlisted, only a living boss keeps it.
TEST(KingdomMapViewModel, TheBridgeStandsForAUserNotEnlistedWhateverTheBoard) {
  WorldBossBoard slain;
  slain.boss.hp = 100;
  slain.boss.status = QStringLiteral("slain");
  const struct {
    const char* name;
    bool raisesBanner;
    std::optional<WorldBossBoard> board;
    bool shown;
  } cases[] = {
      {"not enlisted, no board", true, std::nullopt, true},
      {"not enlisted, a slain boss", true, slain, true},
      {"enlisted, no board yet", false, std::nullopt, false},
      {"enlisted, a slain boss", false, slain, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model::Inputs inputs;
    inputs.worldBossRaisesBanner = c.raisesBanner;
    inputs.worldBossBoard = c.board;
    auto m = model(inputs);
    // The pointer is over the bridge in each case, so the label has to come and go with the bridge
    // itself.
    m->setWorldBossHovered(true);
    EXPECT_EQ(m->shows(L::worldBossBridge), c.shown);
    EXPECT_EQ(m->shows(L::worldBossHoverLabel), c.shown);
  }
}

// The anchors repeat after four: decoration 4 falls on 4 % 4 = 0 and stands where decoration 0
// does, at (600, 405).
TEST(KingdomMapViewModel, DecorationsStandOnFourAnchorsInTurn) {
  Model::Inputs inputs;
  for (int i = 0; i < 5; ++i) inputs.placedDecorations.append(decoration(i));
  const QList<Model::Decoration> placed = model(inputs)->decorations();
  ASSERT_EQ(placed.size(), 5);
  EXPECT_EQ(placed[0].center, QPointF(600, 405));
  EXPECT_EQ(placed[3].center, QPointF(1150, 715));
  EXPECT_EQ(placed[4].center, QPointF(600, 405));
  // Sharing an anchor replaces nothing; the fifth entry keeps its own item.
  EXPECT_EQ(placed[4].item.id, QStringLiteral("deco4"));
  EXPECT_TRUE(model({})->decorations().isEmpty());
}

TEST(KingdomMapViewModel, MarkersAreCentredOnTheirProjectedPointsAndAtTheOriginWithoutAView) {
  Model::Inputs inputs;
  inputs.spots = everyRealm();
  inputs.placedDecorations = {decoration(0)};
  inputs.world.activeCampaigns = {activeCampaign(QStringLiteral("A"), WorldQuests::Realm::tickets)};

  // Twice the art's width and height: points scale by 2.
  auto doubled = model(inputs, kMapSize * 2);
  // Halved back to image points, the post stands at (430, 860) and the guild boss at (836, 164).
  EXPECT_EQ(doubled->markerCenter(Model::Marker::expeditionPost), QPointF(860, 1720));
  EXPECT_EQ(doubled->markerCenter(Model::Marker::guildBoss), QPointF(1672, 328));
  const QRectF forge = KingdomMapBuildingHotspot::area(KingdomRealmID::tickets);
  // The gap of 6 above the building is in image points and grows with the map, here to 12 view
  // points.
  EXPECT_EQ(doubled->campaignBanner()->center, QPointF(forge.center().x() * 2, (forge.top() - 6) * 2));
  const QRectF forgeInView =
      KingdomMapBuildingHotspot::viewRect({{KingdomRealmID::tickets, 1, 0}, forge}, kMapSize * 2);
  // The offsets 4 and 21 are view points added after the projection, so unlike the banner's gap
  // they are not doubled.
  EXPECT_EQ(doubled->ticketWorkspaceMenuCenter(), QPointF(forgeInView.right() + 4, forgeInView.top() + 21));

  // One side that is zero or negative is enough to count as no view, even if the other could be
  // used.
  for (const QSizeF empty : {QSizeF(0, 0), QSizeF(800, 0), QSizeF(-5, 600)}) {
    auto m = model(inputs, empty);
    for (const auto marker : {Model::Marker::expeditionPost, Model::Marker::campfire, Model::Marker::soloBossArena,
                              Model::Marker::contractBoard, Model::Marker::guildBoss}) {
      EXPECT_EQ(m->markerCenter(marker), QPointF(0, 0));
    }
    // The decoration and the banner are still there without a view; only their points fall back to
    // the origin.
    EXPECT_EQ(m->decorations().first().center, QPointF(0, 0));
    EXPECT_EQ(m->campaignBanner()->center, QPointF(0, 0));
  }
}

// The pointer can enter the next building before the exit from the last one is reported. An exit
// may clear the hover only when it comes from the building now held; otherwise the late exit from
// a would remove b's label with the pointer still on b.
TEST(KingdomMapViewModel, ALateExitFromTheLastBuildingKeepsTheLabelOfTheNextOne) {
  Model::Inputs inputs;
  inputs.spots = everyRealm();
  auto m = model(inputs);
  const KingdomMapBuildingHotspot a = m->hotspots()[0];
  const KingdomMapBuildingHotspot b = m->hotspots()[1];
  m->buildingHoverChanged(a, true);
  m->buildingHoverChanged(b, true);
  m->buildingHoverChanged(a, false);
  ASSERT_TRUE(m->hoveredBuilding());
  EXPECT_EQ(m->hoveredBuilding()->spot.id, b.spot.id);
  EXPECT_TRUE(m->shows(L::buildingHoverLabel));
  m->buildingHoverChanged(b, false);
  EXPECT_FALSE(m->hoveredBuilding());
  EXPECT_FALSE(m->shows(L::buildingHoverLabel));
}

TEST(KingdomMapViewModel, TheBannerNamesTheFirstActiveCampaignAndItsChapter) {
  Model::Inputs inputs;
  inputs.spots = everyRealm();
  Campaigns::Campaign moving = activeCampaign(QStringLiteral("Déménagement"), WorldQuests::Realm::family);
  // Resizing keeps the finished first chapter and appends unfinished ones. The first open chapter
  // has index 1, which the banner counts from 1: chapter 2 of 5.
  moving.chapters.resize(5);
  // Both campaigns have a building on the map, so only their order in the list decides which one
  // is named.
  inputs.world.activeCampaigns = {moving, activeCampaign(QStringLiteral("Autre"), WorldQuests::Realm::tickets)};
  const std::optional<Model::Banner> banner = model(inputs)->campaignBanner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, QStringLiteral("Déménagement"));
  EXPECT_EQ(banner->chapterIndex, 2);
  EXPECT_EQ(banner->chapterTotal, 5);
}

// Without a level in the inputs the model answers 1, so the display has a number to show from the
// start.
TEST(KingdomMapViewModel, TheShownLevelIsTheCharactersElseTheFirst) {
  Model::Inputs inputs;
  EXPECT_EQ(model(inputs)->displayedLevel(), 1);
  inputs.tovikLevel = 17;
  EXPECT_EQ(model(inputs)->displayedLevel(), 17);
}

}  // namespace
