/*
 * Turns a gesture of the user into a chain of port calls. A completion goes to the store that owns
 * the item, and only a success reaches the live feed. An id's prefix picks the store, and the rest
 * of the id is looked up in the lists as they stand at that moment, so an item that has gone in
 * the meantime mostly ends the action quietly. The coroutines take their arguments by value
 * because they may outlive the caller's objects. The anchor methods store the new day first and
 * then refresh around it.
 */
#include "kingdom/shell/kingdom_actions.h"

#include <algorithm>
#include <limits>

#include "rules/core/calendar_time.h"

namespace {

const QString kTodoistPrefix = QStringLiteral("todoist:");
const QString kPipelinePrefix = QStringLiteral("pipeline:");
const QString kInvitePrefix = QStringLiteral("invite:");
const QString kTicketPrefix = QStringLiteral("ticket:");
const QString kReminderPrefix = QStringLiteral("reminder:");
const QString kVaultPrefix = QStringLiteral("vault:");
// Offers lose the length of "linear:" or "invite:" whatever they start with.
constexpr int kOfferPrefixLength = 7;

// Returns a copy, not a pointer into the list: the ports hand their lists back by value, so the
// temporary is gone once the caller's statement ends. Among duplicate ids the first wins.
template <typename Items>
auto firstWithID(const Items& items, const QString& id) -> std::optional<std::decay_t<decltype(*items.cbegin())>> {
  const auto found =
      std::find_if(items.cbegin(), items.cend(), [&](const auto& item) { return item.id == id; });
  if (found == items.cend()) return std::nullopt;
  return *found;
}

KingdomRealmID realmOf(WorldQuests::Realm realm) {
  switch (realm) {
    case WorldQuests::Realm::personal: return KingdomRealmID::personal;
    case WorldQuests::Realm::tickets: return KingdomRealmID::tickets;
    case WorldQuests::Realm::reminders: return KingdomRealmID::reminders;
    case WorldQuests::Realm::deadlines: return KingdomRealmID::deadlines;
    case WorldQuests::Realm::family: return KingdomRealmID::family;
  }
  // Reached only by a value outside the enumerators. With no default label, the compiler can warn
  // when a new realm has no case above.
  return KingdomRealmID::personal;
}

// The team's first "started" state: by position, a state without one after
// every state that has one, equal positions in the list's order.
std::optional<LinearWorkflowState> firstStartedState(const QList<LinearWorkflowState>& states) {
  QList<LinearWorkflowState> started;
  for (const LinearWorkflowState& state : states) {
    if (state.type == QStringLiteral("started")) started.append(state);
  }
  // A missing position counts as the largest double, so 3, none, 1 sorts to 1, 3, none. A plain
  // std::sort could swap equal positions.
  std::stable_sort(started.begin(), started.end(), [](const LinearWorkflowState& a, const LinearWorkflowState& b) {
    return a.position.value_or(std::numeric_limits<double>::max()) <
           b.position.value_or(std::numeric_limits<double>::max());
  });
  if (started.isEmpty()) return std::nullopt;
  return started.first();
}

}  // namespace

KingdomActions::KingdomActions(Ports ports, KingdomLiveRecords* live, QDateTime anchor)
    : ports_(std::move(ports)), live_(live), anchor_(std::move(anchor)) {}

QCoro::Task<> KingdomActions::completeVaultTask(VaultSideQuest task) {
  if (task.id.startsWith(kTodoistPrefix)) {
    const auto found = firstWithID(ports_.todoistTasks(), task.id.mid(kTodoistPrefix.size()));
    if (found) co_await completeTodoist(*found);
    co_return;
  }
  if (task.id.startsWith(kPipelinePrefix)) {
    const auto found = firstWithID(ports_.pipelineItems(), task.id.mid(kPipelinePrefix.size()));
    if (found) {
      co_await completePipeline(*found);
      co_return;
    }
  }
  co_await completeVault(std::move(task));
}

QCoro::Task<> KingdomActions::completeTodoist(TodoistTask task) {
  const qint64 credited = co_await ports_.completeTodoist(task);
  // Less than 1 credited counts as not completed: neither the feed nor the refresh hears of it.
  if (credited < 1) co_return;
  if (live_) live_->recordTodoistCompletion(task);
  co_await ports_.refreshAuxiliary(false, false);
}

QCoro::Task<> KingdomActions::completePipeline(IntegrationPipelineItem item) {
  if (!co_await ports_.completePipeline(item)) co_return;
  // The pipeline port answers only yes or no, so the reward comes from the item's own values, and
  // after the yes: paid earlier, it would also credit a completion that failed.
  ports_.creditSideQuest(item.rpg.xp, item.rpg.gold);
  if (live_) live_->recordPipelineCompletion(item);
  co_await ports_.refreshAuxiliary(false, false);
}

QCoro::Task<> KingdomActions::completeVault(VaultSideQuest task) {
  const qint64 credited = co_await ports_.completeVault(task);
  if (credited < 1) {
    // A line that could not be ticked paid nothing: said here, where it was ticked.
    const QString why = ports_.vaultWriteProblem ? ports_.vaultWriteProblem() : QString();
    // An empty reason stays silent, as when the task had simply been credited before. The port
    // itself may be unset, hence the test above: calling an empty std::function throws.
    if (!why.isEmpty()) ports_.showErrorToast(why);
    co_return;
  }
  if (live_) live_->recordFamilyCompletion(task, ports_.activeVaultProfile());
}

QCoro::Task<> KingdomActions::completeDeadlineReminder(SideQuest reminder) {
  co_await completeReminder(std::move(reminder));
}

