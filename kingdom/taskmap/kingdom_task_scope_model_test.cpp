/*
 * Checks which tabs and tasks the scope model offers for given tasks, connected sources,
 * productive items and vault lists. Small builders make the inputs, and sections are flattened to
 * strings so that one comparison covers titles, order and contents. A table drives the source
 * tabs, one longer test moves the picks of a single model, where the order of the steps matters,
 * and the last tests take empty input and the height of the list.
 */
#include "kingdom/taskmap/kingdom_task_scope_model.h"

#include <gtest/gtest.h>

namespace {

VaultSideQuest task(const char* id, const char* path = "notes.md") {
  VaultSideQuest quest;
  quest.id = QString::fromUtf8(id);
  quest.title = quest.id;
  quest.sourceRel = QString::fromUtf8(path);
  return quest;
}

KingdomProductiveItem item(const char* id, const char* providerID, const char* providerName) {
  KingdomProductiveItem productive;
  productive.id = QString::fromUtf8(id);
  productive.providerID = QString::fromUtf8(providerID);
  productive.providerName = QString::fromUtf8(providerName);
  return productive;
}

QStringList ids(const QList<VaultSideQuest>& tasks) {
  QStringList out;
  for (const VaultSideQuest& t : tasks) out.append(t.id);
  return out;
}

// Each tab as "title:task ids".
QStringList tabs(const QList<KingdomTaskListSection>& sections) {
  QStringList out;
  // A tab without tasks still gives its title and a colon, as in "Asana:", so an empty tab and a
  // missing one compare differently.
  for (const KingdomTaskListSection& s : sections) out.append(s.title + ":" + ids(s.tasks).join(','));
  return out;
}

// Puts lists and items last so that most calls can leave them out; the model's constructor takes
// the lists second. The locale is fixed to French, so nothing that depends on it varies with the
// machine.
KingdomTaskScopeModel scope(const QList<VaultSideQuest>& tasks, const QList<KingdomTaskIntegrationSource>& connected,
                            const QList<KingdomProductiveItem>& items = {},
                            const QList<KingdomTaskListSection>& lists = {}) {
  return KingdomTaskScopeModel(tasks, lists, connected, items, QLocale(QLocale::French));
}

const KingdomTaskIntegrationSource kVault{"nestrova", "Nestrova"};
const KingdomTaskIntegrationSource kTodoist{"todoist", "Todoist"};
const KingdomTaskIntegrationSource kAsana{"asana", "Asana"};

TEST(KingdomTaskScopeModel, SourceTabs) {
  // Two items share the id "pipeline:a": the expected "Asana" tab and the absence of an "Other"
  // tab show that the first one wins.
  const QList<KingdomProductiveItem> items = {item("pipeline:n", "notion", "notion"), item("pipeline:a", "asana", "Asana"),
                                              item("pipeline:a", "other", "Other")};
  // An empty `connected` makes the model find the sources among the tasks; otherwise the connected
  // ones alone get tabs. In the last case the path doubles as the tab's title, "Jira" and
  // "Linear", but both tabs have the same id, so each lists both tasks.
  const struct {
    const char* what;
    QList<VaultSideQuest> tasks;
    QList<KingdomTaskIntegrationSource> connected;
    QStringList tabs;
  } cases[] = {
      {"found among the tasks, vault then Todoist",
       {task("todoist:1"), task("v1")},
       {},
       {"Toutes:todoist:1,v1", "Nestrova:v1", "Todoist:todoist:1"}},
      {"connected, in the host's order, empty ones too",
       {task("v1"), task("v2")},
       {kVault, kTodoist, kAsana},
       {"Toutes:v1,v2", "Nestrova:v1,v2", "Todoist:", "Asana:"}},
      {"a task of no connected source is under all only",
       {task("todoist:1"), task("v1")},
       {kVault, kAsana},
       {"Toutes:todoist:1,v1", "Nestrova:v1", "Asana:"}},
      {"one source: no tab", {task("todoist:1"), task("v1")}, {kVault}, {"Nestrova:v1"}},
      {"providers by title ignoring case, the first item of an id decides",
       {task("pipeline:n"), task("pipeline:a"), task("todoist:1"), task("v1")},
       {},
       {"Toutes:pipeline:n,pipeline:a,todoist:1,v1", "Nestrova:v1", "Todoist:todoist:1", "Asana:pipeline:a",
        "notion:pipeline:n"}},
      {"pipeline tasks without an item share one id",
       {task("pipeline:x", "Jira"), task("pipeline:y", "Linear")},
       {},
       {"Toutes:pipeline:x,pipeline:y", "Jira:pipeline:x,pipeline:y", "Linear:pipeline:x,pipeline:y"}},
  };
  for (const auto& c : cases) {
    const KingdomTaskScopeModel model = scope(c.tasks, c.connected, items);
    EXPECT_EQ(tabs(model.sourceSections()), c.tabs) << c.what;
    // Nothing picked: the first tab is in force and lists everything.
    EXPECT_EQ(model.activeSourceID(), model.sourceSections().value(0).id) << c.what;
    EXPECT_EQ(ids(model.visibleTasks()), ids(c.tasks)) << c.what;
  }
}

TEST(KingdomTaskScopeModel, VaultListsShowOnlyUnderTheVaultOneAtATime) {
  const QList<KingdomTaskListSection> lists = {
      {"L/Noel.md", "Noël", "L/Noel.md", {}},
      {"L/Courses.md", "Courses", "L/Courses.md", {task("v1", "L/Courses.md"), task("todoist:9", "L/Courses.md")}},
      {"L/Bricolage.md", "Bricolage", "L/Bricolage.md", {task("v2", "L/Bricolage.md")}},
  };
  KingdomTaskScopeModel model =
      scope({task("v1", "L/Courses.md"), task("todoist:9", "L/Courses.md"), task("v2", "L/Bricolage.md"), task("v3")},
            {}, {}, lists);
  // Under "all": no list tabs, every task.
  EXPECT_TRUE(model.visibleTaskListSections().isEmpty());
  // v3 is in no list, so it shows here under "all" but in none of the vault's lists below.
  EXPECT_EQ(ids(model.visibleTasks()), (QStringList{"v1", "todoist:9", "v2", "v3"}));

  // Under the vault: the lists keep only the vault's tasks, empty ones stay,
  // the first with a task is in force.
  model.selectSource("nestrova");
  EXPECT_EQ(tabs(model.visibleTaskListSections()), (QStringList{"Noël:", "Courses:v1", "Bricolage:v2"}));
  // Noël comes first but is empty, so the default passes over it to Courses.
  EXPECT_EQ(model.activeListID(), "L/Courses.md");
  EXPECT_EQ(ids(model.visibleTasks()), QStringList{"v1"});
  model.selectList("L/Bricolage.md");
  EXPECT_EQ(ids(model.visibleTasks()), QStringList{"v2"});
  // An explicit pick of an empty list is kept; passing over empty lists is for the default alone.
  model.selectList("L/Noel.md");
  EXPECT_TRUE(model.visibleTasks().isEmpty());

  // Another source forgets the list; back to the vault, the first with a task.
  model.selectSource("todoist");
  EXPECT_TRUE(model.visibleTaskListSections().isEmpty());
  EXPECT_EQ(ids(model.visibleTasks()), QStringList{"todoist:9"});
  model.selectSource("nestrova");
  // Bricolage or Noël would be in force here if the earlier picks had outlived the change of
  // source.
  EXPECT_EQ(model.activeListID(), "L/Courses.md");

  // A pick that names no tab is ignored, not cleared.
  model.selectSource("gone");
  // The pick and the tab in force are separate values: the unknown id stays stored while the first
  // tab, "all", takes effect.
  EXPECT_EQ(model.activeSourceID(), "all");
  EXPECT_EQ(model.selectedSourceID(), "gone");
}

TEST(KingdomTaskScopeModel, WithOneSourceTheListsShowUnchanged) {
  const QList<KingdomTaskListSection> lists = {
      {"L/A.md", "A", "L/A.md", {task("v1", "L/A.md"), task("todoist:1", "L/A.md")}}};
  const KingdomTaskScopeModel model = scope({task("v1", "L/A.md"), task("v9")}, {kVault}, {}, lists);
  EXPECT_EQ(tabs(model.visibleTaskListSections()), QStringList{"A:v1,todoist:1"});
  // The task in no list is not listed.
  EXPECT_EQ(ids(model.visibleTasks()), (QStringList{"v1", "todoist:1"}));
}

TEST(KingdomTaskScopeModel, NoTasksNoSourcesNoTabs) {
  const KingdomTaskScopeModel model = scope({}, {});
  EXPECT_TRUE(model.sourceSections().isEmpty());
  // With no tab there is no id to report, so the optional is empty rather than an empty string.
  EXPECT_FALSE(model.activeSourceID().has_value());
  EXPECT_TRUE(model.visibleTasks().isEmpty());
}

TEST(KingdomTaskScopeModel, TheListIsFiveRowsHighAtMost) {
  const struct {
    int tasks;
    int height;
    // The heights fit rows of 76 with gaps of 6: five rows take 5 × 76 + 4 × 6 = 404. The sixth
    // row adds no height and turns the indicators on.
    bool indicators;
  } cases[] = {{1, 76, false}, {5, 404, false}, {6, 404, true}, {40, 404, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomTaskScopeModel::listHeight(c.tasks), c.height) << c.tasks;
    EXPECT_EQ(KingdomTaskScopeModel::showsScrollIndicators(c.tasks), c.indicators) << c.tasks;
  }
}

}  // namespace
