// The LINEAR group of the side quests: tickets told as quests with their
// state's badge, the move menu and what follows a move (the work-block
// planner, the review panel), and tickets time-blocked into the calendar.

#include <QPointer>

#include "calendar/screen/week_calendar_state.h"
#include "calendar/sidebar/side_quests_model.h"
#include "calendar/sidebar/time_block.h"
#include "data/quest_store.h"
#include "platform/clock/clock.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/loc.h"
#include "rules/integrations/external_side_quest_visibility.h"
#include "rules/linear/linear_states.h"
#include "rules/linear/linear_work_block.h"
#include "services/linear/linear_auth_store.h"

namespace {

// Turns the Linear store's tickets into inspector rows and carries out what the user picks on
// them. Painting reads the store through linearGroup and linearRow, while actions start from a row
// key, find the ticket with listedIssue and go back to the store. The follow-up of a move is not
// run here: it is left as a pending draft on the shared screen state, which the confirm, cancel
// and assign methods later take back. Because the store may change during a wait, the coroutines
// look the ticket up again after one.
const QString kLinear = QStringLiteral("linear");
const QString kLinearPrefix = QStringLiteral("linear:");

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// tint. primary leaves by break and shares the final return, which also answers a value outside
// the enum.
SideQuestTint tintOf(LinearStates::Tint tint) {
  switch (tint) {
    case LinearStates::Tint::textFaint:
      return SideQuestTint::faint;
    case LinearStates::Tint::amber:
      return SideQuestTint::amber;
    case LinearStates::Tint::primaryBright:
      return SideQuestTint::primaryBright;
    case LinearStates::Tint::primary:
      break;
  }
  return SideQuestTint::primary;
}

}  // namespace

SideQuestsModel::Row SideQuestsModel::linearRow(const LinearIssue& issue, RowContext& c) const {
  const LinearStates::Badge badge = LinearStates::badge(issue);
  Row row;
  row.kind = RowKind::linear;
  row.key = kLinearPrefix + issue.id;
  // The prefixed key names the cached title, so a ticket cannot share an entry with another
  // source's item. Without a due date the ticket is named as if it started now, with a nominal
  // length of 60 minutes.
  const QuestDisplayTitle display = displayTitle(row.key, issue.identifier + QLatin1Char(' ') + issue.title,
                                                 issue.dueDate.value_or(c.now), 60, c.syncedMode, c.zone);
  row.title = display.primaryLine(c.titleMode);
  row.subtitle = SideQuestTexts::subtitle(display, LinearStates::subtitle(issue), c.titleMode);
  row.tint = tintOf(badge.tint);
  row.badge = badge.glyph;
  // No tick is offered: a ticket changes state through the badge's menu, and the help text set
  // next describes that menu.
  row.canComplete = false;
  row.help = Loc::string("sideQuests.linearState", "Changer l'état Linear");
  if (issue.url) {
    row.link = *issue.url;
    row.linkHelp = issue.url->toString();
  } else {
    row.linkHelp = Loc::string("sideQuests.openLinearIssue", "Ouvrir le ticket Linear");
  }
  row.menuHelp = Loc::string("sideQuests.timeBlockLinear", "Time blocker ce ticket dans le calendrier");
  return row;
}

// The missing connection is tested before the empty list, so a disconnected store gives the
// connect hint whatever tickets were passed. The id has to be set before fill, which looks it up
// among the expanded groups: 8 tickets give 5 rows and a toggle for the 3 others, or 8 rows once
// expanded.
SideQuestsModel::Group SideQuestsModel::linearGroup(const QList<LinearIssue>& issues, RowContext& c) const {
  Group g{kLinear, QStringLiteral("LINEAR"), QStringLiteral("ticket")};
  g.collapsed = isCollapsed(g.id);
  if (!stores_.linear.isConnected()) {
    g.content = Content::hint;
    g.text = Loc::string("sideQuests.connectLinear", "Connecte Linear dans Réglages → Intégrations");
  } else if (issues.isEmpty()) {
    g.content = Content::hint;
    // A status line from the store takes precedence over the plain "no ticket" text, so an empty
    // list can explain itself.
    g.text = stores_.linear.statusLine().isEmpty()
                 ? Loc::string("sideQuests.noLinear", "Aucun ticket assigné")
                 : stores_.linear.statusLine();
  } else {
    fill(g, issues, [&](const LinearIssue& issue) { return linearRow(issue, c); });
  }
  return g;
}

