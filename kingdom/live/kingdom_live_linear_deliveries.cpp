// Delivered tickets: each one a feed event, each person who delivered one
// announcement listing them and a walk from the forge to the factions. A
// ticket is announced at most once while the store lives.

#include <algorithm>

#include "kingdom/live/kingdom_live_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

void KingdomLiveStore::recordLinearDone(const LinearIssue& issue, const std::optional<QString>& stateName,
                                        const std::optional<QString>& stateType) {
  const std::optional<QString> name = stateName ? stateName : issue.stateName;
  const std::optional<QString> type = stateType ? stateType : issue.stateType;
  if (!isDone(name, type) || !issue.assigneeID) return;
  KingdomLiveLinearMemory record = KingdomLiveLinearMemory::fromIssue(issue);
  record.stateName = name;
  record.stateType = type;
  record.commentsKnown = true;
  Notice notice(*this);
  // The Linear memory stays as it is: the next read still reports the move,
  // but not a second delivery.
  recordLinearDoneGroups(DoneGroups{{*issue.assigneeID, QList<KingdomLiveLinearMemory>{record}}});
}

void KingdomLiveStore::recordLinearDoneGroups(const DoneGroups& groups) {
  for (const auto& [assigneeID, records] : groups) {
    QList<KingdomLiveLinearMemory> fresh;
    for (const KingdomLiveLinearMemory& record : records) {
      if (announcedDoneIssueIDs_.contains(record.id)) continue;
      announcedDoneIssueIDs_.insert(record.id);
      fresh.append(record);
    }
    if (fresh.isEmpty()) continue;

    for (const KingdomLiveLinearMemory& record : fresh)
      insertEvent(KingdomLiveEventKind::linearClosed, record.identifier,
                  record.assigneeName.value_or(Loc::text("Livré")), record.id);

    QStringList ids;
    for (const KingdomLiveLinearMemory& record : fresh) ids.append(record.id);
    std::sort(ids.begin(), ids.end());
    const QString message = doneMessage(fresh);
    announcements_.prepend({QStringLiteral("linear-done|") + assigneeID + QLatin1Char('|') + ids.join(','),
                            assigneeID, fresh.first().assigneeName, fresh.first().teamName, fresh.size(),
                            message, clock_.now()});
    pendingChanges_ |= announcementsChange;
    insertMapSignal(QStringLiteral("linear:") + assigneeID, KingdomRealmID::tickets, KingdomRealmID::factions,
                    message, 82);
  }
  if (announcements_.size() > kMaxAnnouncements) announcements_.resize(kMaxAnnouncements);
}

QString KingdomLiveStore::doneMessage(const QList<KingdomLiveLinearMemory>& records) {
  const KingdomLiveLinearMemory& first = records.first();
  if (records.size() == 1) return Format::format(Loc::text("%@ livré. %@"), {first.identifier, first.title});
  QStringList identifiers;
  for (qsizetype i = 0; i < records.size() && i < 4; ++i) identifiers.append(records[i].identifier);
  QString listed = identifiers.join(QStringLiteral(", "));
  if (records.size() >= 5) listed += QStringLiteral("…");
  return Format::format(Loc::plural("live.delivered", qint64(records.size()), "%lld ticket livré : %@", "%lld tickets livrés : %@"), {qint64(records.size()), listed});
}
