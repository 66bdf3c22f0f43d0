// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/kingdom_week_quest_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_question.h"
#include "data/invite_registry.h"
#include "data/rpg_reminder_store.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/fake_invitation_relay.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/paths/temporary_app_folders.h"

namespace {

// A weekly swim: its card's save and deletion reach the shown occurrence
// without asking which ones.
struct WeekCardBed {
  QuestStoreFixture f;
  QWidget window;
  QuestCard* card = nullptr;
  QList<bool> editing;
  QList<bool> dirty;
  QStringList deleted;

  WeekCardBed() {
    StoreEvent swim = storeEvent(QStringLiteral("work/s.ics"), QStringLiteral("Piscine"), "2025-03-19T17:00:00Z",
                                 "2025-03-19T18:00:00Z");
    swim.recurs = true;
    swim.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {4}, std::nullopt, std::nullopt};
    f.calendars->setEvents({swim});
    f.make();
    f.loadWeek();
    window.resize(700, 800);
    new OverlayHost(&window);
    KingdomWeekQuestDetail::Wiring wiring;
    wiring.onDelete = [this](const Quest& quest) { deleted.append(quest.id); };
    wiring.onEditingChanged = [this](bool on) { editing.append(on); };
    wiring.onDirtyChanged = [this](bool on) { dirty.append(on); };
    card = KingdomWeekQuestCard::make(*f.store, f.preferences, f.store->quests().value(0), wiring, &window);
    card->setGeometry(0, 0, 330, 700);
    window.show();
  }
  QAbstractButton* button(const char* name) const {
    return card->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.idle();
  }
};

TEST(KingdomWeekQuestCard, SavesTheShownOccurrenceOfARepeatingQuestAndReadsAgain) {
  WeekCardBed bed;
  ASSERT_FALSE(bed.card->isEmpty());
  EXPECT_FALSE(bed.card->onRefreshRSVP());  // no invitation sent by the app: no refresh
  bed.button("questCard.edit")->click();
  bed.card->findChild<QLineEdit*>(QStringLiteral("questCard.title"))->setText(QStringLiteral("Natation"));
  bed.button("questCard.save")->click();
  EXPECT_EQ(bed.window.findChild<QuestCardQuestion*>(), nullptr);
  bed.settle();
  ASSERT_EQ(bed.f.calendars->writes().size(), 1);
  EXPECT_EQ(bed.f.calendars->writes().first().span, EventSpan::thisEvent);
  EXPECT_EQ(bed.f.calendars->writes().first().event.title, QStringLiteral("Natation"));
  EXPECT_FALSE(bed.card->isEditing());
  EXPECT_EQ(bed.card->quest()->rawTitle, QStringLiteral("Natation"));
  ASSERT_FALSE(bed.editing.isEmpty());
  EXPECT_EQ(bed.editing.first(), true);
  EXPECT_EQ(bed.editing.last(), false);
  ASSERT_FALSE(bed.dirty.isEmpty());
  EXPECT_EQ(bed.dirty.last(), false);
}

// The living week shows the card in a popover beside its day thread: after
// "Enregistrer" the form's controls go, and the keyboard with them; the
// first Escape still closes the card.
TEST(KingdomWeekQuestCard, EscapeClosesTheCardAfterItsFormSaved) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("work/p.ics"), QStringLiteral("Piscine"),
                                     "2025-03-19T17:00:00Z", "2025-03-19T18:00:00Z")});
  f.make();
  f.loadWeek();
  QWidget window;
  window.resize(1180, 760);
  auto* host = new OverlayHost(&window);
  auto* thread = new QPushButton(QStringLiteral("Le fil du jour"), &window);
  thread->setGeometry(40, 40, 300, 500);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  thread->setFocus();
  auto* frame = new QScrollArea;
  frame->setWidgetResizable(true);
  frame->setFixedSize(330, 600);
  QuestCard* card =
      KingdomWeekQuestCard::make(*f.store, f.preferences, f.store->quests().value(0), {}, frame);
  frame->setWidget(card);
  bool closed = false;
  host->showPopoverBeside(frame, thread, [&] { closed = true; });

  QTest::mouseClick(card->findChild<QAbstractButton*>(QStringLiteral("questCard.edit")), Qt::LeftButton);
  auto* title = card->findChild<QLineEdit*>(QStringLiteral("questCard.title"));
  title->setFocus();
  title->setText(QStringLiteral("Natation"));
  QTest::mouseClick(card->findChild<QAbstractButton*>(QStringLiteral("questCard.save")), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.idle();
  ASSERT_EQ(f.calendars->writes().size(), 1);
  ASSERT_FALSE(card->isEditing());

  QWidget* keyboard = window.focusWidget();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_NE(keyboard, thread) << "the keyboard stays with the card";
  QTest::keyClick(keyboard, Qt::Key_Escape);
  EXPECT_TRUE(closed);
  EXPECT_EQ(window.focusWidget(), thread);
}

TEST(KingdomWeekQuestCard, HandsItsDeletionToTheThreadWithoutAsking) {
  WeekCardBed bed;
  bed.button("questCard.delete")->click();
  EXPECT_EQ(bed.window.findChild<QuestCardQuestion*>(), nullptr);
  EXPECT_EQ(bed.deleted, QStringList{bed.f.store->quests().value(0).id});
  bed.settle();
  EXPECT_TRUE(bed.f.calendars->writes().isEmpty());  // the thread deletes, once the card is closed
}

// "Revue budget 2027" as a sync tool left it on disk: Thursday 20 March
// 14:00, a 30-minute alarm of its own and four attendees, and no reminder
// given in the app. Opened on the living week's card, in its form.
struct BudgetReviewBed {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> calendars;
  QuestStoreFixture f;
  TemporaryAppFolders folders;
  InviteRegistry invitations{folders, f.clock};
  FakeInvitationRelay relay;
  QWidget window;
  QuestCard* card = nullptr;
  QByteArray before;

