// The household members of the live map and the household's announcement.
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

namespace {

// A removed list item's bubble.
constexpr ColorPair kListItemTint{0x4F8F58, 0x6DCF79};

}  // namespace

// Takes all the profiles, not only the five drawn, so a task in a sixth member's folder is
// credited to that member and not passed on to another.
QHash<QString, qint64> KingdomLiveMapModel::familyTasksByProfileID(const QList<VaultSideQuest>& tasks,
                                                                   const QList<VaultProfile>& profiles) {
  QHash<QString, qint64> counts;
  if (tasks.isEmpty()) return counts;
  QList<std::pair<QString, QString>> markers;  // "/name/", "\name\" of each profile, in order
  for (const VaultProfile& profile : profiles) {
    const QString name = Text::fold(profile.name);
    // The separators on both sides make the name match a whole folder: "/tom/" is found in
    // "notes/tom/list.md" but not in "notes/tomas/list.md".
    markers.append({u'/' + name + u'/', u'\\' + name + u'\\'});
  }
  for (const VaultSideQuest& task : tasks) {
    const QString path = Text::fold(task.sourceRel);
    for (qsizetype i = 0; i < profiles.size(); ++i) {
      if (path.contains(markers.at(i).first) || path.contains(markers.at(i).second)) {
        // Stopping at the first match keeps a path that holds two names from counting twice.
        // Profiles without tasks get no entry, which readers must take as zero.
        counts[profiles.at(i).id] += 1;
        break;
      }
    }
  }
  return counts;
}

QHash<QString, VaultActivityEvent> KingdomLiveMapModel::latestFamilyActivityByProfileID(
    const QList<VaultActivityEvent>& events, const QDateTime& since) {
  QHash<QString, VaultActivityEvent> latest;
  for (const VaultActivityEvent& event : events) {
    // Completions without a profile are left out, as no member could speak them;
    // familyAnnouncementFrom can still show them.
    if (event.kind != VaultActivityKind::taskCompleted || !event.profileID || event.createdAt < since) continue;
    const auto kept = latest.constFind(*event.profileID);
    // The events may come in any order. Keeping the stored one on an equal time makes the first
    // listed win.
    if (kept != latest.cend() && kept->createdAt >= event.createdAt) continue;
    latest.insert(*event.profileID, event);
  }
  return latest;
}

QList<KingdomLiveFamilyProfile> KingdomLiveMapModel::buildFamilyProfiles(const FamilyProfilesInput& input) {
  const QHash<QString, qint64> taskCounts = familyTasksByProfileID(input.vaultQuests, input.profiles);
  const QHash<QString, VaultActivityEvent> latest =
      latestFamilyActivityByProfileID(input.activityEvents, input.speechCutoff);
  QList<KingdomLiveFamilyProfile> members;
  // QList::first requires a count no larger than the list, hence the minimum: three profiles give
  // three members, eight give five.
  for (const VaultProfile& profile : input.profiles.first(std::min(input.profiles.size(), qsizetype(kMaxFamilyProfiles)))) {
    KingdomLiveFamilyProfile member;
    member.id = profile.id;
    member.name = profile.name;
    member.isCurrentUser = input.identity.isCurrentFamilyProfile(profile.id, input.creditProfileID);
    // Only the latest completion is considered, so once its id has been shown the member stays
    // silent until a newer one arrives.
    if (const auto event = latest.constFind(profile.id);
        event != latest.cend() && !input.shownSpeechIDs.contains(event->id)) {
      member.speechID = event->id;
      member.speechText = event->message;
    }
    member.taskCount = taskCounts.value(profile.id);
    member.completedCount = input.profileCompletedCounts.value(profile.id);
    // The user wears the sprite passed in; without one, the user falls through to a seeded sprite
    // like the others.
    if (member.isCurrentUser && input.currentSpriteAssetName) {
      member.spriteAssetName = *input.currentSpriteAssetName;
    } else {
      // The household task map seeds the same way with no e-mail, so the
      // other members wear one sprite on both maps.
      const QString email = member.isCurrentUser ? input.identity.primaryEmail().value_or(QString()) : QString();
      // The seed must stay the same text for a member to keep the same sprite. With id p1, name
      // Tom and no address it reads "task|p1||Tom", the empty address still leaving both bars.
      member.spriteAssetName = KingdomLinearSpriteResolver::fallbackSpriteAssetName(
          QStringLiteral("task|") + profile.id + u'|' + email + u'|' + profile.name);
    }
    members.append(member);
  }
  return members;
}

std::optional<KingdomLiveFamilyAnnouncement> KingdomLiveMapModel::familyAnnouncementFrom(
    const QList<VaultActivityEvent>& events, const QSet<QString>& visibleProfileIDs, const QDateTime& since) {
  const VaultActivityEvent* latest = nullptr;
  // The latest event is picked across all kinds before any filter, so a silenced one hides the
  // older ones instead of giving way to them.
  for (const VaultActivityEvent& event : events) {
    if (!latest || event.createdAt > latest->createdAt) latest = &event;
  }
  if (!latest || latest->createdAt < since) return std::nullopt;
  ColorPair tint = kListItemTint;
  if (latest->kind == VaultActivityKind::taskCompleted) {
    // The member's own bubble carries this message, and a second one would repeat it. A completion
    // with no profile, or with one that is not visible, goes on to the free-standing bubble.
    if (latest->profileID && visibleProfileIDs.contains(*latest->profileID)) return std::nullopt;
    tint = Theme::primary;
  }
  return KingdomLiveFamilyAnnouncement{latest->id, latest->message, tint};
}
