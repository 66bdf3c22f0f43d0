// The operations on single issues: detail, moves, assignments, comments.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "services/linear/linear_auth_store.h"
#include "services/linear/testing/linear_store_test_bed.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// The end shared by the failure lines of moves, assignments and comments.
const QString kWriteHint = QStringLiteral(". Reconnecte OAuth avec le scope write si nécessaire.");

// Through the backend unless told otherwise, with "a" and "b" the viewer's
// open issues, "t" one more of the team's and "old" done.
class LinearIssueOperationsTest : public ::testing::Test, protected LinearStoreTestBed {
 protected:
  void SetUp() override { connectBackend(); }
  void connectBackend() {
    // Both preferences are written before make(), so the store starts on the backend route with w1
    // already selected, and the calls recorded in the tests carry that workspace.
    preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
    preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("w1"));
    make();
    LinearWorkspace w1;
    w1.id = QStringLiteral("w1");
    backend.workspaceList.value = {w1};
    backend.fetch.value.issues = {linearIssue("a"), linearIssue("b")};
    backend.fetch.value.teamIssues = {linearIssue("a"), linearIssue("b"), linearIssue("t")};
    backend.fetch.value.recentDoneIssues = {linearIssue("old", QStringLiteral("completed"))};
    // This refresh fills the lists the tests start from. Its own calls are then forgotten, so that
    // requests() counts only what a test causes.
    finish(store->refresh(true));
    backend.calls.clear();
  }
  // The GraphQL route without any credential.
  void disconnectedGraphQL() {
    // The flag is dropped first and a new store made after it: the store already running would
    // keep its backend route.
    preferences.remove(key(LinearAuthStore::kBackendConnectedKey));
    make();
    standin.clearLog();
  }
  // Leaving out the last argument gives an issue without an assignee, not one with its former
  // assignee.
  static LinearIssue with(LinearIssue issue, std::optional<QString> stateID,
                          std::optional<QString> assigneeID = std::nullopt) {
    issue.stateID = std::move(stateID);
    issue.assigneeID = std::move(assigneeID);
    return issue;
  }
  static LinearWorkflowState state(const char* id, const char* name) {
    LinearWorkflowState s;
    s.id = QString::fromLatin1(id);
    s.name = QString::fromUtf8(name);
    return s;
  }
  static LinearTeamMember member(const char* id, std::optional<QString> displayName,
                                 std::optional<QString> name, std::optional<QString> email) {
    LinearTeamMember m;
    m.id = QString::fromLatin1(id);
    m.displayName = std::move(displayName);
    m.name = std::move(name);
    m.email = std::move(email);
    return m;
  }
  int requests() const { return int(backend.calls.size()); }
};

// An empty list of issues says "no issue" only once a read succeeded.
TEST_F(LinearIssueOperationsTest, TheIssuesAreReadOnceAReadSucceeded) {
  EXPECT_EQ(store->readState(), SourceReadState::read);
  // The failure stays in place until it is reset below, so it meets the refresh of this store and
  // also that of the next one.
  backend.fetch.failure = QStringLiteral("down");
  finish(store->refresh(true));
  EXPECT_EQ(store->readState(), SourceReadState::read) << "the issues of the last read are kept";

  make();  // the next launch, offline
  EXPECT_EQ(store->readState(), SourceReadState::loading);
  // The new store has no earlier read to fall back on, so the same failure that left the first
  // store at read makes this one unreadable.
  finish(store->refresh(true));
  EXPECT_TRUE(store->issues().isEmpty());
  EXPECT_EQ(store->readState(), SourceReadState::unreadable);
  backend.fetch.failure.reset();
  finish(store->refresh(true));
  EXPECT_EQ(store->readState(), SourceReadState::read);

  disconnectedGraphQL();
  EXPECT_EQ(store->readState(), SourceReadState::loading);
  // No request can succeed here: the state comes from the branch without a header, which counts
  // the empty list as a true answer.
  finish(store->refresh(true));
  EXPECT_EQ(store->readState(), SourceReadState::read) << "not connected: no issue at all";
}

