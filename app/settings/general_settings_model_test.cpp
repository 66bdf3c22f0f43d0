/*
 * Drives the settings model over in-memory stores and checks what it shows, what text or number
 * lands in the preferences, and which callbacks fire. The fixture ties the model's actions to
 * counters and lists, and GoogleTest builds a new fixture for each TEST_F, so counts start at
 * zero. The two calendar tests build their model over QuestStoreFixture instead, because the
 * choices or the loaded week come from a quest store. Preference keys are mostly spelled out as
 * literals here, so a key renamed in the model fails these tests instead of silently dropping
 * users' settings.
 */
#include "app/settings/general_settings_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/settings/calendar_folder_prefs.h"
#include "app/settings/testing/language_guard.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/login_item/xdg_autostart_login_item.h"

namespace {

// The model over memory stores, every action counted.
struct GeneralSettingsTest : ::testing::Test {
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  // Monday evening, before the 20:30 default of the herald's fallback time.
  ManualClock clock{at("2025-03-17T19:00:00+01:00"), QTimeZone("Europe/Paris")};
  MemoryLoginItem loginItem;
  int relaunches = 0;
  int hotKeySyncs = 0;
  QList<QDateTime> reschedules;
  QStringList played;
  QStringList folders;
  LanguageGuard guard;
  // Declared after prefs and cloud, since members are built in declaration order and this one
  // takes both. Its callback bumps the same counter as the model's own relaunch action, so a test
  // sees one total whichever side asked.
  LanguageStore language{
      prefs, cloud, {[] { return QStringList{QStringLiteral("fr-FR")}; }, [this] { ++relaunches; }}};

  // Each call builds a new model over the same stores, so opening a second one acts like a restart
  // on the saved preferences. A null item means the fixture's own login item. The actions capture
  // the fixture, so the model must not outlive the test body.
  std::unique_ptr<GeneralSettingsModel> open(LoginItem* item = nullptr) {
    GeneralSettingsModel::Actions actions;
    actions.syncForgeHotKey = [this] { ++hotKeySyncs; };
    // Keeps the time it was given, not just a count, so a test can compare it with the clock.
    actions.rescheduleEveningCall = [this](const QDateTime& now) { reschedules.append(now); };
    // The three sounds share one list with a prefix each, which lets a single comparison check
    // texts and order.
    actions.playGriffonFlyby = [this](const QString& m) { played.append(QStringLiteral("flyby ") + m); };
    actions.playPeon = [this](const QString& m) { played.append(QStringLiteral("peon ") + m); };
    actions.playVoiceCreated = [this] { played.append(QStringLiteral("voice created")); };
    actions.relaunch = [this] { ++relaunches; };
    actions.useCalendarFolder = [this](const QString& f) { folders.append(f); };
    return std::make_unique<GeneralSettingsModel>(
        GeneralSettingsModel::Stores{prefs, cloud, language, item ? *item : loginItem, clock,
                                     QStringLiteral("/home/lea/.local/share/Kelvara/calendars")},
        std::move(actions));
  }
};

TEST_F(GeneralSettingsTest, PickersReadUnknownTextsAsTheirDefaultAndStoreRawValues) {
  // Each row gives the stored text, or none, and the index of the enum case expected. "Dark" gives
  // 0 while "light" gives 1: matching is case-sensitive, and an unknown text falls back to the
  // first case.
  const struct {
    const char* key;
    std::optional<QString> stored;
    int shown;
  } cases[] = {
      {"appearance.mode", std::nullopt, 0},
      {"appearance.mode", QStringLiteral("Dark"), 0},
      {"appearance.mode", QStringLiteral("light"), 1},
      {"calendar.titleMode", QString(), 0},
      {"calendar.titleMode", QStringLiteral("both"), 2},
      {"calendar.titleMode", QStringLiteral("réel"), 0},
  };
  for (const auto& c : cases) {
    // The rows share one preference store, so a row without a stored value must first lose what
    // the row before it left.
    prefs.remove(QLatin1String(c.key));
    if (c.stored) prefs.set(QLatin1String(c.key), *c.stored);
    auto model = open();
    const bool appearance = QLatin1String(c.key) == QLatin1String("appearance.mode");
    const int shown = appearance ? int(model->appearance()) : int(model->titleMode());
    EXPECT_EQ(shown, c.shown) << c.key << " " << c.stored.value_or("(absent)").toStdString();
  }
  // Index 0 in the table above and the first label here have to mean the same choice, because the
  // picker works by position.
  EXPECT_EQ(GeneralSettingsModel::appearanceChoices().first(), QStringLiteral("Automatique (appareil)"));
  EXPECT_EQ(GeneralSettingsModel::titleModeChoices().first(), QStringLiteral("Titre épique (RPG)"));
  EXPECT_EQ(GeneralSettingsModel::languageChoices(),
            (QStringList{QStringLiteral("Automatique (appareil)"), QStringLiteral("Français"),
                         QStringLiteral("English")}));

  auto model = open();
  // The setter writes the same lower-case text that reading accepts, so a choice survives the next
  // opening.
  model->setAppearance(AppearanceMode::dark);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("appearance.mode")), QStringLiteral("dark"));
  model->setTitleMode(CalendarTitleMode::real);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("calendar.titleMode")), QStringLiteral("real"));
}