// Returns a copy, so callers can keep the ticket across a co_await even if the store replaces its
// list meanwhile.
std::optional<LinearIssue> SideQuestsModel::listedIssue(const QString& id) const {
  for (const LinearIssue& issue : stores_.linear.issues())
    if (issue.id == id) return issue;
  return std::nullopt;
}

bool SideQuestsModel::linearLoading() const { return stores_.linear.isLoading(); }

QList<SideQuestsModel::LinearChoice> SideQuestsModel::linearChoices(const QString& key) const {
  QList<LinearChoice> choices;
  // The prefix is cut by its length: "linear:42" looks up the ticket "42". The other key-based
  // methods here do the same.
  const std::optional<LinearIssue> issue = listedIssue(key.mid(kLinearPrefix.size()));
  if (!issue) return choices;
  const bool loading = stores_.linear.isLoading();
  // A ticket without a state id equals none of the states, so every choice is enabled for it
  // unless the store is loading.
  for (const LinearWorkflowState& state : LinearStates::sortedStates(issue->workflowStates))
    choices.append({state, LinearStates::menuGlyph(state.name, state.type) + QLatin1Char(' ') + state.name,
                    !loading && std::optional<QString>(state.id) != issue->stateID});
  return choices;
}

QCoro::Task<> SideQuestsModel::loadLinearOptions(QString key) {
  const std::optional<LinearIssue> issue = listedIssue(key.mid(kLinearPrefix.size()));
  if (!issue) co_return;
  // Passing true asks for the detail again even if it is already there; the moves and time blocks
  // pass false. The ticket is a local of the coroutine, so it lives until the wait ends.
  co_await stores_.linear.loadIssueDetailIfNeeded(*issue, true);
}

QCoro::Task<> SideQuestsModel::selectLinearState(QString key, LinearWorkflowState target) {
  const std::optional<LinearIssue> issue = listedIssue(key.mid(kLinearPrefix.size()));
  if (!issue) co_return;
  co_await handleLinearStateSelection(*issue, std::move(target));
}

// Every quest is handed over as a start and a length, unfiltered; which of them count as busy is
// up to proposedStart.
QDateTime SideQuestsModel::nextAvailableLinearStart(qint64 durationMin, const QDateTime& from) const {
  QList<LinearWorkBlock::Busy> busy;
  const QList<Quest> quests = stores_.quests.quests();
  busy.reserve(quests.size());
  for (const Quest& q : quests) busy.append({q.startDate.toDateTime(), q.durationMin});
  return LinearWorkBlock::proposedStart(busy, from, durationMin, services_.clock.timeZone());
}

// The 60 minutes used to search for the slot must match the draft's length, or the proposed start
// could fall in a gap too short for the block.
LinearWorkBlockDraft SideQuestsModel::workBlockDraft(LinearIssue issue, LinearWorkflowState state) const {
  return {services_.newUuid(), std::move(issue), std::move(state),
          nextAvailableLinearStart(60, services_.clock.now()), 60};
}

