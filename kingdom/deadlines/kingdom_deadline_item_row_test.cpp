#include "kingdom/deadlines/kingdom_deadline_item_row.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>

#include "kingdom/deadlines/deadline_linear_action_bar.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "platform/clock/manual_clock.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 13), QTime(10, 0), QTimeZone::utc());

VaultSideQuest task(const char* sourceRel) {
  VaultSideQuest made;
  made.id = QStringLiteral("t1");
  made.title = QStringLiteral("Acheter du pain");
  made.sourceRel = QString::fromUtf8(sourceRel);
  return made;
}

SideQuest reminder() {
  SideQuest made;
  made.id = QStringLiteral("r1");
  made.title = QStringLiteral("Appeler le garage");
  return made;
}

LinearIssue rowTicket() {
  LinearIssue made;
  made.id = QStringLiteral("i1");
  made.identifier = QStringLiteral("ENG-7");
  made.title = QStringLiteral("Réparer la file");
  made.stateName = QStringLiteral("Todo");
  return made;
}

KingdomDeadlineItem rowItem(KingdomDeadlineAction action, std::optional<QUrl> url = std::nullopt) {
  KingdomDeadlineItem made;
  made.id = QStringLiteral("x:1");
  made.title = QStringLiteral("Titre");
  made.source = QStringLiteral("Source");
  made.dueDate = kNow.addSecs(3600);
  made.url = std::move(url);
  made.action = std::move(action);
  return made;
}

using Row = KingdomDeadlineItemRow;

TEST(KingdomDeadlineItemRow, HouseholdListTasksReadAsTheirPlainTitle) {
  const char* lists[] = {"02 - MAISON/Listés/x.md", "Vault/02 - Maison/Listes/courses.md", "02 - maison/listes"};
  for (const char* path : lists) {
    EXPECT_EQ(Row::titles(rowItem(task(path)), RPGMode::comic, kNow, kParis),
              (Row::Titles{QStringLiteral("Acheter du pain"), std::nullopt}))
        << path;
  }
  const char* others[] = {"01 - Travail/x.md", "Todoist/Maison/Courses", "02 - Maison/Notes/x.md"};
  for (const char* path : others) {
    const VaultSideQuest t = task(path);
    EXPECT_EQ(Row::titles(rowItem(t), RPGMode::comic, kNow, kParis),
              (Row::Titles{t.questDisplayTitle(RPGMode::comic, {}, kNow, kParis).questName, t.title}))
        << path;
  }
}

TEST(KingdomDeadlineItemRow, RemindersAndTicketsShowTheirQuestNameAboveTheirTitle) {
  const Row::Titles ofReminder = Row::titles(rowItem(reminder()), RPGMode::darkEpic, kNow, kParis);
  EXPECT_EQ(ofReminder.display, reminder().questDisplayTitle(RPGMode::darkEpic, kNow, kParis).questName);
  EXPECT_EQ(ofReminder.real, reminder().title);
  const Row::Titles ofTicket = Row::titles(rowItem(rowTicket()), RPGMode::darkEpic, kNow, kParis);
  EXPECT_EQ(ofTicket.display, rowTicket().questDisplayTitle(RPGMode::darkEpic, kNow, kParis).questName);
  EXPECT_EQ(ofTicket.real, rowTicket().questDisplayTitle(RPGMode::darkEpic, kNow, kParis).realName);
  EXPECT_EQ(Row::titles(rowItem(std::monostate{}), RPGMode::comic, kNow, kParis),
            (Row::Titles{QStringLiteral("Titre"), std::nullopt}));
}

TEST(KingdomDeadlineItemRow, TheSourceLineAddsTheTrimmedDetail) {
  const struct {
    const char* detail;
    const char* line;
  } cases[] = {{"", "Source"}, {" \n\t ", "Source"}, {"  Priorité haute \n", "Source · Priorité haute"}};
  for (const auto& c : cases) {
    KingdomDeadlineItem made = rowItem(std::monostate{});
    made.detail = QString::fromUtf8(c.detail);
    EXPECT_EQ(Row::sourceDetail(made), QString::fromUtf8(c.line)) << c.detail;
  }
}

