/*
 * Turns a realm snapshot and the values read from the live stores into two lists for the
 * inhabitant store: who was seen, and which interactions with the user earn reputation. Small
 * helpers make alias keys out of optional fields and decide whether a ticket's assignee or creator
 * is the user; both lists use them, so a ticket's people are keyed alike in each. The step at the
 * end runs in order: observer() builds the lists, ingester() prepares their ingestion, ingest()
 * hands them to the store and records the meetings digest. The next observer() compares against
 * that digest to decide whether meetings are built again.
 */
#include "kingdom/actors/kingdom_inhabitant_observations.h"

#include <QCryptographicHash>
#include <algorithm>

#include "data/inhabitant_store.h"
#include "data/kingdom_actor_identity_store.h"
#include "kingdom/core/kingdom_occurrence_key.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"
#include "services/linear/linear_auth_store.h"
#include "services/vault/vault_store.h"

namespace KingdomInhabitantObservations {
namespace {

using Kind = Inhabitant::Kind;

QString trimmed(const QString& text) { return Text::trimWhitespaceAndNewlines(text); }
// An absent field reads as an empty string, so callers need only one isEmpty() test for both
// cases.
QString trimmed(const std::optional<QString>& text) { return trimmed(text.value_or(QString())); }
// The identity's own normalisation, so a label compares equal to the user's name whatever its
// case: "léa roux" is "Léa Roux".
QString folded(const QString& text) { return KingdomActorIdentity::normalized(text); }
QString lowerEmail(const QString& text) { return Text::lowercased(trimmed(text)); }

// The keys that were made, in order.
QList<AliasKey> keys(std::initializer_list<std::optional<AliasKey>> made) {
  // A factory that finds nothing usable in its text returns no key, and dropping it here spares
  // every call site the check. The result may be empty.
  QList<AliasKey> kept;
  for (const std::optional<AliasKey>& key : made)
    if (key) kept.append(*key);
  return kept;
}

// Runs the factory only on a field that is set. The factory may still refuse the text, so a set
// field does not guarantee a key.
template <class F>
std::optional<AliasKey> when(const std::optional<QString>& field, F&& make) {
  return field ? make(*field) : std::nullopt;
}

// Only emptiness is tested, so `first` has to arrive trimmed: a name of blanks would otherwise win
// over the fallback.
QString firstNonEmpty(const QString& first, const std::optional<QString>& second) {
  return !first.isEmpty() ? first : second.value_or(QString());
}

// Works on its own copy. Callers pass the values of a QSet, whose order may differ from one run to
// the next.
QStringList sortedByCodePoint(QStringList texts) {
  std::sort(texts.begin(), texts.end(), Text::scalarLess);
  return texts;
}

// Matched by the label, named as the map names the member: the full name
// before the handle.
InhabitantObservation memberObservation(const LinearTeamMember& member) {
  // With neither handle nor full name the label is still "Membre", which then serves both as the
  // name key and as the displayed name.
  const QString label = member.label();
  return {keys({AliasKey::linearMember(member.id), when(member.email, AliasKey::email), AliasKey::name(label)}),
          member.shownName().value_or(label), Kind::colleague};
}

// Finds the assignee by id among the issue's own team members. The first match decides, even when
// it has no address; an assignee known by name alone gives nothing.
std::optional<QString> memberEmail(const LinearIssue& issue) {
  if (!issue.assigneeID) return std::nullopt;
  for (const LinearTeamMember& member : issue.teamMembers)
    if (member.id == *issue.assigneeID) return member.email;
  return std::nullopt;
}

// May be empty, when the issue has neither an assignee id nor a usable name; callers check before
// making anything of it.
QList<AliasKey> assigneeKeys(const LinearIssue& issue) {
  return keys({when(issue.assigneeID, AliasKey::linearMember), when(memberEmail(issue), AliasKey::email),
               AliasKey::name(issue.assigneeName.value_or(QString()))});
}

std::optional<QList<AliasKey>> creatorKeys(const LinearIssue& issue) {
  const QList<AliasKey> made =
      keys({when(issue.creatorEmail, AliasKey::email), AliasKey::name(issue.creatorName.value_or(QString()))});
  if (made.isEmpty()) return std::nullopt;
  return made;
}

std::optional<InhabitantObservation> observation(QList<AliasKey> keys, QString displayName, Kind kind) {
  if (keys.isEmpty()) return std::nullopt;
  return InhabitantObservation{std::move(keys), std::move(displayName), kind};
}

// The raw id is the last resort for display: an assignee with id "42" and no name is shown as
// "42".
std::optional<InhabitantObservation> assigneeObservation(const LinearIssue& issue) {
  return observation(assigneeKeys(issue), firstNonEmpty(trimmed(issue.assigneeName), issue.assigneeID),
                     Kind::colleague);
}

std::optional<InhabitantObservation> creatorObservation(const LinearIssue& issue) {
  return observation(creatorKeys(issue).value_or(QList<AliasKey>()),
                     firstNonEmpty(trimmed(issue.creatorName), issue.creatorEmail), Kind::colleague);
}

// `alsoMine`: the keys of the people of the sources who are the user (their
// Linear member, the assignee or creator of a ticket of theirs).
std::optional<InhabitantObservation> currentUserObservation(const Sources& sources,
                                                            const QList<AliasKey>& alsoMine) {
  const KingdomActorIdentity& identity = sources.identity;
  QList<AliasKey> made;
  for (const QString& alias : sortedByCodePoint(identity.emailAliases.values()))
    if (std::optional<AliasKey> key = AliasKey::email(alias)) made.append(*key);
  made.append(keys({when(identity.familyProfileID, AliasKey::familyProfile),
                    when(identity.linearMemberID, AliasKey::linearMember),
                    AliasKey::name(trimmed(identity.displayName))}));
  // Appended as collected, so a key can be repeated when the user was met several times.
  made.append(alsoMine);
  QString name = trimmed(identity.displayName);
  // An undeclared name falls back to the primary address, then to the Linear account's name. With
  // none of them the name stays empty, but the user is still observed if there is a key.
  if (name.isEmpty()) name = identity.primaryEmail().value_or(sources.linearViewerName.value_or(QString()));
  return observation(made, name, Kind::current);
}

bool isMeCreator(const LinearIssue& issue, const Sources& sources) {
  const QString name = trimmed(issue.creatorName);
  const QString email = trimmed(issue.creatorEmail);
  // Without this test an issue with no known creator would be looked up under the bare reference
  // "linear:creator::".
  if (name.isEmpty() && email.isEmpty()) return false;
  return sources.identity.isCurrentLinearMember(QStringLiteral("linear:creator:") + name + u':' + email, name,
                                                email.isEmpty() ? std::nullopt : std::optional<QString>(email),
                                                sources.linearViewerName, std::nullopt);
}

bool isMeAssignee(const LinearIssue& issue, const Sources& sources) {
  std::optional<QString> reference = issue.assigneeID;
  // Without an id, the name stands in as the reference: "linear:name:Paul". An issue with neither
  // is nobody's, so not the user's.
  if (!reference && issue.assigneeName) reference = QStringLiteral("linear:name:") + *issue.assigneeName;
  if (!reference) return false;
  return sources.identity.isCurrentLinearMember(
      *reference, issue.assigneeName.value_or(QString()), memberEmail(issue), sources.linearViewerName,
      sources.identity.selectedMemberLabel(issue, sources.linearTeams, sources.linearStoreIssues));
}

// Callers set exactly one of the three counts to 1, so each event is a single meeting, shared
// ticket or completed ticket.
InhabitantReputationEvent event(QString id, QList<AliasKey> keys, qint64 meetings, qint64 tickets,
                                qint64 completed) {
  return {std::move(id), std::move(keys), meetings, tickets, completed};
}

}  // namespace

QList<InhabitantObservation> build(const KingdomRealmSnapshot& snapshot, const Sources& sources) {
  QList<InhabitantObservation> seen;
  const auto add = [&](std::optional<InhabitantObservation> made) {
    if (made) seen.append(std::move(*made));
  };
  // The user met in the sources is the user, never a colleague of theirs:
  // their Linear identity joins their own entry.
  QList<AliasKey> mine;
  const auto addUnlessMine = [&](std::optional<InhabitantObservation> made, bool isMe) {
    // Only the keys of the user's sighting are kept; its display name and kind are dropped. A
    // missing observation goes to add(), which ignores it.
    if (made && isMe)
      mine.append(made->keys);
    else
      add(std::move(made));
  };
  const auto isMeMember = [&](const LinearTeamMember& member) {
    return sources.identity.isCurrentLinearMember(member.id, member.label(), member.email,
                                                  sources.linearViewerName, std::nullopt);
  };
  for (const LinearTeamContext& team : sources.linearTeams)
    for (const LinearTeamMember& member : team.members)
      addUnlessMine(memberObservation(member), isMeMember(member));
  for (const LinearIssue& issue : snapshot.linearIssues) {
    for (const LinearTeamMember& member : issue.teamMembers)
      addUnlessMine(memberObservation(member), isMeMember(member));
    addUnlessMine(assigneeObservation(issue), isMeAssignee(issue, sources));
    addUnlessMine(creatorObservation(issue), isMeCreator(issue, sources));
  }
  for (const VaultProfile& profile : sources.vaultProfiles)
    add(observation(keys({AliasKey::familyProfile(profile.id), AliasKey::name(profile.name)}), profile.name,
                    Kind::family));
  for (const TodoistTask& task : snapshot.todoistTasks) {
    add(observation(keys({when(task.assigneeId, AliasKey::todoistAssignee),
                          AliasKey::name(task.assigneeName.value_or(QString()))}),
                    firstNonEmpty(trimmed(task.assigneeName), task.assigneeId), Kind::external));
  }
  for (const Quest& quest : snapshot.quests) {
    // Organizers are observed only while their invitation awaits an answer. Those of other
    // meetings can still earn events in buildReputation().
    if (!quest.needsResponse) continue;
    const DayEvent* found = snapshot.dayEvent(quest);
    if (!found) continue;
    const DayEvent& invitation = *found;
    add(observation(keys({when(invitation.organizerEmail.toOptional(), AliasKey::email),
                          AliasKey::name(trimmed(invitation.organizerLabel.toOptional()))}),
                    firstNonEmpty(trimmed(invitation.organizerLabel.toOptional()),
                                  invitation.organizerEmail.toOptional()),
                    Kind::external));
  }
  // Has to follow the Linear loops above: `mine` is complete only once every team and issue has
  // been gone through.
  add(currentUserObservation(sources, mine));
  return seen;
}

// Covers the values that the meeting part of buildReputation() reads. A new input there has to be
// added here too, or the step would take a changed window for an unchanged one. The order of the
// quests counts: a reordered window gives another digest, which costs one more build but credits
// nothing twice.
QByteArray meetingsDigest(const KingdomRealmSnapshot& snapshot, const Sources& sources) {
  QCryptographicHash digest(QCryptographicHash::Blake2s_128);
  // Each value told apart from the next by its length.
  const auto add = [&digest](const QString& text) {
    // Without the length, "ab" then "c" would hash like "a" then "bc".
    const qint64 size = text.size();
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    digest.addData(
        QByteArrayView(reinterpret_cast<const char*>(text.constData()), size * qint64(sizeof(QChar))));
  };
  const auto addOptional = [&add](const std::optional<QString>& text) {
    // The leading '+' keeps a present but empty text ("+") apart from an absent one ("").
    add(text ? u'+' + *text : QString());
  };
  // Sorted because the aliases are a set: the same addresses must hash alike whatever order they
  // come out in.
  QStringList emails(sources.identity.emailAliases.cbegin(), sources.identity.emailAliases.cend());
  std::sort(emails.begin(), emails.end());
  add(QString::number(emails.size()));
  for (const QString& email : std::as_const(emails)) add(email);
  add(sources.identity.displayName);
  for (const Quest& quest : snapshot.quests) {
    const DayEvent* meeting = snapshot.dayEvent(quest);
    // A meeting that names nobody yields no event, so its coming or going leaves the digest as it
    // was.
    if (!meeting || (!meeting->organizerEmail && !meeting->organizerLabel &&
                     meeting->attendeeEmails.isEmpty() && meeting->attendeeLabels.isEmpty()))
      continue;
    add(meeting->id);
    const double start = quest.startDate.secondsSinceReference;
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&start), sizeof start));
    addOptional(meeting->organizerEmail.toOptional());
    addOptional(meeting->organizerLabel.toOptional());
    for (const QStringList* people : {&meeting->attendeeEmails, &meeting->attendeeLabels}) {
      // The count marks where the addresses end and the labels begin: one person moved from one
      // list to the other changes the digest.
      add(QString::number(people->size()));
      for (const QString& person : *people) add(person);
    }
  }
  return digest.result();
}

