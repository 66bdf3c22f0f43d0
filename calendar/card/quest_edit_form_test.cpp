// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/quest_edit_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "app/ui/animation_tick.h"
#include "app/ui/mini_month.h"
#include "app/ui/mini_month_view.h"
#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "location/fake_location_service.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/calendar_time.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// Holds one edit form on a hidden-clock stage: a manual clock and scheduler, a fake location
// service, a window with its overlay host, and the inputs and fields the form works on. The
// constructor only fills the inputs, so a test can still change them, or set tick, before make()
// seeds the fields and builds the form. From there open() and pick() act as a user would, while
// title(), titles(), marked(), reminderLines() and dirty() read back what the form shows and
// holds.
struct FormBed {
  // The order of the first members matters: the scheduler takes the clock by reference, and both,
  // like the location service, are declared before the window, so they are still alive when the
  // window deletes the form.
  ManualClock clock{QDateTime(QDate(2025, 3, 18), QTime(8, 0), kParis), kParis};
  ManualScheduler scheduler{clock};
  FakeLocationService location;
  QWidget window;
  OverlayHost* host = new OverlayHost(&window);
  QuestCardInputs inputs;
  QuestEditFields fields;
  QString baseline;
  QuestEditForm* form = nullptr;
  // Null unless a test sets it before make(); the time rows then swap at once, so one settle() is
  // enough to see the new ones.
  AnimationTick* tick = nullptr;

