// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "social/worldboss/world_boss_arena_view.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

#include "app/testing/paint_counter.h"
#include "app/testing/painted_things.h"
#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "app/ui/themed_text.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/testing/vigil_test_bed.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "social/worldboss/world_boss_ranking_panel.h"
#include "social/worldboss/world_boss_sheet.h"

namespace {

using Marker = WorldBossArenaModel::Marker;

// Parses the same JSON text that ShownArena serves for the board request, so a seeded arena and
// one that fetches its board hold equal data, and a test can compare against a fresh copy.
WorldBossBoard arenaBoard() { return fromJson<WorldBossBoard>(Json::parse(worldBossBoard())); }

// A shown arena with the services behind it. Members are destroyed in reverse order, so the view,
// declared last, goes first, while the tick, the scheduler and the services it refers to still
// live. The model's callback captures this to count into details, so an instance must stay where
// it was built.
struct ShownArena {
  // `vigilRoom`: a seed room, or none for the service's own.
  ShownArena(bool enlisted, std::optional<WorldBossBoard> seed, QSize size = {1672, 941},
             std::optional<VigilRoom> vigilRoom = VigilRoom{})
      : bed(enlisted) {
    // The replies are registered before the view exists, so a request sent while it is built or
    // shown already finds its answer.
    bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
    bed.room("lobby");
    CharacterSnapshot record = InMemoryCharacterSource::newcomer();
    // This name comes back in later expectations: the banner panel's prefilled field and the
    // user's figure by the fire.
    record.name = QStringLiteral("Anne");
    bed.character.setPayload(record);
    view = std::make_unique<WorldBossArenaView>(
        new WorldBossArenaModel(*bed.worldBoss, *bed.vigil,
                                {std::move(seed), std::move(vigilRoom), {}, [this] { ++details; }}),
        tick, bed.scheduler);
    view->resize(size);
    view->show();
    // Lets the pending show and resize events run before a test reads a button's geometry or
    // clicks.
    QCoreApplication::processEvents();
  }
  // A click at a point of the arena lands on what is under it.
  void clickAt(QPoint point) {
    // childAt gives the topmost visible child widget, or null where there is only painting, so the
    // click goes where a user's would. A failed ASSERT here leaves this helper alone; the calling
    // test runs on.
    QWidget* target = view->childAt(point);
    ASSERT_NE(target, nullptr);
    // The point is in the arena's coordinates while mouseClick expects the target's own, hence
    // mapFrom.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view.get(), point));
    QCoreApplication::processEvents();
  }
  VigilTestBed bed;
  // The function handed to the tick returns 0 at every call, so what it yields does not depend on
  // how long a test runs.
  AnimationTick tick{[] { return qint64(0); }};
  int details = 0;
  std::unique_ptr<WorldBossArenaView> view;
};

}  // namespace

TEST(WorldBossArenaView, TheBossRunsTheDetailsOnceAndALabelNeverTakesAMarkersClick) {
  // Low enough for the damage's label to cover the ranking icon's lower edge.
  ShownArena arena(false, arenaBoard(), {1672, 120});
  WorldBossArenaModel& model = arena.view->model();
  arena.clickAt(arena.view->bossButton()->geometry().center());
  EXPECT_EQ(arena.details, 1);
  EXPECT_EQ(arena.view->bossButton()->accessibleName(), "Le Kraken des Tickets, 9360 PV restants");

  // Hover is set through the model instead of by moving the pointer, so the label is up whatever
  // the desktop's pointer does.
  model.setHovered(Marker::contribution, true);
  const QRectF ranking = WorldBossArenaModel::iconFrame(Marker::ranking, arena.view->size());
  // One pixel above the icon's lower edge: still inside the icon, and as deep under the label as a
  // click on it can be.
  const QPoint underLabel(int(ranking.center().x()), int(ranking.bottom()) - 1);
  // Guards the layout the test relies on: the point must lie lower than 20 px above the label's
  // centre. With a centre at y = 100, for instance, it needs y > 80. Without this check a changed
  // layout could let the click pass without ever meeting the label.
  ASSERT_GT(underLabel.y(), WorldBossArenaModel::hoverLabelCentre(Marker::contribution, arena.view->size()).y() - 20);
  arena.clickAt(underLabel);
  EXPECT_TRUE(model.showRanking());
  EXPECT_FALSE(model.showContribution());
}

