/*
 * Holds the state of the ticket forge and answers what is to be shown: people, tickets by column,
 * the inbox target, the board, the open ticket and the flying card. The queries work from people_,
 * announcements_ and the deduplicated uniqueIssues_, narrowed by the selected team, while the
 * operations change state and emit changed() for the view to read again. appear() records where
 * the tickets stand, and later calls of setPeople() turn differences from that into flights,
 * played one at a time on the scheduler. Loads, moves, assignments and comments are coroutines on
 * linear_ that merge their results into issueDetailCache_ and check after each wait that the model
 * still exists.
 */
#include "kingdom/forge/kingdom_ticket_forge_model.h"

#include <QPointer>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "rules/linear/forge_columns.h"
#include "rules/linear/forge_issue_display.h"

namespace {

// Stands in for a missing team name, so tickets without a team form a group that can be listed and
// selected like any other.
const QString kNoTeam = QStringLiteral("Sans équipe");

std::optional<LinearIssue> firstWithID(const QList<LinearIssue>& issues, const QString& id) {
  for (const LinearIssue& issue : issues)
    if (issue.id == id) return issue;
  return std::nullopt;
}

bool holdsID(const QList<LinearIssue>& issues, const QString& id) {
  return std::any_of(issues.begin(), issues.end(), [&](const LinearIssue& issue) { return issue.id == id; });
}

std::optional<KingdomLivePerson> personWithID(const QList<KingdomLivePerson>& people, const QString& id) {
  for (const KingdomLivePerson& person : people)
    if (person.id == id) return person;
  return std::nullopt;
}

// Picks the person with the given key if visible, else the current user, else the first in the
// list. A key that the team filter hides thus leads to a fallback and not to nobody; the result is
// empty only when no one is visible.
std::optional<KingdomLivePerson> selectedPersonIn(const QList<KingdomLivePerson>& visible,
                                                  const std::optional<QString>& key) {
  std::optional<KingdomLivePerson> fallback;
  for (const KingdomLivePerson& person : visible) {
    if (person.isCurrentUser) {
      fallback = person;
      break;
    }
  }
  if (!fallback && !visible.isEmpty()) fallback = visible.first();
  if (!key) return fallback;
  if (auto person = personWithID(visible, *key)) return person;
  return fallback;
}

// Keeps the order of the list it gets, so tickets sorted by newest change stay sorted within their
// column.
QList<LinearIssue> inColumn(const QList<LinearIssue>& issues, ForgeTicketColumn column,
                            const ForgeColumnLookup& columns) {
  const QString columnID = toString(column);
  QList<LinearIssue> kept;
  for (const LinearIssue& issue : issues)
    if (columns.columnID(issue) == columnID) kept.append(issue);
  return kept;
}

}  // namespace

KingdomTicketForgeModel::KingdomTicketForgeModel(Inputs inputs, ForgeLinear& linear, Scheduler& scheduler,
                                                 UrlOpener& urlOpener, Callbacks callbacks, QObject* parent)
    : QObject(parent),
      linear_(linear),
      scheduler_(scheduler),
      urlOpener_(urlOpener),
      callbacks_(std::move(callbacks)),
      people_(std::move(inputs.people)),
      announcements_(std::move(inputs.announcements)),
      focusedPersonID_(std::move(inputs.focusedPersonID)),
      initialTicketID_(std::move(inputs.initialTicketID)),
      followedTicketID_(std::move(inputs.followedTicketID)),
      workspaceName_(std::move(inputs.workspaceName)) {
  // Needs people_ to be filled already. The columns are not recorded yet; appear() does that.
  rebuildUniqueIssues();
}

