/*
 * Builds small snapshots by hand and checks the three campaign questions against them, with a
 * fixed time in place of the real clock. Quests go in through one helper that also files their day
 * event, since calendars are found through that event and not on the quest.
 */
#include "kingdom/shell/kingdom_campaign_hooks.h"

#include <gtest/gtest.h>

#include "rules/core/testing/paris_zone.h"

namespace {

// Every start below is an offset from this moment, so the boundary cases are exact to the second.
const QDateTime kNow(QDate(2026, 4, 15), QTime(10, 0), kParis);

// A quest of the snapshot with its day event filed under its occurrence key.
void addQuest(KingdomRealmSnapshot& s, const char* id, const QDateTime& start, std::optional<QString> calendar,
              qint64 minutes = 30) {
  Quest quest;
  quest.id = QString::fromUtf8(id);
  quest.startDate = Instant::fromDateTime(start);
  quest.durationMin = minutes;
  s.quests.append(quest);
  DayEvent event;
  event.id = quest.id;
  event.calendarID = calendar;
  // The quest itself is the key, so its id and start must be set before this insert for the lookup
  // to find the event again.
  s.dayEventsByQuestID.insert(quest, event);
}

KingdomCalendarSource calendar(const char* id, bool hidden) {
  KingdomCalendarSource c;
  c.id = QString::fromUtf8(id);
  c.title = c.id;
  c.hidden = hidden;
  return c;
}

TEST(KingdomCampaignHooks, CreationOffersVisibleCalendarsWithTheirUpcomingEvents) {
  KingdomRealmSnapshot s;
  s.calendars = {calendar("work", false), calendar("secret", true)};
  // Starts exactly at the current time, the earliest start still offered; the next quest misses it
  // by one second.
  addQuest(s, "now", kNow, QStringLiteral("work"));
  addQuest(s, "a-second-ago", kNow.addSecs(-1), QStringLiteral("work"));
  addQuest(s, "no-calendar", kNow.addSecs(3600), std::nullopt);
  addQuest(s, "hidden", kNow.addSecs(3600), QStringLiteral("secret"));
  QStringList calendarOptions;
  for (const auto& option : KingdomCampaignHooks::creationOptions(s, kNow)) {
    if (option.anchor.type() == Campaigns::Anchor::Type::calendar) {
      calendarOptions << option.anchor.value() + ":" + option.openItemIDs.join(',');
    }
  }
  // One entry in the form "calendar:event ids" proves both filters: "secret" is missing as a
  // calendar, and "work" lists neither the past event nor the one without a calendar.
  EXPECT_EQ(calendarOptions, QStringList{"work:now"});
}

TEST(KingdomCampaignHooks, CompletedIDsCountEndedEventsAndDoneTickets) {
  KingdomRealmSnapshot s;
  // Started at 09:00 for 30 minutes, so it ended at 09:30, before 10:00; having no calendar does
  // not keep it from counting.
  addQuest(s, "ended", kNow.addSecs(-3600), std::nullopt, 30);
  // Started at 09:50 and ends at 10:20, so it is still running at 10:00.
  addQuest(s, "running", kNow.addSecs(-600), QStringLiteral("work"), 30);
  LinearIssue done;
  done.id = QStringLiteral("i1");
  done.stateType = QStringLiteral("completed");
  // The ticket is placed only among the current issues; the list of recently done ones stays
  // empty.
  s.linearIssues = {done};
  const QSet<QString> completed = KingdomCampaignHooks::completedIDs(s, {}, {}, kNow);
  EXPECT_TRUE(completed.contains(QStringLiteral("ended")));
  EXPECT_FALSE(completed.contains(QStringLiteral("running")));
  EXPECT_TRUE(completed.contains(QStringLiteral("i1")));
}

TEST(KingdomCampaignHooks, AnAnchorIsAvailableWhileItsContainerExists) {
  KingdomRealmSnapshot s;
  LinearIssue loose;  // no project
  LinearIssueLabel bug;
  bug.id = QStringLiteral("bug");
  loose.labels = {bug};
  LinearIssue planned;
  planned.projectName = QStringLiteral("Été");
  s.linearIssues = {loose, planned};
  s.calendars = {calendar("secret", true)};
  VaultSideQuest task;
  task.sourceRel = QStringLiteral("Maison/Courses.md");
  s.vaultQuests = {task};
  using A = Campaigns::Anchor;
  // The near misses show that matching is exact: "été" differs from "Été" by case alone, and
  // "Maison" is only the folder part of the task's path. The empty project name matches through
  // the issue that has no project.
  const struct {
    A anchor;
    bool available;
  } cases[] = {
      {A::linearProject(QString()), true},       {A::linearProject(QStringLiteral("Été")), true},
      {A::linearProject(QStringLiteral("été")), false}, {A::linearLabel(QStringLiteral("bug")), true},
      {A::linearLabel(QStringLiteral("feat")), false},  {A::calendar(QStringLiteral("secret")), true},
      {A::calendar(QStringLiteral("gone")), false},     {A::vaultList(QStringLiteral("Maison/Courses.md")), true},
      {A::vaultList(QStringLiteral("Maison")), false},  {A::manual(), true},
      {A::unknown(QStringLiteral("x"), QStringLiteral("y")), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomCampaignHooks::anchorAvailable(s, c.anchor), c.available) << c.anchor.value().toStdString();
  }
  EXPECT_FALSE(KingdomCampaignHooks::anchorAvailable({}, A::linearProject(QString())))
      << "no issue: no project to match";
}

}  // namespace
