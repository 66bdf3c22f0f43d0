// The LINEAR group of the side quests over a Linear store whose backend is
// a fake: the group's hints and rows, the move menu, what follows a move,
// the planner's draft and the ticket's block in the editor.
#include <gtest/gtest.h>

#include "calendar/testing/side_quests_test_bed.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/testing/paris_zone.h"

namespace {

LinearWorkflowState state(const char* id, const char* name, std::optional<QString> type,
                          std::optional<double> position = std::nullopt) {
  return {QString::fromLatin1(id), QString::fromUtf8(name), std::move(type), position};
}

// Positions 1 to 5 are the order the move menu is expected to show. In Progress, In Review and
// Validation share the type "started", so the type alone does not tell them apart.
const LinearWorkflowState kTodo = state("s-todo", "Todo", QStringLiteral("unstarted"), 1);
const LinearWorkflowState kDoing = state("s-doing", "In Progress", QStringLiteral("started"), 2);
const LinearWorkflowState kReview = state("s-review", "In Review", QStringLiteral("started"), 3);
const LinearWorkflowState kValidation = state("s-valid", "Validation", QStringLiteral("started"), 4);
const LinearWorkflowState kDone = state("s-done", "Done", QStringLiteral("completed"), 5);

// With the default id the row's key is "linear:i1", which the tests pass to the model. The three
// state fields are copied from one state so that they agree, and priority 3 is what shows as "P3"
// in the subtitle.
LinearIssue ticket(const LinearWorkflowState& in, const char* id = "i1") {
  LinearIssue issue;
  issue.id = QString::fromLatin1(id);
  issue.identifier = QStringLiteral("ABC-12");
  issue.title = QStringLiteral("Réparer la synchro");
  issue.stateID = in.id;
  issue.stateName = in.name;
  issue.stateType = in.type;
  issue.priority = 3;
  return issue;
}

// Adds what ticket() leaves out: the team's states and members. The states come in positions 5, 3,
// 1, 2, 4, so a menu that kept the order of this list would fail the label check.
LinearIssue detailed(LinearIssue issue) {
  issue.workflowStates = {kDone, kReview, kTodo, kDoing, kValidation};
  issue.teamMembers = {{QStringLiteral("m1"), QStringLiteral("Léa"), std::nullopt, std::nullopt}};
  return issue;
}

// Replaces id, name and type together; changing the id alone would leave a ticket whose fields
// name two states. The rest, workflowStates included, is carried over.
LinearIssue moved(LinearIssue issue, const LinearWorkflowState& to) {
  issue.stateID = to.id;
  issue.stateName = to.name;
  issue.stateType = to.type;
  return issue;
}

TEST(SideQuestsLinear, TheGroupsHintsThenItsRows) {
  SideQuestsBed bed;
  // Linked with nothing assigned: the store's status line, else the hint.
  bed.listLinear({});
  EXPECT_EQ(bed.group("linear").content, SideQuestsModel::Content::hint);
  EXPECT_EQ(bed.group("linear").text, bed.linear.statusLine().isEmpty()
                                          ? QStringLiteral("Aucun ticket assigné")
                                          : bed.linear.statusLine());

  // No state name and priority 0 leave nothing to write in the subtitle. The url makes this the
  // one ticket of the three with a link.
  LinearIssue bare = ticket(kTodo, "i2");
  bare.stateName.reset();
  bare.stateType.reset();
  bare.priority = 0;
  bare.url = QUrl(QStringLiteral("https://linear.app/acme/issue/ABC-13"));
  LinearIssue gone = ticket(kDone, "i3");
  bed.listLinear({ticket(kTodo), bare, gone});
  const SideQuestsModel::Group& g = bed.group("linear");
  EXPECT_EQ(bed.groupIDs().mid(0, 2), (QStringList{"todoist", "linear"}));
  EXPECT_EQ(g.title, QStringLiteral("LINEAR"));
  ASSERT_EQ(g.rows.size(), 2);  // the completed ticket is not shown
  EXPECT_EQ(bed.section().total, 2);
  EXPECT_EQ(g.rows[0].key, QStringLiteral("linear:i1"));
  EXPECT_EQ(g.rows[0].subtitle, QStringLiteral("Todo · P3"));
  EXPECT_EQ(g.rows[0].badge, QString::fromUtf8("\U0001F5FA\uFE0F"));
  EXPECT_EQ(g.rows[0].tint, SideQuestTint::amber);
  EXPECT_FALSE(g.rows[0].link);
  EXPECT_EQ(g.rows[0].linkHelp, QStringLiteral("Ouvrir le ticket Linear"));
  // The subtitle is expected to hold an empty string: an optional without a value would not
  // compare equal to QString().
  EXPECT_EQ(g.rows[1].subtitle, QString());
  EXPECT_EQ(g.rows[1].linkHelp, QStringLiteral("https://linear.app/acme/issue/ABC-13"));
  // Both rows are asked to open, but i1 has no url, so one opened address shows that a row without
  // a link does nothing.
  bed.model->openLink(QStringLiteral("linear:i1"));
  bed.model->openLink(QStringLiteral("linear:i2"));
  EXPECT_EQ(bed.conn.opener.opened().size(), 1);

  bed.linear.disconnect();
  EXPECT_EQ(bed.group("linear").text, QStringLiteral("Connecte Linear dans Réglages → Intégrations"));
}

TEST(SideQuestsLinear, TheMoveMenuOffersTheTeamsStatesOnceLoaded) {
  SideQuestsBed bed;
  bed.listLinear({ticket(kTodo)});
  const QString key = QStringLiteral("linear:i1");
  // An empty list is what makes the section's linearMenu offer to load the options instead of the
  // states.
  EXPECT_TRUE(bed.model->linearChoices(key).isEmpty());  // "Charger les options"
  bed.linearBed.backend.detail.value = detailed(ticket(kTodo));
  runFlow(bed, bed.model->loadLinearOptions(key));
  QStringList labels;
  QList<bool> enabled;
  for (const SideQuestsModel::LinearChoice& c : bed.model->linearChoices(key)) {
    labels << c.label;
    enabled << c.enabled;
  }
  EXPECT_EQ(
      labels,
      (QStringList{QString::fromUtf8("\U0001F5FA\uFE0F Todo"), QString::fromUtf8("\u2694\uFE0F In Progress"),
                   QString::fromUtf8("\U0001F6E1\uFE0F In Review"),
                   QString::fromUtf8("\U0001F6E1\uFE0F Validation"), QString::fromUtf8("\U0001F451 Done")}));
  EXPECT_EQ(enabled, (QList<bool>{false, true, true, true, true}));
}

TEST(SideQuestsLinear, AMoveIsFollowedByThePlannerOrTheReviewPanel) {
  enum class Next { none, planner, review };
  const struct {
    const char* name;
    LinearWorkflowState from;
    LinearWorkflowState to;
    bool refused;
    Next next;
  } cases[] = {
      {"doing to review", kDoing, kReview, false, Next::review},
      {"todo to review", kTodo, kReview, false, Next::none},
      {"todo to doing", kTodo, kDoing, false, Next::planner},
      {"doing to done", kDoing, kDone, false, Next::none},
      {"doing to validation", kDoing, kValidation, false, Next::review},
      {"refused todo to doing", kTodo, kDoing, true, Next::planner},
  };
  // A new bed for each case, since a pending draft or a recorded input left by one would falsify
  // the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SideQuestsBed bed;
    bed.listLinear({ticket(c.from)});
    bed.linearBed.backend.detail.value = detailed(ticket(c.from));
    bed.linearBed.backend.updated.value = detailed(moved(ticket(c.from), c.to));
    if (c.refused) bed.linearBed.backend.updated.failure = QStringLiteral("refus");
    runFlow(bed, bed.model->selectLinearState(QStringLiteral("linear:i1"), c.to));
    // The refused move counts as well: its input is recorded although the backend answers with a
    // failure.
    EXPECT_EQ(bed.linearBed.backend.inputs.size(), 1);
    const auto& block = bed.state.pendingLinearWorkBlock();
    const auto& review = bed.state.pendingLinearReviewAssign();
    EXPECT_EQ(block.has_value(), c.next == Next::planner);
    EXPECT_EQ(review.has_value(), c.next == Next::review);
    if (block) {
      EXPECT_EQ(block->state, c.to);
      EXPECT_EQ(block->suggestedDuration, 60);
      // 10:00 in Paris on an empty calendar.
      EXPECT_EQ(block->suggestedStart, QDateTime(QDate(2025, 3, 4), QTime(10, 0), kParis));
    }
    if (review) {
      EXPECT_EQ(review->issue.identifier + QStringLiteral(" · ") + review->state.name,
                QStringLiteral("ABC-12 · ") + c.to.name);
      EXPECT_EQ(review->issue.stateID, c.to.id);  // the ticket as listed after the move
    }
  }
}