void KingdomTicketForgeModel::setPeople(QList<KingdomLivePerson> people,
                                        QList<KingdomLinearDoneAnnouncement> announcements) {
  // Must be replaced before the rebuild, which reads the tickets from here.
  people_ = std::move(people);
  announcements_ = std::move(announcements);
  rebuildUniqueIssues();
  // Only a change of the columns is news: the same columns again must not
  // undo a move whose refresh has not come yet.
  QHash<QString, ForgeTicketColumnMemory> snapshot = ticketColumnSnapshot();
  if (snapshot != lastSnapshot_) {
    // lastSnapshot_ is what the incoming data last said, while knownTicketColumns_ can be ahead of
    // it after moveIssue(). Say a ticket was just moved from active to done: data that still says
    // active equals the last snapshot and is left alone. When the data says done, it agrees with
    // the known column and no second card flies.
    lastSnapshot_ = snapshot;
    reconcileTicketTransitions(snapshot);
  }
  emit changed();
}

// Takes the present columns as the starting point, so tickets that moved while the forge was off
// screen do not all fly when it comes back.
void KingdomTicketForgeModel::appear() {
  lastSnapshot_ = ticketColumnSnapshot();
  knownTicketColumns_ = lastSnapshot_;
  if (initialTicketID_)
    openInitialTicketIfNeeded();
  else if (selectedTicketID_)
    loadSelectedIssueDetail();  // back on screen: the open ticket's detail again
  emit changed();
}

// Selections.

QString KingdomTicketForgeModel::teamKey(const LinearIssue& issue) { return issue.teamName.value_or(kNoTeam); }

// With a team selected, an announcement for another team does not count, so a person is not sent
// to the done column for work the filter hides.
bool KingdomTicketForgeModel::hasDoneAnnouncement(const KingdomLivePerson& person) const {
  for (const KingdomLinearDoneAnnouncement& announcement : announcements_) {
    if (announcement.assigneeID != person.id) continue;
    if (!selectedTeamName_ || announcement.teamName == selectedTeamName_) return true;
  }
  return false;
}

QList<KingdomLivePerson> KingdomTicketForgeModel::visiblePeople() const {
  QList<KingdomLivePerson> visible;
  // Without a filter people are passed on as they came, apart from those without tickets. An
  // announcement puts a person in the done column, but only in the copy that is returned; people_
  // keeps the original column.
  if (!selectedTeamName_) {
    for (const KingdomLivePerson& person : people_) {
      if (person.issueCount <= 0) continue;
      visible.append(person);
      if (person.forgeColumnID != ForgeColumns::kDone && hasDoneAnnouncement(person))
        visible.last().forgeColumnID = ForgeColumns::kDone;
    }
    return visible;
  }
  const QString& team = *selectedTeamName_;
  for (const KingdomLivePerson& person : people_) {
    QList<LinearIssue> tickets;
    for (const LinearIssue& issue : person.issues)
      if (teamKey(issue) == team) tickets.append(issue);
    // The breakdown can count more tickets than the list holds. With 2 listed and 5 counted the
    // person shows 5; with none listed and 3 counted the person still appears, with 3, in the done
    // column.
    const qint64 counted = person.teamBreakdown.value(team, 0);
    if (tickets.isEmpty() && counted <= 0) continue;
    // Built from scratch so that nothing from other teams slips in. A field that is not set here
    // keeps its default under a filter, so a new field of the person has to be considered here
    // too.
    KingdomLivePerson scoped;
    scoped.id = person.id;
    scoped.name = person.name;
    scoped.email = person.email;
    scoped.spriteAssetName = person.spriteAssetName;
    scoped.isCurrentUser = person.isCurrentUser;
    scoped.speechID = person.speechID;
    scoped.speechText = person.speechText;
    scoped.issueCount = std::max<qint64>(tickets.size(), counted);
    scoped.inProgressCount = std::count_if(tickets.begin(), tickets.end(), [](const LinearIssue& issue) {
      return issue.stateType == QStringLiteral("started");
    });
    scoped.teamBreakdown.insert(team, scoped.issueCount);
    // This and the count above read the tickets, so both must come before the list is moved into
    // the result.
    scoped.forgeColumnID = hasDoneAnnouncement(person) || tickets.isEmpty()
                               ? ForgeColumns::kDone
                               : ForgeColumns::dominantTicketColumnID(tickets);
    scoped.issues = std::move(tickets);
    visible.append(std::move(scoped));
  }
  return visible;
}

