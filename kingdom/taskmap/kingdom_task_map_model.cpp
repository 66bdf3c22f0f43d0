#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/quest/tovik_sprites.h"

namespace {

QString folded(const QString& text) { return Text::fold(Text::trimWhitespaceAndNewlines(text)); }

// A profile's name and id, folded once; empty ones dropped: an empty key
// would claim every path with a doubled separator and every title.
struct ProfileKeys {
  QString id;
  QStringList keys;         // the name's, then the id's
  QStringList firstWords;   // each key and a space
};

QList<ProfileKeys> profileKeys(const QList<VaultProfile>& profiles) {
  QList<ProfileKeys> out;
  out.reserve(profiles.size());
  for (const VaultProfile& profile : profiles) {
    ProfileKeys entry{profile.id, {}, {}};
    for (const QString& key : {folded(profile.name), folded(profile.id)}) {
      if (key.isEmpty()) continue;
      entry.keys.append(key);
      entry.firstWords.append(key + QLatin1Char(' '));
    }
    out.append(entry);
  }
  return out;
}

// The texts a path holds between two of the same separator ("/lea/",
// "\\lea\\"): a key that is one of them stands in the path as a whole folder.
QSet<QStringView> wholeFolders(const QString& path) {
  QSet<QStringView> folders;
  for (const QChar separator : {QChar(u'/'), QChar(u'\\')}) {
    qsizetype start = path.indexOf(separator);
    while (start >= 0) {
      const qsizetype end = path.indexOf(separator, start + 1);
      if (end < 0) break;
      folders.insert(QStringView(path).mid(start + 1, end - start - 1));
      start = end;
    }
  }
  return folders;
}

bool holdsWholeFolder(const QString& path, const QSet<QStringView>& folders, const QString& key) {
  // A key with a separator of its own spans folders: only a search finds it.
  if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\'))) {
    return path.contains(QLatin1Char('/') + key + QLatin1Char('/')) ||
           path.contains(QLatin1Char('\\') + key + QLatin1Char('\\'));
  }
  return folders.contains(QStringView(key));
}

// A task's title and path, trimmed and folded once for every rule.
struct FoldedTask {
  QString head;
  QString path;
};

QList<FoldedTask> foldedTasks(const QList<VaultSideQuest>& tasks) {
  QList<FoldedTask> out;
  out.reserve(tasks.size());
  for (const VaultSideQuest& task : tasks) out.append({folded(task.title), folded(task.sourceRel)});
  return out;
}

std::optional<QString> profileID(const FoldedTask& task, const QList<ProfileKeys>& profiles) {
  const QSet<QStringView> folders = wholeFolders(task.path);
  for (const ProfileKeys& entry : profiles) {
    for (qsizetype i = 0; i < entry.keys.size(); ++i) {
      if (holdsWholeFolder(task.path, folders, entry.keys[i]) || task.head.startsWith(entry.firstWords[i])) {
        return entry.id;
      }
    }
  }
  return std::nullopt;
}

// The positions of the tasks each profile claims, in the task order.
QHash<QString, QList<qsizetype>> claimedPositions(const QList<VaultSideQuest>& tasks,
                                                  const QList<FoldedTask>& foldedTexts,
                                                  const QList<VaultProfile>& profiles, const QLocale& locale) {
  QHash<QString, QList<qsizetype>> grouped;
  if (profiles.isEmpty()) return grouped;
  const QList<ProfileKeys> keys = profileKeys(profiles);
  for (qsizetype i = 0; i < tasks.size(); ++i) {
    if (const std::optional<QString> id = profileID(foldedTexts[i], keys)) grouped[*id].append(i);
  }
  // Undated titles compare through sort keys made once per task.
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (QList<qsizetype>& positions : grouped) {
    std::vector<std::optional<QCollatorSortKey>> titleKeys(size_t(tasks.size()));
    for (const qsizetype i : positions) {
      if (!tasks[i].due) titleKeys[size_t(i)] = collator.sortKey(tasks[i].title);
    }
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
      const VaultSideQuest& ta = tasks[a];
      const VaultSideQuest& tb = tasks[b];
      if (ta.due.has_value() != tb.due.has_value()) return ta.due.has_value();
      if (ta.due) return *ta.due < *tb.due;
      return titleKeys[size_t(a)]->compare(*titleKeys[size_t(b)]) < 0;
    });
  }
  return grouped;
}

QList<VaultSideQuest> tasksAt(const QList<VaultSideQuest>& tasks, const QList<qsizetype>& positions) {
  QList<VaultSideQuest> out;
  out.reserve(positions.size());
  for (const qsizetype i : positions) out.append(tasks[i]);
  return out;
}

}  // namespace

QHash<QString, QList<VaultSideQuest>> KingdomTaskMapModel::tasksByProfileID(
    const QList<VaultSideQuest>& tasks, const QList<VaultProfile>& profiles, const QLocale& locale) {
  QHash<QString, QList<VaultSideQuest>> grouped;
  if (profiles.isEmpty()) return grouped;
  const QHash<QString, QList<qsizetype>> positions = claimedPositions(tasks, foldedTasks(tasks), profiles, locale);
  for (auto it = positions.cbegin(); it != positions.cend(); ++it) grouped.insert(it.key(), tasksAt(tasks, *it));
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

namespace {

// The zone most of the tasks lie in; a tie to the raw value first in code
// order.
QString dominantZone(const QList<KingdomTaskZone>& zones) {
  if (zones.isEmpty()) return toString(KingdomTaskZone::board);
  QHash<QString, int> counts;
  for (const KingdomTaskZone zone : zones) ++counts[toString(zone)];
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

}  // namespace

QString KingdomTaskMapModel::dominantZoneID(const QList<VaultSideQuest>& tasks) {
  QList<KingdomTaskZone> zones;
  zones.reserve(tasks.size());
  for (const VaultSideQuest& task : tasks) zones.append(KingdomTaskZones::classify(task));
  return dominantZone(zones);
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
  // Each task folded once, for its claim and its zone.
  const QList<FoldedTask> foldedTexts = foldedTasks(inputs.tasks);
  QList<KingdomTaskZone> zoneOf;
  zoneOf.reserve(inputs.tasks.size());
  for (const FoldedTask& task : foldedTexts) zoneOf.append(KingdomTaskZones::classifyFolded(task.head, task.path));
  const QHash<QString, QList<qsizetype>> claimed =
      claimedPositions(inputs.tasks, foldedTexts, inputs.profiles, inputs.locale);
  const QHash<QString, VaultActivityEvent> latest = latestActivityByProfileID(inputs.activityEvents);

  QSet<QString> claimedIDs;
  for (const QList<qsizetype>& positions : claimed) {
    for (const qsizetype i : positions) claimedIDs.insert(inputs.tasks[i].id);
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
    const QList<qsizetype> positions = claimed.value(vaultProfile.id);
    entry.tasks = tasksAt(inputs.tasks, positions);
    entry.taskCount = int(entry.tasks.size());
    QList<KingdomTaskZone> taskZones;
    taskZones.reserve(positions.size());
    for (const qsizetype i : positions) taskZones.append(zoneOf[i]);
    entry.zoneID = dominantZone(taskZones);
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
  for (qsizetype i = 0; i < inputs.tasks.size(); ++i) zones[int(zoneOf[i])].tasks.append(inputs.tasks[i]);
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