TEST(KingdomDeadlineItemRow, EachActionOffersItsControls) {
  const QUrl link(QStringLiteral("https://example.com/x"));
  const struct {
    const char* what;
    KingdomDeadlineItem item;
    Row::Controls controls;
  } cases[] = {
      {"task with a link", rowItem(task("a.md"), link), {true, false, false, true}},
      {"task without", rowItem(task("a.md")), {true, false, false, false}},
      {"reminder, even with a link", rowItem(reminder(), link), {false, true, false, false}},
      {"ticket with a link", rowItem(rowTicket(), link), {false, false, true, true}},
      {"ticket without", rowItem(rowTicket()), {false, false, true, false}},
      {"appointment link", rowItem(link, link), {false, false, false, true}},
      {"appointment link but no url", rowItem(link), {}},
      {"none", rowItem(std::monostate{}, link), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Row::controls(c.item), c.controls) << c.what;
}

struct Fixture {
  ManualClock clock{kNow, kParis};
  RecordingUrlOpener opener;
  QList<LinearIssue> loads;
  QList<VaultSideQuest> completedTasks;
  QList<SideQuest> completedReminders;
  QList<std::pair<QString, std::optional<QString>>> territoryMenus;

  KingdomDeadlineRowHooks hooks() {
    KingdomDeadlineRowHooks made;
    made.resolveLinearIssue = [](const LinearIssue& issue) { return issue; };
    made.isLoadingLinearIssue = [](const LinearIssue&) { return false; };
    made.onLoadLinearIssue = [this](const LinearIssue& issue) { loads.append(issue); };
    made.onCompleteTask = [this](const VaultSideQuest& t) { completedTasks.append(t); };
    made.onCompleteReminder = [this](const SideQuest& r) { completedReminders.append(r); };
    made.populateTerritoryMenu = [this](QMenu& menu, const QString& questID, const std::optional<QString>& calendar) {
      territoryMenus.append({questID, calendar});
      menu.addAction(QStringLiteral("Déplacer vers…"));
    };
    return made;
  }
  KingdomDeadlineRowContext context() { return {&clock, &opener, RPGMode::comic}; }
};

TEST(KingdomDeadlineItemRow, TheUrgencyIsReadFromTheClockAtEachPaint) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  Fixture f;
  KingdomDeadlineItem due = rowItem(std::monostate{});
  due.dueDate = kNow.addSecs(3 * 3600);
  Row row(due, f.hooks(), f.context());
  const struct {
    qint64 before;  // seconds the due date lies ahead
    KingdomDeadlineUrgency urgency;
    const char* label;
  } cases[] = {{3 * 3600 + 1, KingdomDeadlineUrgency::today, "Aujourd'hui"},
               {3 * 3600, KingdomDeadlineUrgency::imminent, "Très proche"},
               {0, KingdomDeadlineUrgency::overdue, "En retard"}};
  for (const auto& c : cases) {
    f.clock.setNow(due.dueDate.addSecs(-c.before));
    EXPECT_EQ(row.urgencyNow(), c.urgency) << c.before;
    EXPECT_EQ(row.urgencyLabel(), QString::fromUtf8(c.label));
  }
  EXPECT_EQ(Row::dueTime(due, kParis), QStringLiteral("14:00"));
  // English reads it on the same 24-hour clock as the day thread, not "2:00 PM".
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [&] { return Row::dueTime(due, kParis); }),
            QStringLiteral("14:00"));
}

// A ticket is due on a day, and so is a reminder without a time: the row
// shows that day, and the item is late only once the day is over. A
// reminder with a time keeps the hour's rule.
TEST(KingdomDeadlineItemRow, ADueDayWithoutAnHourShowsItsDayAndIsLateOnlyAfterIt) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  Fixture f;
  const QDateTime today = QDateTime(QDate(2025, 3, 13), QTime(0, 0), kParis);
  LinearIssue due = rowTicket();
  due.dueDate = today;
  due.assigneeName = QStringLiteral("Léa Martin");
  due.assigneeID = QStringLiteral("m-Léa Martin");
  const KingdomActorIdentity me{QStringLiteral("Léa Martin"), {}, std::nullopt, std::nullopt};
  const QList<KingdomDeadlineItem> tickets =
      KingdomDeadlinesResolver::ticketItems({due}, me, std::nullopt, {}, kNow, QLocale(QLocale::French));
  SideQuest dayReminder = reminder();
  dayReminder.due = today;
  SideQuest timedReminder = reminder();
  timedReminder.due = QDateTime(QDate(2025, 3, 13), QTime(9, 0), kParis);
  timedReminder.dueHasTime = true;
  const QList<KingdomDeadlineItem> reminders = KingdomDeadlinesResolver::reminderItems(
      {dayReminder, timedReminder}, kNow.addSecs(-6 * 3600), QLocale(QLocale::French));
  ASSERT_EQ(tickets.size(), 1);
  ASSERT_EQ(reminders.size(), 2);

  const struct {
    const char* what;
    KingdomDeadlineItem item;
    const char* dueText;
    QDateTime at;
    const char* label;
  } cases[] = {
      {"ticket, the day before", tickets[0], "13 mars", today.addSecs(-3600), "Demain"},
      {"ticket, morning of its day", tickets[0], "13 mars", kNow, "Aujourd'hui"},
      {"ticket, last second of its day", tickets[0], "13 mars", today.addSecs(24 * 3600 - 1), "Aujourd'hui"},
      {"ticket, the next day", tickets[0], "13 mars", today.addSecs(24 * 3600), "En retard"},
      {"day reminder, its day", reminders[0], "13 mars", kNow, "Aujourd'hui"},
      {"day reminder, the next day", reminders[0], "13 mars", today.addDays(1).addSecs(60), "En retard"},
      {"timed reminder, after its hour", reminders[1], "09:00", kNow, "En retard"},
  };
  for (const auto& c : cases) {
    Row row(c.item, f.hooks(), f.context());
    f.clock.setNow(c.at);
    EXPECT_EQ(Row::dueTime(c.item, kParis), QString::fromUtf8(c.dueText)) << c.what;
    EXPECT_EQ(row.urgencyLabel(), QString::fromUtf8(c.label)) << c.what;
  }
}

