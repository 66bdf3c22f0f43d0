#include "kingdom/actors/kingdom_map_actor_resolver.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <algorithm>
#include <array>

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_live_layout.h"
#include "rules/quest/tovik_sprites.h"

namespace KingdomMapActorResolver {
namespace {

const QString kMe = QStringLiteral("me");

// Ranks realms for proposeRealm(): a higher number wins the home. Tickets at 50 beats family at
// 40, so a family member who also appears in Linear lives with the tickets.
int realmRank(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::tickets:
      return 50;
    case KingdomRealmID::family:
      return 40;
    case KingdomRealmID::reminders:
      return 30;
    case KingdomRealmID::deadlines:
      return 20;
    case KingdomRealmID::personal:
      return 10;
    case KingdomRealmID::factions:
      return 0;
  }
  return 0;
}

QString normalized(const QString& text) { return KingdomActorIdentity::normalized(text); }

// An actor in the making. The merge rules differ by field: name and sprite keep the first real
// value, the realm only climbs, speech takes the latest text, and keys and counts add up.
struct Builder {
  QString id;
  QString displayName;
  std::optional<QString> spriteAssetName;
  bool isCurrentUser = false;
  KingdomRealmID preferredHomeRealm = KingdomRealmID::family;
  QSet<QString> signalKeys;
  QSet<QString> emailKeys;
  std::optional<QString> linearPersonID;
  std::optional<QString> speechID;
  std::optional<QString> speechText;
  QMap<KingdomMapActivityKind, KingdomMapActivity> activities;

  qint64 total() const {
    qint64 sum = 0;
    for (const KingdomMapActivity& activity : activities) sum += activity.count;
    return sum;
  }

  void offerName(const QString& name) {
    // "Moi" is the placeholder from currentDisplayName(), so it counts as no name and a later
    // source may replace it; a real name stays.
    if (displayName.isEmpty() || displayName == QStringLiteral("Moi"))
      displayName = name;
  }
  void offerSprite(const std::optional<QString>& sprite) {
    if (!spriteAssetName) spriteAssetName = sprite;
  }
  void proposeRealm(KingdomRealmID realm) {
    if (realmRank(realm) > realmRank(preferredHomeRealm)) preferredHomeRealm = realm;
  }
  void offerSpeech(const std::optional<QString>& id, const std::optional<QString>& text) {
    // Without a text the held speech stays whole. With one, id and text are replaced together,
    // even by an empty id, so an old id never labels a new text.
    if (!text) return;
    speechID = id;
    speechText = text;
  }
  void addActivity(KingdomMapActivityKind kind, qint64 count, qint64 activeCount) {
    // Creates the entry on first use. Counts add up: two Linear people merged under one name with
    // 2 and 3 issues give a count of 5.
    KingdomMapActivity& activity = activities[kind];
    activity.kind = kind;
    activity.count += count;
    activity.activeCount += activeCount;
  }
};

// Where the builders of one call live, by identifier.
class Builders {
 public:
  // The builder of `id`; a new one starts from the given values, an existing
  // one takes them by the merge rules.
  Builder& merge(const QString& id, const QString& name, const std::optional<QString>& sprite, bool isCurrentUser,
                 KingdomRealmID realm) {
    // The returned reference points into a QHash, which may move its entries when it grows. Use it
    // only until the next merge() that could add an identifier.
    auto found = byID_.find(id);
    if (found == byID_.end()) {
      Builder made;
      made.id = id;
      made.displayName = name;
      made.spriteAssetName = sprite;
      made.isCurrentUser = isCurrentUser;
      made.preferredHomeRealm = realm;
      return *byID_.insert(id, made);
    }
    Builder& held = *found;
    held.offerName(name);
    held.offerSprite(sprite);
    held.isCurrentUser = held.isCurrentUser || isCurrentUser;
    held.proposeRealm(realm);
    return held;
  }
  // The order of a QHash is arbitrary, so callers must sort; assignHomePoints() does.
  QList<Builder> all() const { return byID_.values(); }

