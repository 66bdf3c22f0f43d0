// What covers what in the kingdom home, as the application launches it with
// the screens main() hands it, over the backend stand-in on loopback, at the
// window's default size (the sidebar shown) and a larger one: the arena's
// popovers and sheet and the guild hall's ranking card stand above the
// home's floating controls inside their host, and the bridge lies inside the
// map.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>

#include "app/app_screens.h"
#include "app/main_window.h"
#include "app/ui/calendar_home_mode_toggle_button.h"
#include "app/ui/keyboard_focus_ring.h"
#include "calendar/card/quest_card.h"
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/panels/kingdom_archives_view.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"
#include "platform/color_scheme/desktop_motion.h"
#include "social/guild/guild_hall_view.h"
#include "social/guild/guild_roster_panel.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/vigil/vigil_pledge_editor.h"
#include "social/vigil/vigil_view.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "social/worldboss/world_boss_ranking_panel.h"
#include "social/worldboss/world_boss_sheet.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// The app as main() makes it, its window at `window`; the user is a member
// of the stand-in's guild and enlisted against its Scourge.
struct LaunchedKingdom : KingdomAppTestBed {
  BackendStandin standin;
  std::unique_ptr<AppScreens::KingdomProcessStores> kingdom;
  KingdomCalendarView* home = nullptr;

