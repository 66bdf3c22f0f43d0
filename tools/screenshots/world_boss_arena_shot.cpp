// world-boss-arena-shot light|dark STEP OUTPUT.png [en]: the world boss's
// arena in a window against the loopback stand-in's default script, at one
// STEP: "no-board" (not enlisted: the map and the banner), "alive" (the
// board, the boss standing, the pointer on today's damage), "ranking" (the
// banner's ranking open) or "banner-error" (not enlisted, the banner panel
// after a refused attempt).
#include <QApplication>

#include "app/ui/animation_tick.h"
#include "data/character_source.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "world-boss-arena-shot light|dark no-board|alive|ranking|banner-error OUTPUT.png [en]"))
    return 1;
  const QString step = args.at(2);
  const bool enlisted = step == QLatin1String("alive") || step == QLatin1String("ranking");

  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);
  if (step == QLatin1String("banner-error"))
    standin.answer("POST", QStringLiteral("/api/worldboss/enlist"),
                   StandinAnswer::json(429, QByteArray(R"({"error": "rate_limited"})")));

  ManualClock clock(QDateTime(QDate(2025, 3, 19), QTime(19, 0), QTimeZone::utc()), QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  MemoryKeychain keychain;
  if (enlisted) keychain.set(QStringLiteral("standin-worldboss-key"), QStringLiteral("worldboss.apiKey"));
  preferences.set(QString::fromLatin1(WorldBossService::kDealtDayKey), QStringLiteral("2025-03-19"));
  preferences.set(QString::fromLatin1(WorldBossService::kDealtTodayKey), 495);
  HttpTransport transport;
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.name = QStringLiteral("Stand-in");
  InMemoryCharacterSource character(record);
  const BackendSettings backend{standin.root().toString(),
                                QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef")};
  WorldBossService service({keychain, preferences, cloud, transport, clock, character, backend},
                           SecretCalls::Run::inPlace);
  VigilService vigil({service, preferences, transport, clock, scheduler, [] { return false; }, backend});

  AnimationTick tick;
  auto* model = new WorldBossArenaModel(service, vigil, {std::nullopt, std::nullopt, {}, {}, Loc::currentLanguage()});
  WorldBossArenaView view(model, tick, scheduler);
  view.setWindowTitle(QStringLiteral("Kelvara"));
  view.resize(1254, 706);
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
  QApplication::processEvents();
  return view.grab().save(args.at(3)) ? 0 : 1;
}