TEST(WorldBossArenaView, EachPopoverFollowsItsFlagAndItsOwnCloseOrAClickOutsideClearsIt) {
  ShownArena arena(true, arenaBoard());
  WorldBossArenaModel& model = arena.view->model();
  OverlayHost& overlay = *arena.view->overlay();

  // No events are processed between the click and the next check, so the view must open the
  // popover synchronously when the flag changes.
  model.click(Marker::contribution);
  ASSERT_TRUE(arena.view->contributionSheet());
  EXPECT_EQ(arena.view->contributionSheet()->model().displayedBoard(), arenaBoard());
  // Closing starts from the sheet's own model, and the arena's flag must follow. The events are
  // then run before the host's overlays are counted.
  arena.view->contributionSheet()->model().close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(model.showContribution());
  EXPECT_EQ(overlay.overlayCount(), 0);

  // Enlisted with a board: the banner opens the ranking.
  model.click(Marker::banner);
  ASSERT_TRUE(arena.view->rankingPanel());
  EXPECT_FALSE(arena.view->bannerPanel());
  EXPECT_EQ(arena.view->rankingPanel()->size(), WorldBossRankingPanel::kCardSize + QSize(4, 4));
  EXPECT_EQ(arena.view->rankingPanel()->rows().size(), 5);
  // Here closing starts from the host, which knows nothing of the model's flag; the popover going
  // away has to clear it. If it stayed set, the model would claim a ranking that no longer shows.
  overlay.closeAll();
  QCoreApplication::processEvents();
  EXPECT_FALSE(model.showRanking());
}

// One figure, one meaning: the damage marker and the sheet it opens both
// say the day's damage, while the banner's roster keeps the week's.
TEST(WorldBossArenaView, TheMarkerAndItsSheetSayTheSameDamageOfTheDay) {
  ShownArena arena(true, arenaBoard());
  // The day and its total are two separate preferences, written after the arena is shown. The
  // label asked for below must therefore read them at that moment, not repeat a figure taken at
  // construction.
  arena.bed.preferences.set(QString::fromLatin1(WorldBossService::kDealtDayKey),
                            QStringLiteral("2025-03-04"));
  arena.bed.preferences.set(QString::fromLatin1(WorldBossService::kDealtTodayKey), 120);
  WorldBossArenaModel& model = arena.view->model();
  const WorldBossArenaModel::HoverLabel label = model.hoverLabel(Marker::contribution);
  EXPECT_EQ(label.figure, QStringLiteral("120 PV aujourd'hui"));
  model.click(Marker::contribution);
  QCoreApplication::processEvents();
  ASSERT_TRUE(arena.view->contributionSheet());
  const WorldBossSheetModel& sheet = arena.view->contributionSheet()->model();
  EXPECT_EQ(sheet.myDamageText(), QStringLiteral("120 points portés au Fléau"));
  const QList<WorldBossSheetModel::Row> rows = sheet.visibleRows();
  // The user's row is found by its flag, not by position or name. The ASSERT after it must stay
  // before the dereference, as cend() points at no row.
  const auto you = std::find_if(rows.cbegin(), rows.cend(), [](const auto& row) { return row.member.isYou; });
  ASSERT_NE(you, rows.cend());
  // The board's own figures are much larger, 495 for the user in the ranking listed by the last
  // test, so 120 here would mean the day's total had replaced the week's.
  EXPECT_NE(you->member.dealt, 120) << "the roster ranks the week";
}

