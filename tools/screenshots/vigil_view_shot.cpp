// vigil-view-shot light|dark STEP OUTPUT.png [en]: the sheet "La Veillée
// d'armes" against the loopback stand-in's default script, at one STEP:
// "idle" (before joining, scrolled to the pledge editor, two lines written
// and the join button), "lobby" (joined, scrolled to the status: two of
// three watchers), "burning"
// (the fire of four, two cries over the candles) or "resolved" (the vigil
// held, its gold and the belfry's strike). The vigil is played in virtual
// time on 19 March 2025 from 11:52 in Paris; the fire is drawn still.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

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
#include "social/vigil/vigil_view.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"
#include "tools/screenshots/vigil_shot_play.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "vigil-view-shot light|dark idle|lobby|burning|resolved OUTPUT.png [en]")) return 1;
  const QString step = args.at(2);
  DesktopMotion::overrideForTesting(false);

  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);

  const QDateTime start(QDate(2025, 3, 19), QTime(10, 52), QTimeZone::utc());
  ManualClock clock(start, QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  MemoryKeychain keychain;
  keychain.set(QStringLiteral("standin-worldboss-key"), QStringLiteral("worldboss.apiKey"));
  HttpTransport transport;
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.name = QStringLiteral("Stand-in");
  InMemoryCharacterSource character(record);
  const BackendSettings backend{standin.root().toString(),
                                QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef")};
  WorldBossService worldBoss({keychain, preferences, cloud, transport, clock, character, backend},
                             SecretCalls::Run::inPlace);
  VigilService vigil({worldBoss, preferences, transport, clock, scheduler, [] { return true; }, backend});

  // Two pledges for the 12:00 vigil (11:00 UTC), the first kept once it burns.
  const QString slot = WorldBossVigil::slot(start.addSecs(600));
  VigilService::persistLines(preferences, {QStringLiteral("Relire le devis"), QStringLiteral("Appeler Jeanne"), {}},
                             slot);
  if (step != QLatin1String("idle") && !VigilShotPlay::joinLobby(vigil)) return 1;
  const auto play = [&](VigilService::Stage::Kind kind) { return VigilShotPlay::step(vigil, clock, scheduler, kind); };
  if (step == QLatin1String("burning") || step == QLatin1String("resolved")) {
    if (!play(VigilService::Stage::Kind::burning)) return 1;
    vigil.toggleDone(0);
  }
  // The cries of the room that lit the fire come in at the next read while
  // it burns.
  if (step == QLatin1String("burning") && !VigilShotPlay::bringCries(vigil, standin)) return 1;
  if (step == QLatin1String("resolved") && !play(VigilService::Stage::Kind::resolved)) return 1;

  const QList<VigilSuggestionGroup> groups{
      {QStringLiteral("Agenda du jour"), {QStringLiteral("Relire le devis"), QStringLiteral("Point d'équipe")}},
      {QStringLiteral("Rappels"), {QStringLiteral("Appeler Jeanne"), QStringLiteral("Arroser les plantes")}},
  };
  AnimationTick tick;
  VigilView sheet(new VigilSheetModel(vigil, clock, {std::nullopt, groups, {}}), scheduler, tick);
  sheet.show();
  QApplication::processEvents();
  if (step == QLatin1String("idle") || step == QLatin1String("lobby")) {
    if (auto* scroll = sheet.findChild<QScrollArea*>())
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
  }
  return sheet.grab().save(args.at(3)) ? 0 : 1;
}
