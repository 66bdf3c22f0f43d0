#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <QCollator>
#include <algorithm>
#include <optional>

#include "rules/core/text.h"

namespace {

QString folded(const QString& text) { return Text::fold(Text::trimWhitespaceAndNewlines(text)); }

// An empty name or id would claim every path with a doubled separator and
// every title: it claims nothing.
bool claims(const QString& path, const QString& head, const QString& key) {
  if (key.isEmpty()) return false;
  for (const QChar separator : {QChar(u'/'), QChar(u'\\')}) {
    if (path.contains(separator + key + separator)) return true;
  }
  return head.startsWith(key + QLatin1Char(' '));
}

std::optional<QString> profileID(const VaultSideQuest& task, const QList<VaultProfile>& profiles) {
  const QString path = folded(task.sourceRel);
  const QString head = folded(task.title);
  for (const VaultProfile& profile : profiles) {
    if (claims(path, head, folded(profile.name)) || claims(path, head, folded(profile.id))) return profile.id;
  }
  return std::nullopt;
}

}  // namespace

QHash<QString, QList<VaultSideQuest>> KingdomTaskMapModel::tasksByProfileID(
    const QList<VaultSideQuest>& tasks, const QList<VaultProfile>& profiles, const QLocale& locale) {
  QHash<QString, QList<VaultSideQuest>> grouped;
  if (profiles.isEmpty()) return grouped;
  for (const VaultSideQuest& task : tasks) {
    if (const std::optional<QString> id = profileID(task, profiles)) grouped[*id].append(task);
  }
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  const auto before = [&collator](const VaultSideQuest& a, const VaultSideQuest& b) {
    if (a.due.has_value() != b.due.has_value()) return a.due.has_value();
    if (a.due) return *a.due < *b.due;
    return collator.compare(a.title, b.title) < 0;
  };
  for (QList<VaultSideQuest>& list : grouped) std::stable_sort(list.begin(), list.end(), before);
  return grouped;
}
