// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "app/ui/animation_tick.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/map/kingdom_map_building_hover_label.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/map/kingdom_solo_boss_arena_marker.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "kingdom/shell/kingdom_surface_stage.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/testing/kingdom_profile.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// The kingdom home as the application builds it, at the window sizes a user
// meets: the smallest window and a common laptop screen, the sidebar open or
// closed. The week's boss stands on a to-do overdue since yesterday, so its
// arena is on the map.
struct KingdomHomeLayoutTest : ::testing::Test, KingdomAppTestBed {
  struct Size {
    QSize window;
    bool sidebar;
  };
  static inline const QList<Size> kSizes{
      {{1180, 760}, true}, {{1180, 760}, false}, {{1440, 900}, true}, {{1440, 900}, false}};

  AnimationTick tick{[] { return qint64(0); }};
  std::unique_ptr<KingdomProfile> kingdom;
  std::unique_ptr<KingdomCalendarView> home;

  void SetUp() override {
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    calendars.setReminders({overdueToDo()});
    startApp();
    kingdom = std::make_unique<KingdomProfile>(folders, clock, prefs);
  }
  void TearDown() override {
    home.reset();
    kingdom.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  // The home shown at `size`, its first refresh over; its map.
  KingdomMapView* shown(const Size& size) {
    prefs.set(QStringLiteral("kingdom.sidebar.visible"), size.sidebar);
    home = std::make_unique<KingdomCalendarView>(homeInputs(&tick), kingdom->stores(*overrides, *seen));
    home->resize(size.window);
    home->show();
    const bool settled = homeRefreshed(*home, scheduler);
    QCoreApplication::processEvents();
    EXPECT_TRUE(settled);
    QWidget* surface = home->stage()->surfaceWidget();
    EXPECT_NE(surface, nullptr);
    if (surface && !qobject_cast<KingdomMapView*>(surface))
      ADD_FAILURE() << surface->metaObject()->className();
    return qobject_cast<KingdomMapView*>(surface);
  }

  static QString name(const Size& size) {
    return QStringLiteral("%1×%2, sidebar %3")
        .arg(size.window.width())
        .arg(size.window.height())
        .arg(size.sidebar ? QStringLiteral("open") : QStringLiteral("closed"));
  }
};

}  // namespace

// Every marker of the map, its caption room included, and every hover card
// stand wholly inside the map as the window shows it, though the aspect fill
// cuts the art's edges off (the weekly boss's arena stands at its left edge).
TEST_F(KingdomHomeLayoutTest, EveryMarkerAndItsCaptionStayInsideTheMap) {
  using Layer = KingdomMapView::Layer;
  for (const Size& size : kSizes) {
    SCOPED_TRACE(qPrintable(name(size)));
    KingdomMapView* map = shown(size);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(home->sidebar()->isVisible(), size.sidebar);
    ASSERT_TRUE(kingdom->weeklyBoss.boss());
    const QRect view = map->rect();
    ASSERT_LT(view.width(), size.window.width() + 1);

    auto* arena = qobject_cast<KingdomSoloBossArenaMarker*>(map->child(Layer::soloBossArena));
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(arena->isVisible());
    EXPECT_GE(double(arena->width()), arena->cardSize().width()) << "the caption fits its marker";
    int markers = 0;
    for (const Layer layer :
         {Layer::expeditionPost, Layer::campfire, Layer::soloBossArena, Layer::contractBoard,
          Layer::guildBoss, Layer::ticketWorkspaceMenu, Layer::campaignBanner}) {
      QWidget* marker = map->child(layer);
      if (!marker || !marker->isVisible()) continue;
      ++markers;
      EXPECT_TRUE(view.contains(marker->geometry()))
          << int(layer) << ": " << marker->geometry().x() << "," << marker->geometry().y() << " in "
          << view.width() << "×" << view.height();
    }
    EXPECT_GE(markers, 5);

    for (const KingdomMapBuildingHotspot& hotspot : map->model().hotspots()) {
      const QRectF card = KingdomMapBuildingHoverLabel{hotspot, QSizeF(view.size())}.layout().card;
      EXPECT_TRUE(QRectF(view).contains(card)) << int(hotspot.spot.id);
    }
    for (const bool banner : {false, true}) {
      const QRectF card = KingdomWorldBossHoverLabel::cardRect(KingdomWorldBossBridgeHotspot::kBridge,
                                                               QSizeF(view.size()), banner);
      EXPECT_TRUE(QRectF(view).contains(card)) << "the bridge's caption";
    }
  }
}