// Goes through people_ and not visiblePeople(), so members without a ticket count as well. With a
// team selected, someone counts by belonging to it or by holding one of its tickets. The entry for
// unassigned tickets is no person and is left out.
qint64 KingdomTicketForgeModel::memberCount() const {
  qint64 count = 0;
  for (const KingdomLivePerson& person : people_) {
    if (person.id == QLatin1String("unassigned")) continue;
    if (selectedTeamName_) {
      const QString& team = *selectedTeamName_;
      const bool holdsItsTickets =
          person.teamBreakdown.value(team, 0) > 0 ||
          std::any_of(person.issues.cbegin(), person.issues.cend(),
                      [&](const LinearIssue& issue) { return teamKey(issue) == team; });
      if (!person.teams.contains(team) && !holdsItsTickets) continue;
    }
    ++count;
  }
  return count;
}

// A person chosen in the forge goes before the one focused from outside. If the chosen one is
// hidden, the fallback applies directly and the focused person is not tried.
std::optional<KingdomLivePerson> KingdomTicketForgeModel::selectedPerson() const {
  return selectedPersonIn(visiblePeople(), selectedPersonID_ ? selectedPersonID_ : focusedPersonID_);
}

void KingdomTicketForgeModel::rebuildUniqueIssues() {
  // Every ticket once, where its first holder lists it, then newest change
  // first, undated last; sorted by reference, the tickets being large.
  struct Entry {
    // Points into people_, which must therefore stay unchanged until the tickets are copied out at
    // the end.
    const LinearIssue* issue;
    qint64 updated;
  };
  std::vector<Entry> entries;
  QSet<QString> seen;
  for (const KingdomLivePerson& person : people_) {
    for (const LinearIssue& issue : person.issues) {
      if (seen.contains(issue.id)) continue;
      seen.insert(issue.id);
      // The smallest possible value stands for a missing or invalid date and puts the ticket
      // behind all dated ones.
      entries.push_back({&issue, issue.updatedAt && issue.updatedAt->isValid()
                                     ? issue.updatedAt->toMSecsSinceEpoch()
                                     : std::numeric_limits<qint64>::min()});
    }
  }
  // The sort is stable, so tickets with the same date, or with none, keep the order in which
  // people list them and do not swap places between refreshes.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.updated > b.updated; });
  QList<LinearIssue> unique;
  unique.reserve(qsizetype(entries.size()));
  for (const Entry& entry : entries) unique.append(*entry.issue);
  uniqueIssues_ = std::move(unique);
}

QList<LinearIssue> KingdomTicketForgeModel::visibleIssues() const {
  if (!selectedTeamName_) return uniqueIssues_;
  QList<LinearIssue> visible;
  for (const LinearIssue& issue : uniqueIssues_)
    if (teamKey(issue) == *selectedTeamName_) visible.append(issue);
  return visible;
}

// Reads the unique tickets and not the visible ones, so choosing a team does not remove the others
// from the choice.
QStringList KingdomTicketForgeModel::teamNames() const {
  QStringList names;
  QSet<QString> seen;
  for (const LinearIssue& issue : uniqueIssues()) {
    const QString key = teamKey(issue);
    if (seen.contains(key)) continue;
    seen.insert(key);
    names.append(key);
  }
  return ForgeTicketColumns::sortedTeamNames(names);
}

// Adds up deliveries, not announcements: one announcement with a deliveredCount of 3 adds 3. The
// assignee must be visible, and unless the inbox shows the team, must be the selected person.
qint64 KingdomTicketForgeModel::visibleDoneAnnouncementCount() const {
  const QList<KingdomLivePerson> visible = visiblePeople();
  QSet<QString> visibleIDs;
  for (const KingdomLivePerson& person : visible) visibleIDs.insert(person.id);
  const std::optional<KingdomLivePerson> selected =
      selectedPersonIn(visible, selectedPersonID_ ? selectedPersonID_ : focusedPersonID_);
  qint64 total = 0;
  for (const KingdomLinearDoneAnnouncement& announcement : announcements_) {
    if (!visibleIDs.contains(announcement.assigneeID)) continue;
    if (!inboxShowsTeam_ && !(selected && selected->id == announcement.assigneeID)) continue;
    if (selectedTeamName_ && announcement.teamName != selectedTeamName_) continue;
    total += announcement.deliveredCount;
  }
  return total;
}