TEST(WorldBossArenaView, TheBannerPanelStartsOverAtEachOpeningAndClosesOnSuccess) {
  // Neither enlisted nor seeded with a board, so the banner marker opens the enlistment panel
  // rather than the ranking.
  ShownArena arena(false, std::nullopt);
  WorldBossArenaModel& model = arena.view->model();
  arena.bed.answer("POST", "/api/worldboss/enlist", 429, R"({"error": "rate_limited"})");
  model.click(Marker::banner);
  WorldBossBannerPanel* panel = arena.view->bannerPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->pseudoField()->text(), "Anne");
  // The keys are added after the prefilled name, which shows that the field starts editable with
  // its cursor at the end and that typing reaches the panel's model.
  QTest::keyClicks(panel->pseudoField(), QStringLiteral("tte"));
  EXPECT_EQ(panel->model().pseudo(), "Annette");
  panel->enlistButton()->click();
  arena.bed.settle();
  EXPECT_EQ(panel->errorText()->text(), "Trop de tentatives — réessaie dans une heure.");

  arena.view->overlay()->closeAll();
  QCoreApplication::processEvents();
  EXPECT_FALSE(model.showBanner());
  model.click(Marker::banner);
  // The panel is fetched again because each opening starts over with fresh contents; the pointer
  // from before closeAll must not be used any more.
  panel = arena.view->bannerPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->pseudoField()->text(), "Anne");
  EXPECT_FALSE(panel->model().errorMessage());

  // A second answer for the same route takes over from the 429, so the same button now succeeds.
  // Nothing in the test closes the panel after this: the success itself has to clear the flag and
  // empty the host.
  arena.bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new", "raiderId": "r-1"})");
  panel->enlistButton()->click();
  arena.bed.settle();
  QCoreApplication::processEvents();
  EXPECT_FALSE(model.showBanner());
  EXPECT_EQ(arena.view->overlay()->overlayCount(), 0);
  EXPECT_EQ(model.hoverLabel(Marker::banner).title, "Ta bannière");
}

TEST(WorldBossArenaView, WithoutAServerTheBannerPanelIsShutWithTheSettingsLine) {
  ShownArena arena(false, std::nullopt);
  arena.bed.preferences.set("openings.baseURL", QString());
  const auto enlists = [&] {
    qsizetype count = 0;
    for (const StandinRequest& request : arena.bed.standin.log())
      count += request.path == "/api/worldboss/enlist";
    return count;
  };
  arena.view->model().click(Marker::banner);
  WorldBossBannerPanel* panel = arena.view->bannerPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->pseudoField()->text(), "Anne");
  EXPECT_FALSE(panel->pseudoField()->isEnabled());
  EXPECT_FALSE(panel->enlistButton()->isEnabled());
  EXPECT_TRUE(panel->noBackendText()->isVisible());
  EXPECT_EQ(panel->noBackendText()->text(), "Nécessite un serveur Kelvara — voir le README");
  QTest::mouseClick(panel->enlistButton(), Qt::LeftButton);
  // Gives a request wrongly sent by the disabled button time to reach the log; without it the
  // count of 0 below could merely be early.
  arena.bed.settle();
  EXPECT_FALSE(panel->errorText()->isVisible());
  EXPECT_EQ(enlists(), 0);

  // A server named while the panel is open opens it.
  arena.bed.preferences.set("openings.baseURL", arena.bed.standin.root().toString());
  // The trailing space makes the name differ from the prefilled one, so this is a real change of
  // the model, and the name still counts as fit for enlisting.
  panel->model().setPseudo(QStringLiteral("Anne "));
  EXPECT_TRUE(panel->enlistButton()->isEnabled());
  EXPECT_TRUE(panel->pseudoField()->isEnabled());
  EXPECT_FALSE(panel->noBackendText()->isVisible());
}

TEST(WorldBossArenaView, LongNamesStayOnOneLine) {
  const QString longName = QStringLiteral("Le Très Ancien Kraken des Tickets Oubliés du Backlog Éternel");
  const auto fitted = WorldBossArenaView::fitName(longName + longName, WorldBossArenaView::kPillNameRoom);
  EXPECT_TRUE(fitted.text.endsWith(u'…'));
  // The least scale times 11 points is 7.92; taking 1 off leaves a floor of 6.92, one point of
  // slack for rounding. A name that is still too wide at that size is cut instead of shrunk
  // further.
  EXPECT_GE(fitted.pointSize, 0.72 * 11 - 1);
  EXPECT_EQ(WorldBossArenaView::fitName(QStringLiteral("Kraken"), 240).text, "Kraken");

  WorldBossBoard board = arenaBoard();
  board.banner->roster[0].tovikName = longName + longName;
  WorldBossRankingPanel panel(board, "fr");
  panel.show();
  QCoreApplication::processEvents();
  // Only the drawn text is cut: the row keeps the full name, so anything reading the row's data
  // still gets all of it.
  EXPECT_EQ(panel.rows().at(0).member.tovikName, longName + longName);
  EXPECT_TRUE(panel.shownName(0).endsWith(u'…'));
}