// The sidebar, the map's live summary and the forge count the same things
// alike: the day's calendar events, whatever realm a title leads them to
// (a bug bash is a ticket's quest), and the tickets the forge holds.
TEST_F(KingdomHomeLayoutTest, TheSidebarTheSummaryAndTheForgeCountAlike) {
  calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  const auto event = [&](const char* id, const char* title, int hoursFromNow) {
    StoreEvent e;
    e.identifier = QStringLiteral("travail/") + QString::fromLatin1(id);
    e.calendarId = QStringLiteral("travail");
    e.title = QString::fromUtf8(title);
    e.start = clock.now().addSecs(3600 * hoursFromNow);
    e.end = e.start.addSecs(1800);
    e.occurrenceDate = e.start;
    return e;
  };
  // At 10:00 in Paris: two events today, one tomorrow.
  calendars.setEvents(
      {event("bug", "Bug bash", 1), event("dej", "Déjeuner d'équipe", 3), event("dentiste", "Dentiste", 26)});
  KingdomMapView* map = shown({{1440, 900}, true});
  ASSERT_NE(map, nullptr);
  const auto spotCount = [&](KingdomRealmID realm) {
    for (const KingdomRealmSpot& spot : home->sidebar()->inputs().spots)
      if (spot.id == realm) return spot.count;
    return qint64(-1);
  };
  auto* dock = map->findChild<KingdomLiveSummaryDock*>();
  ASSERT_NE(dock, nullptr);
  ASSERT_EQ(dock->pillViews().size(), 5);
  const qint64 dockEvents = dock->pillViews().at(0)->model().value;
  const qint64 dockTickets = dock->pillViews().at(3)->model().value;
  EXPECT_EQ(dockEvents, 2);
  EXPECT_EQ(spotCount(KingdomRealmID::personal), dockEvents) << "\"Calendrier\" and the day's events";
  EXPECT_EQ(spotCount(KingdomRealmID::tickets), dockTickets) << "\"Atelier des tickets\" and the tickets";

  home->model().openRealm(KingdomRealmID::tickets);
  QCoreApplication::processEvents();
  auto* forge = qobject_cast<KingdomTicketForgeMapView*>(home->stage()->surfaceWidget());
  ASSERT_NE(forge, nullptr);
  EXPECT_EQ(spotCount(KingdomRealmID::tickets), forge->model().visibleIssues().size())
      << "\"Atelier des tickets\" and the forge's tickets";
}

// The heads-up row's panels (the journey card, the live summary, the top
// controls) and the campaign banner leave the realms' buildings in sight
// and keep out of one another. The journey card opened by the user's own
// click may cover a building; it stays open until folded.
TEST_F(KingdomHomeLayoutTest, TheHeadsUpPanelsAndTheBannerKeepOutOfTheBuildingsAndOfEachOther) {
  bool campaignMade = false;
  for (const Size& size : kSizes) {
    SCOPED_TRACE(qPrintable(name(size)));
    KingdomMapView* map = shown(size);
    ASSERT_NE(map, nullptr);
    if (!campaignMade) {
      // Kept by the profile's store for the next homes.
      Campaigns::Campaign campaign;
      campaign.id = QStringLiteral("c1");
      campaign.title = QStringLiteral("Grand ménage de printemps");
      ASSERT_TRUE(home->createCampaign(campaign));
      campaignMade = true;
    }
    // The campaign reaches the map with the snapshot built after it.
    ASSERT_TRUE(homeRefreshed(*home, scheduler));
    QCoreApplication::processEvents();
    QWidget* row = map->child(KingdomMapView::Layer::headsUpRow);
    ASSERT_NE(row, nullptr);
    auto* tracker = map->findChild<KingdomJourneyTrackerView*>();
    ASSERT_NE(tracker, nullptr);
    QList<QRect> panels;
    for (const QWidget* panel : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (panel->isVisible() && !panel->size().isEmpty())
        panels.append(panel->geometry().translated(row->pos()));
    }
    ASSERT_GE(panels.size(), 3);
    QWidget* banner = map->child(KingdomMapView::Layer::campaignBanner);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    for (qsizetype i = 0; i < panels.size(); ++i) {
      EXPECT_FALSE(map->model().coversBuilding(panels[i]))
          << "panel " << i << " at " << panels[i].x() << "," << panels[i].y() << " " << panels[i].width()
          << "×" << panels[i].height() << " in a map " << map->width();
      EXPECT_FALSE(panels[i].intersects(banner->geometry())) << "panel " << i << " and the banner";
      for (qsizetype j = i + 1; j < panels.size(); ++j)
        EXPECT_FALSE(panels[i].intersects(panels[j])) << i << j;
    }
    EXPECT_TRUE(map->rect().contains(banner->geometry()));

    // The user opens the card: it opens, and folds back at their word.
    if (tracker->model().isCrowded()) {
      auto* open = tracker->findChild<QAbstractButton*>(QStringLiteral("journey-tracker-expand"));
      ASSERT_NE(open, nullptr);
      open->click();
      QCoreApplication::processEvents();
      EXPECT_FALSE(tracker->model().isCollapsed());
      EXPECT_GT(tracker->height(), KingdomJourneyTrackerView::kFoldedSide);
      EXPECT_GE(row->height(), tracker->y() + tracker->height()) << "the open card is not cut";
      EXPECT_EQ(
          prefs.boolValue(QString::fromLatin1(KingdomJourneyTrackerModel::kCollapsedKey)).value_or(false),
          false);
    }
  }
}

