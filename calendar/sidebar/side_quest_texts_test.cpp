/*
 * Checks the row texts against tables of inputs and expected French strings, with one English date
 * for the order of day and month. The clock is fixed at kNow and the zone at Paris, so
 * "aujourd'hui" and "demain" mean 4 and 5 March 2025 on whatever day the tests run. Small builders
 * fill in only the fields a case is about and leave the rest at their defaults, which is what
 * brings out the fallback texts.
 */
#include "calendar/sidebar/side_quest_texts.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// Mid-morning on 4 March, so the cases can fall on the same day both before and after the current
// time.
const QDateTime kNow(QDate(2025, 3, 4), QTime(10, 0), kParis);

QDateTime paris(int month, int day, int hour = 9, int minute = 0) {
  return QDateTime(QDate(2025, month, day), QTime(hour, minute), kParis);
}

// The cases sit at the edges of the day: 00:00 and 23:59 on the 4th are both today although one is
// past, and 00:10 on the 5th is tomorrow though it is less than 15 hours away.
TEST(SideQuestTexts, DueLabelsByCalendarDayInTheZone) {
  const struct {
    QDateTime due;
    const char* locale;
    const char* label;
  } cases[] = {
      {paris(3, 4, 23, 59), "fr", "aujourd'hui"},
      {paris(3, 4, 0, 0), "fr", "aujourd'hui"},
      {paris(3, 5, 0, 10), "fr", "demain"},
      {paris(3, 3, 18), "fr", "3 mars"},  // overdue: day and month
      {paris(5, 9), "fr", "9 mai"},
      {paris(5, 9), "en", "May 9"},
      // 23:30 UTC on the 4th is already the 5th in Paris.
      {QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()), "fr", "demain"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SideQuestTexts::due(c.due, kNow, kParis, QString::fromLatin1(c.locale)),
              QString::fromUtf8(c.label))
        << qPrintable(c.due.toString(Qt::ISODate));
}

// Everything left out stays unset, so task(1) has no date, project or section and its subtitle can
// only be the fallback.
TodoistTask task(qint64 priority, std::optional<QDateTime> due = std::nullopt,
                 std::optional<QString> project = std::nullopt,
                 std::optional<QString> section = std::nullopt) {
  TodoistTask t;
  t.id = QStringLiteral("t1");
  t.title = QStringLiteral("Vider le lave-vaisselle");
  t.priority = priority;
  t.due = due;
  t.projectName = project;
  t.sectionName = section;
  return t;
}

TEST(SideQuestTexts, TodoistRowsByPriority) {
  using T = SideQuestTint;
  // Each case runs one task through subtitle, preview and help. The padded " Cuisine\n" must come
  // out trimmed, a project of two spaces must add no part and no stray dot, and priority 7 must
  // keep its own number while paying what 4 pays.
  const struct {
    TodoistTask task;
    const char* subtitle;
    SideQuestPreview preview;
    const char* help;
  } cases[] = {
      {task(1), "Todoist", {15, 8, T::primary}, "Cocher dans Todoist — +15 XP, +8 or"},
      {task(4, paris(3, 5), QStringLiteral("Maison"), QStringLiteral(" Cuisine\n")),
       "demain · Maison · Cuisine · P4",
       {30, 15, T::ember},
       "Cocher dans Todoist — +30 XP, +15 or"},
      {task(2), "P2", {15, 8, T::primary}, "Cocher dans Todoist — +15 XP, +8 or"},
      {task(3, std::nullopt, QStringLiteral("  ")),
       "P3",
       {22, 11, T::amber},
       "Cocher dans Todoist — +22 XP, +11 or"},
      {task(7), "P7", {30, 15, T::ember}, "Cocher dans Todoist — +30 XP, +15 or"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SideQuestTexts::todoistSubtitle(c.task, kNow, kParis, QStringLiteral("fr")),
              QString::fromUtf8(c.subtitle));
    // The help is built from the computed preview, not from the expected one, so the two are
    // checked together as a row uses them.
    const SideQuestPreview preview = SideQuestTexts::todoistPreview(c.task.priority);
    EXPECT_EQ(preview, c.preview) << c.task.priority;
    EXPECT_EQ(SideQuestTexts::todoistHelp(preview), QString::fromUtf8(c.help));
  }
}

