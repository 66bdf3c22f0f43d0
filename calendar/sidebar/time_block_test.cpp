/*
 * Checks the notes as text and the events field by field, using sparse sample tasks and copies of
 * them filled in. The notes tests compare what is left once the metadata block is removed, and
 * check that block separately, by its exact prefix or by parsing it back. A fixed clock in Paris
 * time makes the computed start predictable.
 */
#include "calendar/sidebar/time_block.h"

#include <gtest/gtest.h>

#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// The next half hour after 10:07:42 is 10:30:00, the start expected below, so the seconds have to
// be dropped as well.
const QDateTime kNow(QDate(2025, 3, 4), QTime(10, 7, 42), kParis);
const QString kBlock = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

// Has no URL, so its link is the fallback page, and a priority of 1, which is too low to get a
// line.
TodoistTask todoist() {
  TodoistTask t;
  t.id = QStringLiteral("8123/4");
  t.title = QStringLiteral("Réparer le vélo");
  t.priority = 1;
  return t;
}

IntegrationPipelineItem notion() {
  IntegrationPipelineItem i;
  i.id = QStringLiteral("p1");
  i.provider = QStringLiteral("microsoft-todo");
  i.providerItemId = QStringLiteral("AAMk1");
  i.kind = QStringLiteral("task");
  i.title = QStringLiteral("Appeler le plombier");
  i.priority = 1;
  return i;
}

// The notes after their metadata block.
QString summary(const QString& notes) { return KelvaraEventMetadata::removingMetadataBlocks(notes); }

TEST(TimeBlock, TodoistNotes) {
  TodoistTask full = todoist();
  full.url = QUrl(QStringLiteral("https://todoist.com/showTask?id=9"));
  full.projectName = QString();  // present but empty
  full.sectionName = QStringLiteral("Atelier");
  full.assigneeName = QStringLiteral("Léa");
  full.priority = 4;
  full.duration = 45;
  // Trimming applies to the ends only, so the spaces inside the sentence must survive.
  full.description = QStringLiteral("  \n Prendre la clé de 10.\n ");
  TodoistTask blank = todoist();
  // Not empty, but nothing remains after trimming, so this case expects the same summary as a task
  // with no description.
  blank.description = QStringLiteral(" \n\t ");
  const struct {
    TodoistTask task;
    const char* summary;
  } cases[] = {
      {todoist(), "Todoist: Réparer le vélo\n\nLien: {web}"},
      {blank, "Todoist: Réparer le vélo\n\nLien: {web}"},
      {full,
       "Todoist: Réparer le vélo\n\nLien: https://todoist.com/showTask?id=9\n\nProjet: \nSection: Atelier\n"
       "Assigne: Léa\nPriorite: P4\nDuree: 45 min\n\nPrendre la clé de 10."},
  };
  for (const auto& c : cases) {
    const QString notes = TimeBlock::todoistNotes(c.task, kBlock);
    // Rebuilding the block with the same arguments and adding the separator proves both that it
    // comes first and that a blank line follows it.
    EXPECT_TRUE(notes.startsWith(KelvaraEventMetadata::todoistTimeBlock(
                                     kBlock, c.task.id, c.task.title, TimeBlock::todoistLink(c.task), true) +
                                 QStringLiteral("\n\n")));
    // {web} stands for the plain task's link; the full case has its own URL and no such mark, so
    // the replacement leaves it unchanged.
    EXPECT_EQ(summary(notes), QString::fromUtf8(c.summary).replace(QStringLiteral("{web}"),
                                                                   TimeBlock::todoistLink(todoist())));
  }
  EXPECT_EQ(TimeBlock::todoistLink(todoist()), TodoistTask::webURL(QStringLiteral("8123/4")).toString());
}

TEST(TimeBlock, PipelineNotes) {
  IntegrationPipelineItem full = notion();
  full.url = QStringLiteral("https://to-do.office.com/tasks/AAMk1");
  // The lowest priority that gets a line.
  full.priority = 2;
  full.projectName = QStringLiteral("Maison");
  full.labels = {QStringLiteral("urgent"), QStringLiteral("eau")};
  full.sourceLabel = QStringLiteral("Tâches");
  // Set after the labels and source but printed before them: the order of the lines comes from
  // integrationNotes(), not from the item.
  full.durationMin = 30;
  full.notes = QStringLiteral("\nFuite sous l'évier.\n");
  const struct {
    IntegrationPipelineItem item;
    const char* summary;
  } cases[] = {
      {notion(), "Microsoft-todo: Appeler le plombier"},  // no link, no details
      {full,
       "Microsoft-todo: Appeler le plombier\n\nLien: https://to-do.office.com/tasks/AAMk1\n\nProjet: Maison\n"
       "Priorite: P2\nDuree: 30 min\nLabels: urgent, eau\nSource: Tâches\n\nFuite sous l'évier."},
  };
  for (const auto& c : cases) {
    const QString notes = TimeBlock::integrationNotes(c.item);
    EXPECT_TRUE(notes.startsWith(KelvaraEventMetadata::externalTimeBlock(
        c.item.provider, c.item.providerItemId, c.item.title, c.item.url, true)));
    EXPECT_EQ(summary(notes), QString::fromUtf8(c.summary));
  }
}