TEST(SideQuestsLinear, TheReviewersAnswerAssignsAndClearsTheDraft) {
  SideQuestsBed bed;
  LinearIssue issue = detailed(moved(ticket(kDoing), kReview));
  issue.assigneeID = QStringLiteral("m1");
  bed.listLinear({issue});
  bed.linearBed.backend.updated.value = issue;
  bed.state.setPendingLinearReviewAssign(LinearReviewAssignDraft{QUuid::createUuid(), issue, kReview});
  runFlow(bed, bed.model->assignLinearReviewer(std::nullopt));
  EXPECT_FALSE(bed.state.pendingLinearReviewAssign());
  ASSERT_EQ(bed.linearBed.backend.inputs.size(), 1);
  // Answering cleared the first draft, so cancelling needs a new one. The input count must then
  // stay at 1: a cancel sends nothing.
  bed.state.setPendingLinearReviewAssign(LinearReviewAssignDraft{QUuid::createUuid(), issue, kReview});
  bed.model->cancelLinearReview();
  EXPECT_FALSE(bed.state.pendingLinearReviewAssign());
  EXPECT_EQ(bed.linearBed.backend.inputs.size(), 1);
}

TEST(SideQuestsLinear, PlanningAndTimeBlockingATicket) {
  SideQuestsBed bed;
  // The id and the name are removed, so the draft must fall back on the name "Linear" and an empty
  // id.
  LinearIssue unnamed = ticket(kTodo);
  unnamed.stateID.reset();
  unnamed.stateName.reset();
  bed.listLinear({unnamed});
  bed.model->planLinearBlock(QStringLiteral("linear:i1"));
  ASSERT_TRUE(bed.state.pendingLinearWorkBlock());
  EXPECT_EQ(bed.state.pendingLinearWorkBlock()->state.name, QStringLiteral("Linear"));
  EXPECT_EQ(bed.state.pendingLinearWorkBlock()->state.id, QString());
  EXPECT_EQ(bed.state.pendingLinearWorkBlock()->issue, unnamed);

  // "Annuler": the draft goes, no editor opens.
  bed.model->cancelLinearWorkBlock();
  EXPECT_FALSE(bed.state.pendingLinearWorkBlock());
  EXPECT_FALSE(bed.state.editor());

  // Confirming: the ticket refreshed with its comments, at the chosen start.
  LinearIssue commented = unnamed;
  commented.comments = {{QStringLiteral("c1"), QStringLiteral("Vu en prod"), std::nullopt, std::nullopt}};
  bed.linearBed.backend.detail.value = commented;
  bed.model->planLinearBlock(QStringLiteral("linear:i1"));
  const QDateTime tomorrow(QDate(2025, 3, 5), QTime(9, 0), kParis);
  bed.model->confirmLinearWorkBlock(tomorrow, 180);
  // The draft is gone when confirming returns, whereas the editor may open later, once the
  // refreshed ticket has come.
  EXPECT_FALSE(bed.state.pendingLinearWorkBlock());
  // Each turn drains both thread pools, delivers the queued events and moves the bed's time by 50
  // ms. The loop ends at the first editor or after 100 turns, 5 seconds of bed time, so a missing
  // editor fails the test below instead of hanging it.
  for (int i = 0; i < 100 && !bed.state.editor(); ++i) {
    WorkerPool::waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    bed.wait(50);
  }
  ASSERT_TRUE(bed.state.editor());
  // Refers into the editor's state, so it is good until the next block replaces the editor; the
  // checks after the quick block read the state again.
  const ParsedEvent& block = *bed.state.editor()->parsed;
  EXPECT_EQ(block.start, tomorrow);
  EXPECT_EQ(block.durationMin, 180);
  EXPECT_TRUE(block.notes->contains(QStringLiteral("Commentaires recents:\nLinear: Vu en prod")));

  // A quick block of a ticket the store no longer lists: as passed, at the
  // next half hour.
  LinearIssue elsewhere = ticket(kTodo, "x9");
  runFlow(bed, bed.model->timeBlockLinearIssue(elsewhere, std::nullopt, 30));
  EXPECT_EQ(bed.state.editor()->parsed->start, QDateTime(QDate(2025, 3, 4), QTime(10, 30), kParis));
  EXPECT_TRUE(bed.state.editor()->parsed->notes->contains(QStringLiteral("Statut: Todo")));
}

}  // namespace
