/*
 * Checks how the store turns two successive task reads into completions. Each test feeds a first
 * read, which is only remembered, then a read with tasks missing, and looks at the events and map
 * signals that result. Each case gets its own LiveStoreBed, so no remembered list or recorded
 * completion passes from one to the next.
 */
#include <gtest/gtest.h>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

// The order expected reads backwards: b has no update time and is announced first, then c of 9:00,
// then a of 10:00, and events() gives the newest announcement first, hence a, c, b.
TEST(KingdomLiveTaskCompletions, ATaskGoneFromTheListIsAnnouncedOldestUpdateFirst) {
  LiveStoreBed bed;
  const QList<TodoistTask> tasks{todoistTask("a", LiveStoreBed::at(10)), todoistTask("b"),
                                 todoistTask("c", LiveStoreBed::at(9)), todoistTask("d")};
  bed.store.ingestTodoistTasks(tasks);
  // The same list again must announce nothing; an event from here would show in the details below.
  bed.store.ingestTodoistTasks(tasks);
  // Task d keeps its id, which is its key, so a new title and label do not make it count as gone.
  TodoistTask changed = tasks[3];
  changed.title = QStringLiteral("Autre titre");
  changed.labels = {QStringLiteral("pro")};
  bed.store.ingestTodoistTasks({changed});
  EXPECT_EQ(bed.eventDetails(), (QStringList{"Tâche a", "Tâche c", "Tâche b"}));
  EXPECT_EQ(bed.store.events().first().kind, KingdomLiveEventKind::todoistCompleted);
  EXPECT_EQ(bed.store.events().first().title, "Todoist");
  EXPECT_EQ(bed.store.mapSignals().first().message, "Tâche a terminé dans Todoist.");
  EXPECT_EQ(bed.store.mapSignals().first().priority, 78);

  // Back and gone again: announced again.
  bed.store.ingestTodoistTasks({changed, tasks[0]});
  // The return of a announces nothing; its second departure adds the fourth event to the three
  // above.
  bed.store.ingestTodoistTasks({changed});
  EXPECT_EQ(bed.store.events().size(), 4);
}

// The signal's id ends with actor, origin and destination. An empty assignee counts as none and
// gives "me"; the origin is tickets when project, section and labels, folded together, contain a
// work word anywhere. So "Promenades" matches through "pro", and "RELEASE" matches whatever its
// case.
TEST(KingdomLiveTaskCompletions, ATodoistTaskWalksFromItsRealmWithItsAssignee) {
  struct Case {
    std::optional<QString> assignee;
    std::optional<QString> project;
    std::optional<QString> section;
    QStringList labels;
    const char* idEnd;
  };
  const Case cases[] = {
      {QString(), std::nullopt, std::nullopt, {}, "|me|family|factions"},
      {QStringLiteral("42"),
       QStringLiteral("Client Alpha"),
       std::nullopt,
       {},
       "|todoist:42|tickets|factions"},
      {std::nullopt, QStringLiteral("Maison"), QStringLiteral("Promenades"), {}, "|me|tickets|factions"},
      {std::nullopt,
       QStringLiteral("Maison"),
       std::nullopt,
       {QStringLiteral("RELEASE")},
       "|me|tickets|factions"},
      {std::nullopt,
       QStringLiteral("Jardin"),
       QStringLiteral("Été"),
       {QStringLiteral("courses")},
       "|me|family|factions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idEnd);
    LiveStoreBed bed;
    TodoistTask task = todoistTask("1");
    task.assigneeId = c.assignee;
    task.projectName = c.project;
    task.sectionName = c.section;
    task.labels = c.labels;
    bed.store.ingestTodoistTasks({task});
    bed.store.ingestTodoistTasks({});
    ASSERT_EQ(bed.store.mapSignals().size(), 1);
    EXPECT_TRUE(bed.store.mapSignals().first().id.endsWith(QLatin1String(c.idEnd)))
        << bed.store.mapSignals().first().id.toStdString();
  }
}

// The provider is compared exactly: "notion" has a kind of its own, while "Notion" falls to the
// general pipeline kind though both show the same name. The twin shares the key of the first item,
// so the pair gives one event.
TEST(KingdomLiveTaskCompletions, APipelineItemIsPlayedByItsProviderKey) {
  struct Case {
    const char* provider;
    KingdomLiveEventKind kind;
    const char* title;
    const char* actor;
  };
  const Case cases[] = {{"notion", KingdomLiveEventKind::notionCompleted, "Notion", "notion:7"},
                        {"Notion", KingdomLiveEventKind::pipelineCompleted, "Notion", "Notion:7"},
                        {"asana", KingdomLiveEventKind::pipelineCompleted, "Asana", "asana:7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.provider);
    LiveStoreBed bed;
    IntegrationPipelineItem twin = pipelineItem(c.provider, "7");
    twin.title = QStringLiteral("Copie");
    bed.store.ingestPipelineTaskItems({pipelineItem(c.provider, "7"), twin});
    bed.store.ingestPipelineTaskItems({});
    ASSERT_EQ(bed.store.events().size(), 1);
    EXPECT_EQ(bed.store.events().first().kind, c.kind);
    EXPECT_EQ(bed.store.events().first().title, c.title);
    EXPECT_EQ(bed.store.events().first().detail, "Élément 7");  // the first copy was remembered
    EXPECT_EQ(bed.store.mapSignals().first().actorKey, c.actor);
    EXPECT_EQ(bed.store.mapSignals().first().origin, KingdomRealmID::family);
  }
}

// The limit itself still silences: at 900 seconds only the two events of the record calls are
// there, and at 901 both reads add their own, which makes 4.
TEST(KingdomLiveTaskCompletions, ACompletionMadeInTheAppSilencesItsEchoFor900Seconds) {
  for (const int seconds : {900, 901}) {
    SCOPED_TRACE(seconds);
    LiveStoreBed bed;
    const TodoistTask task = todoistTask("1");
    const IntegrationPipelineItem item = pipelineItem("notion", "2");
    bed.store.ingestTodoistTasks({task});
    bed.store.ingestPipelineTaskItems({item});
    bed.store.recordTodoistCompletion(task);
    bed.store.recordPipelineCompletion(item);
    bed.clock.advance(std::chrono::seconds(seconds));
    bed.store.ingestTodoistTasks({});
    bed.store.ingestPipelineTaskItems({});
    EXPECT_EQ(bed.store.events().size(), seconds > 900 ? 4 : 2);
  }

  // A pipeline item of provider todoist is the same task as far as the echo goes.
  LiveStoreBed bed;
  bed.store.ingestTodoistTasks({todoistTask("1")});
  bed.store.recordPipelineCompletion(pipelineItem("todoist", "1"));
  bed.store.ingestTodoistTasks({});
  EXPECT_EQ(bed.store.events().size(), 1);
}
