#include "kingdom/taskmap/kingdom_task_map_model.h"

#include <QCollator>
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/quest/tovik_sprites.h"

namespace {

QString folded(const QString& text) { return Text::fold(Text::trimWhitespaceAndNewlines(text)); }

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

// A profile's name and id, folded once; empty ones dropped: an empty key
// would claim every path with a doubled separator and every title.
QStringList profileKeys(const VaultProfile& profile) {
  QStringList keys;  // the name's, then the id's
  for (const QString& key : {folded(profile.name), folded(profile.id)}) {
    if (!key.isEmpty()) keys.append(key);
  }
  return keys;
}

// Every profile key with the position of its profile, so that a task looks
// up its folders and the starts of its title instead of testing each key:
// the first claiming profile is the one of the lowest position among those
// found. Keys are bucketed by their length and end units, which sets most
// candidates apart without reading them whole.
class ClaimIndex {
 public:
  explicit ClaimIndex(const QList<VaultProfile>& profiles) {
    for (qsizetype p = 0; p < profiles.size(); ++p) {
      for (const QString& key : profileKeys(profiles[p])) {
        // In profile order within a bucket: the first match is the first
        // profile.
        buckets_[bucket(key)].append({key, p});
        longest_ = std::max(longest_, key.size());
        // A key with a separator of its own spans folders: only a search
        // finds it there.
        if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\'))) spanning_.append({key, p});
      }
    }
  }

  // The position of the first profile claiming the task, or -1.
  qsizetype claimant(const FoldedTask& task) const {
    qsizetype best = -1;
    const auto consider = [&](QStringView text) {
      if (text.isEmpty() || text.size() > longest_) return;
      for (const auto& [key, p] : buckets_[bucket(text)]) {
        if (best >= 0 && p >= best) return;
        if (key == text) {
          best = p;
          return;
        }
      }
    };
    // The texts between two of the same separator ("/lea/", "\\lea\\").
    const QStringView path(task.path);
    for (const QChar separator : {QChar(u'/'), QChar(u'\\')}) {
      qsizetype start = path.indexOf(separator);
      while (start >= 0) {
        const qsizetype end = path.indexOf(separator, start + 1);
        if (end < 0) break;
        consider(path.mid(start + 1, end - start - 1));
        start = end;
      }
    }
    for (const auto& [key, p] : spanning_) {
      if ((best < 0 || p < best) && (task.path.contains(QLatin1Char('/') + key + QLatin1Char('/')) ||
                                     task.path.contains(QLatin1Char('\\') + key + QLatin1Char('\\')))) {
        best = p;
      }
    }
    // A title beginning with a key and a space.
    const QStringView head(task.head);
    for (qsizetype space = head.indexOf(QLatin1Char(' ')); space >= 0 && space <= longest_;
         space = head.indexOf(QLatin1Char(' '), space + 1)) {
      consider(head.left(space));
    }
    return best;
  }

 private:
  static constexpr size_t kBuckets = 64;
  static size_t bucket(QStringView text) {
    return (size_t(text.size()) * 31 + text.front().unicode() * 7 + text.back().unicode()) % kBuckets;
  }

  std::array<QList<std::pair<QString, qsizetype>>, kBuckets> buckets_;
  qsizetype longest_ = 0;
  QList<std::pair<QString, qsizetype>> spanning_;
};

// The positions of the tasks each profile claims, in the task order.
QHash<QString, QList<qsizetype>> claimedPositions(const QList<VaultSideQuest>& tasks,
                                                  const QList<FoldedTask>& foldedTexts,
                                                  const QList<VaultProfile>& profiles, const QLocale& locale) {
  QHash<QString, QList<qsizetype>> grouped;
  if (profiles.isEmpty()) return grouped;
  const ClaimIndex index(profiles);
  // Profiles sharing an id share one list.
  QHash<QString, qsizetype> groupOfID;
  QList<qsizetype> groupOfProfile;
  for (const VaultProfile& profile : profiles) {
    auto found = groupOfID.constFind(profile.id);
    if (found == groupOfID.cend()) found = groupOfID.insert(profile.id, groupOfID.size());
    groupOfProfile.append(found.value());
  }
  QList<QList<qsizetype>> groups(groupOfID.size());
  for (qsizetype i = 0; i < tasks.size(); ++i) {
    const qsizetype p = index.claimant(foldedTexts[i]);
    if (p >= 0) groups[groupOfProfile[p]].append(i);
  }
  // Undated titles compare through sort keys made once per task.
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::optional<QCollatorSortKey>> titleKeys(size_t(tasks.size()));
  for (auto it = groupOfID.cbegin(); it != groupOfID.cend(); ++it) {
    QList<qsizetype>& positions = groups[it.value()];
    if (positions.isEmpty()) continue;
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
    grouped.insert(it.key(), positions);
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
  std::array<int, std::size(EnumTable<KingdomTaskZone>::cases)> counts{};
  for (const KingdomTaskZone zone : zones) ++counts[size_t(zone)];
  QString best;
  int bestCount = 0;
  for (const KingdomTaskZone zone : allCases<KingdomTaskZone>()) {
    const int count = counts[size_t(zone)];
    if (count == 0) continue;
    const QString id = toString(zone);
    if (count > bestCount || (count == bestCount && id < best)) {
      best = id;
      bestCount = count;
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

// An id as the standard hash reads it: Qt's own string hash costs more than
// the whole lookup is worth here.
std::u16string_view codeUnits(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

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

  // A task is unassigned when no task of its id is claimed.
  std::vector<bool> claimedAt(size_t(inputs.tasks.size()));
  std::unordered_set<std::u16string_view> claimedIDs;
  for (const QList<qsizetype>& positions : claimed) {
    for (const qsizetype i : positions) {
      claimedAt[size_t(i)] = true;
      claimedIDs.insert(codeUnits(inputs.tasks[i].id));
    }
  }
  for (qsizetype i = 0; i < inputs.tasks.size(); ++i) {
    if (!claimedAt[size_t(i)] && !claimedIDs.count(codeUnits(inputs.tasks[i].id)))
      unassignedTasks.append(inputs.tasks[i]);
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
  std::array<qsizetype, std::size(EnumTable<KingdomTaskZone>::cases)> zoneSizes{};
  for (const KingdomTaskZone zone : std::as_const(zoneOf)) ++zoneSizes[size_t(zone)];
  for (KingdomTaskZoneSummary& summary : zones) summary.tasks.reserve(zoneSizes[size_t(summary.zone)]);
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