// Empty also when a ticket is followed but the team filter hides it. The followed id stays
// untouched, so the ticket is found again once it is visible.
std::optional<LinearIssue> KingdomTicketForgeModel::followedIssue() const {
  if (!followedTicketID_) return std::nullopt;
  return firstWithID(visibleIssues(), *followedTicketID_);
}

// Looks for a current copy in the Linear lists first and in the forge's own tickets last, then
// merges it with the cached detail. Either part can be missing, so callers must be ready for an
// empty result even while an id is selected.
std::optional<LinearIssue> KingdomTicketForgeModel::selectedIssue() const {
  if (!selectedTicketID_) return std::nullopt;
  const QString& id = *selectedTicketID_;
  std::optional<LinearIssue> live = firstWithID(linear_.issues(), id);
  if (!live) live = firstWithID(linear_.teamIssues(), id);
  if (!live) live = firstWithID(visibleIssues(), id);
  return ForgeIssueDisplayResolver::resolvedIssue(live, cached(id));
}

std::optional<KingdomLivePerson> KingdomTicketForgeModel::boardPerson() const {
  if (!boardScope_ || boardScope_->isTeam) return std::nullopt;
  return personWithID(visiblePeople(), boardScope_->personID);
}

// Gives one section for each column, empty ones included. When the board is for the team, or its
// person is not visible, the sections hold all visible tickets. A person's tickets are already
// narrowed to the selected team by visiblePeople().
QList<ForgeBoardSection> KingdomTicketForgeModel::boardSections() const {
  const std::optional<KingdomLivePerson> person = boardPerson();
  const QList<LinearIssue> source = person ? person->issues : visibleIssues();
  QList<ForgeBoardSection> sections;
  for (const ForgeTicketColumn column : allCases<ForgeTicketColumn>())
    sections.append({column, inColumn(source, column, columns_)});
  return sections;
}

// Covers the tickets of all teams. If it followed the filter, changing the team would look like
// tickets coming and going, and their moves would be missed.
QHash<QString, ForgeTicketColumnMemory> KingdomTicketForgeModel::ticketColumnSnapshot() const {
  QHash<QString, ForgeTicketColumnMemory> snapshot;
  snapshot.reserve(uniqueIssues_.size());
  for (const LinearIssue& issue : uniqueIssues_)
    snapshot.insert(issue.id, {issue.identifier, columns_.columnID(issue)});
  return snapshot;
}

// The inbox list for one column: the team's tickets if the team is the target, else the selected
// person's. With nobody visible to select it falls back to the visible tickets.
QList<LinearIssue> KingdomTicketForgeModel::issues(ForgeTicketColumn column) const {
  if (inboxShowsTeam_) return inColumn(visibleIssues(), column, columns_);
  const std::optional<KingdomLivePerson> person = selectedPerson();
  return inColumn(person ? person->issues : visibleIssues(), column, columns_);
}

QList<KingdomLivePerson> KingdomTicketForgeModel::boardMemberChoices() const {
  return ForgeTicketColumns::sortedMembers(visiblePeople());
}

// The detail cache.

std::optional<LinearIssue> KingdomTicketForgeModel::cached(const QString& id) const {
  const auto found = issueDetailCache_.constFind(id);
  if (found == issueDetailCache_.constEnd()) return std::nullopt;
  return *found;
}

// Merges with what is cached already instead of replacing it. The result is dereferenced
// unchecked, so the resolver has to return a ticket whenever it is given one.
void KingdomTicketForgeModel::cacheIssue(const LinearIssue& issue) {
  issueDetailCache_.insert(issue.id, *ForgeIssueDisplayResolver::resolvedIssue(issue, cached(issue.id)));
}

