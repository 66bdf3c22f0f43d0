/*
 * Exercises the first-run model against the test bed's stores, fake notification server and
 * hand-driven scheduler, so that a second passes only when a test advances it. Most tests set up
 * the bed, build a model from services() and actions(), act on it, then check both its getters and
 * what reached the preferences, the record file or the disk. The bed must be arranged before the
 * model is built, because the constructor already reads the mode and the permissions. Table-driven
 * tests build a new model for each row so that no flow state carries over.
 */
#include "social/onboarding/onboarding_model.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include "platform/login_item/xdg_autostart_login_item.h"
#include "rules/quest/vocations.h"
#include "social/onboarding/testing/onboarding_test_bed.h"

namespace {

struct OnboardingModelTest : ::testing::Test, OnboardingTestBed {
  // Reads the record back from its file rather than from the model or the store in memory, so a
  // match shows that the value was really written.
  TovikSyncPayload stored() const {
    return bed.readRecordFile<TovikSyncPayload>(QString::fromLatin1(TovikStore::kFileName));
  }
  // The name and vocation are set first because advance refuses to leave the persona step without
  // them; walking past that step therefore also stores Aria as a guardian. A failed assertion
  // returns from this helper only, not from the test, and it also ends the loop when the target
  // lies behind the current step.
  void walkTo(OnboardingModel& model, OnboardStep step) {
    model.setTovikName(QStringLiteral("Aria"));
    model.setVocationRole(VocationRole::gardien);
    while (model.step() != step) ASSERT_TRUE(model.advance());
  }
};

TEST_F(OnboardingModelTest, StepsMoveOneAtATimeAndStopAtBothEnds) {
  struct Case {
    OnboardStep from;
    bool forward;
    OnboardStep to;
    bool moved;
    bool dots;
  };
  // The dots column describes the step the move starts from, not the one it reaches: demo to done
  // expects dots, done back to demo expects none. The first and last rows push past an end, so
  // they expect false and an unchanged step.
  const Case cases[] = {
      {OnboardStep::welcome, false, OnboardStep::welcome, false, false},
      {OnboardStep::welcome, true, OnboardStep::mode, true, false},
      {OnboardStep::mode, false, OnboardStep::welcome, true, true},
      {OnboardStep::persona, true, OnboardStep::permissions, true, true},
      {OnboardStep::permissions, false, OnboardStep::persona, true, true},
      {OnboardStep::demo, true, OnboardStep::done, true, true},
      {OnboardStep::done, false, OnboardStep::demo, true, false},
      {OnboardStep::done, true, OnboardStep::done, false, false},
  };
  for (const Case& c : cases) {
    OnboardingModel model(services(), actions());
    walkTo(model, c.from);
    EXPECT_EQ(OnboardSteps::showsDots(c.from), c.dots) << int(c.from);
    EXPECT_EQ(c.forward ? model.advance() : model.retreat(), c.moved) << int(c.from) << c.forward;
    EXPECT_EQ(model.step(), c.to) << int(c.from) << c.forward;
  }
}

TEST_F(OnboardingModelTest, ThePersonaStepLetsGoOnlyWithANameAndAVocation) {
  struct Case {
    QString name;
    bool vocation;
    bool complete;
  };
  // The first three rows each lack one half of the persona: an empty name, a name of white space
  // only, then no vocation. The last shows that outer spaces do not make a name incomplete.
  const Case cases[] = {
      {QString(), true, false},
      {QStringLiteral(" \t\n "), true, false},
      {QStringLiteral("Aria"), false, false},
      {QStringLiteral("  Vaillance  "), true, true},
  };
  for (const Case& c : cases) {
    OnboardingModel model(services(), actions());
    // Two moves lead from the welcome through the mode to the persona, neither of which has a
    // condition.
    ASSERT_TRUE(model.advance());
    ASSERT_TRUE(model.advance());
    model.setTovikName(c.name);
    if (c.vocation) model.setVocationRole(VocationRole::erudit);
    EXPECT_EQ(model.personaComplete(), c.complete) << c.name.toStdString();
    EXPECT_EQ(model.advance(), c.complete) << c.name.toStdString();
    // A refused advance must also leave the step where it was, not just return false.
    EXPECT_EQ(model.step(), c.complete ? OnboardStep::permissions : OnboardStep::persona);
  }
}

TEST_F(OnboardingModelTest, LeavingThePersonaForwardStoresTheTrimmedIdentityInTheChosenMode) {
  OnboardingModel model(services(), actions());
  model.advance();
  model.setRpgMode(RPGMode::mythological);
  model.advance();
  model.setTovikName(QStringLiteral("  Vaillance  "));
  model.setPronoun(QStringLiteral("héroïne"));
  model.setVocationRole(VocationRole::erudit);
  // Going back stores nothing.
  model.retreat();
  // The file still holds the default name although the model already has a complete persona, so
  // neither the setters nor retreat wrote it.
  EXPECT_EQ(stored().name, TovikStore::newCharacter().name);
  // The first advance only returns from the mode to the persona; the second leaves the persona
  // forward and is the one that stores.
  model.advance();
  ASSERT_TRUE(model.advance());
  const TovikSyncPayload record = stored();
  EXPECT_EQ(record.name, QStringLiteral("Vaillance"));
  EXPECT_EQ(record.pronoun, QStringLiteral("héroïne"));
  EXPECT_EQ(record.vocation, QStringLiteral("erudit"));
  // The display name depends on the mode as well as the role, so this fails if the identity is
  // stored with a mode other than the one picked earlier.
  EXPECT_EQ(record.vocationName, Vocations::display(VocationRole::erudit, RPGMode::mythological).name);
}

TEST_F(OnboardingModelTest, TheModeIsWrittenAtOnceAndAFreshFlowStartsFromWhatIsSaved) {
  {
    // The inner scope destroys this flow before the next one is built, as a relaunch would.
    OnboardingModel model(services(), actions());
    EXPECT_EQ(model.tovikName(), QString());
    EXPECT_EQ(model.pronoun(), QStringLiteral("héros"));
    model.advance();
    model.setRpgMode(RPGMode::mythological);
    EXPECT_EQ(prefs.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("mythological"));
    model.retreat();
    EXPECT_EQ(model.rpgMode(), RPGMode::mythological);
    // The persona step is never left forward here, so this name is lost with the model, while the
    // mode written above survives.
    model.setTovikName(QStringLiteral("Aria"));
  }
  OnboardingModel relaunched(services(), actions());
  EXPECT_EQ(relaunched.step(), OnboardStep::welcome);
  EXPECT_EQ(relaunched.tovikName(), QString());
  EXPECT_EQ(relaunched.pronoun(), QStringLiteral("héros"));
  EXPECT_EQ(relaunched.rpgMode(), RPGMode::mythological);
}

// A server that answers only when the test says so.
class HeldNotificationServer : public FakeNotificationServer {
 public:
  // Each callback is kept instead of called, so the length of the list tells how many questions
  // are waiting for an answer.
  void askPresent(std::function<void(bool)> answer) override { asks.append(std::move(answer)); }
  QList<std::function<void(bool)>> asks;
};

TEST_F(OnboardingModelTest, TheCalendarFolderIsReadAgainEverySecond) {
  struct Case {
    const char* name;
    bool configured;
    bool readable;
    bool granted;
  };
  const Case cases[] = {
      {"no folder", false, false, false},
      {"a readable folder", true, true, true},
      {"a file where the folder should be", true, false, false},
  };
  for (const Case& c : cases) {
    const QString root = home.filePath(QString::fromLatin1(c.name));
    if (c.readable) QDir().mkpath(root);
    // The third row puts a plain file at the configured path: something exists there, yet it is
    // not a folder to read.
    if (c.configured && !c.readable) {
      QFile file(root);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The store is replaced before the model is built, so the refresh in the constructor already
    // sees it and no time needs to pass.
    calendars = storeAt(c.configured ? std::optional<QString>(root) : std::nullopt);
    OnboardingModel model(services(), actions());
    EXPECT_EQ(model.calendarGranted(), c.granted) << c.name;
    EXPECT_EQ(model.remindersGranted(), c.granted) << c.name;
  }

  // Taken away while the flow shows, then given back: within a second each time.
  calendars = storeAt(calendarFolder());
  OnboardingModel model(services(), actions());
  ASSERT_TRUE(model.calendarGranted());
  QDir(calendarFolder()).removeRecursively();
  // At 999 ms the old answer must still stand, and one more millisecond completes the period,
  // which pins the polling interval to exactly one second.
  bed.scheduler.advance(std::chrono::milliseconds(999));
  EXPECT_TRUE(model.calendarGranted());
  bed.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(model.calendarGranted());
  QDir().mkpath(calendarFolder());
  bed.scheduler.advance(std::chrono::seconds(1));
  EXPECT_TRUE(model.calendarGranted());
}

TEST_F(OnboardingModelTest, NotificationsFollowTheServerAndItIsNeverAskedTwiceAtOnce) {
  notifications.isPresent = false;
  {
    OnboardingModel model(services(), actions());
    EXPECT_FALSE(model.notificationsGranted());
    // The server changes after the constructor has asked, so only the next tick can bring the new
    // answer.
    notifications.isPresent = true;
    bed.scheduler.advance(std::chrono::seconds(1));
    EXPECT_TRUE(model.notificationsGranted());
  }
  {
    OnboardingModel::Services none = services();
    // With no server, refresh returns after the calendar check and the flag keeps its initial
    // false.
    none.notifications = nullptr;
    OnboardingModel model(none, actions());
    model.requestNotifications();
    EXPECT_FALSE(model.notificationsGranted());
  }
  // Declared before the model that points to it, so it is destroyed after it.
  HeldNotificationServer held;
  OnboardingModel::Services slow = services();
  slow.notifications = &held;
  OnboardingModel model(slow, actions());
  // The constructor has asked once and got no answer. Three ticks and one explicit request must
  // add nothing to that, so one question is waiting, not five.
  bed.scheduler.advance(std::chrono::seconds(3));
  model.requestNotifications();
  ASSERT_EQ(held.asks.size(), 1);
  // The answer clears the pending mark, which is what lets the next tick ask again. The callback
  // is taken out of the list before it runs.
  held.asks.takeFirst()(true);
  EXPECT_TRUE(model.notificationsGranted());
  bed.scheduler.advance(std::chrono::seconds(1));
  ASSERT_EQ(held.asks.size(), 1);
  // The second answer is false, which shows that the flag also goes down and not only up.
  held.asks.takeFirst()(false);
  EXPECT_FALSE(model.notificationsGranted());
}

TEST_F(OnboardingModelTest, AutoriserWithNoFolderChosenMakesTheAppsOwnForTheUserAloneAndReadsIt) {
  // The app reads its own folder, not there yet.
  calendars = storeAt(defaultFolder());
  OnboardingModel model(services(), actions());
  ASSERT_FALSE(model.calendarGranted());

  model.requestCalendar();
  // No folder is stored in the preferences, so the app's own is used without a dialog.
  EXPECT_TRUE(dialogOpenedOn.isEmpty());
  const QFileInfo made(defaultFolder());
  ASSERT_TRUE(made.isDir());
  // On Unix, Qt also reports the current user's rights through the User flags. They are masked out
  // so that the comparison sees only owner, group and others, and expects the owner's three bits
  // alone.
  EXPECT_EQ(made.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("calendar.folder")), defaultFolder());
  EXPECT_EQ(usedFolders, QStringList{defaultFolder()});
  EXPECT_TRUE(model.calendarGranted());
}

TEST_F(OnboardingModelTest, AFolderChosenForTheCalendarIsStoredAndReadWithoutARestart) {
  calendars = storeAt(std::nullopt);
  // A folder chosen once, since gone: the dialog, on it.
  const QString gone = home.filePath(QStringLiteral("gone"));
  // The stored preference, not the presence of the folder, is what makes the request open the
  // dialog instead of making the default folder.
  prefs.set(QStringLiteral("calendar.folder"), gone);
  OnboardingModel model(services(), actions());
  ASSERT_FALSE(model.calendarGranted());

  // Cancelled: nothing changes.
  model.requestCalendar();
  // The dialog opens on the stored path even though that folder no longer exists.
  EXPECT_EQ(dialogOpenedOn, QStringList{gone});
  EXPECT_TRUE(usedFolders.isEmpty());

  // The default folder, missing: made for the user alone.
  dialogAnswer = defaultFolder();
  model.requestCalendar();
  const QFileInfo made(defaultFolder());
  ASSERT_TRUE(made.isDir());
  EXPECT_EQ(made.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_EQ(prefs.stringValue(QStringLiteral("calendar.folder")), defaultFolder());

  // Another folder with an event in it: the store reads it from now on.
  writeEvent(QStringLiteral("tea"), QStringLiteral("DTSTART:20250304T150000Z\r\nDTEND:20250304T160000Z\r\n"
                                                   "SUMMARY:Thé\r\n"));
  // The trailing "/./" checks that the path is cleaned before it is stored: both the action and
  // the preference must get the plain folder.
  dialogAnswer = calendarFolder() + QStringLiteral("/./");
  model.requestCalendar();
  EXPECT_EQ(usedFolders.last(), calendarFolder());
  EXPECT_EQ(prefs.stringValue(QStringLiteral("calendar.folder")), calendarFolder());
  calendars->waitForRescans();  // the store moves on its worker
  // The refresh made during the request may have run before the store finished moving, so a tick
  // is needed after the wait for the flag to be read again.
  bed.scheduler.advance(std::chrono::seconds(1));
  EXPECT_TRUE(model.calendarGranted());
  const QList<StoreEvent> read = calendars->events(bed.clock.now(), bed.clock.now().addDays(1));
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read.first().title, QStringLiteral("Thé"));
}

TEST_F(OnboardingModelTest, TheDemoTakesTheNextTimedAppointmentWithinTwoWeeks) {
  // Now is 10:00 in Paris (09:00 UTC) on 4 March 2025.
  struct Case {
    const char* name;
    QStringList events;       // uid|lines
    const char* expectedUid;  // empty: none
    const char* expectedTitle;
    qint64 attendees;
  };
  // Runs from 08:50 to 09:20 UTC around the current 09:00, so it has started but not ended and
  // still counts.
  const QString meeting =
      QStringLiteral("DTSTART:20250304T085000Z\r\nDTEND:20250304T092000Z\r\nSUMMARY:En cours\r\n");
  const QString inAnHour =
      QStringLiteral("DTSTART:20250304T100000Z\r\nDTEND:20250304T110000Z\r\nSUMMARY:Plus tard\r\n");
  const QString allDay =
      QStringLiteral("DTSTART;VALUE=DATE:20250304\r\nDTEND;VALUE=DATE:20250305\r\nSUMMARY:Férié\r\n");
  const QString nextWeek =
      QStringLiteral("DTSTART:20250311T080000Z\r\nDTEND:20250311T090000Z\r\nSUMMARY:Semaine\r\n");
  // The window closes 14 days after 4 March, on 18 March, so an event on the 20th falls outside
  // it, while the one on the 11th falls inside.
  const QString beyond =
      QStringLiteral("DTSTART:20250320T080000Z\r\nDTEND:20250320T090000Z\r\nSUMMARY:Loin\r\n");
  const QString untitled = QStringLiteral("DTSTART:20250304T120000Z\r\nDTEND:20250304T130000Z\r\n");
  // Three attendees including the user leave two others; the next fixture has one attendee and so
  // leaves none.
  const QString three = QStringLiteral(
      "DTSTART:20250304T120000Z\r\nDTEND:20250304T130000Z\r\nSUMMARY:Trio\r\n"
      "ATTENDEE:mailto:a@example.com\r\nATTENDEE:mailto:b@example.com\r\nATTENDEE:mailto:c@example.com\r\n");
  const QString one = QStringLiteral(
      "DTSTART:20250304T120000Z\r\nDTEND:20250304T130000Z\r\nSUMMARY:Solo\r\nATTENDEE:mailto:a@example."
      "com\r\n");
  const Case cases[] = {
      {"in progress beats later",
       {QStringLiteral("later|") + inAnHour, QStringLiteral("now|") + meeting},
       "now",
       "En cours",
       0},
      {"all day today, timed next week",
       {QStringLiteral("day|") + allDay, QStringLiteral("week|") + nextWeek},
       "week",
       "Semaine",
       0},
      {"only all day", {QStringLiteral("day|") + allDay}, "", "", 0},
      {"only beyond two weeks", {QStringLiteral("far|") + beyond}, "", "", 0},
      {"no title", {QStringLiteral("blank|") + untitled}, "blank", "Événement sans titre", 0},
      {"three attendees", {QStringLiteral("trio|") + three}, "trio", "Trio", 2},
      {"one attendee", {QStringLiteral("solo|") + one}, "solo", "Solo", 0},
  };
  for (const Case& c : cases) {
    // The folder is emptied for each row, otherwise events written for earlier rows could win over
    // the expected one.
    QDir(calendarFolder()).removeRecursively();
    QDir().mkpath(calendarFolder() + QStringLiteral("/perso"));
    // The text before the first bar is the uid and all that follows is the event's body.
    for (const QString& e : c.events)
      writeEvent(e.section(QLatin1Char('|'), 0, 0), e.section(QLatin1Char('|'), 1));
    calendars = storeAt(calendarFolder());
    OnboardingModel model(services(), actions());
    // waitFor runs the event loop until the coroutine ends, which lets the worker's result come
    // back to this thread.
    const std::optional<DayEvent> found = QCoro::waitFor(model.nextEventForPreview());
    if (QByteArray(c.expectedUid).isEmpty()) {
      EXPECT_FALSE(found.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.name;
    // The check is for containment, so the identifier may hold more than the uid.
    EXPECT_TRUE(found->id.contains(QString::fromUtf8(c.expectedUid)))
        << c.name << " " << found->id.toStdString();
    EXPECT_EQ(found->title, QString::fromUtf8(c.expectedTitle)) << c.name;
    EXPECT_EQ(found->attendees, c.attendees) << c.name;
    EXPECT_FALSE(found->allDay) << c.name;
  }
}

TEST_F(OnboardingModelTest, AmongEqualStartsTheStoresOrderHolds) {
  StoreEvent a;
  a.title = QStringLiteral("A");
  a.start = QDateTime(QDate(2025, 3, 4), QTime(12, 0), QTimeZone::utc());
  a.end = a.start.addSecs(3600);
  // B copies A's start and end, so only the order in the list can decide between them.
  StoreEvent b = a;
  b.title = QStringLiteral("B");
  StoreEvent early = a;
  early.title = QStringLiteral("Early all day");
  early.allDay = true;
  early.start = a.start.addSecs(-7200);
  // In the last row the all-day event starts two hours before the others and has not ended, so
  // only its allDay flag keeps it out. B then wins because it is listed before A.
  const std::pair<QList<StoreEvent>, QString> cases[] = {
      {{a, b}, QStringLiteral("A")}, {{b, a}, QStringLiteral("B")}, {{early, b, a}, QStringLiteral("B")}};
  for (const auto& [listed, first] : cases) {
    const auto found = OnboardingModel::previewOf(listed, bed.clock.now());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->title, first);
  }
  // Without an identifier the event still gets one.
  EXPECT_FALSE(OnboardingModel::previewOf({a}, bed.clock.now())->id.isEmpty());
  // Without calendar access nothing is read.
  calendars = storeAt(std::nullopt);
  OnboardingModel model(services(), actions());
  EXPECT_FALSE(QCoro::waitFor(model.nextEventForPreview()).has_value());
}

TEST_F(OnboardingModelTest, TheLastStepGreetsOnlyAHeroMetAndSwitchesStartingAtLogin) {
  OnboardingModel model(services(), actions());
  EXPECT_FALSE(model.greetedCharacter().has_value());  // the new user's default character
  // Only the name changes; XP and vocation stay as they were. The model built earlier sees it
  // because greetedCharacter reads the store on each call.
  character.setName(QStringLiteral("Aria"));
  ASSERT_TRUE(model.greetedCharacter().has_value());
  EXPECT_EQ(model.greetedCharacter()->name, QStringLiteral("Aria"));

  struct Case {
    bool enabledBefore;
    bool failing;
    bool asked;
    bool after;
  };
  // In the last row the switch is asked on but the login item refuses, so the model reads the real
  // state again and ends at false.
  const Case cases[] = {
      {false, false, true, true},
      {true, false, false, false},
      {false, true, true, false},
  };
  for (const Case& c : cases) {
    loginItem = MemoryLoginItem(c.enabledBefore);
    if (c.failing) loginItem.failWith(QStringLiteral("read-only"));
    OnboardingModel flow(services(), actions());
    // The second row depends on this read: without it the cached value would be false already, and
    // asking for off would leave the login item enabled.
    flow.readLaunchAtLogin();
    EXPECT_EQ(flow.launchAtLogin(), c.enabledBefore);
    flow.setLaunchAtLogin(c.asked);
    EXPECT_EQ(flow.launchAtLogin(), c.after);
    EXPECT_EQ(loginItem.isEnabled(), c.after);
  }
}

TEST_F(OnboardingModelTest, AnAutostartFolderThatCannotBeWrittenTurnsTheSwitchBackOff) {
  // A plain file stands where a parent folder is needed, so no folder can be made beneath it and
  // enabling has to fail on the real file system.
  QFile blocker(home.filePath(QStringLiteral("autostart-is-a-file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  XdgAutostartLoginItem autostart(blocker.fileName() + QStringLiteral("/autostart"),
                                  QStringLiteral("/usr/bin/kelvara"));
  // The local variable hides the fixture's method of the same name, hence the explicit this.
  OnboardingModel::Services services = this->services();
  // Most fields are references, which cannot be rebound after construction, so swapping the login
  // item means building the whole struct again in declaration order.
  OnboardingModel::Services withAutostart{
      services.preferences, services.cloud,         services.character,
      services.calendars,   services.notifications, autostart,
      services.scheduler,   services.clock,         services.defaultCalendarFolder};
  OnboardingModel model(withAutostart, actions());
  model.readLaunchAtLogin();
  model.setLaunchAtLogin(true);
  EXPECT_FALSE(model.launchAtLogin());
  // The switch and the desktop must agree after the failure, so both are checked.
  EXPECT_FALSE(autostart.isEnabled());
}

}  // namespace
