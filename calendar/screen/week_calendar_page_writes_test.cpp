// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "app/ui/mini_month.h"
#include "app/ui/mini_month_view.h"
#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_model.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/testing/question_answers.h"
#include "data/testing/series_calendar.h"

// What the week screen writes to a calendar on disk: each action names the
// occurrence that was clicked, and a save keeps what a sync changed meanwhile.

namespace {

struct SeriesScreen {
  SeriesCalendar c;
  QuestStore& store = c.make();
  QWidget window;
  OverlayHost* overlays = new OverlayHost(&window);
  WeekCalendarPage* page = new WeekCalendarPage(store, c.f.preferences, &window);

  SeriesScreen() {
    window.resize(1440, 900);
    page->resize(window.size());
    window.show();
    settle();
  }
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    c.f.idle();
    c.f.idle();
  }
  WeekCalendarView* view() const { return page->view(); }
  QuestCard* card() const { return page->findChild<InspectorPanel*>()->card(); }
  // A click on the block of the week's day (0 = Monday) at that hour.
  void click(int day, int hour) {
    const double x = WeekGrid::gutter + view()->columnWidth() * (day + 0.5);
    view()->clickGrid(QPointF(x, hour * WeekGrid::hourHeight + 10));
  }
  void answer(const QString& label) { answerShownQuestion(window, *overlays, label); }
  QStringList cardTexts() const {
    QStringList out;
    for (ThemedText* t : card()->findChildren<ThemedText*>())
      if (t->isVisibleTo(card())) out.append(t->text());
    return out;
  }
  QAbstractButton* button(const char* name) const {
    return card()->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  QLineEdit* field(const char* name) const {
    return card()->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
};

Instant instant(const char* iso) { return Instant::fromDateTime(at(iso)); }

}  // namespace

TEST(WeekCalendarPageWrites, TheClickedOccurrenceIsTheOneShownDeletedAndEdited) {
  SeriesScreen s;
  s.click(0, 9);  // Monday 14 December
  ASSERT_TRUE(s.card()->quest());
  EXPECT_EQ(s.card()->quest()->startDate, instant("2026-12-14T08:00:00Z"));
  EXPECT_TRUE(s.cardTexts().contains(QuestEditView::dayLabel(QDate(2026, 12, 14))));
  ASSERT_TRUE(s.page->selectedQuest());
  EXPECT_EQ(s.page->selectedQuest()->startDate, instant("2026-12-14T08:00:00Z"));

  QTest::keyClick(s.view(), Qt::Key_Delete);
  s.answer(QStringLiteral("Cet événement uniquement"));
  s.settle();
  EXPECT_TRUE(s.c.read("lundi.ics").contains("EXDATE;TZID=Europe/Paris:20261214T090000"));
  EXPECT_FALSE(s.c.read("lundi.ics").contains("EXDATE;TZID=Europe/Paris:20261005"));

  // The Tuesday series, from its tenth occurrence on: the earlier ones stay.
  s.click(1, 9);
  ASSERT_TRUE(s.card()->quest());
  EXPECT_EQ(s.card()->quest()->startDate, instant("2026-12-15T08:00:00Z"));
  QTest::keyClick(s.view(), Qt::Key_Delete);
  s.answer(QStringLiteral("Cet événement et les suivants"));
  s.settle();
  ASSERT_TRUE(s.c.exists("mardi.ics"));
  int left = 0;
  for (const StoreEvent& e : s.c.calendars->events(at("2026-10-01T00:00:00Z"), at("2027-03-01T00:00:00Z")))
    if (e.identifier == QStringLiteral("perso/mardi.ics")) ++left;
  EXPECT_EQ(left, 10);

  // Next Monday's occurrence, edited alone.
  s.page->state().navShift(1);
  s.settle();
  s.click(0, 9);
  ASSERT_TRUE(s.card()->quest());
  EXPECT_EQ(s.card()->quest()->startDate, instant("2026-12-21T08:00:00Z"));
  QTest::keyClick(s.view(), Qt::Key_E);
  ASSERT_TRUE(s.field("questCard.title"));
  s.field("questCard.title")->setText(QStringLiteral("Point décalé"));
  s.button("questCard.save")->click();
  s.answer(QStringLiteral("Cet événement uniquement"));
  s.settle();
  const QByteArray text = s.c.read("lundi.ics");
  EXPECT_TRUE(text.contains("RECURRENCE-ID;TZID=Europe/Paris:20261221T090000"));
  EXPECT_FALSE(text.contains("RECURRENCE-ID;TZID=Europe/Paris:20261005"));
  EXPECT_TRUE(text.contains("SUMMARY:Point décalé"));
}

TEST(WeekCalendarPageWrites, ASaveKeepsWhatASyncChangedWhileTheFormWasOpen) {
  SeriesScreen s;
  s.click(2, 14);  // Wednesday 16 December, "Dentiste"
  ASSERT_TRUE(s.card()->quest());
  s.button("questCard.edit")->click();
  ASSERT_TRUE(s.field("questCard.location"));
  // A sync renames the event and gives it a description.
  s.c.editOutside("dentiste.ics", "SUMMARY:Dentiste",
                  "SUMMARY:Dentiste (Dr Martin)\nDESCRIPTION:Apporter la radio");
  s.field("questCard.location")->setText(QStringLiteral("Cabinet Diderot"));
  s.button("questCard.start")->click();
  QAbstractButton* later = nullptr;  // an hour later
  for (QAbstractButton* row : s.window.findChildren<QAbstractButton*>(QStringLiteral("questEdit.choice")))
    if (row->property("title").toString() == QStringLiteral("15:00")) later = row;
  ASSERT_TRUE(later);
  later->click();
  s.button("questCard.save")->click();
  s.settle();
  const QByteArray text = s.c.read("dentiste.ics");
  EXPECT_TRUE(text.contains("SUMMARY:Dentiste (Dr Martin)")) << text.constData();
  EXPECT_TRUE(text.contains("DESCRIPTION:Apporter la radio")) << text.constData();
  EXPECT_TRUE(text.contains("LOCATION:Cabinet Diderot")) << text.constData();
  EXPECT_TRUE(text.contains("DTSTART;TZID=Europe/Paris:20261216T150000")) << text.constData();
  // The selection went with the occurrence to its new time; the inspector
  // shows it as saved.
  EXPECT_FALSE(s.card()->isEditing());
  ASSERT_TRUE(s.page->selectedQuest());
  EXPECT_EQ(s.page->selectedQuest()->startDate, instant("2026-12-16T14:00:00Z"));
  EXPECT_EQ(s.card()->quest()->rawTitle, QStringLiteral("Dentiste (Dr Martin)"));
  EXPECT_NE(s.store.statusLine(), QString());
  EXPECT_FALSE(s.store.statusLine().contains(QStringLiteral("entre-temps")));
}

TEST(WeekCalendarPageWrites, AnEventDeletedWhileTheFormWasOpenIsNotCreatedAgain) {
  SeriesScreen s;
  s.click(2, 14);
  ASSERT_TRUE(s.card()->quest());
  s.button("questCard.edit")->click();
  s.field("questCard.title")->setText(QStringLiteral("Dentiste, contrôle"));
  s.c.removeOutside("dentiste.ics");
  s.button("questCard.save")->click();
  s.settle();
  EXPECT_FALSE(s.c.exists("dentiste.ics"));
  EXPECT_TRUE(s.c.calendars->events(at("2026-12-16T00:00:00Z"), at("2026-12-17T00:00:00Z")).isEmpty());
  // The form stays, with what was typed, and says why nothing was saved.
  ASSERT_TRUE(s.card()->isEditing());
  ASSERT_TRUE(s.field("questCard.title"));
  EXPECT_EQ(s.field("questCard.title")->text(), QStringLiteral("Dentiste, contrôle"));
  const QString gone = QStringLiteral(
      "Cet événement n'existe plus dans le calendrier\u00A0: tes modifications n'ont pas été enregistrées.");
  EXPECT_TRUE(s.cardTexts().contains(gone));
  EXPECT_EQ(s.store.statusLine(), gone);
}

TEST(WeekCalendarPageWrites, ABanishmentLeftUnansweredDeletesNothingAndKeepsTheSelection) {
  SeriesScreen s;
  const QByteArray before = s.c.read("lundi.ics");
  s.click(0, 9);
  ASSERT_TRUE(s.page->selectedQuest());
  const std::function<void()> leave[] = {
      [&] { QTest::keyClick(s.window.focusWidget(), Qt::Key_Escape); },
      [&] {
        QuestCardQuestion* asked = s.window.findChild<QuestCardQuestion*>();
        ASSERT_TRUE(asked);
        QTest::mouseClick(asked->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
      },
  };
  for (const auto& away : leave) {
    QTest::keyClick(s.view(), Qt::Key_Delete);
    ASSERT_EQ(s.overlays->overlayCount(), 1);
    away();
    s.settle();
    EXPECT_EQ(s.overlays->overlayCount(), 0);
    EXPECT_EQ(s.c.read("lundi.ics"), before);
    ASSERT_TRUE(s.page->selectedQuest());
    EXPECT_EQ(s.page->selectedQuest()->startDate, instant("2026-12-14T08:00:00Z"));
  }
}

TEST(WeekCalendarPageWrites, AGoogleEventMatchedByContentIsDeletedThroughThePipelineAndItsFileKept) {
  SeriesScreen s;
  IntegrationPipelineItem google;
  google.id = QStringLiteral("g-dentiste");
  google.provider = QStringLiteral("google-calendar");
  google.title = QStringLiteral("Dentiste");
  google.calendarEvent = IntegrationCalendarEvent{QStringLiteral("primary"), QStringLiteral("evt-1")};
  s.c.f.integrations.contentMatch = google;
  const QByteArray file = s.c.read("dentiste.ics");
  const auto shown = [&] {
    return QuestStoreFixture::titles(s.store.quests()).contains(QStringLiteral("Dentiste"));
  };

  // Refused by the service: the quest comes back with the reload.
  s.click(2, 14);
  ASSERT_TRUE(s.page->selectedQuest());
  QTest::keyClick(s.view(), Qt::Key_Delete);
  s.settle();
  ASSERT_EQ(s.c.f.integrations.deleted.size(), 1);
  EXPECT_EQ(s.c.f.integrations.deleted.first().id, google.id);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(s.page->selectedQuest());

  // Confirmed: hidden across reloads while the file still holds it.
  s.c.f.integrations.deletionConfirmed = true;
  s.click(2, 14);
  QTest::keyClick(s.view(), Qt::Key_Delete);
  s.settle();
  EXPECT_EQ(s.c.f.integrations.deleted.size(), 2);
  EXPECT_FALSE(shown());
  QCoro::waitFor(s.store.reloadCurrentWindow());
  EXPECT_FALSE(shown());
  EXPECT_EQ(s.c.read("dentiste.ics"), file);
}

namespace {

// The entry of the page's menu for the quest with that title (submenus too).
QAction* menuEntry(QMenu* menu, const QString& title) {
  for (QAction* a : menu->actions()) {
    if (a->text() == title) return a;
    if (a->menu())
      if (QAction* inner = menuEntry(a->menu(), title)) return inner;
  }
  return nullptr;
}

}  // namespace

TEST(WeekCalendarPageWrites, TheBlocksMenuEditsReschedulesAndBanishesTheClickedOccurrence) {
  SeriesScreen s;
  const QByteArray before = s.c.read("lundi.ics");
  s.click(0, 9);
  ASSERT_TRUE(s.page->selectedQuest());
  const Quest monday = *s.page->selectedQuest();

  // A repeating quest's banishment asks first and deletes nothing yet.
  std::unique_ptr<QMenu> menu(s.page->eventMenu(monday, false));
  ASSERT_TRUE(menuEntry(menu.get(), QStringLiteral("Supprimer")));
  menuEntry(menu.get(), QStringLiteral("Supprimer"))->trigger();
  EXPECT_EQ(s.overlays->overlayCount(), 1);
  QTest::keyClick(s.window.focusWidget(), Qt::Key_Escape);
  s.settle();
  EXPECT_EQ(s.c.read("lundi.ics"), before);

  // Éditer with the inspector hidden: the card floats at the new-quest
  // button, not at the pointer.
  s.page->state().setShowInspector(false);
  s.page->state().setPlusAnchor(QPointF(1200, 40));
  menu.reset(s.page->eventMenu(monday, false));
  menuEntry(menu.get(), QStringLiteral("Éditer"))->trigger();
  EXPECT_TRUE(s.page->state().editingSelected());
  EXPECT_EQ(s.page->state().editorAnchor(), QPointF(1200, 40));
  s.page->state().dismissEditor();
  s.settle();

  // Dans une semaine: seven calendar days later, undoable.
  menu.reset(s.page->eventMenu(monday, false));
  menuEntry(menu.get(), QStringLiteral("Dans une semaine"))->trigger();
  s.settle();
  ASSERT_TRUE(s.page->state().lastMove());
  EXPECT_EQ(s.page->state().lastMove()->to, at("2026-12-21T08:00:00Z"));

  // An all-day chip's menu cannot reschedule.
  menu.reset(s.page->eventMenu(monday, true));
  EXPECT_FALSE(menuEntry(menu.get(), QStringLiteral("Replanifier")));
}

TEST(WeekCalendarPageWrites, AnsweringAnInvitationShowsTheQuestOnItsDayOnce) {
  SeriesScreen s;
  s.click(0, 9);
  ASSERT_TRUE(s.page->selectedQuest());
  Quest quest = *s.page->selectedQuest();
  quest.needsResponse = true;
  QSignalSpy shown(&s.store, &QuestStore::openInCalendarRequested);
  s.page->acceptInCalendar(quest);
  EXPECT_EQ(shown.count(), 1);
  std::unique_ptr<QMenu> menu(s.page->eventMenu(quest, false));
  ASSERT_TRUE(menuEntry(menu.get(), QStringLiteral("Répondre à l'invitation")));
  menuEntry(menu.get(), QStringLiteral("Répondre à l'invitation"))->trigger();
  EXPECT_EQ(shown.count(), 2);
  s.settle();
}

namespace {

// A click as the window gets it: on whatever lies at that point, overlays
// included.
void clickThroughWindow(QWidget& window, QWidget* on, QPoint at) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, on->mapTo(&window, at));
  QCoreApplication::processEvents();
}

}  // namespace