// Looks in the given lists first, then among the visible tickets. If the ticket is in neither, the
// cache stays as it is and no change is reported.
void KingdomTicketForgeModel::refreshSelectedIssueCache(const QList<LinearIssue>& issues) {
  if (!selectedTicketID_) return;
  std::optional<LinearIssue> live = firstWithID(issues, *selectedTicketID_);
  if (!live) live = firstWithID(visibleIssues(), *selectedTicketID_);
  if (!live) return;
  issueDetailCache_.insert(*selectedTicketID_,
                           *ForgeIssueDisplayResolver::resolvedIssue(live, cached(*selectedTicketID_)));
  emit changed();
}

// Operations.

void KingdomTicketForgeModel::setSelectedTicketID(std::optional<QString> id) {
  // Selecting the same ticket again does nothing here, which is why openTicket() starts the load
  // itself in that case.
  if (selectedTicketID_ == id) return;
  // Has to be set before the load starts, since the load finds its ticket through selectedIssue().
  selectedTicketID_ = std::move(id);
  // The open ticket's detail comes with it; a run started for another
  // ticket still finishes for that one.
  if (selectedTicketID_) loadSelectedIssueDetail();
}

// The cache is filled before the ticket is selected, so the load that follows can merge with this
// copy. An assigned ticket also turns the inbox to its assignee; one without an assignee leaves
// the selection alone.
void KingdomTicketForgeModel::openTicket(const LinearIssue& issue) {
  cacheIssue(issue);
  if (!ForgeIssueDisplayResolver::hasForgeLoadedDetail(issue)) loadingIssueDetailIDs_.insert(issue.id);
  if (issue.assigneeID) selectedPersonID_ = issue.assigneeID;
  if (selectedTicketID_ == issue.id)
    loadSelectedIssueDetail();  // opened again: its mark must not outlive a finished load
  else
    setSelectedTicketID(issue.id);
  emit changed();
}

void KingdomTicketForgeModel::closeTicket() {
  // moveIssue() leaves the flight here so that the card flies only once the ticket is closed and
  // the map can be seen. Taking it out first makes sure that it is launched once.
  const std::optional<ForgeTicketFlight> pending = std::exchange(pendingTicketFlight_, std::nullopt);
  setSelectedTicketID(std::nullopt);
  if (pending) launchTicketFlight(*pending);
  emit changed();
}

void KingdomTicketForgeModel::openInitialTicketIfNeeded() {
  if (!initialTicketID_) return;
  const QString id = *initialTicketID_;
  // The lists are searched in this order and the first hit is opened like a clicked ticket. Only
  // an id found in none of them is loaded by itself below.
  for (const QList<LinearIssue>& list : {visibleIssues(), linear_.issues(), linear_.teamIssues()}) {
    if (const std::optional<LinearIssue> found = firstWithID(list, id)) {
      openTicket(*found);
      return;
    }
  }
  // Selected before anything is known about the ticket, so the id is already in place when the
  // detail arrives.
  setSelectedTicketID(id);
  loadingIssueDetailIDs_.insert(id);
  emit changed();
  loadInitialTicket(id);  // left to run: it writes only this forge's state
}

// The id is taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<> KingdomTicketForgeModel::loadInitialTicket(QString id) {
  const QPointer<KingdomTicketForgeModel> self(this);
  QCoro::Task<std::optional<LinearIssue>> loading = linear_.loadIssueDetail(id);
  const std::optional<LinearIssue> full = co_await loading;
  // The model may have been destroyed during the wait. From here on members may be touched only
  // after this check, and the same holds in the other coroutines.
  if (!self) co_return;
  if (full) {
    issueDetailCache_.insert(full->id, *full);
    if (full->assigneeID) selectedPersonID_ = full->assigneeID;
  }
  // Runs also when nothing was found, or the ticket would count as loading for ever.
  loadingIssueDetailIDs_.remove(id);
  emit changed();
}