// The day under a row's time is the day the item falls due on, read from
// the clock and in the user's zone: tomorrow's 09:30 meeting, within the
// realm's 24 hours, is tomorrow's, and so is a ticket due tomorrow. Built as
// the realm builds its rows, in French and in English.
TEST(KingdomDeadlineItemRow, TheDayUnderTheTimeIsTheDayItFallsDueOn) {
  Fixture f;
  const QDateTime evening(QDate(2025, 3, 17), QTime(20, 0), kParis);
  const KingdomActorIdentity me{QStringLiteral("Léa Martin"), {}, std::nullopt, std::nullopt};
  const auto appointment = [&](const char* id, const QDateTime& start) {
    Quest quest;
    quest.id = QString::fromLatin1(id);
    quest.name = QString::fromLatin1(id);
    quest.rawTitle = QString::fromLatin1(id);
    quest.startDate = Instant::fromDateTime(start);
    quest.durationMin = 30;
    return KingdomDeadlineAppointmentInput{quest, std::nullopt, std::nullopt};
  };
  const auto ticketDue = [&](const QDate& day) {
    LinearIssue due = rowTicket();
    due.dueDate = QDateTime(day, QTime(0, 0), kParis);
    due.assigneeName = QStringLiteral("Léa Martin");
    due.assigneeID = QStringLiteral("m-Léa Martin");
    return due;
  };
  SideQuest early = reminder();
  early.due = QDateTime(QDate(2025, 3, 18), QTime(8, 0), kParis);
  early.dueHasTime = true;
  const struct {
    const char* what;
    QDateTime now;
    std::function<QList<KingdomDeadlineItem>(const QLocale&)> items;
    const char* timeFR;
    const char* labelFR;
    const char* timeEN;
    const char* labelEN;
  } cases[] = {
      {"tomorrow's 09:30 meeting", evening,
       [&](const QLocale& l) {
         return KingdomDeadlinesResolver::appointmentItems(
             {appointment("rdv", QDateTime(QDate(2025, 3, 18), QTime(9, 30), kParis))}, me, evening, l);
       },
       "09:30", "Demain", "09:30", "Tomorrow"},
      {"a meeting late tonight", evening,
       [&](const QLocale& l) {
         return KingdomDeadlinesResolver::appointmentItems(
             {appointment("soir", QDateTime(QDate(2025, 3, 17), QTime(23, 30), kParis))}, me, evening, l);
       },
       "23:30", "Aujourd'hui", "23:30", "Today"},
      {"a meeting past midnight within three hours", evening.addSecs(3 * 3600 + 1800),
       [&](const QLocale& l) {
         return KingdomDeadlinesResolver::appointmentItems(
             {appointment("nuit", QDateTime(QDate(2025, 3, 18), QTime(1, 0), kParis))}, me,
             evening.addSecs(3 * 3600 + 1800), l);
       },
       "01:00", "Très proche", "01:00", "Very soon"},
      {"a ticket due tomorrow", evening,
       [&](const QLocale& l) {
         return KingdomDeadlinesResolver::ticketItems({ticketDue(QDate(2025, 3, 18))}, me, std::nullopt, {},
                                                      evening, l);
       },
       "18 mars", "Demain", "Mar 18", "Tomorrow"},
      {"a ticket due today", evening,
       [&](const QLocale& l) {
         return KingdomDeadlinesResolver::ticketItems({ticketDue(QDate(2025, 3, 17))}, me, std::nullopt, {},
                                                      evening, l);
       },
       "17 mars", "Aujourd'hui", "Mar 17", "Today"},
      {"a reminder at 08:00 tomorrow", evening,
       [&](const QLocale& l) { return KingdomDeadlinesResolver::reminderItems({early}, evening, l); },
       "08:00", "Demain", "08:00", "Tomorrow"},
  };
  for (const auto& c : cases) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (english ? " (en)" : " (fr)"));
      const Loc::LanguageScope language(english ? QStringLiteral("en") : QStringLiteral("fr"));
      const QList<KingdomDeadlineItem> items = c.items(QLocale(english ? QLocale::English : QLocale::French));
      ASSERT_EQ(items.size(), 1);
      f.clock.setNow(c.now);
      Row row(items.first(), f.hooks(), f.context());
      const QString time = QString::fromUtf8(english ? c.timeEN : c.timeFR);
      EXPECT_EQ(Row::dueTime(items.first(), kParis), time);
      EXPECT_EQ(row.urgencyLabel(), QString::fromUtf8(english ? c.labelEN : c.labelFR));
    }
  }
}

