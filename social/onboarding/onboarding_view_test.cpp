// QTest first: its toString overloads must come before the project's.
#include <QTest>

#include "social/onboarding/onboarding_view.h"

#include "app/ui/panel_button.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "app/tovik_bar_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/quest/quest_engine.h"
#include "rules/quest/vocations.h"
#include "social/onboarding/demo_quest_card.h"
#include "social/onboarding/demo_step.h"
#include "social/onboarding/done_step.h"
#include "social/onboarding/permission_card.h"
#include "social/onboarding/primary_button.h"
#include "social/onboarding/progress_dots.h"
#include "social/onboarding/testing/onboarding_test_bed.h"

namespace {

// Joins the gtest fixture with the test bed that supplies services() and actions(). As a struct
// its members are public, which lets the free function grantThenPressReturn() drive them. finished
// counts the calls of onFinish.
struct OnboardingViewTest : ::testing::Test, OnboardingTestBed {
  int finished = 0;
  std::unique_ptr<OnboardingView> view;

  // May be called again within a test: the new view is built first, then the assignment destroys
  // the one before it.
  OnboardingView& open() {
    view = std::make_unique<OnboardingView>(services(), actions(), [this] { ++finished; });
    return *view;
  }
  QWidget* current() const { return view->currentStep(); }
  // Looks in the current step unless given a widget, so a button of a retired step still awaiting
  // deletion is not found. The text must match exactly, and the result is null when no button has
  // it.
  QAbstractButton* buttonOf(const QString& text, QWidget* in = nullptr) const {
    for (QAbstractButton* b : (in ? in : current())->findChildren<QAbstractButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }
  void click(const QString& text) {
    QAbstractButton* b = buttonOf(text);
    // A failed ASSERT leaves only this helper and the test goes on, which is why the callers check
    // the step again after clicking.
    ASSERT_NE(b, nullptr) << text.toStdString();
    b->click();
  }
  // The texts come in the order findChildren() visits the widgets; tests that compare whole lists
  // or take the last entry rely on that order.
  QStringList textsIn(QWidget* widget) const {
    QStringList out;
    for (ThemedText* t : widget->findChildren<ThemedText*>()) out.append(t->text());
    return out;
  }
  // Name and vocation are set beforehand, since the persona step waits for both. The walk only
  // goes forward, so the target must not lie behind the current step: the loop ends only on
  // reaching it.
  void walkTo(OnboardStep step) {
    view->model().setTovikName(QStringLiteral("Aria"));
    view->model().setVocationRole(VocationRole::gardien);
    while (view->model().step() != step) view->advance();
  }
};

// Moves only by clicking the buttons a user sees, never by calling advance(), so the callbacks the
// view gives its steps are tested too.
TEST_F(OnboardingViewTest, TheSixStepsLeadFromTheWelcomeToTheEnd) {
  open();
  EXPECT_EQ(Theme::appearanceOf(current()), Appearance::light);
  // The view is never shown in this test, so isVisible() would be false for everything;
  // isVisibleTo() asks whether the row would show along with the view.
  EXPECT_FALSE(view->dots()->parentWidget()->isVisibleTo(view.get()));
  click(QStringLiteral("Commencer"));
  ASSERT_EQ(view->model().step(), OnboardStep::mode);
  EXPECT_EQ(view->dots()->current(), 1);
  click(displayName(RPGMode::mythological));
  // The mode is stored at the click itself, before "Continuer".
  EXPECT_EQ(prefs.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("mythological"));
  EXPECT_TRUE(buttonOf(displayName(RPGMode::mythological))->isChecked());
  EXPECT_FALSE(buttonOf(displayName(RPGMode::heroicPapa))->isChecked());
  // Going back and forth makes a new mode step, so the button checked afterwards proves that the
  // choice is read back from the model and not kept by the widget.
  click(QStringLiteral("Retour"));
  click(QStringLiteral("Commencer"));
  EXPECT_TRUE(buttonOf(displayName(RPGMode::mythological))->isChecked());
  click(QStringLiteral("Continuer"));

  ASSERT_EQ(view->model().step(), OnboardStep::persona);
  EXPECT_EQ(view->dots()->current(), 2);
  // The pointer stays good through the checks below because filling in the fields does not rebuild
  // the step.
  auto* next = qobject_cast<PrimaryButton*>(buttonOf(QStringLiteral("Continuer")));
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_DOUBLE_EQ(next->opacity(), 0.4);
  auto* name = current()->findChild<QLineEdit*>(QStringLiteral("onboarding-name"));
  ASSERT_NE(name, nullptr);
  // The spaces are deliberate: the record read further down holds "Vaillance" without them.
  name->setText(QStringLiteral("  Vaillance  "));
  EXPECT_FALSE(next->isEnabled());  // no vocation yet
  click(QStringLiteral("La vaillante du foyer"));
  // The vocations are named in the mode just chosen.
  click(Vocations::display(VocationRole::bourrin, RPGMode::mythological).name);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_DOUBLE_EQ(next->opacity(), 1.0);
  click(QStringLiteral("Continuer"));

  ASSERT_EQ(view->model().step(), OnboardStep::permissions);
  // Read from the file, not from the model, so it shows that the persona had been saved by the
  // time the permissions step appeared.
  const auto record = bed.readRecordFile<TovikSyncPayload>(QString::fromLatin1(TovikStore::kFileName));
  EXPECT_EQ(record.name, QStringLiteral("Vaillance"));
  EXPECT_EQ(record.pronoun, QStringLiteral("héroïne"));
  EXPECT_EQ(record.vocationName, Vocations::display(VocationRole::bourrin, RPGMode::mythological).name);
  click(QStringLiteral("Continuer"));
  ASSERT_EQ(view->model().step(), OnboardStep::demo);
  EXPECT_EQ(view->dots()->current(), 4);
  click(QStringLiteral("Continuer"));
  ASSERT_EQ(view->model().step(), OnboardStep::done);
  EXPECT_FALSE(view->dots()->parentWidget()->isVisibleTo(view.get()));
  // The last step offers no way back.
  EXPECT_EQ(buttonOf(QStringLiteral("Retour")), nullptr);
  // The hero named on the way is greeted with the bar.
  EXPECT_NE(current()->findChild<TovikBarView*>(), nullptr);
  click(QStringLiteral("Entrer dans l'aventure"));
  EXPECT_EQ(finished, 1);
}

TEST_F(OnboardingViewTest, ReturnPressesEachStepsMainButtonAndKeyboardFocusShows) {
  // A new user: the app reads its own calendar folder, not made yet.
  calendars = storeAt(defaultFolder());
  open();
  view->show();
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  // Keys go to whichever widget holds the focus, not to a chosen one, so each press also checks
  // that the new step took the keyboard. That needs an active window: without one focusWidget()
  // may be null.
  const auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
  const auto focusRing = [] {
    auto* button = qobject_cast<PanelButton*>(QApplication::focusWidget());
    return button && button->showsFocusRing();
  };

  press(Qt::Key_Return);
  ASSERT_EQ(view->model().step(), OnboardStep::mode);
  // Reached by a key, the new step's button shows it has the keyboard.
  EXPECT_TRUE(focusRing());
  // Key_Enter here and Key_Return above: both keys must press the main button.
  press(Qt::Key_Enter);
  ASSERT_EQ(view->model().step(), OnboardStep::persona);
  // The name field takes the keys; Return waits for a name and a vocation.
  auto* name = current()->findChild<QLineEdit*>(QStringLiteral("onboarding-name"));
  ASSERT_EQ(QApplication::focusWidget(), name);
  // With no name and no vocation the main button is disabled, so the key is swallowed and the step
  // stays.
  press(Qt::Key_Return);
  EXPECT_EQ(view->model().step(), OnboardStep::persona);
  QTest::keyClicks(name, QStringLiteral("Aria"));
  // click() on a button does not move the focus by itself; the name field is given it explicitly
  // next, so Return is again pressed from inside the text field.
  click(Vocations::display(VocationRole::gardien, view->model().rpgMode()).name);
  name->setFocus(Qt::MouseFocusReason);
  press(Qt::Key_Return);
  ASSERT_EQ(view->model().step(), OnboardStep::permissions);

  // "Autoriser" on the calendar's card: the app's own folder, made for the
  // user alone, and granted.
  PermissionCard* calendar = current()->findChildren<PermissionCard*>().first();
  QAbstractButton* grant = buttonOf(QStringLiteral("Autoriser"), calendar);
  ASSERT_NE(grant, nullptr);
  grant->click();
  const QFileInfo made(defaultFolder());
  ASSERT_TRUE(made.isDir());
  // Qt reports the current user's rights (User flags) beside the owner's, so the former are masked
  // out. What is left must be exactly read, write and execute for the owner: a folder made as 0755
  // would still show group and other bits here and fail.
  EXPECT_EQ(made.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(view->model().calendarGranted());
  // Given the focus by a click, no ring; by Tab, a ring.
  buttonOf(QStringLiteral("Retour"))->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(focusRing());
  // Tab moves on from "Retour" to the next control, this time with a keyboard reason, hence the
  // ring.
  press(Qt::Key_Tab);
  EXPECT_TRUE(focusRing());

  press(Qt::Key_Return);
  ASSERT_EQ(view->model().step(), OnboardStep::demo);
  press(Qt::Key_Return);
  ASSERT_EQ(view->model().step(), OnboardStep::done);
  press(Qt::Key_Return);
  EXPECT_EQ(finished, 1);
}

// A permission granted by its card's button, clicked or pressed with Space,
// takes the button away with the card: the keyboard stays in the step, on
// "Continuer", and Return goes on at once. The view sits in a window, as in
// the app: a key that reaches the window alone never reaches the steps.
void grantThenPressReturn(OnboardingViewTest& t, bool byKeys) {
  // Set before open(), which hands the services to the view.
  t.calendars = OnboardingTestBed::storeAt(t.defaultFolder());
  t.open();
  // Declared before the guard below: locals are destroyed in reverse order, so the view is out of
  // this window before the window deletes its children, also when an ASSERT returns early.
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->addWidget(t.view.get());
  // The view is the test's: out of the window before the window goes.
  const std::unique_ptr<QWidget, void (*)(QWidget*)> lent(t.view.get(),
                                                          [](QWidget* v) { v->setParent(nullptr); });
  window.resize(700, 640);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Walked only once the window is active, so the focus changes of each rebuild happen in a live
  // window.
  t.walkTo(OnboardStep::permissions);
  QApplication::processEvents();  // the step laid out
  QAbstractButton* grant =
      t.buttonOf(QStringLiteral("Autoriser"), t.current()->findChildren<PermissionCard*>().first());
  ASSERT_NE(grant, nullptr);
  if (byKeys) {
    // The Tab reason makes this the keyboard case, in which the ring has to survive the move to
    // "Continuer".
    grant->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grant, Qt::Key_Space);
  } else {
    QTest::mouseClick(grant, Qt::LeftButton);
  }
  // Runs the pending deleteLater() calls, so that a retired card and its focused button are really
  // gone before the focus is looked at.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(t.view->model().calendarGranted());
  auto* focused = qobject_cast<PanelButton*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(), QStringLiteral("Continuer"));
  // The ring follows the way the permission was granted: shown after Space, absent after a mouse
  // click.
  EXPECT_EQ(focused->showsFocusRing(), byKeys);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(t.view->model().step(), OnboardStep::demo);
}

TEST_F(OnboardingViewTest, ReturnGoesOnRightAfterAPermissionIsGrantedByAClick) {
  grantThenPressReturn(*this, false);
}

TEST_F(OnboardingViewTest, ReturnGoesOnRightAfterAPermissionIsGrantedBySpace) {
  grantThenPressReturn(*this, true);
}

TEST_F(OnboardingViewTest, EveryControlTabReachesShowsItHasTheKeyboard) {
  open();
  view->show();
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  // Set straight on the model, so that the persona step can be passed without typing.
  view->model().setTovikName(QStringLiteral("Aria"));
  view->model().setVocationRole(VocationRole::gardien);
  for (int step = 0; step < 6; ++step) {
    QStringList stops;
    // Tab wraps round at the end of the window's focus chain, so 24 presses may meet the same
    // control more than once; each stop is checked.
    for (int i = 0; i < 24; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr) << int(view->model().step());
      const auto* button = qobject_cast<PanelButton*>(focused);
      // A field shows its caret, a check box its own frame, a button a ring.
      const bool shows = (button && button->showsFocusRing()) || qobject_cast<QLineEdit*>(focused) ||
                         qobject_cast<QCheckBox*>(focused);
      EXPECT_TRUE(shows) << int(view->model().step()) << " " << focused->metaObject()->className();
    }
    // Moves on directly, not with Return, so the result does not depend on the control where Tab
    // stopped.
    view->advance();
  }
}

