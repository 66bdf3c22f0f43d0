// The Linear colleagues of the live map.
#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "app/ui/localized.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/linear/forge_columns.h"

namespace {

// The key under which tickets without an assignee are grouped. It shares the key space of real
// member ids, which is why buildLinearPeople has to decide whether it may stay among the
// candidates.
const QString kUnassigned = QStringLiteral("unassigned");

// A name shown to the user, and the same name as it seeds a sprite: a
// fallback name seeds in French whatever the language, so that the person
// wears one sprite on every machine.
struct PersonName {
  QString shown;
  QString seeded;
};

PersonName fallbackName(const char* french) { return {localized(french), QString::fromUtf8(french)}; }

PersonName memberName(const LinearTeamMember& member) {
  if (const auto shown = member.shownName()) return {*shown, *shown};
  return fallbackName("Membre");
}

// Indexes by person id, filled once by buildLinearPeople and only read afterwards. An id may be
// present in just one of the three, so each reader has to cope with its absence in the others. The
// ticket lists keep the order of the visible tickets, and first() relies on it.
struct Tables {
  QHash<QString, QList<LinearIssue>> issuesByAssignee;
  QHash<QString, LinearTeamMember> membersByID;
  QHash<QString, KingdomLinearDoneAnnouncement> latestDone;
};

// The label used for ranking only. The ticket's name comes first here, whereas buildPerson prefers
// the directory's, so the two can differ. Someone known only by a delivery ranks by id, not by the
// name on that delivery.
QString sortLabel(const Tables& tables, const QString& id) {
  const QList<LinearIssue> tickets = tables.issuesByAssignee.value(id);
  if (!tickets.isEmpty() && tickets.first().assigneeName) return *tickets.first().assigneeName;
  if (const auto member = tables.membersByID.constFind(id); member != tables.membersByID.cend())
    return memberName(*member).shown;
  return id;
}

// The first `limit` candidates in the people's order.
QStringList firstCandidates(const Tables& tables, const QSet<QString>& candidates, qsizetype limit) {
  // Labels are ordered by the rules of the app's language, not the system's. One sort key is made
  // per candidate, so the sort compares ready keys instead of collating the names again each time.
  QCollator collator{QLocale(Loc::currentLanguage())};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  struct Rank {
    QString id;
    bool delivered;
    qsizetype ticketCount;
    QCollatorSortKey label;
  };
  std::vector<Rank> ranks;
  ranks.reserve(candidates.size());
  for (const QString& id : candidates) {
    ranks.push_back({id, tables.latestDone.contains(id), tables.issuesByAssignee.value(id).size(),
                     collator.sortKey(sortLabel(tables, id))});
  }
  // Clamped because an iterator past the end would be undefined: with a limit of 10, 4 candidates
  // are all sorted and 12 are cut to 10.
  const auto middle = ranks.begin() + std::min(limit, qsizetype(ranks.size()));
  // Deliverers come first, then those with more tickets, then the label. The candidates come out
  // of a hash set in no fixed order and partial_sort is not stable, so the final comparison by id
  // is what makes order and cut repeatable.
  std::partial_sort(ranks.begin(), middle, ranks.end(), [](const Rank& a, const Rank& b) {
    if (a.delivered != b.delivered) return a.delivered;
    if (a.ticketCount != b.ticketCount) return a.ticketCount > b.ticketCount;
    if (const int order = a.label.compare(b.label); order != 0) return order < 0;
    return Text::scalarLess(a.id, b.id);
  });
  QStringList ids;
  for (auto it = ranks.begin(); it != middle; ++it) ids.append(it->id);
  return ids;
}

// Works for an id found in any one of the tables. The member and delivery pointers point into
// these tables, which must not change while the person is built.
KingdomLivePerson buildPerson(const QString& id, const Tables& tables,
                              const KingdomLiveMapModel::LinearPeopleInput& input) {
  const QList<LinearIssue> tickets = tables.issuesByAssignee.value(id);
  const auto memberAt = tables.membersByID.constFind(id);
  const LinearTeamMember* member = memberAt == tables.membersByID.cend() ? nullptr : &*memberAt;
  const auto doneAt = tables.latestDone.constFind(id);
  const KingdomLinearDoneAnnouncement* delivery = doneAt == tables.latestDone.cend() ? nullptr : &*doneAt;

  // A colleague the teams know is named as everywhere else in the kingdom
  // (their full name before their handle), whatever name a ticket carries.
  PersonName name;
  if (const std::optional<QString> shown = member ? member->shownName() : std::nullopt) {
    name = {*shown, *shown};
  } else if (!tickets.isEmpty() && tickets.first().assigneeName) {
    name = {*tickets.first().assigneeName, *tickets.first().assigneeName};
  } else if (delivery && delivery->assigneeName) {
    name = {*delivery->assigneeName, *delivery->assigneeName};
  } else {
    // A known member without a label is "Membre"; without a member the name is "Non assigné", both
    // for the unassigned group and for someone whose delivery carries no name.
    name = member ? memberName(*member) : fallbackName("Non assigné");
  }

  KingdomLivePerson person;
  person.id = id;
  person.name = name.shown;
  person.email = member ? member->email : std::nullopt;
  // Needs the name and email set just above, and must itself come before the sprite choice, which
  // depends on it.
  person.isCurrentUser = input.identity.isCurrentLinearMember(id, person.name, person.email, input.viewerName,
                                                              input.selectedMemberLabel);
  person.teams = input.teamsByMemberID.value(id);

  const QString noTeam = localized("Sans équipe");
  for (const LinearIssue& ticket : tickets) {
    person.teamBreakdown[ticket.teamName.value_or(noTeam)] += 1;
    if (ticket.stateType == QLatin1String("started")) person.inProgressCount += 1;
  }
  person.issueCount = tickets.size();
  // Delivered tickets are added to the open ones. Without a team of its own the delivery goes to
  // the team of the first ticket in input order; if that is unknown too, only issueCount grows, so
  // the breakdown may sum to less than the total.
  if (delivery) {
    person.issueCount += delivery->deliveredCount;
    std::optional<QString> team = delivery->teamName;
    if (!team && !tickets.isEmpty()) team = tickets.first().teamName;
    if (team) person.teamBreakdown[*team] += delivery->deliveredCount;
  }

  person.issues = tickets;
  // Latest first, undated last. Two undated tickets compare as equal, as the sort requires, and
  // the stable sort leaves them, like those of one instant, in input order.
  std::stable_sort(person.issues.begin(), person.issues.end(), [](const LinearIssue& a, const LinearIssue& b) {
    if (!b.updatedAt) return a.updatedAt.has_value();
    return a.updatedAt && *a.updatedAt > *b.updatedAt;
  });
  // The done column is only for someone with no ticket left and at least one delivered; a single
  // remaining ticket puts the choice back on the tickets.
  person.forgeColumnID = tickets.isEmpty() && delivery && delivery->deliveredCount >= 1
                             ? ForgeColumns::kDone
                             : ForgeColumns::dominantTicketColumnID(tickets);

  if (person.isCurrentUser && input.currentSpriteAssetName) {
    person.spriteAssetName = input.currentSpriteAssetName;
  } else if (const auto profile = KingdomLinearSpriteResolver::matchingProfile(person.name, person.email,
                                                                               person.isCurrentUser,
                                                                               input.spriteProfiles);
             profile && profile->spriteAssetName()) {
    person.spriteAssetName = profile->spriteAssetName();
  } else {
    // Uses name.seeded, not person.name: the shown fallback name changes with the language and
    // would change the sprite with it.
    person.spriteAssetName = KingdomLinearSpriteResolver::fallbackSpriteAssetName(id + u'|' + name.seeded);
  }

  // The cutoff itself still counts as recent. Age and shown ids silence the bubble only; the
  // delivery has already been added to the counts above.
  if (delivery && delivery->createdAt >= input.speechCutoff && !input.shownSpeechIDs.contains(delivery->id)) {
    person.speechID = delivery->id;
    person.speechText = delivery->message;
  }
  return person;
}

}  // namespace

