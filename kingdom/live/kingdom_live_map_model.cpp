// The assembly of the live map model from the stores, and its own small
// rules: spacing, hand-over points, the calendar bubble and the counters.
#include "kingdom/live/kingdom_live_map_model.h"

#include <QRectF>
#include <cmath>

#include "app/ui/theme.h"
#include "data/character_source.h"
#include "data/kingdom_actor_identity_store.h"
#include "kingdom/actors/kingdom_map_actor_resolver.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/map/kingdom_sprite_spacing.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_live_layout.h"
#include "rules/quest/tovik_sprites.h"
#include "services/linear/linear_auth_store.h"
#include "services/vault/vault_store.h"

namespace {

// Sets one cutoff for both kinds of speech, ticket deliveries and household activity: 15 minutes
// before the time passed in.
constexpr qint64 kSpeechSeconds = 900;
constexpr double kCalendarWindowSeconds = 1800;
constexpr int kTitleLimit = 35;  // a title this long or longer is cut
// With the three dots, a cut title is 36 characters long; one of 34 is left whole.
constexpr int kTitleKept = 33;
// QRectF takes a corner and a size, not two corners: 134 + 1404 gives the right edge 1538, and 113
// + 734 the bottom edge 847.
const QRectF kActorArea(134, 113, 1404, 734);

}  // namespace

// Only gathers the stores' contents into Values; the rules are applied in build, which can
// therefore run on plain values without a store.
KingdomLiveMapModel KingdomLiveMapModel::make(const KingdomRealmSnapshot& snapshot, const VaultStore& vault,
                                              const LinearAuthStore& linear, const KingdomLiveStore& live,
                                              const Sources& sources, const QDateTime& now,
                                              const QTimeZone& zone) {
  Values values;
  values.vaultProfiles = vault.profiles();
  values.creditProfileID = vault.creditProfileId();
  values.activityEvents = vault.activityEvents();
  for (const LinearTeamContext& team : linear.teams()) {
    values.linearMembers.append(team.members);
    for (const LinearTeamMember& member : team.members)
      values.linearTeamsByMemberID[member.id].append(team.name);
  }
  values.viewerName = linear.viewerName();
  values.selectedMemberLabel = linear.selectedIdentityMemberLabel(sources.identity, std::nullopt);
  values.linearDoneAnnouncements = live.linearDoneAnnouncements();
  values.playableMapSignals = live.playableMapSignals();
  values.completedByProfileID = live.completedByProfileID();
  values.shownSpeechIDs = live.shownSpeechIDs();
  values.identity = sources.identity.identity();
  values.character = sources.character.payload();
  values.mode = sources.mode;
  values.spriteProfiles = sources.spriteProfiles;
  values.memberProfile = sources.memberProfile;
  values.inhabitants = sources.inhabitants;
  return build(snapshot, values, now, zone);
}

// The order of steps matters: people and profiles come first because the actors are resolved from
// them, and the household bubble needs to know which profiles were kept. The current time comes in
// as a parameter, so the cutoff and the calendar window share one instant.
KingdomLiveMapModel KingdomLiveMapModel::build(const KingdomRealmSnapshot& snapshot, const Values& values,
                                               const QDateTime& now, const QTimeZone& zone) {
  const std::optional<QString> vocation = values.character ? values.character->vocation : std::nullopt;
  // May be empty when the mode and vocation give no sprite. The Linear people receive it as it is,
  // while the family profiles get currentSprite, which falls back to the gardien sprite and so
  // always holds a value.
  const std::optional<QString> viewerSprite = TovikSprites::assetName(values.mode, vocation);
  const QString currentSprite = viewerSprite.value_or(TovikSprites::assetName(values.mode, VocationRole::gardien));
  const QDateTime speechCutoff = now.addSecs(-kSpeechSeconds);

  KingdomLiveMapModel model;
  model.linearPeople = buildLinearPeople({snapshot.linearTeamIssues, values.linearMembers,
                                          values.linearDoneAnnouncements, values.identity, values.viewerName,
                                          values.selectedMemberLabel, speechCutoff, values.shownSpeechIDs,
                                          viewerSprite, values.spriteProfiles, values.linearTeamsByMemberID});
  model.linearDoneAnnouncements = values.linearDoneAnnouncements;

  // Gives each vault profile an entry, zero when nothing was completed, and drops counts whose
  // profile is no longer in the vault.
  QHash<QString, qint64> completedCounts;
  for (const VaultProfile& profile : values.vaultProfiles)
    completedCounts.insert(profile.id, values.completedByProfileID.value(profile.id, 0));
  model.familyProfiles =
      buildFamilyProfiles({snapshot.vaultQuests, values.vaultProfiles, values.creditProfileID,
                           values.activityEvents, completedCounts, values.identity, speechCutoff,
                           values.shownSpeechIDs, currentSprite});

  QList<KingdomMapActor> actors = KingdomMapActorResolver::resolve(
      {model.linearPeople, model.familyProfiles, snapshot.todoistTasks, values.identity, values.character,
       values.mode});
  // Promotion comes before the guild step so that promoted givers can also take a character's name
  // and sprite, and spacing comes last so that they are spread apart with everyone else.
  actors = promotingOfferGivers(actors, snapshot.questOffers, values.inhabitants, values.spriteProfiles);
  actors = enrichingFromGuild(actors, values.memberProfile);
  model.mapActors = spacingIdleActors(actors, kActorSpacing);
  // Computed from the people list, not from the spaced actors, so the hand-over points do not move
  // when spacing shifts a home point.
  model.assigneePositions = assigneePositionsFor(model.linearPeople);

  // Holds only the profiles that made it into the model. A completed task of a sixth household
  // member is not spoken by an actor's profile, so the free-standing bubble may still announce it.
  QSet<QString> visibleProfileIDs;
  for (const KingdomLiveFamilyProfile& profile : model.familyProfiles) visibleProfileIDs.insert(profile.id);
  model.familyAnnouncement = familyAnnouncementFrom(values.activityEvents, visibleProfileIDs, speechCutoff);
  // The check comes after the latest event is chosen: once that one has been shown the bubble
  // stays empty, and no older event takes its place.
  if (model.familyAnnouncement && values.shownSpeechIDs.contains(model.familyAnnouncement->id))
    model.familyAnnouncement.reset();
  model.calendarAnnouncement = calendarAnnouncementFor(snapshot.quests, now, snapshot.demoLine.has_value());
  model.mapSignals = values.playableMapSignals;
  model.summary = summaryOf(snapshot, now, zone);
  return model;
}