TEST(WorldBossArenaView, TheFireOpensTheLobbyThroughItsLabelAndTheBotStandsByAtOnce) {
  ShownArena arena(true, arenaBoard());
  WorldBossArenaModel& model = arena.view->model();
  const QRect fire = arena.view->fireButton()->geometry();
  EXPECT_EQ(arena.view->fireButton()->objectName(), "worldboss-arena-vigil");
  // The hover comes first because hoverLabelCentre is an optional that the next check dereferences
  // without testing it.
  model.setFireHovered(true);
  // Painted, not a widget: the label takes no click.
  EXPECT_EQ(arena.view->childAt(
                model.vigilMarker(arena.view->size(), arena.bed.clock.now()).hoverLabelCentre->toPoint()),
            nullptr);
  arena.clickAt(fire.center());
  ASSERT_TRUE(model.showVigilLobby());
  VigilMapLobbyPanel* panel = arena.view->lobbyPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->size(), QSize(372, 540));
  EXPECT_TRUE(panel->redrawsEverySecond());

  panel->press(VigilMapLobbyPanel::Target::bot, 0);
  EXPECT_TRUE(model.vigilBotJoined());
  EXPECT_TRUE(model.vigilMarker(arena.view->size(), arena.bed.clock.now()).bot);
  // Inviting the bot changes the arena's model at once but must leave the lobby open, unlike a
  // successful enlistment, which closes its panel.
  EXPECT_TRUE(arena.view->overlay()->isShowing(panel));

  // A corner away from the popover. clickAt insists on a child widget under the point, so this
  // also shows that the open overlay covers the arena there and catches the outside click.
  arena.clickAt({2, 2});
  EXPECT_FALSE(model.showVigilLobby());
  EXPECT_EQ(arena.view->overlay()->overlayCount(), 0);
  // The invitation lives in the model, not in the panel, so it outlasts the lobby's closing.
  EXPECT_TRUE(model.vigilBotJoined());
}

// A still arena asks for nothing: a cry over a candle takes one redraw as
// it goes, 4.5 s after it came, and none before; the fire moves only while
// the arena shows, and wakes the tick for its own frames alone.
TEST(WorldBossArenaView, ACryTakesOneRedrawAsItGoesAndTheFireMovesOnlyWhileShown) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    // No seed room here: the test feeds the room through the vigil service, and a seed would stand
    // in for what the service holds.
    ShownArena arena(true, arenaBoard(), {1672, 941}, std::nullopt);
    EXPECT_FALSE(arena.view->waitsForACryToGo()) << "no cry, no wait";
    EXPECT_EQ(arena.view->followsAnimationTick(), motion);
    // The fire's eight frames a second wake the tick, not every frame of it.
    EXPECT_FALSE(arena.tick.isRunningEveryFrame());

    arena.bed.clock.setNow(VigilTestBed::utc(11, 5));
    arena.bed.room("burning", R"(, "roster": [{"tovikName": "Lune"}])");
    finish(arena.bed.vigil->restoreActiveSession());
    // The roster comes first without a cry and the cry only with this refresh, so it reaches an
    // arena already showing the candle. Its time, in seconds, is 11:05:00 UTC, the moment the
    // clock was set to, so its 4.5 s run from came.
    arena.bed.room("burning", R"(, "roster": [{"tovikName": "Lune"}],
                                 "cries": [{"tovikName": "Lune", "key": "tenez-bon", "at": 1741086300}])");
    finish(arena.bed.vigil->refreshRoom());
    const QDateTime came = arena.bed.clock.now();
    // Delivers the repaint caused by the cry's arrival before the counter is attached, otherwise
    // it would be counted among the paints below.
    QCoreApplication::processEvents();
    ASSERT_TRUE(arena.view->waitsForACryToGo());
    PaintCounter paints(arena.view.get(), false);
    // 4.4 s and 4.6 s bracket the 4.5 s end: no paint may happen before it, and exactly one after
    // it. A regular redraw every half second would fail the first count.
    arena.bed.scheduler.advanceTo(came.addMSecs(4400));
    EXPECT_EQ(paints.paintsOver(2), 0) << "the cry still shows";
    arena.bed.scheduler.advanceTo(came.addMSecs(4600));
    EXPECT_EQ(paints.paintsOver(2), 1) << "the cry goes";
    EXPECT_FALSE(arena.view->model().vigilMarker(arena.view->size(), arena.bed.clock.now()).candles.at(0).toast);
    EXPECT_FALSE(arena.view->waitsForACryToGo());

    arena.view->hide();
    EXPECT_FALSE(arena.view->followsAnimationTick());
    // The override outlives the arena, so it is lifted here to keep later tests on the desktop's
    // real setting.
    DesktopMotion::overrideForTesting(std::nullopt);
  }
}