TEST_F(GeneralSettingsTest, TheSpriteCountIsShownClampedAndStoredOnlyWhenStepped) {
  // Bounds are 1 and 7, and the default is 6. A step starts from the number shown, not the one
  // stored: 12 is shown as 7, so one step down gives 6, not 11.
  const struct {
    std::optional<qint64> stored;
    int shown;
    int step;
    int after;
  } cases[] = {
      {std::nullopt, 6, 1, 7}, {0, 1, -1, 1}, {0, 1, 1, 2},  {12, 7, 1, 7},
      {12, 7, -1, 6},          {7, 7, 1, 7},  {1, 1, -1, 1},
  };
  const QString key = QStringLiteral("kingdom.live.maxConcurrentActors");
  for (const auto& c : cases) {
    prefs.remove(key);
    if (c.stored) prefs.set(key, *c.stored);
    auto model = open();
    EXPECT_EQ(model->maxConcurrentActors(), c.shown);
    // Opening the model must not write: a stored 12 is still 12 here although 7 is shown, and an
    // absent value is still absent.
    EXPECT_EQ(prefs.integerValue(key), c.stored);
    EXPECT_EQ(model->actorsCaption(), QStringLiteral("%1 en même temps").arg(c.shown));
    EXPECT_EQ(model->canStepActorsUp(), c.shown < 7);
    EXPECT_EQ(model->canStepActorsDown(), c.shown > 1);
    model->stepMaxConcurrentActors(c.step);
    EXPECT_EQ(model->maxConcurrentActors(), c.after);
    // A step against a bound still replaces an out-of-range value: 12 stepped up leaves 7 in the
    // store, and 0 stepped down leaves 1.
    EXPECT_EQ(prefs.integerValue(key).value_or(6), c.after);
  }
}

TEST_F(GeneralSettingsTest, TheHeraldsTimeAndSwitchRescheduleTheEveningCallAtOnce) {
  auto model = open();
  EXPECT_EQ(model->heraldFallback(), QTime(20, 30));
  EXPECT_TRUE(model->showsHeraldTime());
  // The time is kept as minutes since midnight: 7 × 60 + 5 = 425.
  model->setHeraldFallback(QTime(7, 5));
  EXPECT_EQ(prefs.integerValue(QStringLiteral("heraldFallbackMinutes")), 425);
  EXPECT_EQ(model->heraldFallback(), QTime(7, 5));
  ASSERT_EQ(reschedules.size(), 1);
  EXPECT_EQ(reschedules.first(), clock.now());
  // Setting the time already in force must not reschedule, so the count stays at one.
  model->setHeraldFallback(QTime(7, 5));
  EXPECT_EQ(reschedules.size(), 1);

  // Turning the herald off reschedules too, which lets the evening call take the new state into
  // account, and the time row goes away with it.
  model->setHeraldOn(false);
  EXPECT_EQ(prefs.boolValue(QStringLiteral("heraldEveningEnabled")), false);
  EXPECT_FALSE(model->showsHeraldTime());
  EXPECT_EQ(reschedules.size(), 2);
}

