#include "kingdom/shell/kingdom_world_boss_screens.h"

#include "data/quest_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_vigil_suggestions.h"
#include "rules/core/loc.h"
#include "social/vigil/vigil_view.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_sheet.h"

void KingdomWorldBossScreens::install(KingdomCalendarView* home, const KingdomHomeInputs& in) {
  if (!in.tick || !in.worldBoss || !in.vigil) return;
  AnimationTick* tick = in.tick;
  Scheduler* scheduler = &in.scheduler;
  QuestStore* store = &in.store;
  const Clock* clock = &in.clock;
  WorldBossService* worldBoss = in.worldBoss;
  VigilService* vigil = in.vigil;
  home->setSurfaceSlot(KingdomSurfaceSlot::worldBoss,
                       {[=](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
                          WorldBossArenaModel::Inputs arena;
                          arena.mode = store->syncedMode();
                          arena.vigilSuggestionGroups = [home, clock] {
                            return vigilSuggestionGroups(home->snapshot(), clock->now(), clock->timeZone());
                          };
                          arena.onOpenDetails = [home] { home->sheets().open(KingdomSheet::worldBoss); };
                          // Sheets show over the map: the arena steps back for it.
                          arena.onOpenVigil = [home] {
                            home->sheets().open(KingdomSheet::vigil);
                            home->model().closeWorldBossMap();
                          };
                          arena.onClose = [home] { home->model().closeWorldBossMap(); };
                          auto* model = new WorldBossArenaModel(*worldBoss, *vigil, std::move(arena));
                          auto* view = new WorldBossArenaView(model, *tick, *scheduler, parent);
                          // Above the home's floating controls, as the map's popovers are.
                          view->showPopoversIn(home->overlay());
                          return view;
                        },
                        {}});
  home->sheets().setContent(KingdomSheet::worldBoss, [=](std::function<void()> close) -> QWidget* {
    WorldBossSheetModel::Inputs sheet;
    sheet.language = Loc::currentLanguage();
    sheet.mode = store->syncedMode();
    sheet.onClose = close;
    sheet.onJoinVigil = [home] {
      home->sheets().joinVigil([home] { home->model().openWorldBossMap(true); });
    };
    // One sheet at a time: the vigil's takes the world boss's place.
    sheet.onOpenVigil = [home] {
      home->sheets().close(KingdomSheet::worldBoss);
      home->sheets().open(KingdomSheet::vigil);
    };
    return new WorldBossSheet(new WorldBossSheetModel(*worldBoss, std::move(sheet)));
  });
  home->sheets().setContent(KingdomSheet::vigil, [=](std::function<void()> close) -> QWidget* {
    VigilSheetModel::Inputs sheet;
    sheet.suggestionGroups = vigilSuggestionGroups(home->snapshot(), clock->now(), clock->timeZone());
    sheet.onClose = std::move(close);
    return new VigilView(new VigilSheetModel(*vigil, *clock, std::move(sheet)), *scheduler, *tick);
  });
}