TEST(ProgressDots, FourCapsulesFilledUpToTheCurrentOneWhichIsWide) {
  using C = ProgressDots::Capsule;
  EXPECT_EQ(ProgressDots::capsules(1, 4), (QList<C>{{22, true}, {14, false}, {14, false}, {14, false}}));
  // With 3 of 4, the first two are narrow (14) and filled, the third wide (22) and filled, the
  // fourth narrow and empty.
  EXPECT_EQ(ProgressDots::capsules(3, 4), (QList<C>{{14, true}, {14, true}, {22, true}, {14, false}}));
  EXPECT_EQ(ProgressDots::capsules(4, 4), (QList<C>{{14, true}, {14, true}, {14, true}, {22, true}}));
}

TEST_F(OnboardingViewTest, EachPermissionCardShowsItsStateAndWhatCanBeDone) {
  struct Case {
    const char* name;
    bool folder;
    bool server;
    // Whether a program for the notification settings is there to open; without one the
    // notification card offers "Autoriser" alone.
    bool settingsProgram;
    QStringList badges;
    QStringList calendarButtons;
    QStringList notificationButtons;
    bool hint;
  };
  const QString grant = QStringLiteral("Autoriser");
  const QString settings = QStringLiteral("Ouvrir Réglages");
  // Badges are listed in card order. In these rows the first two go with the folder and only the
  // third with the notification server, as the last row shows: two granted, one still recommended.
  const Case cases[] = {
      {"nothing",
       false,
       false,
       true,
       {QStringLiteral("à accorder"), QStringLiteral("recommandé"), QStringLiteral("recommandé")},
       {grant, settings},
       {grant, settings},
       true},
      {"everything",
       true,
       true,
       true,
       {QStringLiteral("✓ accordée"), QStringLiteral("✓ accordée"), QStringLiteral("✓ accordée")},
       {},
       {},
       false},
      {"no settings program",
       true,
       false,
       false,
       {QStringLiteral("✓ accordée"), QStringLiteral("✓ accordée"), QStringLiteral("recommandé")},
       {},
       {grant},
       false},
  };
  for (const Case& c : cases) {
    // nullopt stands for no folder chosen. The bed is set up first, then open() makes a fresh view
    // for the row.
    calendars = storeAt(c.folder ? std::optional<QString>(calendarFolder()) : std::nullopt);
    notifications.isPresent = c.server;
    notificationSettingsInstalled = c.settingsProgram;
    open();
    walkTo(OnboardStep::permissions);
    // The order of the cards matters below: index 0 is the calendar's, index 2 the notifications'.
    const QList<PermissionCard*> cards = current()->findChildren<PermissionCard*>();
    ASSERT_EQ(cards.size(), 3) << c.name;
    QStringList badges;
    for (PermissionCard* card : cards)
      badges.append(card->findChild<ThemedText*>(QStringLiteral("permission-badge"))->text());
    EXPECT_EQ(badges, c.badges) << c.name;
    const auto buttons = [](QWidget* card) {
      QStringList out;
      for (QAbstractButton* b : card->findChildren<QAbstractButton*>()) out.append(b->text());
      return out;
    };
    EXPECT_EQ(buttons(cards[0]), c.calendarButtons) << c.name;
    EXPECT_EQ(buttons(cards[2]), c.notificationButtons) << c.name;
    // The hint goes with the calendar permission: it shows in the first row and stays hidden in
    // the last, where only notifications are missing.
    EXPECT_EQ(current()->findChild<QWidget*>(QStringLiteral("permissions-hint"))->isVisibleTo(current()),
              c.hint)
        << c.name;
    // Holds in the row with nothing granted too: permissions never block the flow.
    EXPECT_TRUE(buttonOf(QStringLiteral("Continuer"))->isEnabled());
  }

  // Both show up while the step is there: the cards follow within a second.
  calendars = storeAt(calendarFolder());
  // The store still points at the folder, but the folder is gone, so the step opens with the
  // calendar not granted.
  QDir(calendarFolder()).removeRecursively();
  notifications.isPresent = false;
  notificationSettingsInstalled = true;
  open();
  walkTo(OnboardStep::permissions);
  buttonOf(settings, current()->findChildren<PermissionCard*>().first())->click();
  EXPECT_EQ(calendarSettingsOpened, 1);
  QDir().mkpath(calendarFolder());
  notifications.isPresent = true;
  // Moves the bed's scheduler on by a second, so the step's check runs without real waiting.
  bed.scheduler.advance(std::chrono::seconds(1));
  // Retired cards are deleted now; left waiting, they could still be found below and add their
  // badges to the three expected.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList badges;
  for (PermissionCard* card : current()->findChildren<PermissionCard*>())
    badges.append(card->findChild<ThemedText*>(QStringLiteral("permission-badge"))->text());
  EXPECT_EQ(badges, QStringList(3, QStringLiteral("✓ accordée")));
  EXPECT_FALSE(current()->findChild<QWidget*>(QStringLiteral("permissions-hint"))->isVisibleTo(current()));
}