// The map's word about the next quest stands below the journey card the user
// opened rather than over it.
TEST_F(KingdomHomeLayoutTest, TheNextQuestsBubbleStandsBelowAnOpenJourneyCard) {
  calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  StoreEvent soon;
  soon.identifier = QStringLiteral("travail/point");
  soon.calendarId = QStringLiteral("travail");
  soon.title = QStringLiteral("Point budget");
  soon.start = clock.now().addSecs(600);
  soon.end = soon.start.addSecs(1800);
  soon.occurrenceDate = soon.start;
  calendars.setEvents({soon});
  KingdomMapView* map = shown({{1180, 760}, true});
  ASSERT_NE(map, nullptr);
  auto* tracker = map->findChild<KingdomJourneyTrackerView*>();
  ASSERT_NE(tracker, nullptr);
  auto* open = tracker->findChild<QAbstractButton*>(QStringLiteral("journey-tracker-expand"));
  ASSERT_NE(open, nullptr);
  open->click();
  QCoreApplication::processEvents();
  ASSERT_FALSE(tracker->model().isCollapsed());
  const QRect card = tracker->geometry().translated(map->child(KingdomMapView::Layer::headsUpRow)->pos());
  QWidget* overlay = map->child(KingdomMapView::Layer::liveOverlay);
  ASSERT_NE(overlay, nullptr);
  int bubbles = 0;
  for (const KingdomTaskSpeechBubble* bubble :
       overlay->findChildren<KingdomTaskSpeechBubble*>(Qt::FindDirectChildrenOnly)) {
    if (!bubble->isVisible()) continue;
    ++bubbles;
    EXPECT_FALSE(bubble->geometry().intersects(card)) << bubble->text().toStdString();
  }
  EXPECT_GE(bubbles, 1);
}

// Over an empty calendar folder the day is the demo's: the map's badge of
// the calendar realm, which counts its events, says so, as the sidebar does.
TEST_F(KingdomHomeLayoutTest, TheMapsCalendarBadgeSaysTheDemoDayIsOne) {
  KingdomMapView* map = shown({{1440, 900}, true});
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(home->snapshot().demoLine.has_value());
  for (const KingdomMapBuildingHotspot& hotspot : map->model().hotspots()) {
    const bool calendar = hotspot.spot.id == KingdomRealmID::personal;
    const QList<KingdomMapBuildingHotspot::Badge> badges = hotspot.badges();
    if (calendar) {
      ASSERT_FALSE(badges.isEmpty());
      EXPECT_EQ(badges.first().text(), QStringLiteral("%1 démo").arg(hotspot.spot.count));
    }
    for (const KingdomMapBuildingHotspot::Badge& badge : badges) {
      if (!calendar) {
        EXPECT_TRUE(badge.note.isEmpty()) << int(hotspot.spot.id);
      }
    }
    EXPECT_EQ(hotspot.accessibleName().endsWith(QStringLiteral("· démo")), calendar) << int(hotspot.spot.id);
  }
}