  // Start and duration are in minutes, the start counted from midnight in Paris: the defaults, 600
  // and 60, give 10:00 to 11:00.
  FormBed(int startMinutes = 600, qint64 duration = 60, QDate day = QDate(2025, 3, 18)) {
    inputs.quest.rawTitle = QStringLiteral("Atelier");
    inputs.quest.startDate = Instant::fromDateTime(QuestEditView::combine(day, startMinutes, kParis));
    inputs.quest.durationMin = duration;
  }
  // Seeds the fields and takes their signature before the form exists, so dirty() also catches a
  // form that alters a field merely by being built. Call it once, after the last change to the
  // inputs.
  void make() {
    fields = QuestCardModel::seed(inputs, kParis);
    baseline = fields.signature();
    window.resize(420, 1000);
    form = new QuestEditForm(fields, inputs, kParis,
                             QuestEditServices{nullptr, &location, &scheduler, nullptr, tick}, &window);
    form->setGeometry(0, 0, 300, 900);
    window.show();
    settle();
  }
  // Runs the pending events, then the deferred deletions by hand: processEvents() called outside a
  // running event loop leaves those queued, and widgets given to deleteLater() would still be
  // found by name.
  static void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Null when the form has no button of that name, which the tests use to check that a control is
  // absent. The lookup is done afresh on each call because an edit may build the rows again; don't
  // keep the pointer across one.
  QAbstractButton* button(const char* name) const {
    return form->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  // Needs the button to exist: the result of the lookup is used unchecked.
  QString title(const char* name) const { return button(name)->property("title").toString(); }
  // Clicks the button, so a second call with the same name closes the panel again. A missing
  // button fails here but ends only this helper, not the test that called it.
  void open(const char* name) {
    ASSERT_TRUE(button(name)) << name;
    button(name)->click();
    settle();
  }
  // The rows of the panel shown, by title.
  QList<QAbstractButton*> choices() const {
    // No panel gives an empty list, so titles() and marked() are empty too and pick() reports a
    // missing choice.
    if (!form->panel()) return {};
    return form->panel()->findChildren<QAbstractButton*>(QStringLiteral("questEdit.choice"));
  }
  QStringList titles() const {
    QStringList out;
    for (QAbstractButton* c : choices()) out.append(c->property("title").toString());
    return out;
  }
  // The titles of the ticked rows, in the order of the panel; several for the reminders, none when
  // the current value has no row.
  QStringList marked() const {
    QStringList out;
    for (QAbstractButton* c : choices())
      if (c->property("selected").toBool()) out.append(c->property("title").toString());
    return out;
  }
  // Clicks the first row with this exact title. Whether the panel then closes is up to the list it
  // shows.
  void pick(const QString& title) {
    for (QAbstractButton* c : choices())
      if (c->property("title").toString() == title) {
        c->click();
        settle();
        // Leaves the loop at once: the click may have replaced the rows, and the pointers left in
        // the list would then be dangling.
        return;
      }
    ADD_FAILURE() << "no choice " << title.toStdString();
  }
  // Compares contents, not events: a value changed and then put back counts as clean.
  bool dirty() const { return fields.signature() != baseline; }
  QStringList reminderLines() const {
    QStringList out;
    for (QWidget* line : form->findChildren<QWidget*>(QStringLiteral("questCard.reminder")))
      out.append(line->findChild<ThemedText*>()->text());
    return out;
  }
};

TEST(QuestEditForm, TimesFromTheLists) {
  // An end at or before the start means the next day. From 10:00, picking 09:00 gives 540 - 600 +
  // 1440 = 1380 minutes, and picking 10:00 itself gives a full 1440, not zero. A new start keeps
  // the duration: 14:00 plus 90 minutes ends at 15:30.
  const struct {
    int start;
    qint64 duration;
    const char* list;
    const char* picked;
    qint64 wantDuration;
    const char* wantEnd;
  } cases[] = {
      {600, 60, "questCard.end", "09:00", 1380, "09:00"},
      {600, 60, "questCard.end", "10:00", 1440, "10:00"},
      {600, 90, "questCard.start", "14:00", 90, "15:30"},
  };
  for (const auto& c : cases) {
    FormBed bed(c.start, c.duration);
    bed.make();
    bed.open(c.list);
    bed.pick(QString::fromLatin1(c.picked));
    EXPECT_EQ(bed.fields.durationMin, c.wantDuration) << c.picked;
    EXPECT_EQ(bed.title("questCard.end"), QString::fromLatin1(c.wantEnd)) << c.picked;
    EXPECT_FALSE(bed.form->panel());
  }
}

TEST(QuestEditForm, TheListMarksTheTimeOnTheGridOnly) {
  // 23:30 plus 60 minutes is minute 1470, which wraps past midnight to 30, so the end reads 00:30
  // and is marked there.
  FormBed late(23 * 60 + 30, 60);
  late.make();
  EXPECT_EQ(late.title("questCard.end"), QStringLiteral("00:30"));
  late.open("questCard.end");
  // One row per quarter of an hour: 24 × 4.
  EXPECT_EQ(late.titles().size(), 96);
  EXPECT_EQ(late.marked(), QStringList{QStringLiteral("00:30")});

  // 10:07 lies between two rows, and the list marks neither rather than the nearest.
  FormBed odd(10 * 60 + 7, 60);
  odd.make();
  odd.open("questCard.start");
  EXPECT_TRUE(odd.marked().isEmpty());
}

// The start list opens on the start: its slot, or off the quarter-hour grid
// the slot just before it, in the middle of the list (or in view at either
// end of the day).
TEST(QuestEditForm, TheTimeListOpensWhereTheTimeIs) {
  // The slot is rounded down, never to the nearest: 17:52 is minute 1072, and 1072 / 15 gives slot
  // 71, or 17:45, though 18:00 is only eight minutes off. The first and last slots can't reach the
  // middle, as the list has nothing more to scroll there.
  const struct {
    int start;
    const char* row;
    bool middle;
  } cases[] = {
      {10 * 60, "10:00", true}, {10 * 60 + 7, "10:00", true},   {17 * 60 + 52, "17:45", true},
      {7, "00:00", false},      {23 * 60 + 59, "23:45", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    FormBed bed(c.start, 60);
    bed.make();
    bed.open("questCard.start");
    auto* scroll = bed.form->panel()->findChild<QScrollArea*>();
    QAbstractButton* row = nullptr;
    for (QAbstractButton* choice : bed.choices())
      if (choice->property("title").toString() == QLatin1String(c.row)) row = choice;
    ASSERT_TRUE(row);
    // Mapped into the viewport's coordinates, so the scroll position counts: a row scrolled out of
    // sight falls outside the viewport's rectangle.
    const QRect shown(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
    // One row's height of tolerance, since the scroll need not centre the row to the pixel.
    if (c.middle) EXPECT_NEAR(shown.center().y(), scroll->viewport()->height() / 2, row->height());
  }
}

// The reminders' list stays open for another tick, and after a tick by the
// mouse or by the keys Escape still closes it: the keyboard stays in it.
TEST(QuestEditForm, EscapeClosesTheRemindersListAfterATick) {
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "Space" : "a click");
    FormBed bed;
    bed.make();
    bed.window.activateWindow();
    // Without an active window focusWidget() is null, and the checks on the keyboard would say
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bed.window));
    // Sends the key where the keyboard is, as a real press would go; to the window when nothing
    // has the focus, so a lost focus shows as an Escape that fails to close the list.
    const auto press = [&bed](Qt::Key key) {
      QWidget* to = QApplication::focusWidget();
      QTest::keyClick(to ? to : &bed.window, key);
      bed.settle();
    };
    QTest::mouseClick(bed.button("questCard.addReminder"), Qt::LeftButton);
    bed.settle();
    QAbstractButton* hour = nullptr;
    for (QAbstractButton* choice : bed.choices())
      if (choice->property("title").toString() == QStringLiteral("Rappel 1 h avant")) hour = choice;
    ASSERT_TRUE(hour);
    if (byKeys) {
      // The tab reason matters: it marks the focus as coming from the keys, which the focus ring
      // expected further down depends on.
      hour->setFocus(Qt::TabFocusReason);
      press(Qt::Key_Space);
    } else {
      QTest::mouseClick(hour, Qt::LeftButton);
      bed.settle();
    }
    // The event starts with its 10 minute reminder, and the tick adds the hour to it.
    EXPECT_EQ(bed.fields.reminders, (QList<qint64>{10, 60}));
    ASSERT_TRUE(bed.form->panel());
    EXPECT_EQ(bed.marked(), (QStringList{"Rappel 10 min avant", "Rappel 1 h avant"}));
    // The ticked row keeps the keys, with its ring when they brought it.
    auto* focused = qobject_cast<PanelButton*>(QApplication::focusWidget());
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->property("title").toString(), QStringLiteral("Rappel 1 h avant"));
    EXPECT_EQ(focused->showsFocusRing(), byKeys);
    press(Qt::Key_Escape);
    EXPECT_FALSE(bed.form->panel());
    // The host must have let go of the panel as well, not only the form's own pointer to it.
    EXPECT_EQ(bed.host->overlayCount(), 0);
  }
}