// What stands still between two frames of the idle is drawn once and
// kept: a frame after a change (the sentinel invited, a marker under the
// pointer, a cry gone) is the picture an arena drawn anew in that state
// shows.
TEST(WorldBossArenaView, AFrameAfterAChangeIsTheArenaDrawnAnew) {
  // With motion off the fire does not breathe, so two frames of the same state can be compared
  // pixel by pixel.
  DesktopMotion::overrideForTesting(false);
  VigilRoom room;
  room.phase = QStringLiteral("burning");
  for (const char* name : {"Lune", "Brise"}) {
    VigilRoom::Candle member;
    member.tovikName = QString::fromLatin1(name);
    member.candle = QStringLiteral("lit");
    room.roster.append(member);
  }
  room.cries = {{QStringLiteral("Lune"), QStringLiteral("tenez-bon"), 1}};
  const auto frame = [](WorldBossArenaView& view) {
    // QImage leaves its new pixels unset, so the comparison holds only as long as paintArena
    // covers the whole size.
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.paintArena(painter);
    return image;
  };
  const auto change = [](WorldBossArenaModel& model) {
    model.setVigilBotJoined(true);
    model.setHovered(Marker::contribution, true);
  };
  ShownArena kept(true, arenaBoard(), {1672, 941}, room);
  // This first frame fills the kept layers. Without it the second frame would draw them for the
  // first time, and a layer left stale by the change would go unnoticed.
  const QImage before = frame(*kept.view);
  change(kept.view->model());
  const QImage after = frame(*kept.view);
  ShownArena anew(true, arenaBoard(), {1672, 941}, room);
  change(anew.view->model());
  // Shown again, it draws everything anew.
  anew.view->hide();
  anew.view->show();
  // Makes sure the change is visible at all; otherwise the equality below would hold even if the
  // kept layers were never redrawn.
  EXPECT_NE(after, before);
  EXPECT_EQ(after, frame(*anew.view));
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(WorldBossArenaView, AssistiveToolsReadThePaintedFiguresAndTheRankingsRows) {
  VigilRoom room;
  room.phase = QStringLiteral("burning");
  // One member for each candle state, in roster order, so the names expected below check both the
  // wording of each state and the drawing order.
  for (const auto& [name, candle] : {std::pair{"Lune", "lit"}, {"Brise", "out"}, {"Orme", "flickering"}}) {
    VigilRoom::Candle member;
    member.tovikName = QString::fromLatin1(name);
    member.candle = QString::fromLatin1(candle);
    room.roster.append(member);
  }
  ShownArena arena(true, arenaBoard(), {1672, 941}, room);
  arena.view->model().setVigilBotJoined(true);
  const PaintedThings things(arena.view.get());
  // The candles, the user standing apart (not in the roster), the sentinel.
  EXPECT_EQ(things.names(), QStringList({"Lune, bougie allumée", "Brise, bougie éteinte",
                                         "Orme, bougie vacillante", "Anne", "Sentinelle"}));
  for (QAccessibleInterface* thing : things.all()) EXPECT_EQ(thing->role(), QAccessible::Graphic);
  const WorldBossArenaModel::VigilMarker marker =
      arena.view->model().vigilMarker(arena.view->size(), arena.bed.clock.now());
  // QAccessibleInterface::childAt takes screen coordinates, so the candle's centre is mapped out
  // of the arena first.
  const QPoint lune = arena.view->mapToGlobal(marker.candles.at(0).frame.center().toPoint());
  QAccessibleInterface* atLune =
      QAccessible::queryAccessibleInterface(arena.view.get())->childAt(lune.x(), lune.y());
  ASSERT_TRUE(atLune);
  EXPECT_EQ(atLune->text(QAccessible::Name), "Lune, bougie allumée");

  WorldBossRankingPanel ranking(arenaBoard(), "fr");
  ranking.show();
  QCoreApplication::processEvents();
  // The rows are painted on the scroll area's inner widget, so the items are looked up there and
  // not on the panel itself. They are expected by falling damage, with ranks counted from 1.
  EXPECT_EQ(PaintedThings(ranking.list()->widget()).names(),
            QStringList({"1. Lune, 980 dégâts", "2. Brise, 720 dégâts", "3. Anne, 495 dégâts",
                         "4. Orme, 310 dégâts", "5. Sel, 120 dégâts"}));
}