TEST_F(GeneralSettingsTest, TheMenagerieShowsItsOptionsAndPreviewsOnlyWhenOn) {
  // Three stored flags, then three expected visibilities. The first two rows pin the defaults: the
  // menagerie is off until switched on, while the scene and the voice count as on when nothing is
  // stored. The last row shows the main switch winning over both stored options.
  const struct {
    std::optional<bool> menagerie;
    std::optional<bool> peonScene;
    std::optional<bool> peonVoice;
    bool options;
    bool peonTest;
    bool voiceTest;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, false, false, false},
      {true, std::nullopt, std::nullopt, true, true, true},
      {true, false, true, true, false, true},
      {true, true, false, true, true, false},
      {false, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    for (const auto& [key, value] :
         {std::pair{"menagerieEnabled", c.menagerie}, std::pair{"menageriePeonEnabled", c.peonScene},
          std::pair{"peonVoiceEnabled", c.peonVoice}}) {
      prefs.remove(QLatin1String(key));
      if (value) prefs.set(QLatin1String(key), *value);
    }
    auto model = open();
    EXPECT_EQ(model->showsMenagerieOptions(), c.options);
    EXPECT_EQ(model->showsPeonTest(), c.peonTest);
    EXPECT_EQ(model->showsVoiceTest(), c.voiceTest);
  }
  // The preferences still hold the last row, menagerie off, and the previews play all the same:
  // the model only reports whether the buttons show, and the test methods do not check it again.
  auto model = open();
  model->testFlyby();
  model->testPeon();
  model->testVoice();
  EXPECT_EQ(played,
            (QStringList{QStringLiteral("flyby ⚔️ Réunion budget — dans 10 min"),
                         QStringLiteral("peon Encore du travail\u00A0?! Réunion budget dans 10 min, chef."),
                         QStringLiteral("voice created")}));
}

TEST_F(GeneralSettingsTest, AKeyTypedIsStoredAndRegisteredAtOnce) {
  auto model = open();
  EXPECT_EQ(model->forgeHotKey(), QKeySequence(Qt::ALT | Qt::Key_Space));
  EXPECT_EQ(model->forgeSwitchTitle(), QStringLiteral("Forge rapide globale (Alt+Space)"));
  // Stored in portable text form, "Ctrl+Alt+F", and shown in the footer in place of the default.
  model->setForgeHotKey(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
  EXPECT_EQ(prefs.stringValue(QStringLiteral("forgeHotKey")), QStringLiteral("Ctrl+Alt+F"));
  EXPECT_EQ(hotKeySyncs, 1);
  EXPECT_TRUE(
      model->forgeFooter().startsWith(QStringLiteral("Depuis n'importe quelle app, Ctrl+Alt+F ouvre")));
  // The same combination again is no change, so the global key is not registered a second time.
  model->setForgeHotKey(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
  EXPECT_EQ(hotKeySyncs, 1);

  // Cleared: the default again.
  model->setForgeHotKey(QKeySequence());
  EXPECT_EQ(prefs.stringValue(QStringLiteral("forgeHotKey")), QString());
  EXPECT_EQ(model->forgeHotKey(), QKeySequence(Qt::ALT | Qt::Key_Space));
  EXPECT_EQ(hotKeySyncs, 2);

  // Switching the forge off goes through the same sync as a new key, which makes this the third
  // call.
  model->setForgeOn(false);
  EXPECT_EQ(prefs.boolValue(QStringLiteral("forgeHotKeyEnabled")), false);
  EXPECT_EQ(hotKeySyncs, 3);
}

TEST_F(GeneralSettingsTest, ANewNarrativeModeIsStoredThenRelaunches) {
  auto model = open();
  EXPECT_EQ(model->mode(), RPGMode::heroicPapa);
  // Picking the mode already in use must not restart the app.
  model->setMode(RPGMode::heroicPapa);
  EXPECT_EQ(relaunches, 0);
  // A different mode goes to the local preferences and the cloud store alike, then asks for
  // exactly one relaunch.
  model->setMode(RPGMode::donjon);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("donjon"));
  EXPECT_EQ(cloud.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("donjon"));
  EXPECT_EQ(relaunches, 1);
  EXPECT_EQ(GeneralSettingsModel::modeChoice(RPGMode::donjon),
            emoji(RPGMode::donjon) + u' ' + displayName(RPGMode::donjon));
  EXPECT_EQ(GeneralSettingsModel::modes().size(), 6);
}

TEST_F(GeneralSettingsTest, TheLanguagePickerGoesThroughTheLanguageStore) {
  auto model = open();
  EXPECT_EQ(model->language(), AppLanguage::system);
  // The language store and the model each have a relaunch callback on the same counter. A total of
  // one proves that a language change does not trigger both.
  model->setLanguage(AppLanguage::en);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("app_language")), QStringLiteral("en"));
  EXPECT_EQ(model->language(), AppLanguage::en);
  EXPECT_EQ(relaunches, 1);
}

