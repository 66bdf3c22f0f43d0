// world-boss-door-shot light|dark STEP OUTPUT.png: the way in to the Scourge
// and the vigil for a user who never enlisted, on the kingdom home as the
// application wires it (its Scourge and vigil screens installed as the app
// installs them), over the whole app's stores on stand-ins of the desktop
// and the backend's loopback stand-in with its default script. Each STEP
// plays the road from the start up to it:
// "bridge", the bridge's caption "Hisser sa bannière" under the pointer;
// "enlist", the Scourge's map the bridge opens, with no board yet, and the
// panel its banner opens, a pseudonym typed; "arena", the same map once
// enlisted there and the board has come; "lobby", the campfire's lobby over
// the arena, with its button to the vigil's sheet; "vigil", the vigil's
// sheet that button opens, after joining the next vigil, in its lobby;
// "pledges", over the lobby, the pledge editor with the list of the day's
// tasks open on its first line, a meeting of the day among them.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "app/ui/choice_list.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_world_boss_screens.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/backend/backend_settings.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/vigil/vigil_pledge_editor.h"
#include "social/vigil/vigil_view.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "tools/screenshots/app_bed_settle.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// Runs due tasks and events until `done`, at most five seconds.
bool until(KingdomAppTestBed& bed, const std::function<bool()>& done) {
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    bed.scheduler.runDue();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (done()) return true;
  }
  qWarning("the door's road stopped short");
  return false;
}

template <class Sheet>
Sheet* shownSheet(QWidget* home) {
  for (Sheet* sheet : home->findChildren<Sheet*>())
    if (sheet->isVisible()) return sheet;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4,
                "world-boss-door-shot light|dark bridge|enlist|arena|lobby|vigil|pledges OUTPUT.png"))
    return 2;
  const QString step = args.at(2);
  // The pledges branch off at the lobby.
  const bool pledges = step == QLatin1String("pledges");
  const QStringList steps = {"bridge", "enlist", "arena", "lobby", "vigil"};
  if (!steps.contains(step) && !pledges) return 2;
  const auto reaches = [&](const char* name) {
    const qsizetype at = pledges ? steps.indexOf(QLatin1String("lobby")) : steps.indexOf(step);
    return at >= steps.indexOf(QLatin1String(name));
  };
  DesktopMotion::overrideForTesting(false);

  KingdomAppTestBed bed;
  bed.colors.set(args.at(1) == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light);
  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);
  StandinScript::load(KingdomAppTestBed::kVigilRoomOnceJoined, standin);
  bed.prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
  bed.prefs.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
  // The installation's sign-up secret, which signs the enlisting.
  bed.keychain.set(QStringLiteral("9c3e0b7a1d5f48e2a6c1d0f9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0b8"),
                   QString::fromLatin1(BackendSettings::kSignupSecretItem));
  if (pledges) {
    // The day's meetings, to pledge.
    bed.calendars.setCalendars(
        {{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
    QList<StoreEvent> day;
    const struct {
      const char* id;
      const char* title;
      int hour;
    } meetings[] = {{"revue", "Revue de sprint", 10}, {"devis", "Relire le devis Lefèvre", 14}};
    for (const auto& meeting : meetings) {
      StoreEvent event;
      event.identifier =
          QStringLiteral("travail/") + QString::fromLatin1(meeting.id) + QStringLiteral(".ics");
      event.calendarId = QStringLiteral("travail");
      event.title = QString::fromUtf8(meeting.title);
      event.start = QDateTime(QDate(2025, 3, 17), QTime(meeting.hour, 0), Qt::UTC);
      event.end = event.start.addSecs(3600);
      event.occurrenceDate = event.start;
      day.append(event);
    }
    bed.calendars.setEvents(day);
  }
  bed.startApp();

  AnimationTick tick([&bed] { return bed.clock.now().toMSecsSinceEpoch(); });
  const KingdomHomeInputs in = bed.homeInputs(&tick);
  KingdomCalendarView home(in, KingdomCalendarView::KingdomStores{*bed.overrides, *bed.seen});
  KingdomWorldBossScreens::install(&home, in);
  // Wide enough for the whole map: the bridge stands at its eastern edge.
  home.resize(1920, 1000);
  home.show();

  const auto bridge = [&]() -> KingdomWorldBossBridgeHotspot* {
    auto* map = qobject_cast<KingdomMapView*>(home.stage()->surfaceWidget());
    return map ? map->findChild<KingdomWorldBossBridgeHotspot*>() : nullptr;
  };
  WorldBossService& worldBoss = bed.app->worldBoss();
  if (!until(bed, [&] { return worldBoss.enlistmentRead() && bridge() && bridge()->isVisible(); })) return 1;

  if (step == QLatin1String("bridge")) {
    bridge()->onHover(true);
    settle(bed, 500);
  } else {
    bridge()->onClick();
    auto* arena = qobject_cast<WorldBossArenaView*>(home.stage()->surfaceWidget());
    if (!arena) return 1;
    using Marker = WorldBossArenaView::Marker;
    if (!until(bed, [&] { return arena->markerButton(Marker::banner)->isVisible(); })) return 1;
    arena->model().click(Marker::banner);
    if (!until(bed, [&] { return arena->bannerPanel() != nullptr; })) return 1;
    WorldBossBannerPanel* panel = arena->bannerPanel();
    panel->pseudoField()->setText(QStringLiteral("Heron"));
    panel->model().setPseudo(QStringLiteral("Heron"));
    if (reaches("arena")) {
      QCoro::Task<> enlisting = panel->model().enlist();
      if (!until(bed, [&] { return worldBoss.latestBoard().has_value() && !arena->bannerPanel(); })) return 1;
      if (!until(bed, [&] { return arena->bossButton()->isVisible(); })) return 1;
      if (reaches("lobby")) {
        arena->model().setShowVigilLobby(true);
        if (!until(bed, [&] { return arena->lobbyPanel() != nullptr; })) return 1;
      }
      if (pledges) {
        VigilMapLobbyPanel* lobby = arena->lobbyPanel();
        if (!until(bed, [&] { return !home.snapshot().quests.isEmpty(); })) return 1;
        lobby->press(VigilMapLobbyPanel::Target::pledge, 0);
        VigilPledgeEditor* editor = lobby->pledgeEditor();
        if (!editor || !editor->menuButton(0)) return 1;
        editor->menuButton(0)->click();
        if (!until(bed, [&] { return home.findChild<ChoiceList*>() != nullptr; })) return 1;
      }
      if (reaches("vigil")) {
        auto* open =
            arena->lobbyPanel()->findChild<QAbstractButton*>(QStringLiteral("vigil-lobby-open-sheet"));
        if (!open) return 1;
        open->click();
        if (!until(bed, [&] { return shownSheet<VigilView>(&home) != nullptr; })) return 1;
        if (!until(bed, [&] { return bed.app->vigil().stage().is(VigilService::Stage::Kind::idle); }))
          return 1;
        shownSheet<VigilView>(&home)->model().join();
        bed.scheduler.advance(std::chrono::minutes(25));
        if (!until(bed, [&] { return bed.app->vigil().room().has_value(); })) return 1;
      }
    }
    settle(bed, 800);
  }
  tick.advance();
  QApplication::processEvents();
  const QImage shot = home.grab().toImage();
  if (!shot.save(args.at(3))) {
    qWarning("cannot write %s", qPrintable(args.at(3)));
    return 1;
  }
  return 0;
}