TEST_F(LinearIssueOperationsTest, TheDetailOfAnIssueLoadsOnceBetweenTwoRefreshes) {
  LinearIssue detail = linearIssue("a");
  detail.description = QStringLiteral("En entier");
  backend.detail.value = detail;
  // The first call notes the id as loaded and the second stops at that note, hence the single
  // entry expected in the log.
  finish(store->loadIssueDetailIfNeeded(linearIssue("a"), false));
  finish(store->loadIssueDetailIfNeeded(linearIssue("a"), false));
  EXPECT_EQ(backend.calls, QStringList{"issueDetail a workspace=w1"});
  // The detail replaces "a" where it stood, so it is still the first of the viewer's issues.
  EXPECT_EQ(store->issues().first().description, QStringLiteral("En entier"));
  // Forcing passes the store's own note and reaches the backend as well, where it shows in the
  // recorded call.
  finish(store->loadIssueDetailIfNeeded(linearIssue("a"), true));
  EXPECT_EQ(backend.calls.last(), QStringLiteral("issueDetail a force workspace=w1"));
  // A refresh forgets what was loaded.
  finish(store->refresh(true));
  // Cleared after the refresh, whose calls would otherwise be counted with the detail's.
  backend.calls.clear();
  finish(store->loadIssueDetailIfNeeded(linearIssue("a"), false));
  EXPECT_EQ(requests(), 1);
}

TEST_F(LinearIssueOperationsTest, ADetailNeverAddsToTheViewersIssues) {
  // The cases share one store, so each expectation includes what the earlier ones left. The
  // unknown x goes first in the team list only, the canceled t leaves that list, and the started b
  // is replaced without changing the order.
  const struct {
    LinearIssue detail;
    QStringList issues;
    QStringList teamIssues;
  } cases[] = {
      {linearIssue("x"), {"a", "b"}, {"x", "a", "b", "t"}},
      {linearIssue("t", QStringLiteral("canceled")), {"a", "b"}, {"x", "a", "b"}},
      {linearIssue("b", QStringLiteral("started")), {"a", "b"}, {"x", "a", "b"}},
  };
  for (const auto& c : cases) {
    backend.detail.value = c.detail;
    const std::optional<LinearIssue> loaded = finish(store->loadIssueDetail(c.detail.id));
    EXPECT_EQ(loaded, c.detail);
    EXPECT_EQ(idsOf(store->issues()), c.issues) << c.detail.id.toStdString();
    EXPECT_EQ(idsOf(store->teamIssues()), c.teamIssues) << c.detail.id.toStdString();
  }
  // By id, the detail is always asked, and never forced.
  EXPECT_EQ(backend.calls.filter(QStringLiteral("issueDetail b workspace=w1")).size(), 1);
  backend.detail.failure = QStringLiteral("gone");
  // The same failure is worded twice: by id the line begins with "Linear", while the next call,
  // which knows its route, names the backend.
  EXPECT_FALSE(finish(store->loadIssueDetail(QStringLiteral("b"))));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear\u00A0: gone (500)"));
  // "z" was not loaded before, so even the unforced call has to ask.
  finish(store->loadIssueDetailIfNeeded(linearIssue("z"), false));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Linear\u00A0: gone (500)"));
}

TEST_F(LinearIssueOperationsTest, AMoveAppliesTheIssueTheServerReturned) {
  // The lists build up from case to case. Completing a takes it out of both open lists and puts it
  // before old. Canceling b empties the viewer's list and leaves the done ones alone. The unknown
  // n goes first in both open lists. Completing old again moves it ahead of a without doubling it.
  const struct {
    LinearIssue moved;
    LinearIssue returned;
    QStringList issues;
    QStringList teamIssues;
    QStringList recentDone;
  } cases[] = {
      {linearIssue("a"), linearIssue("a", QStringLiteral("completed")), {"b"}, {"b", "t"}, {"a", "old"}},
      {linearIssue("b"), linearIssue("b", QStringLiteral("canceled")), {}, {"t"}, {"a", "old"}},
      {linearIssue("n"), linearIssue("n", QStringLiteral("started")), {"n"}, {"n", "t"}, {"a", "old"}},
      {linearIssue("old"), linearIssue("old", QStringLiteral("completed")), {"n"}, {"n", "t"}, {"old", "a"}},
  };
  for (const auto& c : cases) {
    backend.updated.value = c.returned;
    // Cleared in each round, so the comparison below proves that exactly one input was sent for
    // the move.
    backend.inputs.clear();
    const std::optional<LinearIssue> moved = finish(store->moveIssue(c.moved, state("s-done", "Terminé")));
    EXPECT_EQ(moved, c.returned);
    EXPECT_EQ(backend.inputs,
              (QList<LinearIssueInput>{{{QStringLiteral("stateId"), QStringLiteral("s-done")}}}));
    EXPECT_EQ(idsOf(store->issues()), c.issues) << c.moved.id.toStdString();
    EXPECT_EQ(idsOf(store->teamIssues()), c.teamIssues) << c.moved.id.toStdString();
    EXPECT_EQ(idsOf(store->recentDoneIssues()), c.recentDone) << c.moved.id.toStdString();
    // The status names the issue and the state as passed.
    EXPECT_EQ(store->statusLine(),
              QStringLiteral("ENG-") + c.moved.id + QStringLiteral(" déplacé vers Terminé."));
    // updateIssue leaves loading on when it succeeds; this proves that moveIssue ended it.
    EXPECT_FALSE(store->isLoading());
  }
  // A completed issue leaves the loaded details: its detail loads again.
  backend.detail.value = linearIssue("old", QStringLiteral("completed"));
  backend.calls.clear();
  // The call is unforced, so it would send nothing if the move had left "old" among the loaded
  // ids.
  finish(store->loadIssueDetailIfNeeded(linearIssue("old"), false));
  EXPECT_EQ(requests(), 1);
  // A move pushes the next unforced refresh 120 s away.
  backend.calls.clear();
  // The clock has not moved since the last case, so this is one second short of the interval
  // counted from that move, and the refresh must stay silent.
  clock.advance(std::chrono::seconds(119));
  finish(store->refresh(false));
  EXPECT_EQ(requests(), 0);
}