// The market day, a whole day each Monday from 7 December to 25 January,
// moved from Monday 4 January on to Tuesday as a user does it: the day
// picked on the form's month, which then shows the same day as its last,
// and one click on Enregistrer, which saves at once; then "this and
// following". Every occurrence from that day on is on a Tuesday.
TEST(WeekCalendarPageWrites, AWholeDaySeriesMovedToTuesdayFromTheFormKeepsEveryOccurrence) {
  SeriesScreen s;
  s.c.writeOutside(
      QStringLiteral("marche.ics"),
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Phone 3.1//EN\r\nBEGIN:VEVENT\r\n"
      "UID:marche@example.com\r\nDTSTAMP:20261201T080000Z\r\nDTSTART;VALUE=DATE:20261207\r\n"
      "DTEND;VALUE=DATE:20261208\r\nRRULE:FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125\r\n"
      "SUMMARY:Jour de marché\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  QCoro::waitFor(s.store.reloadCurrentWindow());
  s.page->state().navShift(3);  // the week of Monday 4 January
  s.settle();
  s.page->state().performSelect(s.c.quest(QStringLiteral("Jour de marché"), "2027-01-03T23:00:00Z"),
                                std::nullopt);
  s.settle();
  QTest::keyClick(s.view(), Qt::Key_E);
  s.settle();
  ASSERT_TRUE(s.card()->isEditing());

  QAbstractButton* first = s.button("questCard.day");
  ASSERT_TRUE(first);
  clickThroughWindow(s.window, first, first->rect().center());
  auto* month = s.window.findChild<MiniMonthView*>(QStringLiteral("questEdit.dayPicker"));
  ASSERT_TRUE(month);
  const qsizetype cell = MiniMonth::gridDays(month->visibleMonth()).indexOf(QDate(2027, 1, 5));
  ASSERT_GE(cell, 0);
  clickThroughWindow(s.window, month,
                     (MiniMonth::cellRect(int(cell)).center() + month->cardOrigin()).toPoint());
  EXPECT_EQ(s.button("questCard.day")->property("title").toString(),
            QuestEditView::dayLabel(QDate(2027, 1, 5)));
  EXPECT_EQ(s.button("questCard.endDay")->property("title").toString(),
            QuestEditView::dayLabel(QDate(2027, 1, 5)));

  QAbstractButton* save = s.button("questCard.save");
  clickThroughWindow(s.window, save, save->rect().center());
  s.answer(QStringLiteral("Cet événement et les suivants"));
  s.settle();

  QStringList days;
  QString head;
  for (const StoreEvent& e : s.c.calendars->events(at("2026-12-01T00:00:00Z"), at("2027-03-01T00:00:00Z"))) {
    if (e.title != QStringLiteral("Jour de marché")) continue;
    days.append(e.start.toTimeZone(QTimeZone("Europe/Paris")).date().toString(Qt::ISODate));
    if (e.identifier != QStringLiteral("perso/marche.ics")) head = e.identifier;
  }
  days.sort();
  EXPECT_EQ(days.join(u' ').toStdString(),
            "2026-12-07 2026-12-14 2026-12-21 2026-12-28 2027-01-05 2027-01-12 2027-01-19 2027-01-26");
  EXPECT_TRUE(s.c.read("marche.ics").contains("RRULE:FREQ=WEEKLY;BYDAY=MO;UNTIL=20270103"));
  ASSERT_FALSE(head.isEmpty());
  const QByteArray text = s.c.read(head.section(u'/', 1));
  EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20270105")) << text.constData();
  EXPECT_TRUE(text.contains("RRULE:FREQ=WEEKLY;BYDAY=TU;UNTIL=20270126")) << text.constData();
}