TEST(QuestEditForm, ATimeInTheSpringGapMovesToItsEnd) {
  // On 30 March 2025 Paris clocks jump from 02:00 to 03:00, so 02:30 does not exist that day. The
  // form takes the end of the gap, 3 × 60 = 180, and not 03:30, the time shifted by the missing
  // hour.
  FormBed bed(600, 60, QDate(2025, 3, 30));
  bed.make();
  bed.open("questCard.start");
  bed.pick(QStringLiteral("02:30"));
  EXPECT_EQ(bed.fields.startMinutes, 180);
  EXPECT_EQ(bed.title("questCard.start"), QStringLiteral("03:00"));
}

TEST(QuestEditForm, AllDayZoneAndRepetition) {
  FormBed bed(600, 90);
  bed.make();
  // An existing event that does not repeat: all day and the zone only.
  EXPECT_FALSE(bed.button("questCard.recurrence"));
  bed.open("questCard.timeZone");
  // The list offers just the zone the form was given, so picking it must leave nothing to save.
  EXPECT_EQ(bed.titles(), QStringList{QStringLiteral("Europe/Paris")});
  bed.pick(QStringLiteral("Europe/Paris"));
  EXPECT_FALSE(bed.dirty());

  bed.open("questCard.allDay");
  bed.pick(QStringLiteral("Jour entier"));
  EXPECT_TRUE(bed.button("questCard.endDay"));
  EXPECT_EQ(bed.title("questCard.allDay"), QStringLiteral("Jour entier ✓"));
  // Going to the whole day and back must restore the 10:00 start and the 90 minutes, although the
  // day range shows neither.
  bed.open("questCard.allDay");
  bed.pick(QStringLiteral("Désactivé"));
  EXPECT_EQ(bed.title("questCard.start"), QStringLiteral("10:00"));
  EXPECT_EQ(bed.fields.durationMin, 90);
  EXPECT_FALSE(bed.dirty());

  FormBed create;
  create.inputs.isCreate = true;
  create.make();
  create.open("questCard.recurrence");
  EXPECT_EQ(create.titles(), (QStringList{"Jamais", "Tous les jours", "Toutes les semaines", "Tous les mois",
                                          "Tous les ans"}));
  create.pick(QStringLiteral("Toutes les semaines"));
  EXPECT_EQ(create.title("questCard.recurrence"), QStringLiteral("Toutes les semaines"));
}