TEST_F(LinearIssueOperationsTest, TheRecentlyDoneKeepEightyTheNewestFirst) {
  QList<LinearIssue> done;
  // The list starts full, from d0 to d79, so the next completed issue has to push one out.
  for (int i = 0; i < 80; ++i)
    done.append(linearIssue(QStringLiteral("d%1").arg(i), QStringLiteral("completed")));
  backend.fetch.value.recentDoneIssues = done;
  finish(store->refresh(true));
  backend.updated.value = linearIssue("a", QStringLiteral("completed"));
  finish(store->moveIssue(linearIssue("a"), state("s", "Fait")));
  ASSERT_EQ(store->recentDoneIssues().size(), 80);
  EXPECT_EQ(store->recentDoneIssues().first().id, QStringLiteral("a"));
  // With a in front there are 81 entries. The cut to 80 drops d79 and leaves d78 last.
  EXPECT_EQ(store->recentDoneIssues().last().id, QStringLiteral("d78"));
  backend.updated.value = linearIssue("d40", QStringLiteral("completed"));
  // An issue already in the list is taken out before it is put first, so the size stays at 80 and
  // nothing is cut. The order then begins d40, a, d0.
  finish(store->moveIssue(linearIssue("d40"), state("s", "Fait")));
  EXPECT_EQ(store->recentDoneIssues().size(), 80);
  EXPECT_EQ(idsOf(store->recentDoneIssues().mid(0, 3)), (QStringList{"d40", "a", "d0"}));
}

TEST_F(LinearIssueOperationsTest, NothingIsSentForAChangeThatChangesNothing) {
  // The spy shows that loading was not even switched on and off again, which the final value of
  // the flag could not tell.
  QSignalSpy loading(store.get(), &LinearAuthStore::isLoadingChanged);
  const QString status = store->statusLine();
  const LinearIssue inState = with(linearIssue("a"), QStringLiteral("s1"), QStringLiteral("m1"));
  EXPECT_EQ(finish(store->moveIssue(inState, state("s1", "En cours"))), inState);
  EXPECT_EQ(finish(store->assignIssue(inState, member("m1", std::nullopt, std::nullopt, std::nullopt))),
            inState);
  // This issue has no assignee, so unassigning it compares two absent values.
  const LinearIssue unassigned = linearIssue("b");
  EXPECT_EQ(finish(store->assignIssue(unassigned, std::nullopt)), unassigned);
  // Spaces, a line break and a tab are all trimmed away, so no text is left to send.
  EXPECT_FALSE(finish(store->addComment(inState, QStringLiteral(" \n\t "))));
  EXPECT_EQ(requests(), 0);
  EXPECT_EQ(loading.size(), 0);
  EXPECT_EQ(store->statusLine(), status);
  // Without a state id the move is always sent.
  backend.updated.value = linearIssue("a");
  // The target state is the s1 used above, but this issue does not say which state it is in, so
  // the store cannot tell that the move would change nothing.
  finish(store->moveIssue(linearIssue("a"), state("s1", "En cours")));
  EXPECT_EQ(requests(), 1);
}