// Fixes its ticket at the start and uses that id throughout, so selecting another ticket during
// the wait does not send the result to the wrong one.
QCoro::Task<> KingdomTicketForgeModel::loadSelectedIssueDetail() {
  const std::optional<LinearIssue> shown = selectedIssue();
  if (!shown) co_return;
  const LinearIssue best = ForgeIssueDisplayResolver::resolvedIssue(shown, cached(shown->id)).value_or(*shown);
  issueDetailCache_.insert(best.id, best);
  // A complete ticket needs no request, but openTicket() or an earlier run may have marked it as
  // loading, so the mark is taken off here.
  if (ForgeIssueDisplayResolver::hasForgeLoadedDetail(best)) {
    loadingIssueDetailIDs_.remove(best.id);
    emit changed();
    co_return;
  }
  loadingIssueDetailIDs_.insert(best.id);
  emit changed();
  const QPointer<KingdomTicketForgeModel> self(this);
  QCoro::Task<> loading = linear_.loadIssueDetailIfNeeded(best, false);
  co_await loading;
  if (!self) co_return;
  // The awaited call returns no ticket, so its result is picked up from the Linear lists. The
  // cache is read again as well, since it may have changed during the wait.
  std::optional<LinearIssue> live = firstWithID(linear_.issues(), best.id);
  if (!live) live = firstWithID(linear_.teamIssues(), best.id);
  const std::optional<LinearIssue> merged =
      ForgeIssueDisplayResolver::resolvedIssue(live, cached(best.id).value_or(best));
  if (merged) issueDetailCache_.insert(best.id, *merged);
  loadingIssueDetailIDs_.remove(best.id);
  emit changed();
}

QCoro::Task<> KingdomTicketForgeModel::moveIssue(LinearIssue issue, LinearWorkflowState state) {
  const QString from = ForgeColumns::ticketColumnID(issue);
  const QString to = ForgeColumns::ticketColumnID(state.name, state.type);
  // Columns are compared, not states: a change between two states of the same column ends here
  // without a request.
  if (from == to) co_return;
  cacheIssue(issue);
  // Written before the request: a refresh that comes meanwhile flies nothing.
  knownTicketColumns_.insert(issue.id, {issue.identifier, to});
  emit changed();
  const QPointer<KingdomTicketForgeModel> self(this);
  // The known column is already the target at this point, so both outcomes below have to write it
  // once more: the old column on failure, the actual one on success.
  QCoro::Task<std::optional<LinearIssue>> moving = linear_.moveIssue(issue, state);
  const std::optional<LinearIssue> updated = co_await moving;
  if (!self) co_return;
  if (!updated) {
    // Nothing moved: no card flies and the ticket is remembered where it
    // stands, so the user is not told of a move that did not happen.
    knownTicketColumns_.insert(issue.id, {issue.identifier, from});
    closeTicket();
    emit linearFailed(linear_.statusLine());
    co_return;
  }
  const LinearIssue merged =
      ForgeIssueDisplayResolver::resolvedIssue(updated, cached(issue.id).value_or(issue)).value_or(issue);
  issueDetailCache_.insert(issue.id, merged);
  // The card flies to the column of the ticket that came back, not to the one asked for. If done
  // was requested and the answer says review, the flight ends in review and the ticket is
  // remembered there.
  const QString landing = ForgeColumns::ticketColumnID(*updated);
  if (to == ForgeColumns::kDone && callbacks_.onLinearDone) callbacks_.onLinearDone(merged, state);
  // Has to be set before closeTicket(), which launches it.
  pendingTicketFlight_ = ForgeTicketFlight::make(issue.id, issue.identifier, from, landing);
  knownTicketColumns_.insert(issue.id, {issue.identifier, landing});
  closeTicket();
}

// A failure is reported, but the ticket is still merged from the cached copy, so the code after
// the wait is the same for both outcomes.
QCoro::Task<> KingdomTicketForgeModel::assignIssue(LinearIssue issue, std::optional<LinearTeamMember> member) {
  cacheIssue(issue);
  const QPointer<KingdomTicketForgeModel> self(this);
  QCoro::Task<std::optional<LinearIssue>> assigning = linear_.assignIssue(issue, member);
  const std::optional<LinearIssue> updated = co_await assigning;
  if (!self) co_return;
  const LinearIssue merged =
      ForgeIssueDisplayResolver::resolvedIssue(updated, cached(issue.id).value_or(issue)).value_or(issue);
  issueDetailCache_.insert(issue.id, merged);
  // Only if this ticket is still open: a late answer must not turn the inbox away from what the
  // user has opened since. An assignment that was removed keeps the selected person.
  if (selectedTicketID_ == issue.id && merged.assigneeID) selectedPersonID_ = merged.assigneeID;
  if (!updated) emit linearFailed(linear_.statusLine());
  emit changed();
}