QList<InhabitantReputationEvent> buildReputation(const KingdomRealmSnapshot& snapshot, const Sources& sources,
                                                 bool withMeetings) {
  const QSet<QString>& myEmails = sources.identity.emailAliases;
  const QString myName = folded(sources.identity.displayName);
  // Keys of occurrence and person. They stop a second event when an occurrence comes up in two
  // quests or a label is repeated.
  QSet<QString> seen;
  QList<InhabitantReputationEvent> meetings;
  // An empty selection skips the meetings alone; the ticket events below are built either way.
  const KingdomQuestSelection metAt = withMeetings ? snapshot.quests : KingdomQuestSelection();
  for (const Quest& quest : metAt) {
    const DayEvent* found = snapshot.dayEvent(quest);
    if (!found) continue;
    const DayEvent& meeting = *found;
    // The start tells occurrences with the same event id apart, as in "m|800000000.0". This text
    // becomes part of the interaction id, so another format would make meetings already credited
    // look new.
    const QString occurrence =
        meeting.id + u'|' + Numeric::swiftDescription(quest.startDate.secondsSinceReference);
    QStringList addresses;
    if (meeting.organizerEmail) addresses.append(*meeting.organizerEmail);
    addresses.append(meeting.attendeeEmails);
    QSet<QString> candidates;
    for (const QString& address : addresses) {
      const QString lowered = lowerEmail(address);
      if (!lowered.isEmpty() && !myEmails.contains(lowered)) candidates.insert(lowered);
    }
    // Addresses win over labels: nothing pairs the two, so using both could count one person
    // twice. Labels are read only when no address but the user's own is left.
    if (!candidates.isEmpty()) {
      for (const QString& email : sortedByCodePoint(candidates.values())) {
        const QString key = occurrence + QStringLiteral("|e:") + email;
        if (seen.contains(key)) continue;
        seen.insert(key);
        if (std::optional<AliasKey> alias = AliasKey::email(email))
          meetings.append(event(QStringLiteral("meet:") + key, {*alias}, 1, 0, 0));
      }
      continue;
    }
    QStringList labels;
    if (meeting.organizerLabel) labels.append(*meeting.organizerLabel);
    labels.append(meeting.attendeeLabels);
    // Labels keep their list order, organizer first. The id uses the folded name, so "Élise" and
    // "elise" give one event, whose alias is made from the first spelling.
    for (const QString& label : labels) {
      const QString name = folded(label);
      if (name.isEmpty() || name == myName) continue;
      const QString key = occurrence + QStringLiteral("|n:") + name;
      if (seen.contains(key)) continue;
      seen.insert(key);
      if (std::optional<AliasKey> alias = AliasKey::name(label))
        meetings.append(event(QStringLiteral("meet:") + key, {*alias}, 1, 0, 0));
    }
  }

  QList<InhabitantReputationEvent> handled;
  for (const LinearIssue& issue : snapshot.linearIssues) {
    if (!issue.assigneeID && !issue.assigneeName) continue;
    const bool assigneeIsMe = isMeAssignee(issue, sources);
    const bool creatorIsMe = isMeCreator(issue, sources);
    // Exactly one side has to be the user. Both means a ticket of their own, neither means a
    // ticket between others.
    if (assigneeIsMe == creatorIsMe) continue;
    const std::optional<QList<AliasKey>> other =
        assigneeIsMe ? creatorKeys(issue) : std::optional<QList<AliasKey>>(assigneeKeys(issue));
    if (!other || other->isEmpty()) continue;
    handled.append(event(QStringLiteral("cot:") + issue.id, *other, 0, 1, 0));
  }

  QList<InhabitantReputationEvent> completed;
  for (const LinearIssue& issue : snapshot.recentLinearDoneIssues) {
    // Counts only tickets the user created and somebody else carried out. The "del:" prefix keeps
    // these ids apart from "cot:", so one ticket can earn both credits.
    if (!isMeCreator(issue, sources) || isMeAssignee(issue, sources)) continue;
    const QList<AliasKey> other = assigneeKeys(issue);
    if (other.isEmpty()) continue;
    completed.append(event(QStringLiteral("del:") + issue.id, other, 0, 0, 1));
  }
  return meetings + handled + completed;
}

}  // namespace KingdomInhabitantObservations