QList<KingdomMapActor> KingdomLiveMapModel::spacingIdleActors(const QList<KingdomMapActor>& actors,
                                                              double minDistance) {
  QList<KingdomSpritePlacement> placements;
  placements.reserve(actors.size());
  for (const KingdomMapActor& actor : actors) placements.append({actor.id, actor.homePoint});
  // The result is matched back by index, so the placements must stay in the order of the actors.
  // Reordering either list would hand actors each other's home points.
  const QList<KingdomSpritePlacement> spread = KingdomSpriteSpacing::resolve(placements, minDistance, kActorArea);
  QList<KingdomMapActor> spaced = actors;
  for (qsizetype i = 0; i < spaced.size() && i < spread.size(); ++i) spaced[i].homePoint = spread.at(i).point;
  return spaced;
}

// The position depends on both the index and the total, so one person joining or leaving can move
// the others. The ids are expected to be distinct, since a repeated one would keep only its last
// position.
QHash<QString, QPointF> KingdomLiveMapModel::assigneePositionsFor(const QList<KingdomLivePerson>& people) {
  QHash<QString, QPointF> positions;
  const int total = int(people.size());
  for (int i = 0; i < total; ++i)
    positions.insert(people.at(i).id,
                     KingdomLiveLayout::linearPersonPosition(i, total, people.at(i).forgeColumnID));
  return positions;
}

std::optional<KingdomLiveFamilyAnnouncement> KingdomLiveMapModel::calendarAnnouncementFor(
    const KingdomQuestSelection& quests, const QDateTime& now, bool demo) {
  const Instant start = Instant::fromDateTime(now);
  const Instant windowEnd = start.addingSeconds(kCalendarWindowSeconds);
  const Quest* next = nullptr;
  for (const Quest& quest : quests) {
    // The window is open at the start and closed at the end: a quest starting right now is
    // skipped, one starting exactly 1800 s from now is kept.
    if (quest.startDate <= start || quest.startDate > windowEnd) continue;
    // The quests need not be sorted; the strict comparison keeps the first listed when two start
    // together.
    if (!next || quest.startDate < next->startDate) next = &quest;
  }
  if (!next) return std::nullopt;

  QString title = Text::trimWhitespaceAndNewlines(next->name);
  if (Text::graphemeCount(title) >= kTitleLimit)
    title = Text::prefixGraphemes(title, kTitleKept) + QStringLiteral("...");
  // Rounding up keeps the wait from reading 0, since the start is strictly after now: 20 s gives 1
  // min, 61 s gives 2 and the full 1800 s gives 30. The qint64 matches the %lld of the text.
  const auto minutes = qint64(std::ceil(next->startDate.secondsSince(start) / 60.0));
  return KingdomLiveFamilyAnnouncement{QStringLiteral("calendar-upcoming|") + next->id + u'|' +
                                           Numeric::swiftDescription(next->startDate.secondsSinceReference),
                                       next->emoji + u' ' + title + u'\n' +
                                           Format::format(Loc::text("dans %lld min"), {minutes}) +
                                           (demo ? QStringLiteral(" · ") + Loc::text("démo") : QString()),
                                       Theme::primaryBright};
}

KingdomLiveMapSummary KingdomLiveMapModel::summaryOf(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                                                     const QTimeZone& zone) {
  KingdomLiveMapSummary summary;
  summary.todayEvents = snapshot.todayEvents(now, zone);
  summary.tasks = snapshot.taskQuests.size();  // as the task map and the sidebar count them
  summary.reminders = snapshot.reminders.size();
  // "Tickets assignés": the user's open tickets, as the tickets building
  // counts them for the user (a ticket done stays in the store's list until
  // the next read, and the realm's own count holds the team's).
  summary.tickets = snapshot.spot(KingdomRealmID::tickets).personalCount;
  summary.demoEvents = snapshot.demoLine.has_value();
  // A missing notice and an empty one look the same in the summary.
  summary.calendarNotice = snapshot.calendarNotice.value_or(QString());
  return summary;
}
