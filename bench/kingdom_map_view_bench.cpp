// The kingdom map screen offscreen at 1920 × 1080.
//
// - BM_KingdomMapScreenFrame: one frame of the whole screen with every layer
//   and marker it builds itself: the map, buildings at level 12, rain, the
//   Scourge at rage 2, the two decorations of the catalogue, the bridge, the
//   expedition post, the campfire, the solo boss arena, the guild boss, the
//   campaign banner and the top controls. Target: 8 ms a frame.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "bench/offscreen_app.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"

namespace {

KingdomMapViewModel::Inputs everything() {
  KingdomMapViewModel::Inputs in;
  in.spots = {{KingdomRealmID::family, 5, 2},   {KingdomRealmID::personal, 3, 3},
              {KingdomRealmID::factions, 1, 0}, {KingdomRealmID::reminders, 0, 0},
              {KingdomRealmID::tickets, 12, 4}, {KingdomRealmID::deadlines, 2, 0}};
  in.buildingArt = true;
  in.tovikLevel = 12;
  KingdomMapWorldState::Inputs world;
  WorldBossBoard board;
  board.boss.key = QStringLiteral("golem");
  board.boss.hp = 10000;
  board.boss.rage = 40;
  board.boss.status = QStringLiteral("active");
  world.worldBossBoard = board;
  world.currentWeather = WeatherService::Now{QStringLiteral("cloud.rain.fill"), 9, 61};
  Campaigns::Campaign campaign;
  campaign.title = QStringLiteral("Déménagement");
  campaign.realm = WorldQuests::Realm::family;
  campaign.chapters.resize(5);
  world.campaigns = {campaign};
  in.world = KingdomMapWorldState::derive(world);
  in.worldBossBoard = board;
  GuildBoard::Season season;
  season.boss.key = QStringLiteral("golem_procrastination");
  season.boss.hp = 12000;
  season.boss.hpLeft = 7420;
  in.guildSeason = season;
  // The catalogue's two decorations, drawn from their art.
  for (const KingdomCosmetics::Item& item : KingdomCosmetics::catalog(KingdomCosmetics::Kind::decoration))
    in.placedDecorations.append(item);
  return in;
}

void BM_KingdomMapScreenFrame(benchmark::State& state) {
  offscreenApp();
  AnimationTick tick;
  ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc());
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  KingdomMapView view(tick, scheduler, preferences, {});
  view.resize(1920, 1080);
  KingdomMapView::Extras extras;
  extras.weeklyBoss = WeeklyBoss::Boss{};
  const KingdomMapViewModel::Inputs inputs = everything();
  // A decoration without its art would draw the emoji in its place.
  for (const KingdomCosmetics::Item& item : inputs.placedDecorations) {
    if (!PixelSprite::load(item.spriteName)) {
      state.SkipWithError("a decoration's art is missing");
      return;
    }
  }
  view.setInputs(inputs, extras);
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  view.render(&frame);
  for (auto _ : state) {
    view.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_KingdomMapScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