TEST_F(GeneralSettingsTest, LaunchAtLoginIsReadOnceAndAFailureKeepsTheSwitch) {
  MemoryLoginItem on(true);
  EXPECT_TRUE(open(&on)->launchAtLogin());

  auto model = open();
  EXPECT_FALSE(model->launchAtLogin());
  model->setLaunchAtLogin(true);
  EXPECT_TRUE(loginItem.isEnabled());

  // A real autostart folder that cannot be made: the log line, the switch kept.
  QTemporaryDir dir;
  // A plain file sits where the autostart folder should go, so creating the folder fails whatever
  // rights the test runs with.
  QFile blocker(dir.filePath(QStringLiteral("autostart")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  XdgAutostartLoginItem blocked(blocker.fileName(), QStringLiteral("/usr/bin/kelvara"));
  auto failing = open(&blocked);
  // Static because a Qt message handler is a plain function pointer and its lambda can capture
  // nothing. Cleared because a static outlives the test when the suite is repeated in one process.
  static QStringList logged;
  logged.clear();
  // The handler is process-wide, so it is swapped in around this one call and put back before the
  // checks, whose own messages would otherwise be logged here.
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { logged.append(message); });
  failing->setLaunchAtLogin(true);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(failing->launchAtLogin());
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged.first().startsWith(QStringLiteral("LoginItem toggle failed: ")));
}

// A calendar folder with one calendar holding one event on Tuesday 18 March 2025.
void writeFolder(const QString& root, const QString& title) {
  // Creates the root along with the calendar's sub-folder.
  QDir().mkpath(root + QStringLiteral("/perso"));
  QFile file(root + QStringLiteral("/perso/event.ics"));
  // A fatal assertion returns from the function it stands in, so this helper has to return void,
  // and a failure here does not stop the calling test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The title also forms the UID, so two folders written with different titles hold two distinct
  // events. Lines end in CRLF, as iCalendar requires.
  file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//test//FR\r\nBEGIN:VEVENT\r\nUID:" +
             title.toUtf8() + "@test\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:" + title.toUtf8() +
             "\r\nDTSTART:20250318T090000Z\r\nDTEND:20250318T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
}