TEST_F(LinearIssueOperationsTest, AnAssignmentNamesTheMemberAndUnassigningSendsNull) {
  // Held by m0, who is in none of the cases, so neither an assignment nor the unassignment is
  // taken for a change that changes nothing.
  const LinearIssue assigned = with(linearIssue("a"), std::nullopt, QStringLiteral("m0"));
  // The cases go down the choice of the name: display name, name, address, then the general word.
  // The empty display name of m4 is present, so it wins over "Sam" and leaves a blank in the
  // sentence.
  const struct {
    std::optional<LinearTeamMember> member;
    const char* status;
  } cases[] = {
      {member("m1", QStringLiteral("Élo"), QStringLiteral("Élodie"), QStringLiteral("e@x.fr")),
       "ENG-a assigné à Élo."},
      {member("m2", std::nullopt, QStringLiteral("Sam"), QStringLiteral("s@x.fr")), "ENG-a assigné à Sam."},
      {member("m3", std::nullopt, std::nullopt, QStringLiteral("c@x.fr")), "ENG-a assigné à c@x.fr."},
      {member("m4", QString(""), QStringLiteral("Sam"), std::nullopt), "ENG-a assigné à ."},
      {member("m5", std::nullopt, std::nullopt, std::nullopt), "ENG-a assigné à Membre."},
      {std::nullopt, "ENG-a désassigné."},
  };
  for (const auto& c : cases) {
    backend.updated.value = linearIssue("a");
    backend.inputs.clear();
    finish(store->assignIssue(assigned, c.member));
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    const std::optional<QString> sent = c.member ? std::optional<QString>(c.member->id) : std::nullopt;
    // For the last case the key must be there with a null value: an input without the key would
    // not ask for anything.
    EXPECT_EQ(backend.inputs, (QList<LinearIssueInput>{{{QStringLiteral("assigneeId"), sent}}}));
  }
  // The state is not examined: a finished issue is still put in the lists.
  backend.updated.value = linearIssue("z", QStringLiteral("completed"));
  finish(store->assignIssue(linearIssue("z"), member("m1", std::nullopt, std::nullopt, std::nullopt)));
  // "z" was not among the viewer's issues, so it is put first although it is completed.
  EXPECT_EQ(store->issues().first().id, QStringLiteral("z"));
  EXPECT_NE(store->recentDoneIssues().first().id, QStringLiteral("z"));
}

TEST_F(LinearIssueOperationsTest, ACommentIsPostedTrimmedThenTheIssueReloaded) {
  // The reload of the issue fails on purpose. The comment was sent all the same, so the result
  // must be true and the reload's failure must not remain on the status line.
  backend.detail.failure = QStringLiteral("detail down");
  EXPECT_TRUE(finish(store->addComment(linearIssue("a"), QStringLiteral("  Bien vu !\n"))));
  EXPECT_EQ(backend.comments, QStringList{"Bien vu !"});
  // The reload is forced, since the comments just changed even if the detail was loaded before.
  EXPECT_EQ(backend.calls.last(), QStringLiteral("issueDetail a force workspace=w1"));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Commentaire ajouté sur ENG-a."));
  EXPECT_FALSE(store->isLoading());
}

TEST_F(LinearIssueOperationsTest, AFailedChangeSaysSoAndChangesNoList) {
  // The lists are copied before the failures, to be compared whole at the end.
  const QList<LinearIssue> issues = store->issues();
  const QList<LinearIssue> teamIssues = store->teamIssues();
  backend.updated.failure = QStringLiteral("forbidden");
  backend.commentFailure = QStringLiteral("forbidden");
  // The three operations end in the same sentence, so one expected text serves them all.
  const QString failure = QStringLiteral("Linear\u00A0: forbidden (500)") + kWriteHint;
  EXPECT_FALSE(finish(store->moveIssue(linearIssue("a"), state("s", "Fait"))));
  EXPECT_EQ(store->statusLine(), failure);
  EXPECT_FALSE(
      finish(store->assignIssue(linearIssue("b"), member("m", std::nullopt, QStringLiteral("Sam"), {}))));
  EXPECT_EQ(store->statusLine(), failure);
  EXPECT_FALSE(finish(store->addComment(linearIssue("a"), QStringLiteral("Vu"))));
  EXPECT_EQ(store->statusLine(), failure);
  // The failure paths of updateIssue and addComment end loading themselves; a flag left on would
  // block the refreshes that follow.
  EXPECT_FALSE(store->isLoading());
  EXPECT_EQ(store->issues(), issues);
  EXPECT_EQ(store->teamIssues(), teamIssues);
}