 private:
  QHash<QString, Builder> byID_;
};

// Takes the declared name, then the character's name if it is not blank, then the placeholder that
// offerName() lets other sources overwrite.
QString currentDisplayName(const Input& input) {
  const QString declared = Text::trimWhitespaceAndNewlines(input.identity.displayName);
  if (!declared.isEmpty()) return declared;
  if (input.character && !Text::trimWhitespaceAndNewlines(input.character->name).isEmpty())
    return input.character->name;
  return QStringLiteral("Moi");
}

QSet<QString> emailKeys(const QSet<QString>& addresses) {
  QSet<QString> keys;
  for (const QString& address : addresses) {
    const QString folded = normalized(address);
    // Entries without an @ are dropped, so a blank or malformed alias never becomes a key. The
    // "email:" prefix keeps these keys apart from the other signal keys.
    if (folded.isEmpty() || !folded.contains(u'@')) continue;
    keys.insert(QStringLiteral("email:") + folded);
  }
  return keys;
}

QString userSprite(const Input& input) {
  const std::optional<QString> vocation = input.character ? input.character->vocation : std::nullopt;
  // A missing vocation, or one without a sprite in this mode, falls back to the gardien sprite, so
  // the user always passes a sprite to merge().
  if (std::optional<QString> named = TovikSprites::assetName(input.mode, vocation)) return *named;
  return TovikSprites::assetName(input.mode, VocationRole::gardien);
}

// A person of Linear or the vault: the user, else its normalised name, else
// its source identifier.
QString personID(bool isCurrentUser, const QString& name, const QString& prefix, const QString& sourceID) {
  if (isCurrentUser) return kMe;
  const QString folded = normalized(name);
  // This is where sources meet: a Linear person and a family profile whose names both normalise to
  // "ana" become "name:ana" and share one builder. Only a nameless record keeps its source
  // identifier, such as "linear:42".
  if (!folded.isEmpty()) return QStringLiteral("name:") + folded;
  return prefix + sourceID;
}

bool isWorkTodoistTask(const TodoistTask& task) {
  static const std::array<QString, 7> keywords{
      QStringLiteral("pro"),     QStringLiteral("work"),   QStringLiteral("linear"), QStringLiteral("kelvara"),
      QStringLiteral("client"), QStringLiteral("release"), QStringLiteral("ship")};
  QStringList parts;
  if (task.projectName) parts.append(*task.projectName);
  if (task.sectionName) parts.append(*task.sectionName);
  parts.append(task.labels);
  // Project, section and labels are joined and folded once, then searched for each keyword as a
  // substring, so a label "client-nord" counts as work through "client". Keywords must be written
  // in their folded form to match.
  const QString folded = Text::fold(parts.join(u' '));
  return std::any_of(keywords.begin(), keywords.end(),
                     [&](const QString& keyword) { return folded.contains(keyword); });
}

QString todoistActorID(const TodoistTask& task, const KingdomActorIdentity& identity) {
  const QString name = task.assigneeName.value_or(QString());
  if (task.assigneeId && !task.assigneeId->isEmpty()) {
    const QString key = QStringLiteral("todoist:") + *task.assigneeId;
    return identity.isCurrentLinearMember(key, name, std::nullopt, std::nullopt, std::nullopt) ? kMe : key;
  }
  if (!task.assigneeName || normalized(*task.assigneeName).isEmpty()) return kMe;
  if (identity.isCurrentLinearMember(QStringLiteral("todoist:name:") + name, name, std::nullopt, std::nullopt,
                                     std::nullopt))
    return kMe;
  return QStringLiteral("name:") + normalized(name);
}

// The index counts the actors already housed in the same realm, so each takes the next place.
// Family and tickets have layouts of their own; the other realms share realmPoint().
QPointF homePoint(KingdomRealmID realm, int index) {
  switch (realm) {
    case KingdomRealmID::family:
      return KingdomLiveLayout::familyProfilePosition(index);
    case KingdomRealmID::tickets:
      return KingdomLiveLayout::linearPersonPosition(index, 0, QStringLiteral("active"));
    default:
      return KingdomLiveLayout::realmPoint(realm, index);
  }
}

QList<KingdomMapActor> assignHomePoints(QList<Builder> builders) {
  // Names are compared by the rules of the current language, ignoring case, so a change of
  // language can alter the order and with it the home points.
  QCollator collator{QLocale(Loc::currentLanguage())};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Keeps the total and the collation key beside the builder so that they are computed once, not
  // at each comparison.
  struct Ranked {
    Builder builder;
    qint64 total;
    QCollatorSortKey name;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(builders.size());
  for (Builder& builder : builders) {
    // Total and name key are read before the builder is moved into the vector; afterwards its
    // fields can no longer be relied on.
    const qint64 total = builder.total();
    QCollatorSortKey name = collator.sortKey(builder.displayName);
    ranked.push_back({std::move(builder), total, std::move(name)});
  }
  // The user comes first, then the busiest, then by name. Identifiers are unique, so the last
  // comparison settles every tie and the result does not depend on the hash order of the builders.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.builder.isCurrentUser != b.builder.isCurrentUser) return a.builder.isCurrentUser;
    if (a.total != b.total) return a.total > b.total;
    if (const int order = a.name.compare(b.name); order != 0) return order < 0;
    return Text::scalarLess(a.builder.id, b.builder.id);
  });