TEST(KingdomDeadlineItemRow, CompleteButtonsHandTheirItemToTheOwner) {
  Fixture f;
  Row taskRow(rowItem(task("a.md")), f.hooks(), f.context());
  ASSERT_TRUE(taskRow.completeButton());
  EXPECT_FALSE(taskRow.sourceLinkButton());
  taskRow.completeButton()->click();
  EXPECT_EQ(f.completedTasks, QList<VaultSideQuest>{task("a.md")});

  Row reminderRow(rowItem(reminder(), QUrl(QStringLiteral("https://example.com"))), f.hooks(), f.context());
  ASSERT_TRUE(reminderRow.completeButton());
  EXPECT_FALSE(reminderRow.sourceLinkButton());
  reminderRow.completeButton()->click();
  EXPECT_EQ(f.completedReminders, QList<SideQuest>{reminder()});
  EXPECT_FALSE(reminderRow.linearBar());

  Row nothing(rowItem(std::monostate{}), f.hooks(), f.context());
  EXPECT_FALSE(nothing.completeButton());
  EXPECT_FALSE(nothing.sourceLinkButton());
  EXPECT_FALSE(nothing.linearBar());
}

TEST(KingdomDeadlineItemRow, ATicketRowAsksForItsDetailEachTimeItComesOnScreen) {
  Fixture f;
  Row row(rowItem(rowTicket(), QUrl(QStringLiteral("https://linear.app/x/issue/ENG-7"))), f.hooks(),
          f.context());
  ASSERT_TRUE(row.linearBar());
  EXPECT_TRUE(row.sourceLinkButton());
  EXPECT_FALSE(row.completeButton());
  EXPECT_TRUE(f.loads.isEmpty());
  row.show();
  row.refreshLinearBar();  // the owner's copy changed: not a new appearance
  EXPECT_EQ(f.loads.size(), 1);
  row.hide();
  row.show();
  EXPECT_EQ(f.loads, (QList<LinearIssue>{rowTicket(), rowTicket()}));

  Row other(rowItem(task("a.md")), f.hooks(), f.context());
  other.show();
  EXPECT_EQ(f.loads.size(), 2);
}

TEST(KingdomDeadlineItemRow, TheSourceLinkOpensOnlyAllowedLinksUnchanged) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"https://example.com/a?b=%20c#d", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false}};
  for (const auto& c : cases) {
    Fixture f;
    const QUrl url(QString::fromUtf8(c.url));
    Row row(rowItem(url, url), f.hooks(), f.context());
    ASSERT_TRUE(row.sourceLinkButton());
    row.sourceLinkButton()->click();
    EXPECT_EQ(f.opener.opened(), c.opens ? QList<QUrl>{url} : QList<QUrl>{}) << c.url;
  }
}

TEST(KingdomDeadlineItemRow, TheContextMenuMovesTheAppointmentsQuest) {
  Fixture f;
  KingdomDeadlineItem appointment = rowItem(std::monostate{});
  appointment.questID = QStringLiteral("quest_a");
  Row row(appointment, f.hooks(), f.context());
  QMenu menu;
  row.fillContextMenu(menu);
  EXPECT_FALSE(menu.isEmpty());
  appointment.questCalendarID = QStringLiteral("cal-1");
  Row known(appointment, f.hooks(), f.context());
  known.fillContextMenu(menu);
  const QList<std::pair<QString, std::optional<QString>>> expected{{QStringLiteral("quest_a"), std::nullopt},
                                                                   {QStringLiteral("quest_a"), QStringLiteral("cal-1")}};
  EXPECT_EQ(f.territoryMenus, expected);

  QMenu empty;
  Row withoutQuest(rowItem(task("a.md")), f.hooks(), f.context());
  withoutQuest.fillContextMenu(empty);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(f.territoryMenus.size(), 2);
}

}  // namespace
