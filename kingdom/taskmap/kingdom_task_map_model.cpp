#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <QCollator>
#include <algorithm>
#include <QSet>
#include <optional>

#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/quest/tovik_sprites.h"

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

QList<KingdomTaskListSection> KingdomTaskMapModel::listSections(const QList<VaultTaskList>& lists,
                                                                const QList<VaultSideQuest>& tasks) {
  QHash<QString, QList<VaultSideQuest>> byPath;
  for (const VaultSideQuest& task : tasks) byPath[task.sourceRel].append(task);
  QList<KingdomTaskListSection> sections;
  sections.reserve(lists.size());
  for (const VaultTaskList& list : lists) {
    sections.append({list.sourceRel, list.title, list.sourceRel, byPath.value(list.sourceRel)});
  }
  return sections;
}

QString KingdomTaskMapModel::dominantZoneID(const QList<VaultSideQuest>& tasks) {
  if (tasks.isEmpty()) return toString(KingdomTaskZone::board);
  QHash<QString, int> counts;
  for (const VaultSideQuest& task : tasks) ++counts[toString(KingdomTaskZones::classify(task))];
  QString best;
  int bestCount = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > bestCount || (it.value() == bestCount && it.key() < best)) {
      best = it.key();
      bestCount = it.value();
    }
  }
  return best;
}

QHash<QString, VaultActivityEvent> KingdomTaskMapModel::latestActivityByProfileID(
    const QList<VaultActivityEvent>& events) {
  QHash<QString, VaultActivityEvent> latest;
  for (const VaultActivityEvent& event : events) {
    if (event.kind != VaultActivityKind::taskCompleted || !event.profileID) continue;
    const auto found = latest.constFind(*event.profileID);
    if (found == latest.cend() || event.createdAt > found->createdAt) latest.insert(*event.profileID, event);
  }
  return latest;
}

namespace {

QString playerSprite(const KingdomTaskMapInputs& inputs) {
  if (const std::optional<QString> name = TovikSprites::assetName(inputs.mode, inputs.playerVocationId)) {
    return *name;
  }
  return TovikSprites::assetName(inputs.mode, VocationRole::gardien);
}

}  // namespace

KingdomTaskMapModel::KingdomTaskMapModel(const KingdomTaskMapInputs& inputs) {
  const QHash<QString, QList<VaultSideQuest>> claimed = tasksByProfileID(inputs.tasks, inputs.profiles, inputs.locale);
  const QHash<QString, VaultActivityEvent> latest = latestActivityByProfileID(inputs.activityEvents);

  QSet<QString> claimedIDs;
  for (const QList<VaultSideQuest>& list : claimed) {
    for (const VaultSideQuest& task : list) claimedIDs.insert(task.id);
  }
  for (const VaultSideQuest& task : inputs.tasks) {
    if (!claimedIDs.contains(task.id)) unassignedTasks.append(task);
  }
  taskTotal = int(inputs.tasks.size());

  for (const VaultProfile& vaultProfile : inputs.profiles) {
    KingdomTaskProfile entry;
    entry.id = vaultProfile.id;
    entry.name = vaultProfile.name;
    entry.role = vaultProfile.role;
    entry.tasks = claimed.value(vaultProfile.id);
    entry.taskCount = int(entry.tasks.size());
    entry.zoneID = dominantZoneID(entry.tasks);
    entry.isCurrentUser = inputs.creditProfileId && *inputs.creditProfileId == vaultProfile.id;
    entry.completedCount = inputs.completedByProfileID.value(vaultProfile.id, 0);
    entry.spriteAssetName =
        entry.isCurrentUser
            ? playerSprite(inputs)
            : KingdomLinearSpriteResolver::fallbackSpriteAssetName(QStringLiteral("task|") + vaultProfile.id +
                                                                   QStringLiteral("||") + vaultProfile.name);
    if (const auto found = latest.constFind(vaultProfile.id); found != latest.cend()) {
      entry.speechID = found->id;
      entry.speechText = found->message;
    }
    profiles.append(entry);
  }
  QCollator collator(inputs.locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(profiles.begin(), profiles.end(),
                   [&collator](const KingdomTaskProfile& a, const KingdomTaskProfile& b) {
                     if (a.isCurrentUser != b.isCurrentUser) return a.isCurrentUser;
                     if (a.taskCount != b.taskCount) return a.taskCount > b.taskCount;
                     return collator.compare(a.name, b.name) < 0;
                   });

  std::optional<VaultActivityEvent> removal;
  for (const VaultActivityEvent& event : inputs.activityEvents) {
    if (event.kind == VaultActivityKind::listItemRemoved && !event.profileID) {
      removal = event;
      break;
    }
  }

  for (const KingdomTaskZone zone : allCases<KingdomTaskZone>()) {
    KingdomTaskZoneSummary summary;
    summary.zone = zone;
    zones.append(summary);
  }
  for (const VaultSideQuest& task : inputs.tasks) {
    zones[int(KingdomTaskZones::classify(task))].tasks.append(task);
  }
  KingdomTaskZoneSummary& errands = zones[int(KingdomTaskZone::errands)];
  errands.taskListSections = listSections(inputs.taskLists, errands.tasks);
  if (removal) {
    errands.speechID = removal->id;
    errands.speechText = removal->message;
  }
}

const KingdomTaskProfile* KingdomTaskMapModel::profile(const std::optional<QString>& id) const {
  if (!id) return nullptr;
  for (const KingdomTaskProfile& entry : profiles) {
    if (entry.id == *id) return &entry;
  }
  return nullptr;
}

const KingdomTaskZoneSummary* KingdomTaskMapModel::zone(const std::optional<QString>& id) const {
  if (!id) return nullptr;
  for (const KingdomTaskZoneSummary& summary : zones) {
    if (summary.id() == *id) return &summary;
  }
  return nullptr;
}
