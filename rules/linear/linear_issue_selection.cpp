/*
 * Reduces the issues read from the teams to three capped lists. select() first works out once per
 * node whether it is done, then calls pick() three times over the same nodes with a different test
 * each time. Those tests receive an index rather than a node, because the done flags are stored by
 * position. pick() handles pointers until the end and converts only the records it returns.
 */
#include "rules/linear/linear_issue_selection.h"

#include <QHash>
#include <algorithm>

#include "rules/core/text.h"

namespace {

// An assignee without an id never matches, whatever their name.
bool isViewers(const LinearIssueNode& node, const QString& viewerID) {
  return node.assignee && node.assignee->id && *node.assignee->id == viewerID;
}

// The records that pass, one per id, newest first, at most cap of them, as issues.
// keep(i) tells whether nodes[i] is selected.
template <class Keep>
QList<LinearIssue> pick(const QList<LinearIssueNode>& nodes, qsizetype cap, Keep&& keep) {
  // These point into nodes, which must stay unchanged until the conversion below is over.
  QList<const LinearIssueNode*> kept;
  // Maps an id to its place in kept, not in nodes. For passing records a, b, a the third
  // overwrites slot 0, leaving the later a, then b.
  QHash<QString, qsizetype> slotOfId;
  for (qsizetype i = 0; i < nodes.size(); ++i) {
    if (!keep(i)) continue;
    const LinearIssueNode& node = nodes.at(i);
    const auto slot = slotOfId.constFind(node.id);
    if (slot != slotOfId.constEnd()) {
      kept[*slot] = &node;
    } else {
      slotOfId.insert(node.id, kept.size());
      kept.append(&node);
    }
  }
  // The sort must be stable, since equal dates keep their slot order. Two undated records compare
  // false both ways, so they count as equal.
  std::stable_sort(kept.begin(), kept.end(), [](const LinearIssueNode* a, const LinearIssueNode* b) {
    if (!a->updatedAt) return false;
    return !b->updatedAt || *a->updatedAt > *b->updatedAt;
  });
  QList<LinearIssue> issues;
  // The cap is applied after the sort, so it is the oldest and undated records that drop out.
  const qsizetype count = std::min(cap, kept.size());
  issues.reserve(count);
  for (qsizetype i = 0; i < count; ++i) issues.append(kept.at(i)->issue());
  return issues;
}

}  // namespace

namespace LinearIssueSelection {

bool isDone(const LinearIssueNode& node) {
  if (!node.state) return false;
  static const QStringList doneTypes{QStringLiteral("completed"), QStringLiteral("canceled"),
                                     QStringLiteral("cancelled")};
  // Any other type does not settle the matter: a "started" state named "DONE (QA)" is still done
  // by its name.
  if (node.state->type && doneTypes.contains(*node.state->type)) return true;
  static const QStringList doneWords{QStringLiteral("done"),      QStringLiteral("termine"),
                                     QStringLiteral("livre"),     QStringLiteral("resolved"),
                                     QStringLiteral("closed"),    QStringLiteral("canceled"),
                                     QStringLiteral("cancelled"), QStringLiteral("annule")};
  // Folding lets "Terminé" match "termine". Words are found anywhere in the name, so "À livrer"
  // matches "livre" but "Livraison" does not. A missing name becomes an empty text, which contains
  // none of them.
  const QString name = Text::fold(node.state->name.value_or(QString()));
  return std::any_of(doneWords.cbegin(), doneWords.cend(),
                     [&](const QString& word) { return name.contains(word); });
}

LinearFetchResult select(const QList<LinearIssueNode>& nodes, const QString& viewerID,
                         const std::optional<QString>& viewerName, const QDateTime& now) {
  const QDateTime windowStart = now.addSecs(-kRecentDoneWindowSeconds);
  // The done test reads the record alone: one pass serves the three lists.
  QList<bool> done;
  done.reserve(nodes.size());
  for (const LinearIssueNode& node : nodes) done.append(isDone(node));
  const auto viewers = [&](qsizetype i) { return isViewers(nodes.at(i), viewerID); };
  const auto recent = [&](qsizetype i) {
    const auto& updatedAt = nodes.at(i).updatedAt;
    return !updatedAt || *updatedAt >= windowStart;
  };
  LinearFetchResult result;
  result.viewerName = viewerName;
  result.issues = pick(nodes, kOpenCap, [&](qsizetype i) { return viewers(i) && !done[i]; });
  result.recentDoneIssues =
      pick(nodes, kRecentDoneCap, [&](qsizetype i) { return viewers(i) && done[i] && recent(i); });
  // The viewer's own open issues pass this test too, so one issue can be in both open lists.
  result.teamIssues = pick(nodes, kTeamCap, [&](qsizetype i) { return !done[i]; });
  return result;
}

}  // namespace LinearIssueSelection