TEST_F(LinearIssueOperationsTest, WithoutACredentialEveryOperationButPicturesSaysNotConnected) {
  preferences.remove(key(LinearAuthStore::kBackendConnectedKey));
  // The key is there when the store is made and removed after it. The store thus still believes
  // itself connected, and each operation has to find out by itself that no header can be had.
  keychain.set(QStringLiteral("lin_api_k"), key(LinearAuthStore::kPersonalKeyItem));
  make();
  ASSERT_TRUE(store->isConnected());
  keychain.remove(key(LinearAuthStore::kPersonalKeyItem));
  standin.clearLog();
  // Pictures are left out because they ask for the credential without reporting its absence.
  const std::function<void()> operations[] = {
      [this] { finish(store->loadIssueDetailIfNeeded(linearIssue("a"), false)); },
      [this] { EXPECT_FALSE(finish(store->loadIssueDetail(QStringLiteral("a")))); },
      [this] { EXPECT_FALSE(finish(store->moveIssue(linearIssue("a"), state("s", "Fait")))); },
      [this] { EXPECT_FALSE(finish(store->assignIssue(linearIssue("a"), member("m", {}, {}, {})))); },
      [this] { EXPECT_FALSE(finish(store->addComment(linearIssue("a"), QStringLiteral("Vu")))); },
      [this] { finish(store->loadTeamContextsIfNeeded(true)); },
  };
  for (const auto& operation : operations) {
    store->setClientID(QString());  // any change of the status is seen below
    operation();
    EXPECT_EQ(store->statusLine(), QStringLiteral("Linear non connecté"));
    // The first operation already turns the flag off, and the later ones must leave it so.
    EXPECT_FALSE(store->isConnected());
    EXPECT_FALSE(store->isLoading());
  }
  // Nothing was sent: each operation stopped at the missing header, before its request.
  EXPECT_TRUE(standin.log().isEmpty());
}

TEST_F(LinearIssueOperationsTest, TheGraphQLRouteSendsTheMutationsWithTheHeader) {
  preferences.remove(key(LinearAuthStore::kBackendConnectedKey));
  keychain.set(QStringLiteral("lin_api_k"), key(LinearAuthStore::kPersonalKeyItem));
  make();
  const QJsonObject node{
      {QStringLiteral("id"), QStringLiteral("a")},
      {QStringLiteral("identifier"), QStringLiteral("ENG-a")},
      {QStringLiteral("title"), QStringLiteral("Ticket a")},
      {QStringLiteral("state"), QJsonObject{{QStringLiteral("id"), QStringLiteral("s2")},
                                            {QStringLiteral("type"), QStringLiteral("started")}}}};
  // Two answers are given for the same operation, one for each move below: the first confirms the
  // change, the second denies it while still carrying the issue.
  answerGraphQL("KelvaraUpdateIssueState",
                QJsonObject{{QStringLiteral("issueUpdate"), QJsonObject{{QStringLiteral("success"), true},
                                                                        {QStringLiteral("issue"), node}}}});
  answerGraphQL("KelvaraUpdateIssueState",
                QJsonObject{{QStringLiteral("issueUpdate"), QJsonObject{{QStringLiteral("success"), false},
                                                                        {QStringLiteral("issue"), node}}}});
  const std::optional<LinearIssue> moved =
      finish(store->moveIssue(linearIssue("a"), state("s2", "En cours")));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->stateID, QStringLiteral("s2"));
  // This store was made anew and has read no list, so the moved issue is its only one, put there
  // by the update itself.
  EXPECT_EQ(idsOf(store->issues()), QStringList{"a"});
  // A personal key is sent as it is, without a scheme word before it. The check stands before the
  // second move, so one request is expected.
  EXPECT_EQ(graphQLAuthorizations(), QList<QByteArray>{"lin_api_k"});
  // The issue in the answer does not count when success is false: the move is reported as failed.
  EXPECT_FALSE(finish(store->moveIssue(linearIssue("a"), state("s3", "Fait"))));
  EXPECT_EQ(store->statusLine(),
            QStringLiteral("Linear\u00A0: Linear n'a pas confirmé le changement d'état.") + kWriteHint);
}

}  // namespace
