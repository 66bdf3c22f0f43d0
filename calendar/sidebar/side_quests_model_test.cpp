/*
 * Drives SideQuestsModel over a bed of fake stores and backends, and checks what the sidebar is
 * given to draw: groups, rows, counts, banner and XP bursts. A test fills the stores, acts on the
 * model, then reads back section() or group(). The actions are coroutines: some are run to their
 * end at once, others are started while a backend call is held, so that the state in between can
 * be read. bed.wait moves time in milliseconds, which the delay between a completion's banner and
 * its burst depends on.
 */
#include "calendar/sidebar/side_quests_model.h"

#include <gtest/gtest.h>

#include <QDir>

#include "calendar/testing/side_quests_test_bed.h"
#include "platform/paths/files.h"

namespace {

using Content = SideQuestsModel::Content;
using Group = SideQuestsModel::Group;
using Kind = ExternalSideQuestStatus::Kind;

TEST(SideQuestsModel, GroupsCapTheirRowsAtFive) {
  // Five items fit and bring no toggle. Beyond that the toggle counts the hidden rows: 12 items
  // show 5 and announce 7. Expanded, the 6 rows show and the toggle offers to fold them again.
  const struct {
    int items;
    bool expand;
    int rows;
    const char* toggle;
  } cases[] = {
      {5, false, 5, nullptr},
      {6, false, 5, "Afficher les 1 autres"},
      {6, true, 6, "Afficher moins"},
      {12, false, 5, "Afficher les 7 autres"},
  };
  for (const auto& c : cases) {
    SideQuestsBed bed;
    QList<IntegrationPipelineItem> items;
    for (int i = 0; i < c.items; ++i) items << pipelineTask(QString::number(i));
    bed.answerPipeline({provider("notion", "Notion")}, items);
    // This is the group's id, built on the provider. A row's key has the same prefix but ends with
    // the item's id, as in "pipeline:n1".
    if (c.expand) bed.model->toggleGroupExpanded(QStringLiteral("pipeline:notion"));
    const Group& g = bed.group(QStringLiteral("pipeline:notion"));
    EXPECT_EQ(g.rows.size(), c.rows) << c.items;
    // A null toggle in the table means that the group has no toggle, which differs from a toggle
    // with an empty text.
    EXPECT_EQ(g.toggle, c.toggle ? std::optional(QString::fromUtf8(c.toggle)) : std::nullopt);
    EXPECT_EQ(bed.section().total, c.items);  // whole lists, whatever the cap
  }
}

TEST(SideQuestsModel, WithoutAServerTodoistSaysWhyInsteadOfOfferingItsLink) {
  // The second argument leaves the bed without a server; with one, the same unlinked group shows
  // its connect link, as the next test checks.
  SideQuestsBed bed(nullptr, false);
  const SideQuestsModel::Group& todoist = bed.group("todoist");
  EXPECT_EQ(todoist.content, Content::hint);
  EXPECT_EQ(todoist.text, QStringLiteral("Nécessite un serveur Kelvara — voir le README"));
  // What needs no server keeps its way in.
  EXPECT_EQ(bed.group("vault").content, Content::connectLink);
  EXPECT_EQ(bed.group("reminders").content, Content::revealButton);
}

TEST(SideQuestsModel, WhichGroupsShowAndWhatTheyCount) {
  SideQuestsBed bed;
  // Nothing linked: no badge, Todoist's link, the reminders' button, the vault's link.
  EXPECT_EQ(bed.section().total, 0);
  // With nothing to count the badge is absent; it does not read "0".
  EXPECT_FALSE(bed.section().badge);
  EXPECT_EQ(bed.groupIDs(), QStringList({"todoist", "linear", "reminders", "vault"}));
  EXPECT_EQ(bed.group("todoist").content, Content::connectLink);
  EXPECT_EQ(bed.group("todoist").text, QStringLiteral("Connecter Todoist…"));
  EXPECT_EQ(bed.group("vault").content, Content::connectLink);
  EXPECT_FALSE(bed.group("vault").header);

  bed.answerPipeline(
      {provider("todoist", "Todoist"), provider("linear", "Linear"), provider("gcal", "Google", "calendar"),
       provider("notion", "Notion"), provider("asana", "Asana", "task", false)},
      {pipelineTask("n1"), pipelineTask("a1", QStringLiteral("asana")),
       pipelineTask("t1", QStringLiteral("todoist"))});
  EXPECT_EQ(bed.groupIDs(),
            QStringList({"todoist", "linear", "pipeline:notion", "pipeline:asana", "reminders", "vault"}));
  EXPECT_EQ(bed.group("pipeline:notion").title, QStringLiteral("NOTION"));
  EXPECT_EQ(bed.group("pipeline:asana").content, Content::hint);
  EXPECT_EQ(bed.group("pipeline:asana").text, QStringLiteral("Connecte Asana dans Réglages → Intégrations"));
  EXPECT_EQ(bed.section().total, 2);  // the unlinked Asana still counts its list
  EXPECT_EQ(bed.section().badge, QStringLiteral("2"));

  // Todoist with every task ticked here: its hint, nothing counted.
  bed.linkTodoist({todoistTask("t1")});
  // The close answers with the task's id, a reward of 20 XP and 5 gold, and the backend's cache as
  // it stands at this point.
  bed.todoistBackend.closeResult = {QStringLiteral("t1"), {20, 5}, bed.todoistBackend.cache};
  runFlow(bed, bed.model->completeTodoist(todoistTask("t1")));
  EXPECT_EQ(bed.group("todoist").content, Content::hint);
  EXPECT_EQ(bed.group("todoist").text, bed.todoist.statusLine());
  EXPECT_EQ(bed.section().total, 2);

  // The vault counts only with a folder, and stops counting once disconnected.
  // A file it could not read for its size is named under its header.
  bed.scan.tooLarge = {QStringLiteral("02 - Maison/Listes/Gros.md")};
  bed.openVault({vaultQuest("v1", "Bain", "01 - Famille/Léa.md")});
  // The two pipeline tasks plus the one vault quest; the file that was too large adds nothing.
  EXPECT_EQ(bed.section().total, 3);
  EXPECT_TRUE(bed.group("vault").header);
  EXPECT_EQ(bed.group("vault").errorLine,
            QStringLiteral("Fichier du coffre trop volumineux, ignoré\u00A0: 02 - Maison/Listes/Gros.md"));
  bed.model->disconnectVault();
  EXPECT_EQ(bed.section().total, 2);
  EXPECT_EQ(bed.group("vault").content, Content::connectLink);

  // Folded: the badge stays, the reload and the groups go.
  bed.model->setSectionCollapsed(true);
  // The count comes from the lists and not from the groups shown, so it survives an empty list of
  // groups.
  EXPECT_EQ(bed.section().badge, QStringLiteral("2"));
  EXPECT_FALSE(bed.section().reloadShown);
  EXPECT_TRUE(bed.section().groups.isEmpty());
  // The section must be unfolded before the groups are looked up, since a folded one has none to
  // find.
  bed.model->setSectionCollapsed(false);
  bed.model->toggleGroupCollapsed(QStringLiteral("pipeline:notion"));
  EXPECT_TRUE(bed.group("pipeline:notion").collapsed);
  EXPECT_FALSE(bed.group("pipeline:asana").collapsed);
}

TEST(SideQuestsModel, ReminderAndVaultRows) {
  // The mode decides where the quest name goes: in place of the plain title for "epic", nowhere
  // for "real", under the plain title for "both".
  const struct {
    const char* mode;
    bool questNameFirst;
    bool questNameUnder;
  } modes[] = {{"epic", true, false}, {"real", false, false}, {"both", false, true}};
  for (const auto& m : modes) {
    SideQuestsBed bed;
    bed.conn.preferences.set(calendarTitleModeKey(), QString::fromLatin1(m.mode));
    // In iCalendar 1 is the highest priority and 9 the lowest, hence the 30 XP and 15 XP expected
    // below. The gold is half of that, with 7.5 shown as 8.
    bed.grantReminders({reminder("home/a.ics", "Lessive", 1), reminder("home/b.ics", "Courrier", 9)});
    bed.openVault({vaultQuest("v1", "Lait", "02 - MAISON/Listes/Courses.md"),
                   vaultQuest("v2", "Bain", "01 - Famille/Léa.md")});
    const Group& r = bed.group("reminders");
    ASSERT_EQ(r.rows.size(), 2);
    // Returns a copy of the row. A missing key is reported as a failure and gives an empty row, so
    // the checks after it still run.
    auto row = [](const Group& g, const char* key) {
      for (const auto& candidate : g.rows)
        if (candidate.key == QString::fromUtf8(key)) return candidate;
      ADD_FAILURE() << key;
      return SideQuestsModel::Row();
    };
    const auto lessive = row(r, "reminder:home/a.ics");
    const auto courrier = row(r, "reminder:home/b.ics");
    // The expected quest name is asked of the store itself, so the test holds whatever name the
    // store gives this quest.
    SideQuest quest;
    for (const SideQuest& q : bed.reminders.sideQuests())
      if (q.id == QStringLiteral("home/a.ics")) quest = q;
    const QuestDisplayTitle title = bed.reminders.questDisplayTitle(quest);
    EXPECT_EQ(lessive.title, m.questNameFirst ? title.questName : QStringLiteral("Lessive")) << m.mode;
    EXPECT_EQ(lessive.subtitle, m.questNameUnder ? std::optional(title.questName) : std::nullopt);
    EXPECT_EQ(lessive.xpText, QStringLiteral("+30 XP"));  // haute
    EXPECT_EQ(lessive.help, QStringLiteral("Coche cette quête — +30 XP, +15 or"));
    EXPECT_EQ(courrier.xpText, QStringLiteral("+15 XP"));  // basse
    EXPECT_EQ(courrier.help, QStringLiteral("Coche cette quête — +15 XP, +8 or"));
    const Group& v = bed.group("vault");
    EXPECT_EQ(row(v, "vault:v1").title, QStringLiteral("Lait"));  // a list item: its plain title, always
    EXPECT_FALSE(row(v, "vault:v1").subtitle);
    // In "epic" mode this checks that the title is no longer "Bain", without saying what it has
    // become.
    EXPECT_EQ(row(v, "vault:v2").title == QStringLiteral("Bain"), !m.questNameFirst) << m.mode;
  }
}

TEST(SideQuestsModel, ExternalRows) {
  SideQuestsBed bed;
  IntegrationPipelineItem bare = pipelineTask("n1");
  // Without an action the item cannot be ticked from here, and without a url it has nothing to
  // open: the two are checked apart from each other on n1 and n2.
  bare.actions.clear();
  IntegrationPipelineItem linked = pipelineTask("n2");
  linked.url = QStringLiteral("https://notion.so/page");
  bed.answerPipeline({provider("notion", "Notion")}, {bare, linked});
  TodoistTask task = todoistTask("t9");
  task.priority = 4;
  bed.linkTodoist({task});

  const auto& t = bed.group("todoist").rows.at(0);
  EXPECT_EQ(t.tint, SideQuestTint::ember);
  EXPECT_EQ(t.link, TodoistTask::webURL(QStringLiteral("t9")));
  EXPECT_EQ(t.openEntry, QStringLiteral("Ouvrir Todoist"));
  const auto& n1 = bed.group("pipeline:notion").rows.at(0);
  EXPECT_FALSE(n1.canComplete);
  EXPECT_FALSE(n1.link);
  EXPECT_EQ(n1.linkHelp, QStringLiteral("Aucun lien source"));
  EXPECT_TRUE(n1.openEntry.isEmpty());  // four entries: the blocks only
  const auto& n2 = bed.group("pipeline:notion").rows.at(1);
  EXPECT_TRUE(n2.canComplete);
  EXPECT_EQ(n2.linkHelp, QStringLiteral("Ouvrir dans Notion"));
  EXPECT_EQ(n2.help, QStringLiteral("Cocher dans Notion — +25 XP, +12 or"));
  // Both rows are asked to open, and the list must hold n2's address alone.
  bed.model->openLink(n2.key);
  bed.model->openLink(n1.key);
  EXPECT_EQ(bed.conn.opener.opened(), QList<QUrl>{QUrl(QStringLiteral("https://notion.so/page"))});
}

TEST(SideQuestsModel, TodoistCompletions) {
  SideQuestsBed bed;
  bed.linkTodoist({todoistTask("t1"), todoistTask("t2")});
  const qint64 xp = bed.tovik.payload()->totalXp;

  // Success: the banner at once, the burst and the tick half a second later.
  bed.todoistBackend.closeResult = {QStringLiteral("t1"), {20, 5}, bed.todoistBackend.cache};
  // Holding the close keeps the completion halfway, which is the one moment when the working
  // banner and the turning row can be seen.
  bed.todoistBackend.heldCloses.hold = true;
  // The coroutine runs up to the held call before it returns here. The task is kept in a variable
  // so that it can be finished after the wait.
  QCoro::Task<> first = bed.model->completeTodoist(todoistTask("t1"));
  EXPECT_EQ(bed.section().banner->kind, Kind::working);
  EXPECT_EQ(bed.section().banner->message,
            QStringLiteral("Todoist\u00A0: validation de «\u00A0Arroser les plantes\u00A0»…"));
  EXPECT_TRUE(bed.group("todoist").rows.at(0).completing);
  finish(bed.model->completeTodoist(todoistTask("t1")));  // a second click: nothing
  // The close is recorded when it is called, not when it answers, so a second click that got
  // through would already show here.
  EXPECT_EQ(bed.todoistBackend.closed.size(), 1);
  bed.todoistBackend.heldCloses.hold = false;
  bed.todoistBackend.heldCloses.release();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(bed.section().banner,
            (ExternalSideQuestStatus{Kind::success, QStringLiteral("Todoist\u00A0: tâche terminée.")}));
  // The XP is credited as soon as the close succeeds; what waits is the burst that celebrates it.
  EXPECT_EQ(bed.tovik.payload()->totalXp, xp + 20);
  EXPECT_FALSE(bed.state.xpBurst());
  // Stopping one millisecond short and then adding the last one pins the delay at 500 ms from both
  // sides.
  bed.wait(499);
  EXPECT_FALSE(bed.state.xpBurst());
  bed.wait(1);
  finish(std::move(first));
  // A burst holds its rank since the start and its XP: the first one, worth 20.
  EXPECT_EQ(bed.state.xpBurst(), (XPBurst{1, 20}));
  EXPECT_EQ(bed.cues.played.size(), 1);
  EXPECT_TRUE(bed.model->completedIDs().contains(QStringLiteral("todoist:t1")));
  finish(bed.model->completeTodoist(todoistTask("t1")));  // completed already: nothing
  EXPECT_EQ(bed.todoistBackend.closed.size(), 1);

  // Refused: the store's status line, the key free to try again.
  bed.todoistBackend.closeFailure = httpFailure(500, "panne");
  finish(bed.model->completeTodoist(todoistTask("t2")));
  EXPECT_EQ(bed.section().banner->kind, Kind::error);
  EXPECT_EQ(bed.section().banner->message, bed.todoist.statusLine());
  EXPECT_FALSE(bed.section().banner->message.isEmpty());
  // The key must be in neither set: among the completing ones it would block a new click, among
  // the completed ones it would hide the task.
  EXPECT_FALSE(bed.model->completingIDs().contains(QStringLiteral("todoist:t2")));
  EXPECT_FALSE(bed.model->completedIDs().contains(QStringLiteral("todoist:t2")));
  bed.model->dismissBanner();
  EXPECT_FALSE(bed.section().banner);
}

TEST(SideQuestsModel, PipelineCompletionsCreditTheItemsOwnReward) {
  const struct {
    qint64 xp;
    qint64 gold;
  } cases[] = {{25, 12}, {0, 7}};
  for (const auto& c : cases) {
    SideQuestsBed bed;
    IntegrationPipelineItem item = pipelineTask("n1");
    item.rpg.xp = c.xp;
    item.rpg.gold = c.gold;
    bed.answerPipeline({provider("notion", "Notion")}, {item});
    // A copy, so that it keeps the amounts from before the completion while the payload moves on.
    const TovikSyncPayload before = *bed.tovik.payload();
    runFlow(bed, bed.model->completePipeline(item));
    EXPECT_EQ(bed.section().banner->message, QStringLiteral("Notion\u00A0: tâche terminée."));
    EXPECT_EQ(bed.tovik.payload()->totalXp, before.totalXp + c.xp);
    EXPECT_EQ(bed.tovik.payload()->gold, before.gold + c.gold);
    EXPECT_EQ(bed.state.xpBurst(), (XPBurst{1, c.xp}));  // a burst of 0 too
    EXPECT_FALSE(bed.group("pipeline:notion").rows.size());
    finish(bed.model->completePipeline(item));  // completed already: nothing
    EXPECT_EQ(bed.conn.pipelineClient.performed.size(), 1);
  }
  // Refused: the pipeline's status line.
  SideQuestsBed bed;
  bed.answerPipeline({provider("notion", "Notion")}, {pipelineTask("n1")});
  // The failure is an exception thrown by the action. No time is moved in this part: a refused
  // completion ends without the half second before a burst.
  bed.conn.pipelineClient.actionFailure = std::make_exception_ptr(std::runtime_error("coupure"));
  finish(bed.model->completePipeline(pipelineTask("n1")));
  EXPECT_EQ(bed.section().banner->kind, Kind::error);
  EXPECT_EQ(bed.section().banner->message, bed.conn.pipeline.statusLine());
  EXPECT_FALSE(bed.state.xpBurst());
}

TEST(SideQuestsModel, ReminderAndVaultTicksPayThroughTheirStores) {
  SideQuestsBed bed;
  bed.grantReminders({reminder("home/a.ics", "Lessive", 1)});
  // Léa's file holds her bath; Tom's is not in the vault.
  ASSERT_TRUE(QDir(bed.vaultFolder.path()).mkpath(QStringLiteral("01 - Famille")));
  // The vault is a real folder here, and the file must hold the quest's unticked line for the tick
  // to be written.
  ASSERT_TRUE(
      Files::writeAtomically(bed.vaultFolder.filePath(QStringLiteral("01 - Famille/Léa.md")), "- [ ] Bain\n")
          .ok());
  bed.openVault(
      {vaultQuest("v1", "Bain", "01 - Famille/Léa.md"), vaultQuest("v2", "Douche", "01 - Famille/Tom.md")});
  runFlow(bed, bed.model->complete(QStringLiteral("reminder:home/a.ics")));
  runFlow(bed, bed.model->complete(QStringLiteral("vault:v1")));
  EXPECT_EQ(bed.state.xpBurstSeq(), 2);
  EXPECT_TRUE(bed.group("reminders").rows.isEmpty());
  // A tick that could not be written into the vault (no such file) pays
  // nothing, and the group says why.
  runFlow(bed, bed.model->complete(QStringLiteral("vault:v2")));
  // The write's outcome comes back in two steps: the queue of writes has to run dry, then the
  // events it posted have to be delivered before the group can show the problem.
  bed.writes.waitForIdle();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // Checked first, because finding an empty problem on both sides of the next comparison would
  // prove nothing.
  ASSERT_FALSE(bed.vault.writeProblem().isEmpty());
  EXPECT_EQ(bed.group("vault").errorLine, bed.vault.writeProblem());
  EXPECT_EQ(bed.state.xpBurstSeq(), 2);
  // Paid already: no second burst.
  finish(bed.model->completeVault(vaultQuest("v1", "Bain", "01 - Famille/Léa.md")));
  // Waits out the delay of a burst, so that a second one would have fired by now.
  bed.wait(500);
  EXPECT_EQ(bed.state.xpBurstSeq(), 2);
}

TEST(SideQuestsModel, BurstsAndThePulse) {
  SideQuestsBed bed;
  // This first burst starts the pulse at 0 ms, and the pulse lasts 320 ms from here. The burst at
  // 100 ms takes the next rank but does not prolong it.
  bed.state.fireXP(30, bed.character.scheduler);
  EXPECT_TRUE(bed.state.tovikPulse());
  bed.wait(100);
  bed.state.fireXP(15, bed.character.scheduler);
  EXPECT_EQ(bed.state.xpBurst(), (XPBurst{2, 15}));
  // 100 + 219 = 319 ms, the last millisecond of the pulse.
  bed.wait(219);
  EXPECT_TRUE(bed.state.tovikPulse());
  bed.wait(1);  // 0.32 s after the first
  EXPECT_FALSE(bed.state.tovikPulse());
  // At 520 ms the 420 ms mark, where a pulse counted from the second burst would end, is past as
  // well.
  bed.wait(200);
  EXPECT_FALSE(bed.state.tovikPulse());
  EXPECT_EQ(bed.state.xpBurst(), (XPBurst{2, 15}));  // never cleared
}

TEST(SideQuestsModel, ReloadAndReveal) {
  SideQuestsBed bed;
  bed.answerPipeline({provider("notion", "Notion")}, {});
  // The counts below are taken from this one, so fetches made while setting up the bed do not
  // matter.
  const qsizetype fetches = bed.conn.pipelineClient.fetches.size();
  bed.conn.pipelineClient.heldFetchCalls.hold = true;
  // Stays suspended on the held fetch, so the second call finds the pipeline loading.
  QCoro::Task<> running = bed.model->reloadPipelineThenWindow();
  finish(bed.model->reloadPipelineThenWindow());  // while loading: no second refresh
  EXPECT_EQ(bed.conn.pipelineClient.fetches.size(), fetches + 1);
  bed.conn.pipelineClient.heldFetchCalls.hold = false;
  bed.conn.pipelineClient.release();
  QCoreApplication::sendPostedEvents();
  finish(std::move(running));
  // One fetch was held and released, the other is the forced pass that follows it; the call made
  // in between added none.
  EXPECT_EQ(bed.conn.pipelineClient.fetches.size(), fetches + 2);  // one more forced pass
  EXPECT_TRUE(bed.conn.pipelineClient.fetches.last().force);

  // No calendar folder: the settings; one: the to-dos, asking for access.
  bed.calendars.setAccess(CalendarAccess::notDetermined);
  bed.model->reveal();
  EXPECT_EQ(bed.settingsOpened, 1);
  // Without a folder there is nothing to be given access to, so the settings open and no access is
  // asked for.
  EXPECT_EQ(bed.calendars.accessRequests(), 0);
  bed.conn.preferences.set(QStringLiteral("calendar.folder"), QStringLiteral("/home/lea/.calendars"));
  bed.model->reveal();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(bed.settingsOpened, 1);
  EXPECT_EQ(bed.calendars.accessRequests(), 1);
}

TEST(SideQuestsModel, TimeBlocksOpenTheEditor) {
  SideQuestsBed bed;
  bed.linkTodoist({todoistTask("t1")});
  bed.answerPipeline({provider("notion", "Notion")}, {pipelineTask("n1")});
  // Hidden first, so that finding it shown proves that the block opened it. The first key of the
  // loop proves this; for the second it is already open.
  bed.state.setShowInspector(false);
  for (const char* key : {"todoist:t1", "pipeline:n1"}) {
    bed.model->timeBlock(QString::fromLatin1(key), 60);
    ASSERT_TRUE(bed.state.editor());
    EXPECT_EQ(bed.state.editor()->kind, EditorMode::Kind::createParsed);
    EXPECT_EQ(bed.state.editor()->parsed->durationMin, 60);
    EXPECT_TRUE(bed.state.showInspector());
    EXPECT_FALSE(bed.state.selected());
    EXPECT_FALSE(bed.state.detailQuest());
  }
  // The editor is still open on the loop's last block; a new block takes its place.
  bed.model->timeBlock(QStringLiteral("todoist:t1"), 30);
  EXPECT_TRUE(bed.state.editor()->parsed->notes->contains(
      QStringLiteral("block_id=0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0")));
}

}  // namespace