TEST(TimeBlock, PreparedEvents) {
  // The three events differ in length, 90, 30 and 120 minutes, yet must share one start, since the
  // duration plays no part in choosing it.
  const ParsedEvent a = TimeBlock::todoist(todoist(), 90, kNow, kParis, RPGMode::heroicPapa, kBlock);
  IntegrationPipelineItem linked = notion();
  linked.url = QStringLiteral("https://to-do.office.com/tasks/AAMk1");
  const ParsedEvent b = TimeBlock::integration(linked, 30, kNow, kParis, RPGMode::comic);
  const ParsedEvent c = TimeBlock::integration(notion(), 120, kNow, kParis, RPGMode::comic);
  for (const ParsedEvent& e : {a, b, c}) {
    EXPECT_EQ(e.start, QDateTime(QDate(2025, 3, 4), QTime(10, 30), kParis));
    EXPECT_EQ(e.reminderMinutes, 10);
    EXPECT_FALSE(e.isAllDay);
    EXPECT_FALSE(e.calendarHint);
    EXPECT_FALSE(e.location);
    EXPECT_TRUE(e.attendees.isEmpty());
    EXPECT_FALSE(e.title.isEmpty());
    EXPECT_NE(e.title, QStringLiteral("Réparer le vélo"));  // the quest name
  }
  EXPECT_EQ(a.durationMin, 90);
  EXPECT_EQ(a.meetingURL, TimeBlock::todoistLink(todoist()));
  EXPECT_EQ(b.meetingURL, QStringLiteral("https://to-do.office.com/tasks/AAMk1"));
  EXPECT_FALSE(c.meetingURL);
  // The task's own title is replaced on the event but can still be read back from the metadata in
  // the notes.
  EXPECT_EQ(KelvaraEventMetadata::displayTitle(a.notes)->realTitle, QStringLiteral("Réparer le vélo"));
  // The same identifier goes in with braces and lower-case digits and must come out as kBlock.
  EXPECT_EQ(TimeBlock::blockID(QUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"))), kBlock);
}

// Leaves the URL, priority, description and comments at their defaults, which the first case below
// expects to add nothing after the title.
LinearIssue ticket() {
  LinearIssue i;
  i.id = QStringLiteral("iss-12");
  i.identifier = QStringLiteral("ABC-12");
  i.title = QStringLiteral("Réparer la synchro");
  return i;
}

TEST(TimeBlock, LinearNotes) {
  LinearIssue full = ticket();
  full.url = QUrl(QStringLiteral("https://linear.app/acme/issue/ABC-12"));
  full.teamName = QStringLiteral("Moteur");
  full.stateName = QStringLiteral("In Progress");
  full.priority = 1;
  full.description = QStringLiteral("\n  Voir le journal.  \n");
  // Five comments go in and the first three are expected out. The second has no author, so it must
  // read "Linear: Note 2".
  for (int n = 1; n <= 5; ++n)
    full.comments.append({QString::number(n), QStringLiteral("Note %1").arg(n),
                          n == 2 ? std::nullopt : std::optional<QString>(QStringLiteral("Léa")),
                          std::nullopt});
  // Filled in as attachments, but linearNotes() reads them through imageURLs(); both are expected,
  // in this order.
  full.attachments = {{QStringLiteral("a1"), QStringLiteral("Screenshot 1"),
                       QUrl(QStringLiteral("https://uploads.linear.app/s1.png"))},
                      {QStringLiteral("a2"), QStringLiteral("capture.png"),
                       QUrl(QStringLiteral("https://uploads.linear.app/s2.png"))}};
  const struct {
    LinearIssue issue;
    const char* summary;
  } cases[] = {
      {ticket(), "Linear: ABC-12\n\nTitre source: Réparer la synchro"},
      {full,
       "Linear: ABC-12\n\nTitre source: Réparer la synchro\n\nLien: https://linear.app/acme/issue/ABC-12\n\n"
       "Equipe: Moteur\nStatut: In Progress\nPriorite: P1\n\nVoir le journal.\n\n"
       "Commentaires recents:\nLéa: Note 1\n\nLinear: Note 2\n\nLéa: Note 3\n\n"
       "Screenshots:\nhttps://uploads.linear.app/s1.png\nhttps://uploads.linear.app/s2.png"},
  };
  for (const auto& c : cases) {
    const QString notes = TimeBlock::linearNotes(c.issue, kBlock);
    const auto block = KelvaraEventMetadata::linearTimeBlock(std::optional<QString>(notes));
    // Must stop the test on failure, as the next line reads through `block`.
    ASSERT_TRUE(block);
    EXPECT_EQ(block->issueID, c.issue.id);
    EXPECT_EQ(summary(notes), QString::fromUtf8(c.summary));
  }
  // Expected back unchanged, since linear() takes its start from the caller.
  const QDateTime nine(QDate(2025, 3, 5), QTime(9, 0), kParis);
  const ParsedEvent e = TimeBlock::linear(full, nine, 60, kParis, RPGMode::heroicPapa, kBlock);
  EXPECT_EQ(e.start, nine);
  EXPECT_EQ(e.durationMin, 60);
  EXPECT_EQ(e.reminderMinutes, 10);
  EXPECT_EQ(e.meetingURL, QStringLiteral("https://linear.app/acme/issue/ABC-12"));
  // The real title is the identifier and the title together, not the title alone.
  EXPECT_EQ(KelvaraEventMetadata::displayTitle(e.notes)->realTitle,
            QStringLiteral("ABC-12 Réparer la synchro"));
  // There is no fallback page for a Linear ticket: no URL means no meeting link.
  EXPECT_FALSE(TimeBlock::linear(ticket(), nine, 30, kParis, RPGMode::heroicPapa, kBlock).meetingURL);
}

}  // namespace
