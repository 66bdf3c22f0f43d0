// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/sidebar/side_quests_section.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include "app/ui/animation_tick.h"
#include "calendar/testing/side_quests_test_bed.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/threads/worker_pool.h"

namespace {

using Target = SideQuestsSection::Target;

// Targets in the order the layout kept them, repeats included, so comparing with a whole list also
// fails on a hit that should not be there.
QList<Target> targets(const SideQuestsSection& section) {
  QList<Target> out;
  for (const auto& hit : section.hits()) out << hit.target;
  return out;
}

// An empty id matches whatever the hit's id is, and the first match in layout order wins. The
// pointer goes into the section's own list and is good until the next layout rewrites it, so a
// test that needs the place later copies the rect's centre first.
const SideQuestsSection::Hit* find(const SideQuestsSection& section, Target target, const QString& id = {}) {
  for (const auto& hit : section.hits())
    if (hit.target == target && (id.isEmpty() || hit.id == id)) return &hit;
  return nullptr;
}

// A separator takes an entry of its own, so an index in this list is also the index in the menu's
// actions().
QStringList titles(const QMenu& menu) {
  QStringList out;
  for (const QAction* action : menu.actions())
    out << (action->isSeparator() ? QStringLiteral("—") : action->text());
  return out;
}

TEST(SideQuestsSection, WhatAClickReaches) {
  SideQuestsBed bed;
  IntegrationPipelineItem bare = pipelineTask("n1");
  bare.actions.clear();
  QList<IntegrationPipelineItem> items = {bare};
  // Five more tasks make six with the bare one, enough for the group to be capped and show its
  // toggle.
  for (int i = 2; i <= 6; ++i) items << pipelineTask(QString::number(i));
  bed.answerPipeline({provider("notion", "Notion")}, items);
  bed.linkTodoist({todoistTask("t1")});
  SideQuestsSection section(*bed.model);
  // No layout holds the section here, so the test gives it the height it asks for at the column's
  // width.
  section.resize(240, section.heightForWidth(240));
  QImage frame(section.size(), QImage::Format_ARGB32_Premultiplied);
  section.render(&frame);  // the paint walks the same layout
  EXPECT_GT(section.height(), 200);

  // The reload, the Todoist row (tick, title, menu), the Notion rows (the
  // first without a tick), the toggle, the reminders' button, the vault's link.
  EXPECT_TRUE(find(section, Target::reload));
  EXPECT_TRUE(find(section, Target::tick, QStringLiteral("todoist:t1")));
  EXPECT_FALSE(find(section, Target::tick, QStringLiteral("pipeline:n1")));
  // Without actions the row loses its tick hit altogether, while its title stays as a disabled hit
  // whose help gives the reason.
  EXPECT_FALSE(find(section, Target::title, QStringLiteral("pipeline:n1"))->enabled);
  EXPECT_EQ(find(section, Target::title, QStringLiteral("pipeline:n1"))->help,
            QStringLiteral("Aucun lien source"));
  EXPECT_EQ(
      find(section, Target::groupButton)->help,
      QStringLiteral(
          "Transformer les tâches de tes calendriers en quêtes annexes — coche-les pour gagner XP et or"));

  // Built without a parent, the menu belongs to the unique_ptr alone.
  std::unique_ptr<QMenu> todoistMenu(section.timeBlockMenu(QStringLiteral("todoist:t1"), nullptr));
  EXPECT_EQ(titles(*todoistMenu), QStringList({"30 min", "1 h", "1 h 30", "2 h", "—", "Ouvrir Todoist"}));
  std::unique_ptr<QMenu> bareMenu(section.timeBlockMenu(QStringLiteral("pipeline:n1"), nullptr));
  // The bare task has nothing to open, so the separator goes along with the link entry.
  EXPECT_EQ(titles(*bareMenu), QStringList({"30 min", "1 h", "1 h 30", "2 h"}));
  // Index 2 is "1 h 30", which reaches the editor as 90 minutes.
  bareMenu->actions().at(2)->trigger();
  EXPECT_EQ(bed.state.editor()->parsed->durationMin, 90);

  // This section was given no tick, so each fold lands at once and the next find already sees the
  // new layout.
  section.activate(*find(section, Target::toggle), {});
  EXPECT_EQ(bed.group("pipeline:notion").rows.size(), 6);
  section.activate(*find(section, Target::groupHeader, QStringLiteral("pipeline:notion")), {});
  EXPECT_TRUE(bed.group("pipeline:notion").collapsed);
  EXPECT_FALSE(find(section, Target::tick, QStringLiteral("pipeline:2")));

  // Folded: the header alone, without its reload.
  section.activate(*find(section, Target::sectionToggle), {});
  // The whole list is compared, so a reload or row still reachable in the folded section would
  // fail here.
  EXPECT_EQ(targets(section), QList<Target>{Target::sectionToggle});
  EXPECT_EQ(section.hits().first().help, QStringLiteral("Afficher les quêtes annexes"));
}

// A fold (a capped group's toggle, a group, the section) eases its height
// over 0.18 s on the tick, drawn whole at each frame; without motion it
// lands at once and the tick never runs.
TEST(SideQuestsSection, FoldsEaseOnTheTickAndLandAtOnceWithoutMotion) {
  for (const bool motion : {true, false}) {
    DesktopMotion::overrideForTesting(motion);
    SideQuestsBed bed;
    QList<TodoistTask> tasks;
    for (int i = 1; i <= 6; ++i) tasks << todoistTask(QStringLiteral("t%1").arg(i));
    bed.linkTodoist(tasks);
    // The clock moves when the test adds to it, so a frame falls at an exact point of the 180 ms
    // fold.
    qint64 now = 0;
    // Declared before the section, hence destroyed after it, as setAnimationTick requires.
    AnimationTick tick([&now] { return now; });
    SideQuestsSection section(*bed.model);
    section.setAnimationTick(&tick);
    section.resize(240, section.heightForWidth(240));
    QImage frame(240, 800, QImage::Format_ARGB32_Premultiplied);
    // Each fold starts from what the last one left: the toggle opens the six rows and caps them
    // again, then the group closes, then the section. Growing and shrinking are both covered.
    for (const Target fold : {Target::toggle, Target::toggle, Target::groupHeader, Target::sectionToggle}) {
      const int before = section.height();
      section.activate(*find(section, fold, fold == Target::sectionToggle ? QString() : QStringLiteral("todoist")),
                       {});
      // heightForWidth answers the height the fold will end at, even while height() is still on
      // its way there.
      const int after = section.heightForWidth(240);
      EXPECT_NE(after, before);
      if (!motion) {
        EXPECT_FALSE(section.folding());
        EXPECT_EQ(section.height(), after);
        EXPECT_FALSE(tick.isRunning());
        continue;
      }
      EXPECT_TRUE(section.folding());
      // Starting a fold does not move the height; the first advance of the tick does.
      EXPECT_EQ(section.height(), before);
      now += 90;
      tick.advance();
      // Half of the 180 ms gives half of the way: from 200 to 300, say, the section would stand at
      // 250.
      EXPECT_EQ(section.height(), qRound((before + after) / 2.0));
      // Drawn in mid-fold to run that paint path; the pixels are not compared.
      section.render(&frame);
      now += 90;
      tick.advance();
      EXPECT_FALSE(section.folding());
      EXPECT_EQ(section.height(), after);
      EXPECT_FALSE(tick.isRunning());
    }
  }
  // The override outlives the test's own objects, so it is lifted for the tests that follow.
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(SideQuestsSection, TheVaultMenu) {
  SideQuestsBed bed;
  bed.scan.profiles = {{QStringLiteral("lea"), QStringLiteral("Léa")},
                       {QStringLiteral("tom"), QStringLiteral("Tom")}};
  bed.openVault({vaultQuest("v1", "Bain", "01 - Famille/Léa.md")});
  SideQuestsSection section(*bed.model);
  std::unique_ptr<QMenu> menu(section.vaultMenu(nullptr));
  EXPECT_EQ(titles(*menu),
            QStringList({"Créditer les XP à", "—", "Changer de dossier…", "Déconnecter Nestrova"}));
  auto* credit = menu->findChild<QMenu*>();
  ASSERT_TRUE(credit);
  EXPECT_EQ(titles(*credit), QStringList({"Personne", "Léa", "Tom"}));
  // Nobody has been credited yet, so "Personne" carries the check.
  EXPECT_TRUE(credit->actions().at(0)->isChecked());
  // "Personne" comes before the profiles, which puts Tom, the second of them, at index 2.
  credit->actions().at(2)->trigger();
  EXPECT_EQ(bed.vault.creditProfileId(), QStringLiteral("tom"));
  // Index 3 counts the separator at 1. With the folder gone, the vault's group offers its link
  // again.
  menu->actions().at(3)->trigger();
  EXPECT_FALSE(bed.vault.hasFolder());
  EXPECT_TRUE(find(section, Target::groupLink, QStringLiteral("vault")));
}

// A click as the window system delivers it, and a move of the pointer.
void click(SideQuestsSection& section, const QPointF& at) {
  // Sends a press and a release but no move, so whether the pointer moved is for each test to say
  // through moveTo.
  QTest::mouseClick(&section, Qt::LeftButton, {}, at.toPoint());
}
void moveTo(SideQuestsSection& section, const QPointF& at) {
  QMouseEvent move(QEvent::MouseMove, at, section.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&section, &move);
}

// Lets the stores' threads end and their answers arrive.
void settle(SideQuestsBed& bed) {
  // An answer delivered at the end of one round may start more work on a thread, hence several
  // rounds. Within a round the threads end first, so that what they posted is there to deliver.
  for (int i = 0; i < 5; ++i) {
    WorkerPool::waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    bed.writes.waitForIdle();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Creates the missing folders too. A failed open ends this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A file that cannot be opened reads as empty, so counting in it gives 0.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines end in CRLF, as iCalendar asks. The leading QByteArray makes each + a concatenation; two
// bare char pointers could not be added.
QByteArray toDo(const char* uid, const char* title) {
  return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara tests//FR\r\nBEGIN:VTODO\r\n") +
         "UID:" + uid + "\r\nDTSTAMP:20250301T090000Z\r\nSUMMARY:" + title +
         "\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

// The first of two to-dos is ticked; the list closes up and the second lies
// where the first was. A second click there completes it only when the
// pointer moved or the moment has passed.
TEST(SideQuestsSection, ASecondClickOnTheToDoThatMovedUnderThePointer) {
  // `after` is in milliseconds, with 0 standing for the double click. The expected counts place
  // the guard's moment between 150 and 400 ms.
  const struct {
    const char* what;
    int after;
    bool moved;
    int completed;
  } cases[] = {
      {"150 ms later, the pointer still", 150, false, 1},
      {"400 ms later", 400, false, 2},
      {"150 ms later, the pointer moved", 150, true, 2},
      {"a double click", 0, false, 1},
  };
  for (const auto& c : cases) {
    QTemporaryDir folder;
    const QStringList files = {folder.filePath(QStringLiteral("home/a.ics")),
                               folder.filePath(QStringLiteral("home/b.ics"))};
    writeFile(files.at(0), toDo("a", "Arroser les plantes"));
    writeFile(files.at(1), toDo("b", "Sortir les poubelles"));
    VdirEventStore::Options options;
    options.root = folder.path();
    options.zone = QTimeZone("Europe/Paris");
    options.watch = false;
    // Declared before the bed that is handed its address, so it is destroyed after it.
    VdirEventStore toDos(options);
    SideQuestsBed bed(&toDos);
    runFlow(bed, bed.reminders.refresh(false));
    ASSERT_EQ(bed.reminders.sideQuests().size(), 2);
    SideQuestsSection section(*bed.model);
    section.resize(240, section.heightForWidth(240));
    // The key comes from the list's own order, so the test does not depend on which file is listed
    // first.
    const QString first = QStringLiteral("reminder:") + bed.reminders.sideQuests().at(0).id;
    const QPointF at = find(section, Target::tick, first)->rect.center();
    const qint64 xp = bed.tovik.payload()->totalXp;

    moveTo(section, at);
    if (c.after == 0) {
      // As the window system sends it: a click, then a double click and its release.
      click(section, at);
      QTest::mouseDClick(&section, Qt::LeftButton, {}, at.toPoint());
      QTest::mouseRelease(&section, Qt::LeftButton, {}, at.toPoint());
    } else {
      click(section, at);
      settle(bed);
      // One to-do left means the list has closed up, and `at` now lies on the other one's tick.
      ASSERT_EQ(bed.reminders.sideQuests().size(), 1) << c.what;
      bed.wait(c.after);
      // Six pixels count as a move yet stay on the same tick, or the moved case could not complete
      // the second to-do.
      const QPointF second = c.moved ? at + QPointF(0, 6) : at;
      if (c.moved) moveTo(section, second);
      click(section, second);
    }
    settle(bed);
    // Leaves time for a late second completion to show before anything is counted.
    bed.wait(1000);
    settle(bed);

    int completed = 0;
    // contains() adds 0 or 1 per file, so the sum is the number of to-dos completed on disk.
    for (const QString& file : files) completed += readFile(file).contains("STATUS:COMPLETED");
    EXPECT_EQ(completed, c.completed) << c.what;
    // Each completion is worth 15 XP: two of them give xp + 30, whatever total the bed began with.
    EXPECT_EQ(bed.tovik.payload()->totalXp, xp + 15 * c.completed) << c.what;
    EXPECT_EQ(bed.state.xpBurstSeq(), c.completed) << c.what;
  }
}

// The same with two lines of the household vault, crediting a profile.
TEST(SideQuestsSection, TwoQuickClicksOnAVaultTaskCompleteOne) {
  SideQuestsBed bed;
  const QDir vault(bed.vaultFolder.path());
  const QString tasks = vault.filePath(QStringLiteral("02 - Maison/Tâches récurrentes.md"));
  const QString log = vault.filePath(QStringLiteral("kelvara-completions.md"));
  writeFile(vault.filePath(QStringLiteral("famille.md")), "### papa\nname: Papa\nrole: parent\n");
  writeFile(tasks, "- [ ] Arroser les plantes 📅 2025-03-04\n- [ ] Sortir les poubelles 📅 2025-03-04\n");
  // Set before openVault, which is given no quests: the two rows come from the files written
  // above.
  bed.scanFolder = true;
  bed.openVault({});
  bed.vault.setCreditProfileId(QStringLiteral("papa"));
  ASSERT_EQ(bed.group("vault").rows.size(), 2);
  SideQuestsSection section(*bed.model);
  section.resize(240, section.heightForWidth(240));
  const QPointF at = find(section, Target::tick, bed.group("vault").rows.at(0).key)->rect.center();
  const qint64 xp = bed.tovik.payload()->totalXp;

  moveTo(section, at);
  click(section, at);
  settle(bed);
  bed.wait(150);
  click(section, at);
  settle(bed);
  bed.wait(1000);
  settle(bed);
  EXPECT_EQ(readFile(tasks).count("- [x] "), 1);
  // A log entry is counted by its dash at the start of a line, so the one task ticked must have
  // left exactly one.
  EXPECT_EQ(readFile(log).count("\n- "), 1);
  EXPECT_EQ(bed.tovik.payload()->totalXp, xp + 15);
  EXPECT_EQ(bed.state.xpBurstSeq(), 1);

  // A deliberate click, once the pointer moved, ticks the next one.
  moveTo(section, at + QPointF(0, 6));
  // The same six pixels as above, soon after the list may have shifted, with the total now
  // counting both ticks: 2 × 15 = 30.
  click(section, at + QPointF(0, 6));
  settle(bed);
  bed.wait(1000);
  settle(bed);
  EXPECT_EQ(readFile(tasks).count("- [x] "), 2);
  EXPECT_EQ(bed.tovik.payload()->totalXp, xp + 30);
}

// A menu over the list closed: the pointer stands over a row it never moved to.
TEST(SideQuestsSection, ARowUncoveredByAClosingMenuWaitsForTheMoment) {
  SideQuestsBed bed;
  bed.answerPipeline({provider("notion", "Notion")}, {pipelineTask("n1")});
  SideQuestsSection section(*bed.model);
  section.resize(240, section.heightForWidth(240));
  const QPointF at = find(section, Target::tick, QStringLiteral("pipeline:n1"))->rect.center();
  // An enter event alone, with no move after it, is what the section gets when a menu above it
  // closes.
  QEnterEvent uncovered(at, at, section.mapToGlobal(at));
  QCoreApplication::sendEvent(&section, &uncovered);
  click(section, at);
  settle(bed);
  EXPECT_TRUE(bed.conn.pipelineClient.performed.isEmpty());
  // The pointer still has not moved, so the time that passed is what lets the second click
  // through.
  bed.wait(400);
  click(section, at);
  settle(bed);
  EXPECT_EQ(bed.conn.pipelineClient.performed.size(), 1);
}

}  // namespace
