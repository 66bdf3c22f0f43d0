// Linear change detection: the new read of the user's queue against the last
// one gives new tickets, reassignments (with a pulse), state changes, new
// comments and tickets that left the queue; tickets that reached a done state
// are gathered per assignee for the delivery announcements.

#include "kingdom/live/kingdom_live_store.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

bool isDuplicate(const KingdomLiveLinearMemory& issue) {
  if (Text::lowercased(orEmpty(issue.stateType)) == QLatin1String("duplicate")) return true;
  return Text::trimWhitespaceAndNewlines(Text::fold(orEmpty(issue.stateName))) == QLatin1String("duplicate");
}

void addToGroup(QList<std::pair<QString, QList<KingdomLiveLinearMemory>>>& groups, const QString& assigneeID,
                const KingdomLiveLinearMemory& record) {
  for (auto& [assignee, records] : groups) {
    if (assignee == assigneeID) {
      records.append(record);
      return;
    }
  }
  groups.append({assigneeID, {record}});
}

}  // namespace

bool KingdomLiveStore::isDone(const std::optional<QString>& stateName,
                              const std::optional<QString>& stateType) {
  if (stateType && (*stateType == QLatin1String("completed") || *stateType == QLatin1String("canceled") ||
                    *stateType == QLatin1String("cancelled")))
    return true;
  static const QLatin1String kDoneWords[] = {QLatin1String("done"),      QLatin1String("termine"),
                                             QLatin1String("livre"),     QLatin1String("resolved"),
                                             QLatin1String("closed"),    QLatin1String("canceled"),
                                             QLatin1String("cancelled"), QLatin1String("annule")};
  const QString folded = Text::fold(orEmpty(stateName));
  for (const QLatin1String word : kDoneWords)
    if (folded.contains(word)) return true;
  return false;
}

void KingdomLiveStore::pulse(const QString& issueID, const QString& label, const std::optional<QString>& from,
                             const std::optional<QString>& to) {
  const QUuid id = QUuid::createUuid();
  pulses_.append({id, issueID, label, from, to});
  pendingChanges_ |= pulsesChange;
  scheduler_.after(kPulseLifetime, this, [this, id] {
    Notice notice(*this);
    pulses_.removeIf([&](const KingdomLivePulse& p) { return p.id == id; });
    pendingChanges_ |= pulsesChange;
  });
}

void KingdomLiveStore::ingestLinearIssues(const QList<LinearIssue>& issues,
                                          const QList<LinearIssue>& recentDoneIssues) {
  Notice notice(*this);

  // A light read says nothing of the comments: the last known count stays.
  LinearRead merged;
  merged.items.reserve(issues.size());
  merged.indexByKey.reserve(issues.size());
  for (const LinearIssue& issue : issues) {
    if (merged.indexByKey.contains(issue.id)) continue;
    KingdomLiveLinearMemory record = KingdomLiveLinearMemory::fromIssue(issue);
    if (!record.commentsKnown) {
      if (const KingdomLiveLinearMemory* old = issuesByID_.find(issue.id); old && old->commentsKnown) {
        record.commentCount = old->commentCount;
        record.commentsKnown = true;
      }
    }
    merged.insert(issue.id, record);
  }

  QList<KingdomLiveLinearMemory> doneList;
  for (const LinearIssue& issue : recentDoneIssues) {
    if (isDone(issue.stateName, issue.stateType)) doneList.append(KingdomLiveLinearMemory::fromIssue(issue));
  }

  if (!initialized_) {
    for (const KingdomLiveLinearMemory& record : doneList) announcedDoneIssueIDs_.insert(record.id);
    issuesByID_ = std::move(merged);
    initialized_ = true;
    return;
  }

  DoneGroups groups;
  for (const KingdomLiveLinearMemory& now : merged.items) {
    if (isDuplicate(now)) continue;
    const KingdomLiveLinearMemory* old = issuesByID_.find(now.id);
    if (!old) {
      insertEvent(KingdomLiveEventKind::linearCreated, now.identifier, now.title, now.id);
      continue;
    }
    if (old->assigneeID != now.assigneeID) {
      const QString unassigned = Loc::text("Non assigné");
      insertEvent(KingdomLiveEventKind::linearAssigned, now.identifier,
                  old->assigneeName.value_or(unassigned) + QStringLiteral(" → ") +
                      now.assigneeName.value_or(unassigned),
                  now.id);
      pulse(now.id, now.identifier, old->assigneeID, now.assigneeID);
    }
    if (old->stateID != now.stateID) {
      const bool started = now.stateType == QLatin1String("started");
      insertEvent(started ? KingdomLiveEventKind::linearStarted : KingdomLiveEventKind::linearState,
                  now.identifier, now.stateName.value_or(Loc::text("Statut changé")), now.id);
      if (!isDone(old->stateName, old->stateType) && isDone(now.stateName, now.stateType) && now.assigneeID)
        addToGroup(groups, *now.assigneeID, now);
    }
    if (old->commentsKnown && now.commentsKnown && old->commentCount < now.commentCount)
      insertEvent(KingdomLiveEventKind::linearState, now.identifier, Loc::text("Nouveau commentaire"),
                  now.id);
  }

  for (const KingdomLiveLinearMemory& old : issuesByID_.items) {
    if (merged.indexByKey.contains(old.id)) continue;
    insertEvent(KingdomLiveEventKind::linearClosed, old.identifier,
                old.stateName.value_or(Loc::text("Sorti de la file")), old.id);
  }

  for (const KingdomLiveLinearMemory& record : doneList)
    if (record.assigneeID) addToGroup(groups, *record.assigneeID, record);
  recordLinearDoneGroups(groups);

  issuesByID_ = std::move(merged);
  initialized_ = true;
}