  // `invited`: people this app once invited to the event.
  explicit BudgetReviewBed(const QList<SentInvitee>& invited = {}) {
    if (!invited.isEmpty())
      invitations.upsert(QStringLiteral("uid-revue"), QStringLiteral("jeton"),
                         QStringLiteral("travail/revue-budget.ics"), QStringLiteral("Revue budget 2027"),
                         QStringLiteral("Revue budget 2027|2025-03-20T13:00:00Z"), invited, 0);
    copyCalendar(QDir(KELVARA_DATA_TESTDATA + QStringLiteral("/meetings/travail")), folder());
    calendars = parisCalendarStore(dir.path());
    before = file();
    f.wire = [this](QuestStore::Services& services) {
      services.invitations = &invitations;
      services.invitationRelay = &relay;
    };
    f.make(*calendars);
    f.loadWeek();
    window.resize(700, 900);
    new OverlayHost(&window);
    QuestEditServices services;
    services.invitations = &invitations;
    card = KingdomWeekQuestCard::make(*f.store, f.preferences, f.store->quests().value(0), {}, &window,
                                      services);
    card->setGeometry(0, 0, 330, 880);
    window.show();
    button("questCard.edit")->click();
  }
  // The store goes before the registry and the relay it was handed.
  ~BudgetReviewBed() {
    delete card;
    f.idle();
    f.store.reset();
  }
  QString folder() const { return dir.filePath(QStringLiteral("travail")); }
  QByteArray file() const {
    QFile in(QDir(folder()).filePath(QStringLiteral("revue-budget.ics")));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  QAbstractButton* button(const char* name) const {
    return card->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  // The reminder lines of the form, in minutes before the start.
  QList<qint64> reminders() const {
    shown();
    QList<qint64> out;
    for (const QWidget* line : card->findChildren<QWidget*>(QStringLiteral("questCard.reminder")))
      if (line->isVisibleTo(card)) out.append(line->property("offset").toLongLong());
    return out;
  }
  // What the chips of the participants row read.
  QStringList people() const {
    shown();
    QStringList out;
    for (const QWidget* chips : card->findChildren<QWidget*>(QStringLiteral("inviteeField.chips")))
      if (chips->isVisibleTo(card))
        for (const ThemedText* text : chips->findChildren<ThemedText*>()) out.append(text->text());
    return out;
  }
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.idle();
  }
  // Rows built since the last look are shown, those replaced are gone.
  static void shown() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

// The file's lines without the two stamps every write renews.
QList<QByteArray> unstamped(const QByteArray& text) {
  QList<QByteArray> out;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("DTSTAMP:") && !line.startsWith("LAST-MODIFIED:")) out.append(line);
  return out;
}

TEST(KingdomWeekQuestCard, ItsFormShowsTheEventsOwnAlarmAndAttendeesAndATitleEditKeepsThem) {
  BudgetReviewBed bed;
  ASSERT_TRUE(bed.card->isEditing());
  EXPECT_EQ(bed.reminders(), QList<qint64>{30});
  EXPECT_EQ(bed.people().join(u'|').toStdString(), "Paul Leroy|Inès Haddad|compta@exemple.fr|Hugo Petit");

  bed.card->findChild<QLineEdit*>(QStringLiteral("questCard.title"))
      ->setText(QStringLiteral("Revue budget 2028"));
  bed.button("questCard.save")->click();
  bed.settle();
  EXPECT_FALSE(bed.card->isEditing());

  // No reminder of the app's own beside the event's alarm, no invitation
  // mailed, and in the file only the title changed.
  EXPECT_TRUE(RPGReminderStore::all(bed.f.preferences).isEmpty());
  EXPECT_TRUE(bed.relay.sent.isEmpty());
  EXPECT_FALSE(bed.f.preferences.keys().contains(QString::fromLatin1(RPGReminderStore::kKey)));
  QList<QByteArray> wanted = unstamped(bed.before);
  wanted.replace(wanted.indexOf("SUMMARY:Revue budget 2027"), "SUMMARY:Revue budget 2028");
  EXPECT_EQ(unstamped(bed.file()), wanted);

  // Read again from the file, the form shows the same.
  bed.button("questCard.edit")->click();
  EXPECT_EQ(bed.reminders(), QList<qint64>{30});
  EXPECT_EQ(bed.people().size(), 4);
}

// Someone this app invited is listed beside the calendar's attendees, and
// a save that leaves the people as they were sends nothing and keeps the
// invitation's record whole.
TEST(KingdomWeekQuestCard, ItsFormListsWhomTheAppInvitedAndASaveKeepsThem) {
  BudgetReviewBed bed({{QStringLiteral("ana@exemple.fr"), QStringLiteral("Ana Roux")}});
  EXPECT_EQ(bed.people().join(u'|').toStdString(),
            "Paul Leroy|Inès Haddad|compta@exemple.fr|Hugo Petit|Ana Roux");
  bed.card->findChild<QLineEdit*>(QStringLiteral("questCard.title"))
      ->setText(QStringLiteral("Revue budget 2028"));
  bed.button("questCard.save")->click();
  bed.settle();
  EXPECT_TRUE(bed.relay.sent.isEmpty());
  const std::optional<InviteRecord> record =
      bed.invitations.record(QStringLiteral("travail/revue-budget.ics"), std::nullopt);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->sentInvitees.size(), 1);
  EXPECT_EQ(record->sentInvitees.first().email, QStringLiteral("ana@exemple.fr"));
}

}  // namespace
