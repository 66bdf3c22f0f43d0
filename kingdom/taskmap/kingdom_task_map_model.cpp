#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <QCollator>
#include <algorithm>
#include <QSet>
#include <numeric>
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

std::optional<QString> profileID(const VaultSideQuest& task, const QList<ProfileKeys>& profiles) {
  const QString path = folded(task.sourceRel);
  const QString head = folded(task.title);
  const QSet<QStringView> folders = wholeFolders(path);
  for (const ProfileKeys& entry : profiles) {
    for (qsizetype i = 0; i < entry.keys.size(); ++i) {
      if (holdsWholeFolder(path, folders, entry.keys[i]) || head.startsWith(entry.firstWords[i])) return entry.id;
    }
  }
  return std::nullopt;
}

}  // namespace

QHash<QString, QList<VaultSideQuest>> KingdomTaskMapModel::tasksByProfileID(
    const QList<VaultSideQuest>& tasks, const QList<VaultProfile>& profiles, const QLocale& locale) {
  QHash<QString, QList<VaultSideQuest>> grouped;
  if (profiles.isEmpty()) return grouped;
  const QList<ProfileKeys> keys = profileKeys(profiles);
  for (const VaultSideQuest& task : tasks) {
    if (const std::optional<QString> id = profileID(task, keys)) grouped[*id].append(task);
  }
  // Undated titles compare through sort keys made once per task.
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (QList<VaultSideQuest>& list : grouped) {
    QList<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::optional<QCollatorSortKey>> titleKeys(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (!list[i].due) titleKeys[size_t(i)] = collator.sortKey(list[i].title);
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      const VaultSideQuest& ta = list[a];
      const VaultSideQuest& tb = list[b];
      if (ta.due.has_value() != tb.due.has_value()) return ta.due.has_value();
      if (ta.due) return *ta.due < *tb.due;
      return titleKeys[size_t(a)]->compare(*titleKeys[size_t(b)]) < 0;
    });
    QList<VaultSideQuest> sorted;
    sorted.reserve(list.size());
    for (const qsizetype i : order) sorted.append(list[i]);
    list = sorted;
  }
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

// Each task's zone, classified once however often it is asked: by id, the
// words checked again so that two tasks sharing an id never share a zone
// by mistake.
class ZoneMemo {
 public:
  KingdomTaskZone operator()(const VaultSideQuest& task) {
    if (const auto found = zones_.constFind(task.id);
        found != zones_.cend() && found->title == task.title && found->sourceRel == task.sourceRel) {
      return found->zone;
    }
    const KingdomTaskZone zone = KingdomTaskZones::classify(task);
    zones_.insert(task.id, {task.title, task.sourceRel, zone});
    return zone;
  }

 private:
  struct Entry {
    QString title;
    QString sourceRel;
    KingdomTaskZone zone;
  };
  QHash<QString, Entry> zones_;
};

QString dominantZone(const QList<VaultSideQuest>& tasks, ZoneMemo& zoneOf) {
  if (tasks.isEmpty()) return toString(KingdomTaskZone::board);
  QHash<QString, int> counts;
  for (const VaultSideQuest& task : tasks) ++counts[toString(zoneOf(task))];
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
  ZoneMemo zoneOf;
  return dominantZone(tasks, zoneOf);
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
  ZoneMemo zoneOf;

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
    entry.zoneID = dominantZone(entry.tasks, zoneOf);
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
    zones[int(zoneOf(task))].tasks.append(task);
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