  // `today`: events of the user's calendar, read at launch.
  explicit LaunchedKingdom(QSize window, const QList<StoreEvent>& today = {}) {
    DesktopMotion::overrideForTesting(false);
    if (!today.isEmpty()) {
      calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
      calendars.setEvents(today);
    }
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    prefs.set(QStringLiteral("olvoOnboardedV1"), true);
    standin.listen();
    StandinScript::load(StandinScript::defaultScript(), standin);
    useStandinAsMember(standin);
    keychain.set(QStringLiteral("9c3e0b7a1d5f48e2a6c1d0f9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0b8"),
                 QString::fromLatin1(BackendSettings::kSignupSecretItem));
    kingdom = std::make_unique<AppScreens::KingdomProcessStores>(folders, clock, prefs, processes);
    screens = [this](TovikMacApp::Platform& platform) {
      platform.forgePanel = AppScreens::forgePanel;
      platform.kingdomHome = AppScreens::kingdomHome(kingdom->stores(), prefs);
    };
    startApp();
    app->launch();
    app->mainWindow()->resize(window);
    home = app->mainWindow()->findChild<KingdomCalendarView*>();
  }
  ~LaunchedKingdom() {
    app.reset();
    kingdom.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  template <class Screen>
  Screen* onStage() const {
    QWidget* shown = home->stage()->surfaceWidget();
    if (auto* screen = qobject_cast<Screen*>(shown)) return screen;
    return shown ? shown->findChild<Screen*>() : nullptr;
  }

  // `content` lies wholly inside the host that shows it, and wherever one of
  // the home's floating controls meets it, what is on top is the content.
  void expectAboveTheHome(QWidget* content, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(content, nullptr);
    QWidget* host = content->parentWidget();
    while (host && !qobject_cast<OverlayHost*>(host)) host = host->parentWidget();
    ASSERT_NE(host, nullptr);
    const QRect shown(content->mapTo(home, QPoint(0, 0)), content->size());
    const QRect inside(host->mapTo(home, QPoint(0, 0)), host->size());
    EXPECT_TRUE(inside.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "×" << shown.height() << " in "
        << inside.width() << "×" << inside.height();
    for (QWidget* control :
         {static_cast<QWidget*>(home->navigationBar()), static_cast<QWidget*>(home->sidebarButton()),
          static_cast<QWidget*>(home->switchButton()), static_cast<QWidget*>(home->refreshButton())}) {
      if (!control->isVisible()) continue;
      const QRect over = shown & QRect(control->mapTo(home, QPoint(0, 0)), control->size());
      if (over.isEmpty()) continue;
      ++overlaps;
      QWidget* top = home->childAt(over.center());
      EXPECT_TRUE(top && (top == content || content->isAncestorOf(top)))
          << control->metaObject()->className() << " under "
          << (top ? top->metaObject()->className() : "nothing");
    }
  }
  // How many times a popover met a floating control: the checks above saw
  // something to check.
  int overlaps = 0;
};

QSize sizes[] = {{1180, 780}, {1440, 900}};

TEST(KingdomHomeOverlays, TheArenasPopoversStandAboveTheFloatingControlsAndTheBridgeInsideTheMap) {
  int overlaps = 0;
  for (const QSize window : sizes) {
    SCOPED_TRACE(window.width());
    LaunchedKingdom k(window);
    ASSERT_NE(k.home, nullptr);
    ASSERT_TRUE(k.home->model().showsSidebar());
    ASSERT_TRUE(k.settles([&] { return k.app->worldBoss().enlistmentRead(); }));
    QCoro::waitFor(k.app->worldBoss().enlist(QStringLiteral("Heron")));
    auto* map = k.onStage<KingdomMapView>();
    ASSERT_NE(map, nullptr);
    auto* bridge = map->findChild<KingdomWorldBossBridgeHotspot*>();
    ASSERT_TRUE(k.settles([&] { return bridge->isVisible(); }));

    // The bridge and its caption, wholly inside the map.
    const QRect bridgeShown(bridge->mapTo(map, QPoint(0, 0)), bridge->size());
    EXPECT_TRUE(map->rect().contains(bridgeShown))
        << bridgeShown.x() << "+" << bridgeShown.width() << " in " << map->width();
    bridge->onHover(true);
    auto* caption = map->findChild<KingdomWorldBossHoverLabel*>();
    ASSERT_TRUE(caption->isVisible());
    const QRect card = caption->card().toAlignedRect().translated(caption->mapTo(map, QPoint(0, 0)));
    EXPECT_TRUE(map->rect().contains(card));
    bridge->onHover(false);

    bridge->onClick();
    auto* arena = k.onStage<WorldBossArenaView>();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(k.settles([&] { return arena->model().board().has_value(); }));
    WorldBossArenaModel& model = arena->model();
    const struct {
      const char* what;
      std::function<void(bool)> show;
      std::function<QWidget*()> content;
    } popovers[] = {
        {"contribution", [&](bool on) { model.setShowContribution(on); },
         [&] { return arena->contributionSheet(); }},
        {"ranking", [&](bool on) { model.setShowRanking(on); }, [&] { return arena->rankingPanel(); }},
        {"banner", [&](bool on) { model.setShowBanner(on); }, [&] { return arena->bannerPanel(); }},
        {"vigil lobby", [&](bool on) { model.setShowVigilLobby(on); }, [&] { return arena->lobbyPanel(); }},
    };
    for (const auto& popover : popovers) {
      popover.show(true);
      ASSERT_TRUE(k.settles([&] { return popover.content() && popover.content()->isVisible(); }))
          << popover.what;
      k.expectAboveTheHome(popover.content(), popover.what);
      popover.show(false);
      ASSERT_TRUE(k.settles([&] { return !k.home->overlay()->isCovering(); })) << popover.what;
    }
    // A popover open as the user leaves the arena goes with it.
    model.setShowRanking(true);
    ASSERT_TRUE(k.settles([&] { return arena->rankingPanel() != nullptr; }));
    k.home->model().returnToMap();
    ASSERT_TRUE(k.settles([&] { return k.onStage<KingdomMapView>() != nullptr; }));
    EXPECT_FALSE(k.home->overlay()->isCovering());
    overlaps += k.overlaps;
  }
  EXPECT_GT(overlaps, 0) << "no popover reached a floating control";
}

TEST(KingdomHomeOverlays, TheGuildHallsRankingCardStandsAboveTheFloatingControls) {
  for (const QSize window : sizes) {
    SCOPED_TRACE(window.width());
    LaunchedKingdom k(window);
    ASSERT_NE(k.home, nullptr);
    k.home->model().openRealm(KingdomRealmID::factions);
    GuildHallView* hall = nullptr;
    ASSERT_TRUE(k.settles([&] {
      hall = k.onStage<GuildHallView>();
      return hall && hall->rankingBadge()->isVisible();
    }));
    QTest::mouseClick(hall->rankingBadge(), Qt::LeftButton);
    ASSERT_TRUE(k.settles([&] { return hall->rankingPanel() && hall->rankingPanel()->isVisible(); }));
    k.expectAboveTheHome(hall->rankingPanel(), "ranking");
    // Left with its card open, the hall takes the card along.
    k.home->model().returnToMap();
    ASSERT_TRUE(k.settles([&] { return k.onStage<KingdomMapView>() != nullptr; }));
    EXPECT_FALSE(k.home->overlay()->isCovering());
  }
}

// The overlays shown over the window, in either host.
QList<QWidget*> shownLayers(const QWidget* window) {
  QList<QWidget*> shown;
  for (QWidget* layer : window->findChildren<QWidget*>(QStringLiteral("overlay-layer")))
    if (layer->isVisible()) shown.append(layer);
  return shown;
}

// What opened since `before`: a stock pop-up window, or an overlay.
QWidget* shownPopUp(const QWidget* window, const QList<QWidget*>& before) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  for (QWidget* layer : shownLayers(window))
    if (!before.contains(layer)) return layer;
  return nullptr;
}

void press(int key) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key(key));
  QCoreApplication::processEvents();
}

