#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/taskmap/kingdom_task_panel_row_model.h"
#include "kingdom/taskmap/kingdom_todoist_tasks_model.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/integrations/todoist_task.h"

namespace {

// Mid-afternoon on purpose for the grouping test: that day has due times both before and after
// now.
const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 0), kParis);

KingdomTaskRowContext context() { return {RPGMode::comic, kNow, kParis, QStringLiteral("fr")}; }

// By default a task is undated and its path is outside the lists, so it takes the quest name plus
// subtitle form.
VaultSideQuest task(const char* id, const char* title, const char* path = "notes.md",
                    std::optional<QDateTime> due = std::nullopt, qint64 xp = 40, qint64 gold = 5) {
  VaultSideQuest quest;
  quest.id = QString::fromUtf8(id);
  quest.title = QString::fromUtf8(title);
  quest.sourceRel = QString::fromUtf8(path);
  quest.due = due;
  quest.xp = xp;
  quest.gold = gold;
  return quest;
}

// Its id matches the "pipeline:a1" tasks below. The two flags vary separately, so ticking and
// opening are tested apart.
KingdomProductiveItem asana(bool canComplete, bool canOpen) {
  KingdomProductiveItem item;
  item.id = QStringLiteral("pipeline:a1");
  item.providerID = QStringLiteral("asana");
  item.providerName = QStringLiteral("Asana");
  item.url = QStringLiteral("https://app.asana.com/0/1/2");
  item.canComplete = canComplete;
  item.canOpen = canOpen;
  return item;
}

// Each case names a source and the texts and actions expected from it. A pipeline task without an
// item falls back to the Nestrova name and stays completable.
TEST(KingdomTaskPanelRow, CompletionOpeningAndTitlesBySource) {
  const QUrl todoistPage = TodoistTask::webURL(QStringLiteral("8841"));
  const QUrl asanaPage(QStringLiteral("https://app.asana.com/0/1/2"));
  const struct {
    const char* what;
    VaultSideQuest task;
    std::optional<KingdomProductiveItem> productive;
    bool canComplete;
    const char* help;
    std::optional<QUrl> open;
    const char* openHelp;
    bool listTask;
  } cases[] = {
      {"a list line", task("v1", "Pain", "02 - Maison/Listes/Courses.md"), std::nullopt, true,
       "Cocher dans Nestrova et créditer les récompenses", std::nullopt, "Ouvrir dans Nestrova", true},
      {"a list line in other case and accents", task("v2", "Pain", "02 - MAÏSON/listes/Courses.md"), std::nullopt,
       true, "Cocher dans Nestrova et créditer les récompenses", std::nullopt, "Ouvrir dans Nestrova", true},
      {"a recurring task", task("v3", "Bain", "01 - Enfants/Léa/Tâches récurrentes.md"), std::nullopt, true,
       "Cocher dans Nestrova et créditer les récompenses", std::nullopt, "Ouvrir dans Nestrova", false},
      {"Todoist", task("todoist:8841", "Appeler"), std::nullopt, true, "Cocher dans Todoist et créditer les récompenses",
       todoistPage, "Ouvrir dans Todoist", false},
      {"an item that cannot be ticked here", task("pipeline:a1", "Relire"), asana(false, true), false,
       "À cocher dans Asana (pas d'action de complétion)", asanaPage, "Ouvrir dans Asana", false},
      {"an item that cannot be opened", task("pipeline:a1", "Relire"), asana(true, false), true,
       "Cocher dans Asana et créditer les récompenses", std::nullopt, "Ouvrir dans Asana", false},
      {"a pipeline task without item", task("pipeline:zz", "Relire"), std::nullopt, true,
       "Cocher dans Nestrova et créditer les récompenses", std::nullopt, "Ouvrir dans Nestrova", false},
  };
  // The case's description is added to each expectation, so a failure tells which row of the table
  // broke.
  for (const auto& c : cases) {
    const KingdomTaskPanelRowModel row = KingdomTaskPanelRowModel::make(c.task, c.productive, context());
    EXPECT_EQ(row.canComplete, c.canComplete) << c.what;
    EXPECT_EQ(row.completeHelp, QString::fromUtf8(c.help)) << c.what;
    EXPECT_EQ(row.openURL, c.open) << c.what;
    EXPECT_EQ(row.openHelp, QString::fromUtf8(c.openHelp)) << c.what;
    // List lines show their own title alone. Others must show it as the subtitle under a different
    // quest name; the name itself is not fixed here, so its wording can change.
    if (c.listTask) {
      EXPECT_EQ(row.title, c.task.title) << c.what;
      EXPECT_FALSE(row.subtitle.has_value()) << c.what;
    } else {
      EXPECT_NE(row.title, c.task.title) << c.what;
      EXPECT_EQ(row.subtitle, c.task.title) << c.what;
    }
  }
}

// An undated task must give exactly the two rewards, with no empty entry in place of the date.
TEST(KingdomTaskPanelRow, DetailsShowTheDateOnlyWhenDated) {
  EXPECT_EQ(KingdomTaskPanelRowModel::make(task("v", "Bain", "n.md", std::nullopt, 30, 4), {}, context()).details,
            (QStringList{"+30 XP", "+4 or"}));
  const QStringList dated =
      KingdomTaskPanelRowModel::make(task("v", "Bain", "n.md", kNow.addDays(2), 30, 4), {}, context()).details;
  // Stops the test here if the size is wrong, since the lines below index into the list.
  ASSERT_EQ(dated.size(), 3);
  // Two days after 10 March is the 12th. Only day and year are looked for, so the month's spelling
  // is left open.
  EXPECT_TRUE(dated[0].contains("12")) << dated[0].toStdString();
  EXPECT_TRUE(dated[0].contains("2026")) << dated[0].toStdString();
}