// The ticket and target are taken by value because the coroutine outlives the caller's arguments.
// The model may be destroyed during either wait, so self is checked before any member is touched
// again.
QCoro::Task<> SideQuestsModel::handleLinearStateSelection(LinearIssue issue, LinearWorkflowState target) {
  QPointer<SideQuestsModel> self(this);
  co_await stores_.linear.loadIssueDetailIfNeeded(issue, false);
  if (!self) co_return;
  const LinearIssue current = listedIssue(issue.id).value_or(issue);
  // Read before the move, since afterwards the store may already show the target state and the
  // fact that work was in progress would be lost.
  const bool wasProductive = LinearStates::isProductive(current.stateName, current.stateType);
  co_await stores_.linear.moveIssue(current, target);
  if (!self) co_return;
  // What follows does not depend on the move's outcome: the store tells it.
  const LinearIssue latest = listedIssue(current.id).value_or(current);
  // Entering a productive state opens the planner even if the ticket was already in one. A review
  // state asks for a reviewer only when work was in progress: from a productive state it does,
  // from a state that is not productive nothing follows.
  if (LinearStates::isProductive(target.name, target.type)) {
    state_.setPendingLinearWorkBlock(workBlockDraft(latest, target));
  } else if (wasProductive && LinearStates::isReview(target.name, target.type)) {
    state_.setPendingLinearReviewAssign(LinearReviewAssignDraft{services_.newUuid(), latest, target});
  }
}

void SideQuestsModel::planLinearBlock(const QString& key) {
  const std::optional<LinearIssue> issue = listedIssue(key.mid(kLinearPrefix.size()));
  if (!issue) return;
  // The planner needs a full state, so a missing id becomes an empty string and a missing name
  // "Linear". The store is not called: planning a block leaves the ticket where it is.
  const LinearWorkflowState own{issue->stateID.value_or(QString()),
                                issue->stateName.value_or(QStringLiteral("Linear")), issue->stateType,
                                std::nullopt};
  state_.setPendingLinearWorkBlock(workBlockDraft(*issue, own));
}

QCoro::Task<> SideQuestsModel::timeBlockLinearIssue(LinearIssue issue, std::optional<QDateTime> start,
                                                    qint64 durationMin) {
  QPointer<SideQuestsModel> self(this);
  co_await stores_.linear.loadIssueDetailIfNeeded(issue, false);
  if (!self) co_return;
  // If the ticket left the list during the wait, the caller's copy is used and the block still
  // opens.
  const LinearIssue refreshed = listedIssue(issue.id).value_or(issue);
  const QTimeZone zone = services_.clock.timeZone();
  // The default start is worked out after the wait, so it follows the time at which the editor
  // opens rather than the time of the click.
  const QDateTime at = start.value_or(QuestEditView::defaultStart(services_.clock.now(), zone));
  state_.openTimeBlock(TimeBlock::linear(refreshed, at, durationMin, zone, stores_.quests.syncedMode(),
                                         TimeBlock::blockID(services_.newUuid())));
}

void SideQuestsModel::confirmLinearWorkBlock(const QDateTime& start, qint64 durationMin) {
  const std::optional<LinearWorkBlockDraft> draft = state_.pendingLinearWorkBlock();
  if (!draft) return;
  // The draft was copied above, so clearing it here leaves the ticket usable below. A second
  // confirmation finds no draft and does nothing. The task is not awaited: it runs on by itself
  // with its own copies of the arguments.
  state_.setPendingLinearWorkBlock(std::nullopt);
  timeBlockLinearIssue(draft->issue, start, durationMin);
}

void SideQuestsModel::cancelLinearWorkBlock() { state_.setPendingLinearWorkBlock(std::nullopt); }

QCoro::Task<> SideQuestsModel::assignLinearReviewer(std::optional<LinearTeamMember> member) {
  const std::optional<LinearReviewAssignDraft> draft = state_.pendingLinearReviewAssign();
  if (!draft) co_return;
  // Cleared before the wait, so the pending draft is gone while the assignment runs and a second
  // answer is ignored. No member is used after the wait, hence no QPointer here.
  state_.setPendingLinearReviewAssign(std::nullopt);
  co_await stores_.linear.assignIssue(draft->issue, std::move(member));
}

void SideQuestsModel::cancelLinearReview() { state_.setPendingLinearReviewAssign(std::nullopt); }
