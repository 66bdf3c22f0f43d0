// The kingdom home over a calendar folder on disk that goes and comes back:
// the whole application reads it with its own calendar store, as it does
// the folder a sync tool keeps.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "app/ui/animation_tick.h"
#include "app/ui/themed_text.h"
#include "data/character_source.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_surface_stage.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/testing/kingdom_profile.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/event_store/vdir_event_store.h"
#include "services/reminders/reminders_store.h"

namespace {

using namespace std::chrono_literals;

QByteArray calendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//test//FR\r\n" + body + "END:VCALENDAR\r\n";
}

// "Revue budget" today (Monday 17 March 2025), 11:00-11:30 in Paris, an
// hour after the bed's clock; "Vaccin de Léa", a to-do due yesterday.
const QByteArray kReview = calendarOf(
    "BEGIN:VEVENT\r\nUID:revue-budget\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Revue budget\r\n"
    "DTSTART:20250317T100000Z\r\nDTEND:20250317T103000Z\r\nEND:VEVENT\r\n");
const QByteArray kVaccine = calendarOf(
    "BEGIN:VTODO\r\nUID:vaccin-lea\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Vaccin de Léa\r\n"
    "DUE;VALUE=DATE:20250316\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n");

struct KingdomHomeCalendarFolderTest : ::testing::Test, KingdomAppTestBed {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> folder;
  AnimationTick tick{[] { return qint64(0); }};
  std::unique_ptr<KingdomProfile> kingdom;
  std::unique_ptr<KingdomCalendarView> home;