// A widget without an opacity effect is drawn in full, hence 1.
qreal opacityOf(const QWidget* widget) {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
  return effect ? effect->opacity() : 1;
}

// Switching all day swaps the time rows for the day range over 0.15 s,
// ease-in-out: the rows as they were fade out over the new ones fading in
// while the room eases to its new height; without motion at once. The tick
// runs only while they swap, and the times come back as they were.
TEST(QuestEditForm, SwitchingAllDayEasesTheTimeRows) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    DesktopMotion::overrideForTesting(motion);
    qint64 now = 0;
    // Time here moves only when the test changes now, and a frame comes only with advance(). The
    // tick is declared before the bed so that it outlives the form that follows it.
    AnimationTick tick([&now] { return now; });
    FormBed bed(600, 90);
    bed.tick = &tick;
    bed.make();
    for (const char* choice : {"Jour entier", "Désactivé"}) {
      SCOPED_TRACE(choice);
      const int before = bed.form->when()->height();
      bed.open("questCard.allDay");
      bed.pick(QString::fromUtf8(choice));
      WhenRows* when = bed.form->when();
      // The height the new rows ask for at this width, known before the swap has reached it.
      const int after = when->rowsHeight(when->width());
      // With equal heights the easing checks below would pass without any easing.
      ASSERT_NE(before, after);
      if (motion) {
        ASSERT_NE(when->before(), nullptr);
        // No time has passed yet, so the room still has its old height although the new rows are
        // already built.
        EXPECT_EQ(when->height(), before);
        now += QuestEditForm::kAllDaySwapMs / 2;
        tick.advance();
        bed.settle();
        // Ease-in-out is symmetric, so half the time is exactly half the way: from 120 to 80, for
        // instance, the height would be 100 here.
        EXPECT_EQ(when->height(), qRound(before + (after - before) * 0.5));
        EXPECT_NEAR(opacityOf(when->before()), 0.5, 1e-9);
        EXPECT_NEAR(opacityOf(when->rows()), 0.5, 1e-9);
        EXPECT_FALSE(when->before()->pixmap().isNull());
        now += QuestEditForm::kAllDaySwapMs / 2;
        tick.advance();
        bed.settle();
      }
      // Reached by both runs: after the full 150 ms with motion, straight after the pick without
      // it. The opacity effect has to be gone, not merely at 1.
      EXPECT_EQ(when->before(), nullptr);
      EXPECT_EQ(when->rows()->graphicsEffect(), nullptr);
      EXPECT_EQ(when->height(), after);
      EXPECT_FALSE(tick.isRunning());
    }
    EXPECT_EQ(bed.title("questCard.start"), QStringLiteral("10:00"));
    EXPECT_FALSE(bed.dirty());
  }
  // The override is global to the process; clearing it gives the following tests the desktop's own
  // setting back.
  DesktopMotion::overrideForTesting(std::nullopt);
}