// Tabs until the keyboard's ring stands on the painted thing `item`.
bool tabToPainted(const QString& item, const KeyboardFocusRing* ring) {
  for (int i = 0; i < 80; ++i) {
    press(Qt::Key_Tab);
    if (ring->ringedItem() == item) return true;
  }
  return false;
}

enum class CloseBy { escape, keys, click };

// One pop-up opened over an overlay: by a click or the keys, closed by
// Escape, a pick with `pickKeys` or a click outside it.
struct PopUpTrip {
  std::string what;
  std::function<void()> open;
  // Where the keyboard goes back once it is closed.
  std::function<QWidget*()> back;
  // The overlay it opened over, which stays.
  QWidget* under;
  QList<int> pickKeys{Qt::Key_Down, Qt::Key_Return};
  // What a pick must have done.
  std::function<bool()> picked = [] { return true; };
  // Where the click outside it lands; none: the window's corner.
  std::function<QWidget*()> clickedOutside = {};
};

// While it is open the pop-up holds the keyboard; closed, it is gone, the
// keyboard is back where `trip` says and the overlay under it is shown.
void roundTrip(LaunchedKingdom& k, const PopUpTrip& trip, CloseBy close) {
  SCOPED_TRACE(trip.what + (close == CloseBy::escape ? ", Escape"
                            : close == CloseBy::keys ? ", picked by the keys"
                                                     : ", a click outside"));
  QWidget* window = k.app->mainWindow();
  const QList<QWidget*> before = shownLayers(window);
  trip.open();
  QCoreApplication::processEvents();
  QPointer<QWidget> popUp = shownPopUp(window, before);
  ASSERT_TRUE(popUp);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused && (focused == popUp || popUp->isAncestorOf(focused)))
      << (focused ? focused->metaObject()->className() : "nothing");
  switch (close) {
    case CloseBy::escape:
      press(Qt::Key_Escape);
      break;
    case CloseBy::keys:
      for (const int key : trip.pickKeys) press(key);
      break;
    case CloseBy::click: {
      if (trip.clickedOutside) {
        QWidget* outside = trip.clickedOutside();
        QTest::mouseClick(outside, Qt::LeftButton, {}, outside->rect().center());
        break;
      }
      const QPoint corner(window->width() - 4, window->height() - 4);
      QWidget* outside = window->childAt(corner);
      ASSERT_NE(outside, nullptr);
      QTest::mouseClick(outside, Qt::LeftButton, {}, outside->mapFrom(window, corner));
      break;
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!popUp || !popUp->isVisible());
  EXPECT_EQ(shownPopUp(window, before), nullptr);
  QWidget* now = QApplication::focusWidget();
  EXPECT_EQ(now, trip.back()) << (now ? now->metaObject()->className() : "nothing") << " "
                              << (now ? now->objectName().toStdString() : "");
  EXPECT_TRUE(trip.under->isVisible());
  if (close == CloseBy::keys) EXPECT_TRUE(trip.picked());
}