  // Fixes the order of an actor's activities, and so which ones the badge shows, as its pills take
  // the first three. A kind has to be listed here to reach the actor.
  static const QList<KingdomMapActivityKind> kActivityOrder{
      KingdomMapActivityKind::calendar, KingdomMapActivityKind::nestrova, KingdomMapActivityKind::guild,
      KingdomMapActivityKind::linear,   KingdomMapActivityKind::notion,   KingdomMapActivityKind::reminders,
      KingdomMapActivityKind::todoist};
  QHash<KingdomRealmID, int> counters;
  QList<KingdomMapActor> actors;
  actors.reserve(qsizetype(ranked.size()));
  for (const Ranked& entry : ranked) {
    const Builder& builder = entry.builder;
    KingdomMapActor actor;
    actor.id = builder.id;
    actor.displayName = builder.displayName;
    actor.spriteAssetName = builder.spriteAssetName;
    actor.isCurrentUser = builder.isCurrentUser;
    actor.homeRealm = builder.preferredHomeRealm;
    // A realm's counter starts at 0 on first access and rises after use: the first ticket actor
    // gets index 0, the next 1, whatever other realms hold in between.
    actor.homePoint = homePoint(builder.preferredHomeRealm, counters[builder.preferredHomeRealm]++);
    for (const KingdomMapActivityKind kind : kActivityOrder) {
      if (const auto found = builder.activities.constFind(kind); found != builder.activities.cend())
        actor.activities.append(*found);
    }
    actor.signalKeys = builder.signalKeys;
    // An actor always answers to its own identifier, even if no source added a key.
    actor.signalKeys.insert(builder.id);
    actor.emailKeys = builder.emailKeys;
    actor.linearPersonID = builder.linearPersonID;
    actor.speechID = builder.speechID;
    actor.speechText = builder.speechText;
    actors.append(actor);
  }
  return actors;
}

}  // namespace