QCoro::Task<> KingdomActions::completeReminder(SideQuest reminder) {
  const qint64 credited = co_await ports_.completeReminder(reminder);
  if (credited < 1) co_return;
  if (live_) live_->recordReminderCompletion(reminder);
  co_await ports_.refreshAuxiliary(false, false);
}

void KingdomActions::acceptQuestOffer(const QuestOffers::Offer& offer) {
  // Marked before any lookup, so an offer whose quest or ticket has gone is marked seen too.
  ports_.markSeen({offer.id});
  const QString id = offer.id.mid(kOfferPrefixLength);
  if (offer.kind == QuestOffers::Kind::ticket) {
    // Started and not awaited. The coroutine keeps its own copy of the id, so this local may go
    // out of scope while it runs.
    acceptTicketOffer(id);
    return;
  }
  if (const auto quest = firstWithID(ports_.quests(), id)) ports_.openInCalendar(*quest);
}

QCoro::Task<> KingdomActions::acceptTicketOffer(QString issueID) {
  auto issue = firstWithID(ports_.linearIssues(), issueID);
  if (!issue) co_return;
  if (issue->workflowStates.isEmpty()) {
    co_await ports_.loadIssueDetail(*issue);
    // The loaded detail arrives through the store's list, not as a result, and `issue` is a copy
    // from before the wait, so it has to be read again.
    issue = firstWithID(ports_.linearIssues(), issueID);
    if (!issue) co_return;
  }
  const auto target = firstStartedState(issue->workflowStates);
  if (!target) co_return;
  // Before the move, so the feed gets the ticket with its old state; a ticket already in the
  // target state is remembered too.
  if (live_) live_->rememberLinearIssue(*issue);
  if (issue->stateID == target->id) co_return;
  const auto moved = co_await ports_.moveIssue(*issue, *target);
  if (!moved) co_return;
  co_await ports_.refreshAuxiliary(false, true);
}

QCoro::Task<> KingdomActions::handleJourneyAction(Journey::Candidate candidate) {
  // Refers to the coroutine's own parameter, which lives in its frame, so it stays valid across
  // the waits below.
  const QString& id = candidate.id;
  if (id.startsWith(kInvitePrefix)) {
    if (const auto quest = firstWithID(ports_.quests(), id.mid(kInvitePrefix.size()))) ports_.openInCalendar(*quest);
  } else if (id.startsWith(kTicketPrefix)) {
    ports_.openForge(std::nullopt, id.mid(kTicketPrefix.size()));
  } else if (id.startsWith(kReminderPrefix)) {
    if (const auto reminder = firstWithID(ports_.reminders(), id.mid(kReminderPrefix.size())))
      co_await completeDeadlineReminder(*reminder);
  } else if (id.startsWith(kVaultPrefix)) {
    if (const auto task = firstWithID(ports_.vaultQuests(), id.mid(kVaultPrefix.size())))
      co_await completeVaultTask(*task);
  } else {
    ports_.selectRealm(realmOf(candidate.realm));
  }
}

void KingdomActions::moveAnchorDays(int days) {
  const QDateTime moved = CalendarTime::addingDays(anchor_, days, anchorZone());
  if (moved.isValid()) anchor_ = moved;
  refreshAroundAnchor();
}

void KingdomActions::moveAnchorMonths(int months) {
  // A month on in the user's calendar, on the same wall time: an anchor read
  // from the clock is in UTC, where 00:30 in Paris is still the day before.
  const QTimeZone zone = anchorZone();
  const QDateTime local = anchor_.toTimeZone(zone);
  // addMonths shortens to the month's last day: 31 March 2026 less one month is 28 February, and a
  // month forward again gives 28 March.
  const QDate date = local.date().addMonths(months);
  if (date.isValid()) anchor_ = CalendarTime::resolveWallClock(date, local.time(), zone);
  refreshAroundAnchor();
}

QTimeZone KingdomActions::anchorZone() const { return ports_.zone ? ports_.zone() : anchor_.timeZone(); }

void KingdomActions::goToday() {
  anchor_ = ports_.now();
  refreshAroundAnchor();
}

void KingdomActions::selectDate(const QDateTime& date) {
  anchor_ = date;
  refreshAroundAnchor();
}

void KingdomActions::refreshAroundAnchor() { ports_.refreshAll(anchor_, false, false, false); }

QCoro::Task<> KingdomActions::moveLinearIssue(LinearIssue issue, LinearWorkflowState state) {
  // An issue without a state id compares unequal to any state, so it does go to the store.
  if (issue.stateID == state.id) co_return;
  const auto moved = co_await ports_.moveIssue(issue, state);
  if (!moved) {
    showLinearFailure();
    co_return;
  }
  // The live feed judges whether the state delivers the ticket: a cancelled
  // state or a done-looking name ("Livré") counts as much as "completed".
  if (live_) live_->recordLinearDone(*moved, state.name, state.type);
  co_await ports_.refreshAuxiliary(false, true);
}

QCoro::Task<> KingdomActions::assignLinearIssue(LinearIssue issue, std::optional<LinearTeamMember> member) {
  const auto assigned = co_await ports_.assignIssue(issue, member);
  // Unlike a failed move, a failed assignment still goes on to the refresh.
  if (!assigned) showLinearFailure();
  co_await ports_.refreshAuxiliary(false, true);
}

void KingdomActions::recordLinearDone(const LinearIssue& issue, const LinearWorkflowState& state) {
  if (live_) live_->recordLinearDone(issue, state.name, state.type);
}

void KingdomActions::showLinearFailure() {
  const QString line = ports_.linearStatusLine();
  if (!line.isEmpty()) ports_.showErrorToast(line);
}