// What the kingdom's popovers and sheets open over themselves, as the
// application shows them: the pledge editor's lists over the vigil's lobby
// on the arena, the vigil sheet's lists, the time list of the living week's
// card being edited, the archives' choice of team, the month of a new
// campaign's target day. Each, opened by a click or by the keys, holds the
// keyboard while it is open and, closed by Escape, a pick or a click
// outside, gives it back to its opener; the overlay under it stays. The
// lists open in the window's host, above the home's: the two hosts never
// pull the keyboard from each other.
TEST(KingdomHomeOverlays, WhatAPopoverOrSheetOpensHoldsTheKeyboardAndGivesItBack) {
  StoreEvent review;
  review.identifier = QStringLiteral("travail/revue.ics");
  review.calendarId = QStringLiteral("travail");
  review.title = QStringLiteral("Revue de sprint");
  review.start = QDateTime(QDate(2025, 3, 17), QTime(10, 0), Qt::UTC);
  review.end = review.start.addSecs(1800);
  review.occurrenceDate = review.start;
  LaunchedKingdom k({1180, 760}, {review});
  ASSERT_NE(k.home, nullptr);
  QApplication::setActiveWindow(k.app->mainWindow());
  const KeyboardFocusRing* ring = k.home->findChild<KeyboardFocusRing*>();
  ASSERT_NE(ring, nullptr);
  // Enlisted, in no vigil room yet: the pledges are to write.
  StandinScript::load(KingdomAppTestBed::kVigilRoomOnceJoined, k.standin);
  ASSERT_TRUE(k.settles([&] { return k.app->worldBoss().enlistmentRead(); }));
  QCoro::waitFor(k.app->worldBoss().enlist(QStringLiteral("Heron")));
  ASSERT_TRUE(k.settles([&] {
    return !k.home->coordinator().isRefreshing() && !k.home->snapshot().quests.isEmpty() &&
           !k.home->snapshot().linearIssues.isEmpty();
  }));
  const CloseBy closings[] = {CloseBy::escape, CloseBy::keys, CloseBy::click};

  // The campfire's lobby, and "Préparer mes engagements" reached by Tab.
  k.home->model().openWorldBossMap();
  auto* arena = k.onStage<WorldBossArenaView>();
  ASSERT_NE(arena, nullptr);
  ASSERT_TRUE(k.settles([&] { return arena->fireButton()->isVisible(); }));
  QTest::mouseClick(arena->fireButton(), Qt::LeftButton, {}, arena->fireButton()->rect().center());
  VigilMapLobbyPanel* lobby = nullptr;
  ASSERT_TRUE(k.settles([&] { return (lobby = arena->lobbyPanel()) && lobby->isVisible(); }));
  ASSERT_TRUE(tabToPainted(QStringLiteral("pledge:0"), ring));
  press(Qt::Key_Return);
  VigilPledgeEditor* editor = lobby->pledgeEditor();
  ASSERT_TRUE(editor && editor->isVisible());
  for (int line = 0; line < 3; ++line) {
    QToolButton* chevron = editor->menuButton(line);
    ASSERT_NE(chevron, nullptr);
    const std::string what = "the pledge editor's line " + std::to_string(line + 1);
    const auto onChevron = [chevron] { return chevron; };
    VigilService& service = k.app->vigil();
    const auto filled = [&service, editor, line] {
      return !service.pledgeLines().value(line).isEmpty() &&
             editor->field(line)->text() == service.pledgeLines().value(line);
    };
    for (const CloseBy close : closings) {
      service.setPledge(line, QString());
      roundTrip(k,
                {what + ", a click",
                 [chevron] { QTest::mouseClick(chevron, Qt::LeftButton, {}, chevron->rect().center()); },
                 onChevron,
                 editor,
                 {Qt::Key_Down, Qt::Key_Return},
                 filled},
                close);
      service.setPledge(line, QString());
      chevron->setFocus(Qt::TabFocusReason);
      roundTrip(k,
                {what + ", the keys",
                 [] { press(Qt::Key_Space); },
                 onChevron,
                 editor,
                 {Qt::Key_Down, Qt::Key_Return},
                 filled},
                close);
    }
  }
  // Escape closes the editor, then the lobby.
  press(Qt::Key_Escape);
  EXPECT_FALSE(lobby->pledgeEditor() && lobby->pledgeEditor()->isVisible());
  EXPECT_TRUE(lobby->isVisible());
  press(Qt::Key_Escape);
  EXPECT_FALSE(k.home->overlay()->isCovering());

  // The vigil's sheet over the map: the lists of its pledge lines, which
  // offer what no other line holds.
  for (int line = 0; line < 3; ++line) k.app->vigil().setPledge(line, QString());
  k.home->model().returnToMap();
  k.home->sheets().open(KingdomSheet::vigil);
  VigilView* vigil = nullptr;
  ASSERT_TRUE(k.settles([&] {
    for (VigilView* shown : k.home->findChildren<VigilView*>())
      if (shown->isVisible()) vigil = shown;
    if (vigil) vigil->column()->repaint();
    return vigil && !vigil->targets(VigilView::Target::pledgeMenu).isEmpty();
  }));
  for (const CloseBy close : closings) {
    k.app->vigil().setPledge(0, QString());
    vigil->column()->repaint();
    const QPoint chevron = vigil->targets(VigilView::Target::pledgeMenu).first().center().toPoint();
    vigil->setFocus();
    const auto filled = [&] { return !k.app->vigil().pledgeLines().value(0).isEmpty(); };
    roundTrip(k,
              {"the vigil sheet's first line, a click",
               [&] { QTest::mouseClick(vigil->column(), Qt::LeftButton, {}, chevron); },
               [&] { return vigil; },
               vigil,
               {Qt::Key_Down, Qt::Key_Return},
               filled},
              close);
    k.app->vigil().setPledge(0, QString());
    vigil->column()->repaint();
    ASSERT_TRUE(tabToPainted(QStringLiteral("menu:0"), ring));
    roundTrip(k,
              {"the vigil sheet's first line, the keys",
               [] { press(Qt::Key_Return); },
               [&] { return vigil->column(); },
               vigil,
               {Qt::Key_Down, Qt::Key_Return},
               filled},
              close);
    // The ring back where the keys had it, unless the hand took over.
    EXPECT_EQ(ring->ringedItem(), close == CloseBy::click ? QString() : QStringLiteral("menu:0"));
  }
  press(Qt::Key_Escape);
  ASSERT_TRUE(k.settles([&] { return !vigil->isVisible(); }));

  // The living week's card being edited: its start's list of times, where
  // Tab reaches a time and Return takes it; the card stays in its edit. A
  // click outside the list acts where it lands: on the start, it only
  // closes the list.
  k.home->model().setCalendarStyle(QStringLiteral("week"));
  k.home->model().openRealm(KingdomRealmID::personal);
  auto* week = k.onStage<KingdomWeekLiveView>();
  ASSERT_NE(week, nullptr);
  week->selectDay(QStringLiteral("2025-03-17"));
  const QList<Quest> day =
      week->model().base.quests(KingdomWeekCalendarScope::all, QStringLiteral("2025-03-17"));
  ASSERT_EQ(day.size(), 1);
  week->chooseQuest(day.first());
  ASSERT_NE(week->detailPopover(), nullptr);
  auto* card = week->detailPopover()->findChild<QuestCard*>();
  ASSERT_NE(card, nullptr);
  card->beginEditing();
  QCoreApplication::processEvents();
  // The form draws its rows anew at each change: the start shown now.
  const auto start = [card]() -> QWidget* {
    for (auto* button : card->findChildren<QAbstractButton*>(QStringLiteral("questCard.start")))
      if (button->isVisible()) return button;
    return nullptr;
  };
  const QList<int> takeATime{Qt::Key_Tab, Qt::Key_Return};
  const auto editing = [card] { return card->isEditing(); };
  for (const CloseBy close : closings) {
    ASSERT_NE(start(), nullptr);
    roundTrip(k,
              {"the card's start, a click",
               [&] { QTest::mouseClick(start(), Qt::LeftButton, {}, start()->rect().center()); }, start, card,
               takeATime, editing, start},
              close);
    start()->setFocus(Qt::TabFocusReason);
    roundTrip(
        k,
        {"the card's start, the keys", [] { press(Qt::Key_Space); }, start, card, takeATime, editing, start},
        close);
  }
  week->closeDetail();
  k.home->model().returnToMap();

  // The sheets of the map: the archives' choice of team over the roster...
  k.home->sheets().open(KingdomSheet::archives);
  auto* archives = k.home->findChild<KingdomArchivesView*>();
  ASSERT_NE(archives, nullptr);
  auto* team = archives->findChild<ForgeMenuLabel*>(QStringLiteral("roster-team-filter"));
  ASSERT_TRUE(team && team->isVisible());
  for (const CloseBy close : closings) {
    const auto onTeam = [team] { return team; };
    roundTrip(
        k,
        {"the roster's team, a click", [team] { QTest::mouseClick(team, Qt::LeftButton); }, onTeam, archives},
        close);
    team->setFocus(Qt::TabFocusReason);
    roundTrip(k, {"the roster's team, the keys", [] { press(Qt::Key_Space); }, onTeam, archives}, close);
  }
  press(Qt::Key_Escape);
  ASSERT_TRUE(k.settles([&] { return !k.home->sheets().isShown(KingdomSheet::archives); }));

  // ...and the new campaign's month for its target day, which stays open
  // as days are picked in it.
  k.home->sheets().open(KingdomSheet::campaignCreation);
  auto* creation = k.home->findChild<KingdomCampaignCreationSheet*>();
  ASSERT_NE(creation, nullptr);
  const auto click = [creation](const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* button = creation->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button && button->isEnabled()) << name;
    button->click();
  };
  // An anchor, its chapters as proposed, then the last step's dates.
  click("campaign-anchor");
  click("campaign-primary");
  click("campaign-primary");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* hasTarget = creation->findChild<QAbstractButton*>(QStringLiteral("campaign-has-target"));
  ASSERT_NE(hasTarget, nullptr);
  if (!hasTarget->isChecked()) hasTarget->click();
  auto* targetDay = creation->findChild<QAbstractButton*>(QStringLiteral("campaign-target-date"));
  ASSERT_TRUE(targetDay && targetDay->isVisible());
  for (const CloseBy close : {CloseBy::escape, CloseBy::click}) {
    const auto onDay = [targetDay] { return targetDay; };
    roundTrip(k,
              {"the campaign's target day, a click",
               [targetDay] { QTest::mouseClick(targetDay, Qt::LeftButton); }, onDay, creation},
              close);
    targetDay->setFocus(Qt::TabFocusReason);
    roundTrip(k, {"the campaign's target day, the keys", [] { press(Qt::Key_Space); }, onDay, creation},
              close);
  }
}

}  // namespace