// The days are picked on the kit's month, as the sidebar's: a click writes
// the day at once and the month stays open; the last day of an all-day
// event offers nothing before the first, and follows it when it moves. A
// click on the day's button, built again with the new day, closes the month.
TEST(QuestEditForm, DaysArePickedOnTheKitsMonth) {
  FormBed bed(600, 60, QDate(2025, 3, 18));
  bed.make();
  bed.open("questCard.allDay");
  bed.pick(QStringLiteral("Jour entier"));
  // The cases build on one another in the same form: each starts from the days the one before
  // left. The last moves the first day of 20 to 24 March to the 17th, and the end goes with it to
  // the 21st to keep the five days.
  const struct {
    const char* button;
    QDate click;
    QDate first;
    QDate last;
  } cases[] = {
      {"questCard.day", QDate(2025, 3, 20), QDate(2025, 3, 20), QDate(2025, 3, 20)},
      {"questCard.endDay", QDate(2025, 3, 24), QDate(2025, 3, 20), QDate(2025, 3, 24)},
      {"questCard.endDay", QDate(2025, 3, 19), QDate(2025, 3, 20), QDate(2025, 3, 24)},  // before the first
      {"questCard.day", QDate(2025, 3, 17), QDate(2025, 3, 17), QDate(2025, 3, 21)},     // five days still
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click.toString(Qt::ISODate).toStdString());
    bed.open(c.button);
    ASSERT_TRUE(bed.form->panel());
    EXPECT_FALSE(bed.form->panel()->findChild<QCalendarWidget*>());
    auto* month = bed.form->panel()->findChild<MiniMonthView*>(QStringLiteral("questEdit.dayPicker"));
    ASSERT_TRUE(month);
    EXPECT_EQ(Theme::appearanceOf(month), Appearance::light);
    // The month is one painted widget, not a button per day, so the click needs the day's place in
    // the grid; cellRect() then gives its rectangle, shifted by the card's origin into the
    // widget's coordinates.
    const qsizetype cell = MiniMonth::gridDays(month->visibleMonth()).indexOf(c.click);
    ASSERT_GE(cell, 0);
    QTest::mouseClick(month, Qt::LeftButton, {},
                      (MiniMonth::cellRect(int(cell)).center() + month->cardOrigin()).toPoint());
    bed.settle();
    EXPECT_EQ(bed.fields.day, c.first);
    EXPECT_EQ(bed.fields.endDay, c.last);
    EXPECT_EQ(bed.title("questCard.day"), QuestEditView::dayLabel(c.first));
    EXPECT_EQ(bed.title("questCard.endDay"), QuestEditView::dayLabel(c.last));
    // Holds for the refused day too: a click that changes nothing does not close the month.
    EXPECT_TRUE(bed.form->panel());
    // Closed again by a click on its button, as the window delivers it.
    QAbstractButton* button = bed.button(c.button);
    QTest::mouseClick(bed.window.windowHandle(), Qt::LeftButton, {},
                      button->mapTo(&bed.window, button->rect().center()));
    bed.settle();
    EXPECT_FALSE(bed.form->panel());
  }
}