TEST(SideQuestTexts, PipelineSubtitles) {
  // Sets only the id and the provider, so a bare item shows the capitalised provider name.
  auto item = [](const char* provider) {
    IntegrationPipelineItem i;
    i.id = QStringLiteral("p1");
    i.provider = QString::fromLatin1(provider);
    return i;
  };
  // Start and due date lie on different days, so the label tells which one was used: the 4th gives
  // "aujourd'hui", the 5th would give "demain".
  IntegrationPipelineItem both = item("notion");
  both.startsAt = paris(3, 4, 15);
  both.dueAt = paris(3, 5);
  both.sourceLabel = QStringLiteral("Tâches · Maison");
  both.priority = 3;
  IntegrationPipelineItem due = item("notion");
  due.dueAt = paris(3, 5);
  // Priority 1 is below the first one shown, so the row still falls back to "Notion".
  IntegrationPipelineItem low = item("notion");
  low.priority = 1;
  const struct {
    IntegrationPipelineItem item;
    const char* subtitle;
  } cases[] = {
      {both, "aujourd'hui · Tâches · Maison · P3"},  // the start before the due date
      {due, "demain"},
      {item("asana"), "Asana"},
      {item("microsoft-todo"), "Microsoft-todo"},
      {low, "Notion"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SideQuestTexts::integrationSubtitle(c.item, kNow, kParis, QStringLiteral("fr")),
              QString::fromUtf8(c.subtitle));
  IntegrationPipelineItem paid = item("notion");
  paid.priority = 4;
  paid.rpg.xp = 40;
  paid.rpg.gold = 3;
  EXPECT_EQ(SideQuestTexts::pipelinePreview(paid), (SideQuestPreview{40, 3, SideQuestTint::ember}));
  EXPECT_EQ(SideQuestTexts::pipelineHelp(QStringLiteral("Notion"), 40, 3),
            QStringLiteral("Cocher dans Notion — +40 XP, +3 or"));
}

TEST(SideQuestTexts, RowTextsOfRemindersAndVaultTasks) {
  const QuestDisplayTitle title{QStringLiteral("La Quête du Linge"), QStringLiteral("Lessive")};
  EXPECT_EQ(SideQuestTexts::subtitle(title, QStringLiteral("demain"), CalendarTitleMode::both),
            QStringLiteral("La Quête du Linge · demain"));
  EXPECT_EQ(SideQuestTexts::subtitle(title, QStringLiteral("demain"), CalendarTitleMode::real),
            QStringLiteral("demain"));
  EXPECT_EQ(SideQuestTexts::reminderHelp(30, 15), QStringLiteral("Coche cette quête — +30 XP, +15 or"));
  EXPECT_EQ(SideQuestTexts::vaultHelp(15, 8),
            QStringLiteral("Coche cette tâche du coffre — +15 XP, +8 or (sans modifier le fichier)"));

  // Case, an accent, a parent folder and the bare folder path must all match. Another folder under
  // "02 - Maison" must not, nor a name without the spaces around its hyphen.
  const struct {
    const char* sourceRel;
    bool listItem;
  } lists[] = {
      {"02 - MAISON/Listes/Courses.md", true},
      {"02 - Maïson/listes/Bricolage.md", true},
      {"Famille/02 - maison/LISTES/x.md", true},
      {"02 - Maison/Routines/Matin.md", false},
      {"02 - Maison/Listes", true},
      {"02-Maison/Listes/x.md", false},
  };
  for (const auto& c : lists)
    EXPECT_EQ(SideQuestTexts::isVaultListItem(QString::fromUtf8(c.sourceRel)), c.listItem) << c.sourceRel;
}

// The capitalised "Notion" is there to pin down that identifiers are matched with their case.
TEST(SideQuestTexts, ProviderIcons) {
  const struct {
    const char* id;
    const char* icon;
  } cases[] = {{"notion", "doc.richtext"},
               {"microsoft-todo", "checkmark.square"},
               {"asana", "circle.hexagongrid"},
               {"clickup", "tray.full"},
               {"Notion", "tray.full"}};
  for (const auto& c : cases)
    EXPECT_EQ(SideQuestTexts::providerIcon(QString::fromLatin1(c.id)), QString::fromLatin1(c.icon));
}

}  // namespace