  void SetUp() override {
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    write(QStringLiteral("travail/displayname"), "Travail");
    write(QStringLiteral("travail/revue.ics"), kReview);
    write(QStringLiteral("famille/vaccin.ics"), kVaccine);
  }
  void TearDown() override {
    QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    home.reset();
    kingdom.reset();
    app.reset();
    folder.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  QString root() const { return dir.filePath(QStringLiteral("calendars")); }
  void write(const QString& relative, const QByteArray& bytes) const {
    const QString path = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // The app over the folder as it opens it (chosen in the settings, or its
  // own one), watched, and the kingdom home on its map at the smallest
  // window.
  void launch(bool chosen) {
    VdirEventStore::Options options;
    options.root = root();
    options.rootChosen = chosen;
    options.zone = clock.timeZone();
    options.cacheDirectory = dir.filePath(QStringLiteral("index"));
    options.scheduler = &scheduler;
    folder = std::make_unique<VdirEventStore>(options);
    calendarFolder = folder.get();
    startApp();
    kingdom = std::make_unique<KingdomProfile>(folders, clock, prefs);
    home = std::make_unique<KingdomCalendarView>(homeInputs(&tick), kingdom->stores(*overrides, *seen));
    home->resize(1180, 760);
    home->show();
    ASSERT_TRUE(homeRefreshed(*home, scheduler));
    QCoreApplication::processEvents();
  }

  // Time goes by (the store's looks at the folder, the reloads they ask for,
  // the kingdom's rebuild) until `done`, five seconds at most.
  bool comesTo(const std::function<bool()>& done) {
    return QTest::qWaitFor(
        [&] {
          scheduler.advance(400ms);
          QCoreApplication::processEvents();
          return done() && !home->coordinator().isRebuilding();
        },
        5000);
  }

  // The sources beside the calendar's window read again, as the home's
  // loop does every 25 seconds.
  void refreshSources() {
    home->coordinator().refreshAuxiliary(false, false);
    ASSERT_TRUE(homeRefreshed(*home, scheduler));
    QCoreApplication::processEvents();
  }
  CharacterSnapshot character() const { return *app->character().payload(); }

  KingdomMapView* map() const { return qobject_cast<KingdomMapView*>(home->stage()->surfaceWidget()); }
  KingdomLiveSummaryDock* dock() const {
    KingdomMapView* shown = map();
    return shown ? shown->findChild<KingdomLiveSummaryDock*>() : nullptr;
  }
  qint64 eventsToday() const { return dock()->pillViews().at(0)->model().value; }
  // What the map says under its counters, empty when it says nothing.
  QString mapNotice() const {
    const ThemedText* notice = dock()->calendarNotice();
    return notice->isVisibleTo(map()) ? notice->text() : QString();
  }
};

}  // namespace

// A folder of calendars set up (chosen, or the app's own one a sync tool
// fills) that is renamed away or locked: the map says what the week says,
// the day's events fall to 0 without a welcome card offering to set up a
// calendar, and nothing of it is judged; back, all is as before.
TEST_F(KingdomHomeCalendarFolderTest, AFolderGoneOrLockedIsSaidOnTheMapAndNoWelcomeCardComes) {
  const struct {
    const char* name;
    std::function<void(const QString&)> go;
    std::function<void(const QString&)> back;
    const char* told;
  } cases[] = {
      {"renamed away",
       [](const QString& root) { ASSERT_TRUE(QDir().rename(root, root + QStringLiteral(".vu"))); },
       [](const QString& root) { ASSERT_TRUE(QDir().rename(root + QStringLiteral(".vu"), root)); },
       "Dossier de calendriers introuvable\u00A0: "},
      {"locked (mode 000)", [](const QString& root) { ASSERT_TRUE(QFile::setPermissions(root, {})); },
       [](const QString& root) {
         ASSERT_TRUE(QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
       },
       "Dossier de calendriers illisible\u00A0: "},
  };
  for (const bool chosen : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(chosen ? "chosen, " : "the app's own, ") + c.name);
      launch(chosen);
      ASSERT_NE(dock(), nullptr);
      ASSERT_EQ(eventsToday(), 1);
      ASSERT_EQ(mapNotice(), QString());
      ASSERT_EQ(home->onboardingOverlay(), nullptr);
      ASSERT_EQ(app->reminders().sideQuests().size(), 1);
      const CharacterSnapshot before = character();
      const QString told = QString::fromUtf8(c.told) + root();

      c.go(root());
      ASSERT_TRUE(comesTo([&] { return mapNotice() == told; })) << mapNotice().toStdString();
      EXPECT_EQ(app->questStore().statusLine(), told) << "the week's words";
      EXPECT_EQ(eventsToday(), 0);
      // Nothing of the calendars is read and empty: the overdue to-do is not
      // judged done, nor anything paid for it.
      refreshSources();
      EXPECT_EQ(home->onboardingOverlay(), nullptr) << "no welcome card over a folder set up";
      EXPECT_FALSE(home->onboardingContext());
      EXPECT_EQ(mapNotice(), told);
      // Nor does the realm of its events or of its to-dos offer to set it up.
      for (const KingdomRealmID realm : {KingdomRealmID::personal, KingdomRealmID::reminders}) {
        home->model().openRealm(realm);
        QCoreApplication::processEvents();
        EXPECT_FALSE(home->onboardingContext()) << int(realm);
      }
      home->model().closeCurrentMapSurface();
      QCoreApplication::processEvents();
      ASSERT_NE(map(), nullptr);
      EXPECT_EQ(home->snapshot().sourcesRead.calendar, SourceReadState::unreadable);
      EXPECT_EQ(app->reminders().readState(), SourceReadState::unreadable);
      EXPECT_EQ(character(), before);
      // The notice stands clear of the realms' buildings.
      const QRect row = map()->child(KingdomMapView::Layer::headsUpRow)->geometry();
      EXPECT_FALSE(map()->model().coversBuilding(dock()->geometry().translated(row.topLeft())));

      c.back(root());
      ASSERT_TRUE(comesTo([&] { return mapNotice().isEmpty() && eventsToday() == 1; }))
          << mapNotice().toStdString();
      EXPECT_EQ(home->onboardingOverlay(), nullptr);
      refreshSources();
      EXPECT_EQ(app->reminders().readState(), SourceReadState::read);
      EXPECT_EQ(app->reminders().sideQuests().size(), 1);
      EXPECT_EQ(home->snapshot().sourcesRead.calendar, SourceReadState::read);
      EXPECT_EQ(character(), before);

      home.reset();
      kingdom.reset();
      app.reset();
      folder.reset();
    }
  }
}