// Flattens each group to "title:id,id", so one comparison covers the groups, their order and the
// order of tasks inside them.
QStringList groupTitles(const QList<KingdomTodoistTaskGroup>& groups) {
  QStringList out;
  for (const KingdomTodoistTaskGroup& g : groups) {
    QStringList ids;
    for (const VaultSideQuest& t : g.tasks) ids.append(t.id);
    out.append(g.title + ":" + ids.join(','));
  }
  return out;
}

// Groups go by calendar day, not by the time of now: midnight is already past at 15:00 yet still
// belongs to today, and 23:59 the day before is late. Inside a group the input order stands, so
// "last-minute" stays ahead of "midnight" although it is due later.
TEST(KingdomTodoistTasks, GroupsByDueDayInTheHostsOrder) {
  const QDate today = kNow.date();
  const QList<VaultSideQuest> tasks = {
      task("undated", "a"),
      task("tomorrow", "b", "n.md", QDateTime(today.addDays(1), QTime(0, 0), kParis)),
      task("last-minute", "c", "n.md", QDateTime(today, QTime(23, 59), kParis)),
      task("yesterday", "d", "n.md", QDateTime(today.addDays(-1), QTime(23, 59), kParis)),
      task("midnight", "e", "n.md", QDateTime(today, QTime(0, 0), kParis)),
  };
  const QList<KingdomTodoistTaskGroup> groups = KingdomTodoistTasks::groups(tasks, kNow, kParis);
  EXPECT_EQ(groupTitles(groups),
            (QStringList{"En retard:yesterday", "Aujourd'hui:last-minute,midnight", "Sans date:undated"}));
  // Tomorrow's task is shown nowhere but counts in the height.
  EXPECT_EQ(KingdomTodoistTasks::listHeight(int(tasks.size()), int(groups.size())), 5 * 66 + 3 * 24);
  // The second task is tomorrow's; alone it yields no group at all, not an empty one.
  EXPECT_TRUE(KingdomTodoistTasks::groups({tasks[1]}, kNow, kParis).isEmpty());
}

TEST(KingdomTodoistTasks, HeightsTintsAndFolders) {
  // A row takes 66 and a group header 24, so one of each is 90, and five rows with two headers are
  // 330 + 48 = 378. Rows stop counting at five but headers don't: nine rows with three headers
  // give 330 + 72 = 402.
  EXPECT_EQ(KingdomTodoistTasks::listHeight(1, 1), 90);
  EXPECT_EQ(KingdomTodoistTasks::listHeight(5, 2), 378);
  EXPECT_EQ(KingdomTodoistTasks::listHeight(9, 3), 402);
  // Five rows still fit without scrolling; the sixth brings the indicators.
  EXPECT_FALSE(KingdomTodoistTasks::showsScrollIndicators(5));
  EXPECT_TRUE(KingdomTodoistTasks::showsScrollIndicators(6));

  // The values sit on both sides of each threshold: amber starts at 60 and ember at 120.
  const struct {
    qint64 xp;
    ColorPair tint;
  } tints[] = {{59, Theme::primaryBright}, {60, Theme::amber}, {119, Theme::amber}, {120, Theme::ember}};
  for (const auto& c : tints) EXPECT_EQ(KingdomTodoistTasks::rewardTint(c.xp), c.tint) << c.xp;

  // The project is the folder that directly holds the file. Doubled or leading slashes add no
  // empty folder, and a path without a folder gives "Nestrova".
  const struct {
    const char* path;
    const char* project;
  } folders[] = {{"02 - Maison/Listes/Courses.md", "Listes"},
                 {"famille.md", "Nestrova"},
                 {"/Listes//Courses.md", "Listes"},
                 {"", "Nestrova"}};
  for (const auto& c : folders) {
    EXPECT_EQ(KingdomTodoistTasks::projectName(QString::fromUtf8(c.path)), QString::fromUtf8(c.project)) << c.path;
  }
}

TEST(KingdomTodoistTasks, RowsAndTheTextsOfTheFolderState) {
  const KingdomTodoistTaskRowModel list =
      KingdomTodoistTasks::row(task("v1", "Pain", "02 - maison/LISTES/Courses.md"), context());
  EXPECT_EQ(list.title, "Pain");
  EXPECT_FALSE(list.subtitle.has_value());
  // The project keeps the path's own case, although the list check ignores case.
  EXPECT_EQ(list.project, "LISTES");
  EXPECT_EQ(list.dueText, "Sans date");
  EXPECT_EQ(list.dueSymbol, "calendar.badge.exclamationmark");
  EXPECT_FALSE(list.todoistPage.has_value());
  EXPECT_EQ(list.completeLabel, "Terminer Pain");

  // Outside the lists the own title moves to the subtitle, and the id's part after the prefix
  // leads to the page.
  const KingdomTodoistTaskRowModel todoist = KingdomTodoistTasks::row(task("todoist:77", "Appeler"), context());
  EXPECT_EQ(todoist.subtitle, "Appeler");
  EXPECT_EQ(todoist.todoistPage, TodoistTask::webURL("77"));

  // The flag tells whether the vault is connected, and changes both the empty text and the header
  // button.
  EXPECT_EQ(KingdomTodoistTasks::emptyText(false), "Connecte le coffre Nestrova pour afficher les tâches.");
  EXPECT_EQ(KingdomTodoistTasks::emptyText(true), "Aucune tâche Nestrova restante aujourd'hui.");
  EXPECT_EQ(KingdomTodoistTasks::headerButtonTitle(false), "Connecter");
  EXPECT_EQ(KingdomTodoistTasks::headerButtonTitle(true), "Synchroniser");
}

}  // namespace