QHash<QString, KingdomLinearDoneAnnouncement> KingdomLiveMapModel::latestDoneByAssigneeID(
    const QList<KingdomLinearDoneAnnouncement>& announcements) {
  QHash<QString, KingdomLinearDoneAnnouncement> latest;
  for (const KingdomLinearDoneAnnouncement& announcement : announcements) {
    const auto kept = latest.constFind(announcement.assigneeID);
    // With >= the first of two announcements at one instant stays. Counts are not summed: an
    // assignee's older announcements are dropped with theirs.
    if (kept != latest.cend() && kept->createdAt >= announcement.createdAt) continue;
    latest.insert(announcement.assigneeID, announcement);
  }
  return latest;
}

QList<KingdomLivePerson> KingdomLiveMapModel::buildLinearPeople(const LinearPeopleInput& input) {
  // Filtered before any grouping, so a ticket the forge hides neither counts nor brings its
  // assignee or embedded members onto the map.
  const QList<LinearIssue> visible = ForgeColumns::forgeVisibleLinearIssues(input.linearTeamIssues);
  Tables tables;
  bool anyUnassigned = false;
  for (const LinearIssue& issue : visible) {
    anyUnassigned |= !issue.assigneeID.has_value();
    tables.issuesByAssignee[issue.assigneeID.value_or(kUnassigned)].append(issue);
  }
  for (const LinearTeamMember& member : input.linearMembers) tables.membersByID.insert(member.id, member);
  // Must run after the directory loop: insert replaces the entry of the same id, so the member
  // embedded in a ticket wins over the listed one.
  for (const LinearIssue& issue : visible) {
    for (const LinearTeamMember& member : issue.teamMembers) tables.membersByID.insert(member.id, member);
  }
  tables.latestDone = latestDoneByAssigneeID(input.linearDoneAnnouncements);

  QSet<QString> candidates;
  for (auto it = tables.issuesByAssignee.cbegin(); it != tables.issuesByAssignee.cend(); ++it)
    candidates.insert(it.key());
  for (auto it = tables.membersByID.cbegin(); it != tables.membersByID.cend(); ++it) candidates.insert(it.key());
  // Drops a directory member whose id happens to be "unassigned" when every visible ticket has an
  // assignee. It runs before the deliveries are added, so a delivery under that id still brings it
  // in.
  if (!anyUnassigned) candidates.remove(kUnassigned);
  for (auto it = tables.latestDone.cbegin(); it != tables.latestDone.cend(); ++it) candidates.insert(it.key());

  // The cut comes before the building, so persons are built only for the ids that stay, and in
  // ranked order.
  const QStringList ids = firstCandidates(tables, candidates, kMaxLinearPeople);
  QList<KingdomLivePerson> people;
  people.reserve(ids.size());
  for (const QString& id : ids) people.append(buildPerson(id, tables, input));
  return people;
}