QCoro::Task<bool> KingdomTicketForgeModel::sendComment(LinearIssue issue, QString body) {
  const QPointer<KingdomTicketForgeModel> self(this);
  QCoro::Task<bool> sending = linear_.addComment(issue, body);
  const bool ok = co_await sending;
  // The caller still gets the result when the model is gone; only the model's own state is left
  // alone.
  if (!self) co_return ok;
  if (ok)
    refreshSelectedIssueCache(linear_.issues() + linear_.teamIssues());
  else
    emit linearFailed(linear_.statusLine());
  co_return ok;
}

// Reports a change only when the id really differs, so clearing an empty follow stays silent. It
// does not emit changed(), which is left to the callers.
void KingdomTicketForgeModel::setFollowed(std::optional<QString> id) {
  if (followedTicketID_ == id) return;
  followedTicketID_ = std::move(id);
  emit followedTicketIDChanged(followedTicketID_);
}

void KingdomTicketForgeModel::toggleFollow(const LinearIssue& issue) {
  // One ticket is followed at a time. With "1" followed, toggling "1" clears the follow and
  // toggling "2" replaces it.
  setFollowed(followedTicketID_ == issue.id ? std::nullopt : std::optional<QString>(issue.id));
  emit changed();
}

void KingdomTicketForgeModel::selectTeam(std::optional<QString> teamName) {
  // Comes first because the visible tickets and people used below depend on it.
  selectedTeamName_ = std::move(teamName);
  const QList<LinearIssue> visible = visibleIssues();
  if (followedTicketID_ && !holdsID(visible, *followedTicketID_)) setFollowed(std::nullopt);
  if (selectedTicketID_ && !holdsID(visible, *selectedTicketID_)) setSelectedTicketID(std::nullopt);
  const QList<KingdomLivePerson> people = visiblePeople();
  // A person hidden by the new filter is replaced by the first visible one, or by nobody if the
  // team has none. If no person was chosen, none is set here.
  if (selectedPersonID_ && !personWithID(people, *selectedPersonID_))
    selectedPersonID_ = people.isEmpty() ? std::nullopt : std::optional<QString>(people.first().id);
  // A board for a hidden person is closed together with its column. A board for the team stays
  // open and shows the newly selected team.
  if (boardScope_ && !boardScope_->isTeam && !personWithID(people, boardScope_->personID)) {
    boardScope_.reset();
    boardColumnID_.reset();
  }
  emit changed();
}

void KingdomTicketForgeModel::targetInbox(const ForgeBoardScope& scope) {
  // Targeting the team keeps the selected person's id.
  inboxShowsTeam_ = scope.isTeam;
  if (!scope.isTeam) selectedPersonID_ = scope.personID;
  // An open board follows the new target and keeps its column; a closed one is not opened by this.
  if (boardScope_) boardScope_ = scope;
  emit changed();
}

// The inbox gets the same target as the board, so closing the board leaves the inbox on the person
// or team last looked at.
void KingdomTicketForgeModel::openBoard(const ForgeBoardScope& scope, std::optional<QString> columnID) {
  boardScope_ = scope;
  boardColumnID_ = std::move(columnID);
  inboxShowsTeam_ = scope.isTeam;
  if (!scope.isTeam) selectedPersonID_ = scope.personID;
  emit changed();
}

void KingdomTicketForgeModel::selectBoardColumn(std::optional<QString> columnID) {
  boardColumnID_ = std::move(columnID);
  emit changed();
}

void KingdomTicketForgeModel::closeBoard() {
  boardScope_.reset();
  boardColumnID_.reset();
  emit changed();
}