TEST(QuestEditForm, ARuleNoOptionGivesShowsInWordsUntilAnotherIsPicked) {
  // The expected sentences have French day and month names, so the default locale is set to French
  // for this test and put back at its end.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  FormBed bed;  // Tuesday 18 March 2025, 10:00
  bed.inputs.initialRecurs = true;
  // The rule ends at 22:59:59 UTC, which is 23:59:59 in Paris, still on winter time on 28 March;
  // that is why the words name the 28th.
  bed.inputs.initialRule = RecurrenceRule::parse(
      QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20250328T225959Z"), kParis);
  bed.make();
  const QString weekdays = QStringLiteral("Du lundi au vendredi, jusqu'au 28 mars");
  // Empty when the form shows no line for a kept rule.
  const auto keptLine = [&bed]() -> QString {
    const auto* line = bed.form->findChild<ThemedText*>(QStringLiteral("questCard.keptRule"));
    return line ? line->text() : QString();
  };
  EXPECT_EQ(bed.title("questCard.recurrence"), QStringLiteral("Récurrence"));
  EXPECT_EQ(keptLine(), weekdays);
  bed.open("questCard.recurrence");
  // The rule as it came is offered first, ahead of the five usual choices, and stays there after
  // another is picked, so the user can return to it.
  EXPECT_EQ(bed.titles(), (QStringList{weekdays, "Jamais", "Tous les jours", "Toutes les semaines",
                                       "Tous les mois", "Tous les ans"}));
  EXPECT_EQ(bed.marked(), QStringList{weekdays});
  bed.pick(QStringLiteral("Toutes les semaines"));
  EXPECT_EQ(bed.title("questCard.recurrence"), QStringLiteral("Toutes les semaines"));
  EXPECT_TRUE(keptLine().isEmpty());
  EXPECT_TRUE(bed.dirty());
  // Back to the rule as it was: nothing left to save.
  bed.open("questCard.recurrence");
  bed.pick(weekdays);
  EXPECT_EQ(keptLine(), weekdays);
  EXPECT_FALSE(bed.dirty());
  QLocale::setDefault(before);
}

TEST(QuestEditForm, VideoChoices) {
  FormBed existing;
  existing.inputs.initialMeetingURL = QStringLiteral("https://meet.google.com/abc-defg-hij");
  existing.make();
  EXPECT_EQ(existing.title("questCard.video"), QStringLiteral("https://meet.google.com/abc-defg-hij"));
  existing.open("questCard.video");
  // An existing event can only drop its link; the link itself is no row of the list, so nothing is
  // marked.
  EXPECT_EQ(existing.titles(), QStringList{QStringLiteral("Aucune visioconférence")});
  EXPECT_TRUE(existing.marked().isEmpty());
  existing.pick(QStringLiteral("Aucune visioconférence"));
  EXPECT_EQ(existing.fields.meetingURL, QString());
  EXPECT_FALSE(existing.form->findChild<QWidget*>(QStringLiteral("questCard.videoLink")));

  FormBed create;
  create.inputs.isCreate = true;
  create.make();
  create.open("questCard.video");
  EXPECT_EQ(create.titles(), (QStringList{"Google Meet", "Aucune visioconférence"}));
  create.pick(QStringLiteral("Google Meet"));
  // Only the wish is recorded: no link exists until the event is saved, and the line says so in
  // place of an address.
  EXPECT_TRUE(create.fields.wantsGoogleMeet);
  EXPECT_EQ(create.form->findChild<ThemedText*>(QStringLiteral("questCard.videoLink"))->text(),
            QStringLiteral("généré à l'enregistrement"));
}

TEST(QuestEditForm, CalendarLineNotesAndAPanelNeverDirty) {
  FormBed none;
  none.make();
  // With no calendars in the inputs there is nothing to choose, and the line is left out.
  EXPECT_FALSE(none.button("questCard.calendar"));
  auto* notes = none.form->findChild<QPlainTextEdit*>(QStringLiteral("questCard.notes"));
  // The height of empty notes, two lines, serves as the unit: six lines are three times that, with
  // 2 pixels to spare for rounding. Nine lines of text are enough to run into the limit.
  const int twoLines = notes->height();
  notes->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
  const int tallest = notes->height();
  EXPECT_GT(tallest, twoLines);
  EXPECT_LE(tallest, twoLines * 3 + 2);  // six lines at most
  notes->setPlainText(QString());
  EXPECT_FALSE(none.dirty());  // changed and changed back

  // Calendars named by identifiers are offered by their titles; a choice
  // keeps the identifier.
  FormBed two;
  two.inputs.calendars = {StoreCalendar{QStringLiteral("5d1c-work"), QStringLiteral("Travail"), "#3B7DD8"},
                          StoreCalendar{QStringLiteral("9e2a-home"), QStringLiteral("Maison"), std::nullopt}};
  two.make();
  // No calendar was set in the inputs, so the first of the list is taken.
  EXPECT_EQ(two.title("questCard.calendar"), QStringLiteral("Travail"));
  two.open("questCard.calendar");
  EXPECT_EQ(two.titles(), (QStringList{"Travail", "Maison"}));
  EXPECT_EQ(two.marked(), QStringList{QStringLiteral("Travail")});
  // Two panels opened in turn without closing the first: the second replaces it, and the pick
  // below finds the reminders' rows.
  two.open("questCard.availability");
  two.open("questCard.addReminder");
  EXPECT_FALSE(two.dirty());
  two.pick(QStringLiteral("Rappel 1 h avant"));
  EXPECT_TRUE(two.dirty());
  two.open("questCard.calendar");
  two.pick(QStringLiteral("Maison"));
  EXPECT_EQ(two.fields.calendarID, QStringLiteral("9e2a-home"));
  EXPECT_EQ(two.title("questCard.calendar"), QStringLiteral("Maison"));
}

TEST(QuestEditForm, RemindersAndAvailability) {
  FormBed bed;
  bed.make();
  EXPECT_EQ(bed.reminderLines(), QStringList{QStringLiteral("Rappel 10 min avant")});
  bed.open("questCard.addReminder");
  bed.pick(QStringLiteral("Rappel 1 h avant"));
  bed.pick(QStringLiteral("Rappel 5 min avant"));  // the panel stays open
  // Kept in ascending order whatever the order of the picks, here 60 and then 5.
  EXPECT_EQ(bed.fields.reminders, (QList<qint64>{5, 10, 60}));
  EXPECT_EQ(bed.reminderLines(),
            (QStringList{"Rappel 5 min avant", "Rappel 10 min avant", "Rappel 1 h avant"}));
  // Picking a ticked row takes its reminder away; with all three gone no line is left.
  for (const char* off : {"Rappel 5 min avant", "Rappel 10 min avant", "Rappel 1 h avant"})
    bed.pick(QString::fromUtf8(off));
  EXPECT_TRUE(bed.reminderLines().isEmpty());

  FormBed odd;
  // 45 minutes is not among the choices offered, so the reminder can be removed only from its own
  // line, not from the list.
  odd.inputs.reminderOffsets = QList<qint64>{45};
  odd.make();
  EXPECT_EQ(odd.reminderLines(), QStringList{QStringLiteral("Rappel 45 min avant")});
  odd.open("questCard.addReminder");
  EXPECT_TRUE(odd.marked().isEmpty());  // no row of its own
  odd.open("questCard.addReminder");    // closed again
  odd.button("questCard.removeReminder")->click();
  odd.settle();
  EXPECT_TRUE(odd.fields.reminders.isEmpty());

  // A whole day's reminders say their day and time, in the lines and in the
  // panel, its own alarm too; switched to hours, the same minutes again.
  FormBed day(0, 1440);
  day.inputs.initialAllDay = true;
  day.inputs.reminderOffsets = QList<qint64>{155};
  day.inputs.ownAlarms = {EventAlarm::fromStart(9 * 3600)};
  day.make();
  EXPECT_EQ(day.reminderLines(), QStringList{QString::fromUtf8("Rappel la veille à 21:25")});
  QStringList own;
  for (QWidget* line : day.form->findChildren<QWidget*>(QStringLiteral("questCard.ownAlarm")))
    own.append(line->findChild<ThemedText*>()->text());
  EXPECT_EQ(own, QStringList{QString::fromUtf8("Rappel le jour même à 09:00")});
  day.open("questCard.addReminder");
  // The usual choices are worded the same way: 10 minutes before midnight is 23:50 the day before,
  // and 7 whole days before falls on 00:00 again.
  EXPECT_TRUE(day.titles().contains(QString::fromUtf8("Rappel la veille à 23:50")));
  EXPECT_TRUE(day.titles().contains(QString::fromUtf8("Rappel 7 jours avant à 00:00")));

  EXPECT_EQ(bed.title("questCard.availability"), QStringLiteral("Occupé·e"));
  // This form's reminders list is still open from above; opening another button's panel takes its
  // place.
  bed.open("questCard.availability");
  bed.pick(QStringLiteral("Disponible"));
  EXPECT_EQ(bed.fields.availability, EventAvailability::free);
  EXPECT_EQ(bed.title("questCard.availability"), QStringLiteral("Disponible"));
}

TEST(QuestEditForm, PlaceSuggestionsAfterAPause) {
  FormBed bed;
  bed.inputs.location = QStringLiteral("Salle 2");
  bed.make();
  EXPECT_TRUE(bed.location.queries.isEmpty());  // seeding sends nothing
  auto* place = bed.form->findChild<QLineEdit*>(QStringLiteral("questCard.location"));
  place->setFocus();
  place->clear();
  // Planted after the field was cleared, so that only the next keystroke can be what empties the
  // list.
  bed.location.suggestions = {PlaceCompletion{QStringLiteral("Ancien"), QString(), {}}};
  QTest::keyClicks(place, QStringLiteral("G"));
  EXPECT_TRUE(bed.location.suggestions.isEmpty());  // one character clears the list
  QTest::keyClicks(place, QStringLiteral("are"));
  // The wait is 220 ms from the last key: at 219 nothing is sent, one more millisecond sends a
  // single query for the whole word, none for "Ga" or "Gar".
  bed.scheduler.advance(std::chrono::milliseconds(219));
  EXPECT_TRUE(bed.location.queries.isEmpty());
  bed.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(bed.location.queries, QStringList{QStringLiteral("Gare")});
  QTest::keyClicks(place, QStringLiteral(" "));
  bed.scheduler.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(bed.location.queries.size(), 1);  // a trailing space is the same text

  for (int i = 0; i < 7; ++i)
    bed.location.suggestions.append(
        PlaceCompletion{QStringLiteral("Gare %1").arg(i), QStringLiteral("Paris"), {}});
  // The fake's list was filled directly, so the signal that a real answer would bring is sent by
  // hand.
  emit bed.location.completionsChanged();
  bed.settle();
  const auto rows = bed.form->findChildren<QAbstractButton*>(QStringLiteral("questEdit.placeSuggestion"));
  // Seven suggestions came in, but at most five are shown, the first one selected.
  ASSERT_EQ(rows.size(), 5);
  EXPECT_TRUE(rows.first()->property("selected").toBool());
  // Down and Return in the field must not resolve a place; the click below does.
  QTest::keyClick(place, Qt::Key_Down);
  QTest::keyClick(place, Qt::Key_Return);
  EXPECT_TRUE(bed.location.resolved.isEmpty());

  bed.location.places.insert(QStringLiteral("Gare 2"), Place{QUuid(), QStringLiteral("Gare de Lyon"),
                                                             QStringLiteral("Paris"), 48.84, 2.37});
  // The third row, "Gare 2", the title under which the fake holds its place. The field then takes
  // the resolved name and town, not the suggestion's title.
  rows[2]->click();
  bed.settle();
  EXPECT_EQ(place->text(), QStringLiteral("Gare de Lyon, Paris"));
  EXPECT_EQ(bed.fields.location, QStringLiteral("Gare de Lyon, Paris"));
  // Well past the 220 ms: text written by a pick does not count as typed, or the list would open
  // again over the chosen place.
  bed.scheduler.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(bed.location.queries.size(), 1);  // the pick sends no query

  // Closing the card while a query waits sends nothing.
  QTest::keyClicks(place, QStringLiteral("x"));
  // Deleting the form takes it out of its window, so the window won't delete it a second time. The
  // waiting task must be cancelled with it: the scheduler lives on, and advancing it would
  // otherwise call into a form that is gone.
  delete bed.form;
  bed.scheduler.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(bed.location.queries.size(), 1);
}

}  // namespace