TEST_F(OnboardingViewTest, TheDemoForgesTheNextAppointmentOrASampleAndReplaysTheRevealOnANewMode) {
  // 14:30 in Paris today; now is 10:00 there.
  writeEvent(QStringLiteral("dentist"),
             QStringLiteral("DTSTART:20250304T133000Z\r\nDTEND:20250304T143000Z\r\nSUMMARY:Dentiste\r\n"));
  struct Case {
    bool folder;
    QString title;
    QString timeLine;
    QString sampleButton;
  };
  // The event starts at 13:30 UTC, and Paris is one hour ahead on 4 March, hence 14:30 in the
  // first row. The second row has no calendar, so a sample is shown, with "Ton agenda" in place of
  // a time.
  const Case cases[] = {
      {true, QStringLiteral("Dentiste"), QStringLiteral("Aujourd'hui · 14:30"),
       QStringLiteral("Voir un exemple")},
      {false, QStringLiteral("Réunion d'équipe"), QStringLiteral("Ton agenda"),
       QStringLiteral("Un autre exemple")},
  };
  for (const Case& c : cases) {
    calendars = storeAt(c.folder ? std::optional<QString>(calendarFolder()) : std::nullopt);
    // The step is tested alone here, on its own model and tick, with no view around it.
    OnboardingModel model(services(), actions());
    // Fixed at the start so that the switch to donjon below is a real change of mode.
    model.setRpgMode(RPGMode::heroicPapa);
    qint64 ms = 0;
    // The tick reads its time from ms, so the reveal moves only when the test raises ms and calls
    // advance().
    AnimationTick tick([&ms] { return ms; });
    DemoStep step(
        model, tick, [] {}, [] {});
    // The step may have forged its quest while being built, before this spy existed. So quest() is
    // asked first, and the wait is only for a result still to come.
    QSignalSpy forged(&step, &DemoStep::forged);
    // Without calendar access the sample comes at once.
    ASSERT_TRUE(step.forge().quest() || forged.wait());
    const QStringList shown = textsIn(step.findChild<QWidget*>(QStringLiteral("demo-event")));
    EXPECT_EQ(shown, (QStringList{c.title, c.timeLine})) << c.title.toStdString();
    EXPECT_NE(buttonOf(c.sampleButton, &step), nullptr) << c.sampleButton.toStdString();
    EXPECT_EQ(step.questCard()->reveal(), 0);

    // The reveal springs after a short wait.
    ms = DemoStep::kRevealDelayMs;
    // At exactly the delay the reveal has yet to move; five more seconds carry it to its end.
    tick.advance();
    EXPECT_EQ(step.questCard()->reveal(), 0);
    ms += 5000;
    tick.advance();
    EXPECT_TRUE(step.revealed());
    EXPECT_EQ(step.questCard()->reveal(), 1);

    // Another mode: the same appointment forged again, hidden then revealed.
    const QString before = step.questCard()->quest().name;
    model.setRpgMode(RPGMode::donjon);
    EXPECT_FALSE(step.revealed());
    EXPECT_EQ(step.questCard()->reveal(), 0);
    EXPECT_EQ(step.forge().event()->title, c.title);
    // The expected id comes from the same event, put through the engine in the new mode and the
    // clock's time zone.
    EXPECT_EQ(step.forge().quest()->id,
              QuestEngine::eventToQuest(*step.forge().event(), RPGMode::donjon, bed.clock.timeZone()).id);
    // ms keeps rising from where it stood, since the tick's time must not run backwards.
    ms += 5000;
    tick.advance();
    EXPECT_TRUE(step.revealed());

    // The die: the second sample, whatever was shown.
    step.reroll();
    EXPECT_EQ(step.forge().event()->id, QStringLiteral("preview_1"));
    // The texts are the title, then the time line, so last() is the time line.
    EXPECT_EQ(textsIn(step.findChild<QWidget*>(QStringLiteral("demo-event"))).last(),
              QStringLiteral("Ton agenda"));
    EXPECT_NE(buttonOf(QStringLiteral("Un autre exemple"), &step), nullptr);
  }
}