QList<KingdomMapActor> resolve(const Input& input) {
  const QString myName = currentDisplayName(input);
  const QString mySprite = userSprite(input);
  const QSet<QString> myEmailKeys = emailKeys(input.identity.emailAliases);
  Builders builders;

  // The reference is used up before the loops below, whose merges may move the entry. Merging here
  // first also gives the user's own name and sprite precedence over those from the sources.
  Builder& me = builders.merge(kMe, myName, mySprite, true, KingdomRealmID::family);
  me.signalKeys = myEmailKeys;
  me.signalKeys.insert(kMe);
  me.emailKeys = myEmailKeys;

  for (const KingdomLivePerson& person : input.linearPeople) {
    const QString id = personID(person.isCurrentUser, person.name, QStringLiteral("linear:"), person.id);
    Builder& builder =
        builders.merge(id, person.name, person.spriteAssetName, person.isCurrentUser, KingdomRealmID::tickets);
    const QSet<QString> keys = person.email ? emailKeys({*person.email}) : QSet<QString>();
    builder.signalKeys.insert(QStringLiteral("linear:") + person.id);
    builder.signalKeys.unite(keys);
    builder.emailKeys.unite(keys);
    // When several Linear records merge into one builder, the first id is kept here, while
    // signalKeys collects them all.
    if (!builder.linearPersonID) builder.linearPersonID = person.id;
    builder.offerSpeech(person.speechID, person.speechText);
    // Someone with no issues still becomes an actor, only without a Linear activity, so no pill
    // with a zero appears.
    if (person.issueCount > 0 || person.inProgressCount >= 1)
      builder.addActivity(KingdomMapActivityKind::linear, person.issueCount, person.inProgressCount);
  }

  for (const KingdomLiveFamilyProfile& profile : input.familyProfiles) {
    const QString id = personID(profile.isCurrentUser, profile.name, QStringLiteral("family:"), profile.id);
    Builder& builder = builders.merge(id, profile.name, profile.spriteAssetName, profile.isCurrentUser,
                                      KingdomRealmID::family);
    builder.signalKeys.insert(QStringLiteral("family:") + profile.id);
    // A profile of the user resolves to "me", so its builder also answers to the user's email
    // keys.
    if (profile.isCurrentUser) {
      builder.signalKeys.unite(myEmailKeys);
      builder.emailKeys.unite(myEmailKeys);
    }
    builder.offerSpeech(profile.speechID, profile.speechText);
    // The active figure carries completed tasks here, where Linear passes those in progress. A
    // profile with 0 tasks and 1 completed still gets an activity.
    if (profile.taskCount > 0 || profile.completedCount >= 1)
      builder.addActivity(KingdomMapActivityKind::nestrova, profile.taskCount, profile.completedCount);
  }

  // Groups in identifier order; each keeps its tasks in input order.
  QMap<QString, QList<const TodoistTask*>> groups;
  // Stores pointers into the input list, which is const and outlives this call, so the tasks are
  // not copied.
  for (const TodoistTask& task : input.todoistTasks) groups[todoistActorID(task, input.identity)].append(&task);
  for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
    const QString& id = group.key();
    const bool isMe = id == kMe;
    // A group exists only because a task was appended to it, so there is always a first one.
    const TodoistTask& first = *group->first();
    const QString assignee = Text::trimWhitespaceAndNewlines(first.assigneeName.value_or(QString()));
    Builder& builder = builders.merge(id, assignee.isEmpty() ? myName : assignee,
                                      isMe ? std::optional<QString>(mySprite) : std::nullopt, isMe,
                                      KingdomRealmID::family);
    // One work task is enough to move the whole group: nine household tasks and one labelled
    // "release" propose the tickets realm.
    const bool work = std::any_of(group->cbegin(), group->cend(), [](const TodoistTask* task) {
      return isWorkTodoistTask(*task);
    });
    // Proposing family cannot pull anyone back, since proposeRealm() only climbs; a person already
    // housed with the tickets stays there.
    builder.proposeRealm(work ? KingdomRealmID::tickets : KingdomRealmID::family);
    if (isMe) builder.signalKeys.insert(kMe);
    for (const TodoistTask* task : *group) {
      if (task->assigneeId && !task->assigneeId->isEmpty())
        builder.signalKeys.insert(QStringLiteral("todoist:") + *task->assigneeId);
      // Each task adds its own key, so a signal about a single task can be matched to the actor
      // who holds it.
      builder.signalKeys.insert(QStringLiteral("todoist-task:") + task->id);
    }
    if (isMe) builder.emailKeys.unite(myEmailKeys);
    // The count is the number of tasks in the group, with 0 active because no progress is read
    // from these tasks.
    builder.addActivity(KingdomMapActivityKind::todoist, group->size(), 0);
  }

  return assignHomePoints(builders.all());
}

}  // namespace KingdomMapActorResolver