KingdomInhabitantStep::Observer KingdomInhabitantObservationsStep::observer() const {
  // Values, read now: the work over them runs on a worker.
  KingdomInhabitantObservations::Sources sources;
  sources.linearTeams = linear_.teams();
  sources.linearStoreIssues = linear_.issues();
  sources.linearViewerName = linear_.viewerName();
  sources.vaultProfiles = vault_.profiles();
  sources.identity = identity_.identity();
  // The digest is copied with the sources: the closure compares against what had been ingested
  // when observer() was called, even if ingest() runs meanwhile.
  return [sources = std::move(sources), ingested = meetingsIngested_](const KingdomRealmSnapshot& snapshot) {
    QByteArray digest = KingdomInhabitantObservations::meetingsDigest(snapshot, sources);
    // Before the first ingestion the stored digest is empty and the new one is 16 bytes long, so
    // the meetings are built.
    const bool meetings = digest != ingested;
    return KingdomInhabitantsMet{KingdomInhabitantObservations::build(snapshot, sources),
                                 KingdomInhabitantObservations::buildReputation(snapshot, sources, meetings),
                                 std::move(digest)};
  };
}

KingdomInhabitantStep::Ingester KingdomInhabitantObservationsStep::ingester() const {
  return [work = inhabitants_.ingestion()](KingdomInhabitantsMet& met) {
    // With nothing to hand over, `met.ingestion` stays unset and ingest() takes its direct path.
    if (met.observations.isEmpty() && met.reputation.isEmpty()) return;
    met.ingestion = work(met.observations, met.reputation);
  };
}

// The digest is recorded after the store has taken the lists. A result that is built but never
// ingested leaves the old digest in place, so its meetings are built again next time.
void KingdomInhabitantObservationsStep::ingest(const KingdomInhabitantsMet& met) {
  // Worked out over the book as it was: done again here only when the book
  // changed meanwhile.
  if (!met.ingestion || !inhabitants_.adopt(*met.ingestion))
    inhabitants_.ingest(met.observations, met.reputation);
  // Credited now, and counted for good: the same meetings need not come again.
  meetingsIngested_ = met.meetingsDigest;
}