TEST_F(OnboardingViewTest, TheLastStepGreetsOrShowsTheEmblemAndSwitchesStartingAtLogin) {
  struct Case {
    bool named;
    bool enabled;
    bool failing;
    const char* greeting;
    bool checkedAfterClick;
  };
  const Case cases[] = {
      {false, false, false, "done-new", true},
      {false, false, true, "done-new", false},
      {true, true, false, "done-joined", false},  // last: the store keeps the name
  };
  for (const Case& c : cases) {
    // A new login item for each row, so that neither its state nor a failure set earlier carries
    // over.
    loginItem = MemoryLoginItem(c.enabled);
    if (c.failing) loginItem.failWith(QStringLiteral("read-only"));
    OnboardingModel model(services(), actions());
    int started = 0;
    DoneStep step(model, [&started] { ++started; });
    // True in every row, the named one included: its name is set only after the step is built,
    // which tests the change of greeting while the step is open.
    EXPECT_NE(step.findChild<QWidget*>(QStringLiteral("done-new")), nullptr);
    if (c.named) {
      // The greeting follows the store.
      character.setName(QStringLiteral("Aria"));
      // Lets the replaced greeting be deleted before the new one is looked up.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_NE(step.findChild<QWidget*>(QString::fromLatin1(c.greeting)), nullptr) << c.greeting;
    EXPECT_EQ(step.findChild<TovikBarView*>() != nullptr, c.named);
    QCheckBox* toggle = step.launchAtLogin();
    EXPECT_EQ(toggle->isChecked(), c.enabled);
    toggle->click();
    // A click flips the box, but a failed write puts it back: the failing row starts off and ends
    // off, the first goes from off to on, the last from on to off.
    EXPECT_EQ(toggle->isChecked(), c.checkedAfterClick);
    // Box and login item must agree after the click, also when the write failed.
    EXPECT_EQ(loginItem.isEnabled(), c.checkedAfterClick);
    // The way into the app stays open even in the row where the login item could not be written.
    buttonOf(QStringLiteral("Entrer dans l'aventure"), &step)->click();
    EXPECT_EQ(started, 1);
  }
}

}  // namespace
