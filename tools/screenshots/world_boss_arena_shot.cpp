// world-boss-arena-shot light|dark STEP OUTPUT.png [en]: the world boss's
// arena in a window against the loopback stand-in's default script, at one
// STEP: "no-board" (not enlisted: the map and the banner), "alive" (the
// board, the boss standing, the pointer on today's damage), "ranking" (the
// banner's ranking open) or "banner-error" (not enlisted, the banner panel
// after a refused attempt); or, the vigil played against the same script
// from 11:52 in Paris with the fire drawn still, "vigil" (the fire burning,
// four candles and two cries, the user's figure and the bot), "vigil-idle"
// (the lobby panel before joining), "vigil-burning" (the panel while the
// fire burns, a task ticked), "vigil-resolving" (the panel at the vigil's
// end, the loot being settled) or "vigil-editor" (the pledge editor over the
// panel).
#include <QApplication>

#include "app/ui/animation_tick.h"
#include "data/character_source.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"
#include "tools/screenshots/vigil_shot_play.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "world-boss-arena-shot light|dark "
                 "no-board|alive|ranking|banner-error|vigil|vigil-idle|vigil-burning|vigil-resolving|vigil-editor "
                 "OUTPUT.png [en]"))
    return 1;
  const QString step = args.at(2);
  const bool vigilStep = step.startsWith(QLatin1String("vigil"));
  const bool enlisted = step == QLatin1String("alive") || step == QLatin1String("ranking") || vigilStep;
  DesktopMotion::overrideForTesting(false);

  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);
  if (step == QLatin1String("banner-error"))
    standin.answer("POST", QStringLiteral("/api/worldboss/enlist"),
                   StandinAnswer::json(429, QByteArray(R"({"error": "rate_limited"})")));

  const QDateTime start(QDate(2025, 3, 19), vigilStep ? QTime(10, 52) : QTime(19, 0), QTimeZone::utc());
  ManualClock clock(start, QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  MemoryKeychain keychain;
  if (enlisted) keychain.set(QStringLiteral("standin-worldboss-key"), QStringLiteral("worldboss.apiKey"));
  preferences.set(QString::fromLatin1(WorldBossService::kDealtDayKey), QStringLiteral("2025-03-19"));
  preferences.set(QString::fromLatin1(WorldBossService::kDealtTodayKey), 495);
  HttpTransport transport;
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  // Not seated at the fire: the user's figure stands by.
  record.name = step == QLatin1String("vigil") ? QStringLiteral("Anne") : QStringLiteral("Stand-in");
  InMemoryCharacterSource character(record);
  const BackendSettings backend{standin.root().toString(),
                                QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef")};
  WorldBossService service({keychain, preferences, cloud, transport, clock, character, backend},
                           SecretCalls::Run::inPlace);
  VigilService vigil({service, preferences, transport, clock, scheduler, [] { return false; }, backend});

  // Two pledges for the 12:00 vigil (11:00 UTC), the first kept once it burns.
  const QString slot = WorldBossVigil::slot(start.addSecs(600));
  VigilService::persistLines(preferences, {QStringLiteral("Relire le devis"), QStringLiteral("Appeler Jeanne"), {}},
                             slot);
  const bool idle = step == QLatin1String("vigil-idle") || step == QLatin1String("vigil-editor");
  if (vigilStep && !idle) {
    if (!VigilShotPlay::joinLobby(vigil) ||
        !VigilShotPlay::step(vigil, clock, scheduler, VigilService::Stage::Kind::burning))
      return 1;
    vigil.toggleDone(0);
    if (!VigilShotPlay::bringCries(vigil, standin)) return 1;
  }
  // Nothing to restore on showing: the arena stays idle.
  if (idle) standin.answer("GET", QStringLiteral("/api/vigil/room"), StandinAnswer::json(404, QByteArray("{}")));
  if (step == QLatin1String("vigil-resolving")) clock.setNow(*WorldBossVigil::sessionEnd(vigil.stage().slot));

  const QList<VigilSuggestionGroup> groups{
      {QStringLiteral("Agenda du jour"), {QStringLiteral("Relire le devis"), QStringLiteral("Point d'équipe")}},
      {QStringLiteral("Rappels"), {QStringLiteral("Appeler Jeanne"), QStringLiteral("Arroser les plantes")}},
  };
  AnimationTick tick;
  WorldBossArenaModel::Inputs inputs{std::nullopt, std::nullopt, [groups] { return groups; }, {},
                                     Loc::currentLanguage()};
  // The lobby's header shows its way to the vigil's sheet, as in the app.
  inputs.onOpenVigil = [] {};
  auto* model = new WorldBossArenaModel(service, vigil, inputs);
  WorldBossArenaView view(model, tick, scheduler);
  view.setWindowTitle(QStringLiteral("Kelvara"));
  // The vigil's candles keep their 64 points whatever the scale: the map at
  // its own size gives them room.
  view.resize(shotSize(vigilStep ? QSize(1672, 941) : QSize(1254, 706)));
  QEventLoop appeared;
  bool ended = false;
  QObject::connect(model, &WorldBossArenaModel::appearEnded, &appeared, [&] {
    ended = true;
    appeared.quit();
  });
  view.show();
  if (!ended) appeared.exec();
  if (step == QLatin1String("alive")) model->setHovered(WorldBossArenaModel::Marker::contribution, true);
  if (step == QLatin1String("ranking")) model->click(WorldBossArenaModel::Marker::ranking);
  if (step == QLatin1String("banner-error")) {
    model->click(WorldBossArenaModel::Marker::banner);
    QApplication::processEvents();
    if (WorldBossBannerPanel* panel = view.bannerPanel()) QCoro::waitFor(panel->model().enlist());
  }
  if (step == QLatin1String("vigil")) {
    model->setVigilBotJoined(true);
  } else if (vigilStep) {
    model->setShowVigilLobby(true);
    QApplication::processEvents();
    if (!view.lobbyPanel()) return 1;
    if (step == QLatin1String("vigil-editor")) view.lobbyPanel()->press(VigilMapLobbyPanel::Target::pledge, 0);
  }
  QApplication::processEvents();
  return view.grab().save(args.at(3)) ? 0 : 1;
}