// The choice lists the calendars new events may go to, shows where they go
// now, and stores the one picked; one gone read-only since gives way to
// the first writable one without the choice being lost.
TEST(GeneralSettingsDefaultCalendar, OffersTheWritableCalendarsAndStoresTheOnePicked) {
  QuestStoreFixture f;
  // Deliberately not in title order, and with one read-only calendar: the choices must come back
  // sorted by title with "Lectures" left out.
  const QList<StoreCalendar> calendars = {calendarNamed("work", "Travail"),
                                          calendarNamed("books", "Lectures", false),
                                          calendarNamed("home", "Maison"), calendarNamed("own", "Perso")};
  f.calendars->setCalendars(calendars);
  QuestStore& store = f.make();
  MemoryLoginItem loginItem;
  LanguageGuard guard;
  LanguageStore language(f.preferences, f.cloud, {});
  // The quest store is the last, optional member of the stores; the other models in these tests
  // leave it out.
  GeneralSettingsModel model({f.preferences, f.cloud, language, loginItem, f.clock, QString(), &store}, {});
  int changes = 0;
  QObject::connect(&model, &GeneralSettingsModel::changed, [&] { ++changes; });

  QStringList titles;
  for (const StoreCalendar& c : model.defaultCalendarChoices()) titles.append(c.title);
  EXPECT_EQ(titles, (QStringList{"Maison", "Perso", "Travail"}));
  // With nothing picked, the default is the first choice by title: Maison, whose id is "home".
  EXPECT_EQ(model.defaultCalendarID(), QStringLiteral("home"));

  model.setDefaultCalendar(QStringLiteral("own"));
  EXPECT_EQ(f.preferences.stringValue(QuestStore::defaultCalendarKey), QStringLiteral("own"));
  EXPECT_EQ(model.defaultCalendarID(), QStringLiteral("own"));
  EXPECT_EQ(changes, 1);
  model.setDefaultCalendar(QStringLiteral("books"));  // read-only: not offered
  model.setDefaultCalendar(QStringLiteral("gone"));
  EXPECT_EQ(f.preferences.stringValue(QuestStore::defaultCalendarKey), QStringLiteral("own"));

  QList<StoreCalendar> later = calendars;
  // Index 3 is "own", the calendar just picked. The change is made on a copy and handed over
  // again.
  later[3].writable = false;
  f.calendars->setCalendars(later);
  f.calendars->emitOutsideChange();
  // One change for the pick and one for the outside change: the two refused picks above announced
  // nothing.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(model.defaultCalendarID(), QStringLiteral("home"));
  EXPECT_EQ(f.preferences.stringValue(QuestStore::defaultCalendarKey), QStringLiteral("own"));
}

TEST(GeneralSettingsCalendarFolder, AnotherFolderReloadsTheWeekAtOnceAndTheNextStartOpensOnIt) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("first"));
  const QString second = dir.filePath(QStringLiteral("second"));
  writeFolder(first, QStringLiteral("Atelier"));
  writeFolder(second, QStringLiteral("Escalade"));

  QuestStoreFixture f;
  VdirEventStore::Options options;
  // No folder is stored yet, so the fallback argument is what comes back.
  options.root = CalendarFolderPrefs::folder(f.preferences, first);
  options.zone = f.clock.timeZone();
  VdirEventStore calendars(options);
  f.make(calendars);
  f.loadWeek();
  EXPECT_EQ(QuestStoreFixture::titles(f.store->quests()), QStringList{QStringLiteral("Atelier")});

  MemoryLoginItem loginItem;
  LanguageGuard guard;
  LanguageStore language(f.preferences, f.cloud, {});
  GeneralSettingsModel::Actions actions;
  // Captured by reference, which holds because the event store is declared before the model and so
  // destroyed after it.
  actions.useCalendarFolder = [&calendars](const QString& folder) { calendars.setRoot(folder); };
  GeneralSettingsModel model({f.preferences, f.cloud, language, loginItem, f.clock, first},
                             std::move(actions));
  EXPECT_EQ(model.calendarFolder(), first);

  // The trailing slash is dropped before storing, so the same folder is not kept under two
  // spellings.
  model.setCalendarFolder(second + QStringLiteral("/"));
  EXPECT_EQ(f.preferences.stringValue(QStringLiteral("calendar.folder")), second);
  EXPECT_EQ(model.calendarFolder(), second);
  // The reload arrives in stages: the rescan ends, posted events are delivered, then the fixture's
  // scheduler moves on a second for any delayed work. Reading the titles before that could still
  // find "Atelier".
  calendars.waitForRescans();
  QCoreApplication::processEvents();
  f.scheduler.advance(std::chrono::seconds(1));
  f.idle();
  EXPECT_EQ(QuestStoreFixture::titles(f.store->quests()), QStringList{QStringLiteral("Escalade")});

  // The next start reads the chosen folder.
  VdirEventStore::Options next;
  // The fallback is still the first folder, so finding "Escalade" proves that the stored choice
  // wins.
  next.root = CalendarFolderPrefs::folder(f.preferences, first);
  next.zone = f.clock.timeZone();
  // One read is enough here, so the folder is not watched.
  next.watch = false;
  VdirEventStore restarted(next);
  const QList<StoreEvent> events = restarted.events(at("2025-03-17T00:00:00Z"), at("2025-03-24T00:00:00Z"));
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events.first().title, QStringLiteral("Escalade"));
}

}  // namespace
