#pragma once
// The kingdom home's state: which surface is open (the overview map, a
// realm, the household task map, the ticket forge or the world-boss map),
// the move between them by choice, by step and by trackpad swipe, the
// sidebar and its one-time swipe hint, the refresh each surface asks for,
// the 25-second refresh loop and the weather of the map.
//
// The walk from realm to realm goes through the overview map first, then
// every realm of the snapshot's spots in their order, and wraps around; a
// realm without a spot is not on it. Family is reached as the task map,
// tickets as the forge.
//
// Main thread only. Timed work runs on the injected Scheduler; the swipe's
// settle is animated by the widget, which ends it with completeSettle().

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/core/kingdom_navigation_surface.h"
#include "kingdom/core/kingdom_realm_spot.h"
#include "location/location_service.h"
#include "platform/clock/scheduler.h"
#include "services/weather/weather_service.h"

class Preferences;

class KingdomShellModel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kSidebarVisibleKey = "kingdom.sidebar.visible";
  static constexpr const char* kSwipeHintSeenKey = "kingdom.immersive.swipeHintSeen";
  static constexpr const char* kCalendarStyleKey = "kingdom.calendar.style";
  static constexpr std::chrono::milliseconds kRefreshInterval{25'000};
  static constexpr int kForcedTickEvery = 12;
  static constexpr std::chrono::milliseconds kHintDuration{3'200};

  // The coordinator's refreshes, as the surfaces ask for them.
  struct Refreshes {
    std::function<void(bool requestReminders, bool forceCalendar, bool forceAuxiliary)> all;
    std::function<void(bool requestReminders, bool forceExternal)> auxiliary;
    std::function<void()> ticketForge;
  };

  // Where the map's weather comes from.
  struct Weather {
    std::function<LocationAuthorization()> authorization;
    std::function<QCoro::Task<std::optional<GeoCoordinate>>()> currentLocation;
    std::function<QCoro::Task<std::optional<WeatherService::Now>>(GeoCoordinate)> now;
  };

  // A swipe being settled: its distance eases to `target`, then
  // completeSettle() applies `destination` when committed.
  struct Settle {
    bool committed = false;
    double target = 0;
    int durationMs = 0;
    KingdomNavigationSurface destination = KingdomNavigationSurface::map();
  };

  KingdomShellModel(Preferences& preferences, Scheduler& scheduler, Refreshes refreshes, bool reduceMotion,
                    QObject* parent = nullptr);

  // --- Navigation state
  KingdomRealmID selectedRealm() const { return selectedRealm_; }
  std::optional<KingdomRealmID> activeRealm() const { return activeRealm_; }
  bool isForgeOpen() const { return isForgeOpen_; }
  std::optional<QString> forgePersonID() const { return forgePersonID_; }
  std::optional<QString> forgeTicketID() const { return forgeTicketID_; }
  bool isTaskMapOpen() const { return isTaskMapOpen_; }
  std::optional<QString> taskProfileID() const { return taskProfileID_; }
  bool showWorldBossMap() const { return showWorldBossMap_; }
  bool vigilMapFocus() const { return vigilMapFocus_; }
  int navigationDirection() const { return navigationDirection_; }
  bool reduceMotion() const { return reduceMotion_; }

  // --- Derived values
  bool usesFullBleedMapChrome() const;
  // A surface other than the overview and the world-boss map is open.
  bool showsKingdomMapReturnControl() const;
  bool isSidebarCompact() const { return showsKingdomMapReturnControl(); }
  KingdomNavigationSurface currentNavigationSurface() const;

  // --- Operations
  void selectRealm(KingdomRealmID realm);
  void openRealm(KingdomRealmID realm);
  void openForge(std::optional<QString> personID, std::optional<QString> ticketID);
  void openTaskMap(std::optional<QString> profileID);
  void openWorldBossMap(bool vigil = false);
  void closeWorldBossMap();
  void closeCurrentMapSurface();
  // The navigation bar's map entry.
  void returnToMap();
  void navigateToRealm(KingdomRealmID realm, const QList<KingdomRealmSpot>& spots);
  void cycleRealmSurface(int delta, const QList<KingdomRealmSpot>& spots);
  KingdomNavigationSurface destinationSurface(int direction, const QList<KingdomRealmSpot>& spots) const;
  static ColorPair accent(const KingdomNavigationSurface& surface, const QList<KingdomRealmSpot>& spots);
  // Sets the state of a surface at once; focus fields and direction stay.
  void applyNavigationSurface(const KingdomNavigationSurface& surface);

  // --- The trackpad swipe
  static double settleDistance(double pageWidth);
  std::optional<KingdomNavigationSurface> interactiveDestination() const { return interactiveDestination_; }
  double interactiveDistance() const { return interactiveDistance_; }
  double interactivePageWidth() const { return interactivePageWidth_; }
  int interactiveDirection() const { return interactiveDirection_; }
  ColorPair interactiveAccent() const { return interactiveAccent_; }
  double interactiveProgress() const;
  const std::optional<Settle>& settle() const { return settle_; }
  void updateInteractiveSwipe(int direction, double distance, double pageWidth, const QList<KingdomRealmSpot>& spots);
  void finishInteractiveSwipe(int direction, double distance, double pageWidth, bool shouldCommit,
                              const QList<KingdomRealmSpot>& spots);
  // A frame of the settle.
  void setInteractiveDistance(double distance);
  void completeSettle();

  // --- Sidebar, hint, calendar style
  bool showsSidebar() const { return showsSidebar_; }
  void toggleSidebar();
  bool showsSwipeHint() const { return showsSwipeHint_; }
  bool swipeHintSeen() const;
  // "week" or "month".
  QString calendarStyle() const;
  // Kept in the preferences; the personal realm shows the other calendar at
  // once, without animation.
  void setCalendarStyle(const QString& style);

  // --- Refreshes
  // The refresh the open surface asks for (the toolbar's button).
  void refreshCurrentSurface();
  // The swipe hint, then a refresh every 25 s (every 12th forcing the
  // outside sources).
  void start();
  int refreshTicks() const { return ticks_; }

  // --- Weather, loaded once
  void setWeatherSource(Weather weather) { weatherSource_ = std::move(weather); }
  const std::optional<WeatherService::Now>& weather() const { return weather_; }
  QCoro::Task<> loadWeatherIfAuthorized();

 signals:
  // Any change of what the screens show; `animated` when it should move.
  void changed(bool animated);
  void sidebarChanged();
  void swipeHintChanged();
  void swipeChanged();
  void settleStarted();
  void weatherChanged();
  // Whoever wrote it: the personal realm's screen is no longer the right one.
  void calendarStyleChanged();

 private:
  static QList<std::optional<KingdomRealmID>> walk(const QList<KingdomRealmSpot>& spots);
  int currentWalkPosition(const QList<std::optional<KingdomRealmID>>& entries) const;
  static KingdomNavigationSurface surfaceOf(const std::optional<KingdomRealmID>& entry);
  void resetSwipe();
  void runSwipeHint();
  void tick();
  void notify(bool animated = true);

  Preferences& preferences_;
  Scheduler& scheduler_;
  Refreshes refreshes_;
  bool reduceMotion_;

  KingdomRealmID selectedRealm_ = KingdomRealmID::family;
  std::optional<KingdomRealmID> activeRealm_;
  bool isForgeOpen_ = false;
  std::optional<QString> forgePersonID_;
  std::optional<QString> forgeTicketID_;
  bool isTaskMapOpen_ = false;
  std::optional<QString> taskProfileID_;
  bool showWorldBossMap_ = false;
  bool vigilMapFocus_ = false;
  int navigationDirection_ = 1;

  std::optional<KingdomNavigationSurface> interactiveDestination_;
  double interactiveDistance_ = 0;
  double interactivePageWidth_ = 1;
  int interactiveDirection_ = 1;
  ColorPair interactiveAccent_;
  std::optional<Settle> settle_;

  bool showsSidebar_ = true;
  bool showsSwipeHint_ = false;
  Scheduler::TaskId hintTask_ = 0;
  Scheduler::TaskId loopTask_ = 0;
  int ticks_ = 0;

  Weather weatherSource_;
  std::optional<WeatherService::Now> weather_;
  bool weatherLoading_ = false;
};