QCoro::Task<std::optional<QByteArray>> KingdomTicketForgeModel::screenshotData(QUrl url) {
  return linear_.screenshotData(std::move(url));
}

// Flights.

void KingdomTicketForgeModel::reconcileTicketTransitions(const QHash<QString, ForgeTicketColumnMemory>& snapshot) {
  // With nothing known there is nothing to compare with, so the first tickets to arrive are taken
  // as they stand and do not fly.
  if (knownTicketColumns_.isEmpty()) {
    knownTicketColumns_ = snapshot;
    return;
  }
  // In the order the forge lists its tickets, so flights queue the same way
  // every time; then any id the forge does not list, by id.
  QStringList order;
  for (const LinearIssue& issue : uniqueIssues())
    if (snapshot.contains(issue.id)) order.append(issue.id);
  // Sizes are enough to compare, since order holds only ids that are in the snapshot. The rest is
  // sorted because a hash gives its keys in no fixed order.
  if (order.size() < snapshot.size()) {
    const QSet<QString> listed(order.begin(), order.end());
    QStringList rest;
    for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it)
      if (!listed.contains(it.key())) rest.append(it.key());
    rest.sort();
    order += rest;
  }
  for (const QString& id : order) {
    const auto known = knownTicketColumns_.constFind(id);
    // A ticket seen for the first time has no column to fly from. It is only remembered, and flies
    // from its next change on.
    if (known == knownTicketColumns_.constEnd()) continue;
    const ForgeTicketColumnMemory& now = snapshot[id];
    if (known->columnID != now.columnID)
      launchTicketFlight(ForgeTicketFlight::make(id, now.identifier, known->columnID, now.columnID));
  }
  // Replaces everything known, so tickets that are gone are forgotten and count as new if they
  // come back.
  knownTicketColumns_ = snapshot;
}

// One flight is active and the others wait in order. A flight that repeats the active one or one
// in the queue is dropped, so the same move reported twice shows one card.
void KingdomTicketForgeModel::launchTicketFlight(const ForgeTicketFlight& flight) {
  if (activeTicketFlight_ && activeTicketFlight_->repeats(flight)) return;
  for (const ForgeTicketFlight& queued : queuedTicketFlights_)
    if (queued.repeats(flight)) return;
  if (!activeTicketFlight_)
    beginTicketFlight(flight);
  else
    queuedTicketFlights_.append(flight);
  emit changed();
}

void KingdomTicketForgeModel::beginTicketFlight(const ForgeTicketFlight& flight) {
  activeTicketFlight_ = flight;
  ticketFlightStep_ = 0;
  // The scheduled calls carry this id and compare it with the active flight, so a call left from
  // an earlier flight cannot move or end a later one.
  const QUuid id = flight.id;
  scheduler_.after(kFlightStep, this, [this, id] { playFlightStep(id, 1); });
  emit changed();
}

// Each step schedules the next. Step n comes n × kFlightStep after the start, and the flight ends
// after kFlightLastStep × kFlightStep + kFlightRest, the rest keeping the card at its goal for a
// moment.
void KingdomTicketForgeModel::playFlightStep(QUuid flightID, int step) {
  if (!activeTicketFlight_ || activeTicketFlight_->id != flightID) return;
  ticketFlightStep_ = step;
  if (step < kFlightLastStep)
    scheduler_.after(kFlightStep, this, [this, flightID, step] { playFlightStep(flightID, step + 1); });
  else
    scheduler_.after(kFlightRest, this, [this, flightID] { endFlight(flightID); });
  emit changed();
}

void KingdomTicketForgeModel::endFlight(QUuid flightID) {
  if (!activeTicketFlight_ || activeTicketFlight_->id != flightID) return;
  // Cleared before the queue is looked at, so with nothing waiting the forge is left without a
  // flight. Otherwise the oldest waiting flight starts at once from step 0.
  activeTicketFlight_.reset();
  if (!queuedTicketFlights_.isEmpty()) beginTicketFlight(queuedTicketFlights_.takeFirst());
  emit changed();
}
