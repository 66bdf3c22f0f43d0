/*
 * Works out what the journey card says and what its controls set off, without touching a widget.
 * The texts are computed from inputs_ at each call, so none goes stale when the inputs are
 * replaced. The fold combines the saved preference with two flags in memory, crowded_ and
 * openedWhileCrowded_, which setCollapsed and setCrowded keep in step. The main quest's two
 * controls write the fold before they call out; the other controls call their callback and leave
 * the fold alone. A callback left empty is skipped.
 */
#include "kingdom/journey/kingdom_journey_tracker_model.h"

#include "app/ui/localized.h"
#include "platform/preferences/preferences.h"
#include "rules/core/format.h"
#include "rules/kingdom/world_quests_labels.h"

namespace {

QString formatted(const char* french, const QList<Format::Arg>& args) {
  return Format::format(localized(french), args);
}

}  // namespace

KingdomJourneyTrackerModel::KingdomJourneyTrackerModel(Preferences& preferences, Inputs inputs, Callbacks callbacks)
    : preferences_(preferences), inputs_(std::move(inputs)), callbacks_(std::move(callbacks)) {}

// The saved fold wins: with the preference true the card is folded, crowded or not. With it false
// or never written, only a crowded card that the user has not opened is folded.
bool KingdomJourneyTrackerModel::isCollapsed() const {
  if (preferences_.boolValue(QString::fromLatin1(kCollapsedKey)).value_or(false)) return true;
  return crowded_ && !openedWhileCrowded_;
}

// Example on a crowded map with the preference false: setCollapsed(false) raises
// openedWhileCrowded_ and the card opens. setCollapsed(true) then lowers it and writes false, so
// crowding alone folds the card and it opens again once crowding ends. A second setCollapsed(true)
// goes past the branch and saves true.
void KingdomJourneyTrackerModel::setCollapsed(bool collapsed) {
  if (crowded_ && openedWhileCrowded_ && collapsed) {
    // Folding a card opened over a building puts it back as the room wants.
    openedWhileCrowded_ = false;
    preferences_.set(QString::fromLatin1(kCollapsedKey), false);
    return;
  }
  // The flag changes before the preference is written, so a listener that asks isCollapsed during
  // the write gets the new answer.
  openedWhileCrowded_ = crowded_ && !collapsed;
  preferences_.set(QString::fromLatin1(kCollapsedKey), collapsed);
}

// Without the early return, repeating setCrowded(true) would clear openedWhileCrowded_ and fold a
// card the user has just opened. A real change does clear it, so an opening counts for one crowded
// spell only.
void KingdomJourneyTrackerModel::setCrowded(bool crowded) {
  if (crowded == crowded_) return;
  crowded_ = crowded;
  openedWhileCrowded_ = false;
}

QString KingdomJourneyTrackerModel::compactHelp() const {
  if (!inputs_.main) return localized("Voyage du jour : aucune quête suivie");
  return formatted("Voyage du jour : %@", {inputs_.main->title});
}

QString KingdomJourneyTrackerModel::sectionLabel() const {
  return inputs_.isChosen ? localized("Quête suivie") : localized("Quête principale");
}

// The main quest is left out by id, so nothing is skipped when it is absent from the candidates.
// The limit counts the items kept, not those looked at.
QList<Journey::Candidate> KingdomJourneyTrackerModel::switchItems() const {
  QList<Journey::Candidate> out;
  if (!inputs_.main || inputs_.candidates.size() < 2) return out;
  for (const Journey::Candidate& candidate : inputs_.candidates) {
    if (out.size() >= kMaxSwitchItems) break;
    if (candidate.id != inputs_.main->id) out << candidate;
  }
  return out;
}

// One positive amount is enough to print both: 40 XP with 0 gold gives "+40 XP · +0 or".
QString KingdomJourneyTrackerModel::rewardLine() const {
  if (!inputs_.main || !pays(*inputs_.main)) return {};
  return formatted("+%lld XP · +%lld or", {inputs_.main->xpReward, inputs_.main->goldReward});
}

std::optional<QString> KingdomJourneyTrackerModel::campaignLine() const {
  if (!inputs_.main || inputs_.main->kind != Journey::CandidateKind::campaignStep || !inputs_.campaignContext)
    return std::nullopt;
  const CampaignContext& c = *inputs_.campaignContext;
  return formatted("Campagne : %@ — chapitre %lld/%lld", {c.title, c.chapterIndex, c.chapterTotal});
}

// campaignLine serves as the test: it has a value only when campaignContext has one, which makes
// the dereference below valid.
std::optional<QString> KingdomJourneyTrackerModel::campaignAccessibilityLabel() const {
  if (!campaignLine()) return std::nullopt;
  const CampaignContext& c = *inputs_.campaignContext;
  return formatted("Campagne %@, chapitre %lld sur %lld", {c.title, c.chapterIndex, c.chapterTotal});
}

// Rows follow the order of secondaries and leave out an objective's gold. The row's id is what
// focusObjective expects back.
QList<KingdomJourneyTrackerModel::ObjectiveRow> KingdomJourneyTrackerModel::objectiveRows() const {
  QList<ObjectiveRow> out;
  for (const WorldQuests::Objective& objective : inputs_.secondaries) {
    out << ObjectiveRow{objective.id, WorldQuestsLabels::title(objective),
                        formatted("%@ · +%lld XP", {WorldQuestsLabels::realmName(objective.realm), objective.xpReward}),
                        secondaryAccessibilityLabel(objective), realmID(objective.realm)};
  }
  return out;
}

// The match is case-sensitive and looks at the start of the id; the candidate's kind plays no
// part.
bool KingdomJourneyTrackerModel::completes(const Journey::Candidate& candidate) {
  return candidate.id.startsWith(QStringLiteral("reminder:")) ||
         candidate.id.startsWith(QStringLiteral("vault:"));
}

// Tests the same prefixes as actionLabel. A prefix added to one needs adding to the other, or the
// icon and the words disagree.
QString KingdomJourneyTrackerModel::actionIcon(const Journey::Candidate& candidate) {
  if (candidate.id.startsWith(QStringLiteral("ticket:"))) return QStringLiteral("hammer.fill");
  if (candidate.id.startsWith(QStringLiteral("invite:"))) return QStringLiteral("arrow.up.right");
  if (completes(candidate)) return QStringLiteral("checkmark.circle.fill");
  return QStringLiteral("map.fill");
}

QString KingdomJourneyTrackerModel::actionLabel(const Journey::Candidate& candidate) {
  if (candidate.id.startsWith(QStringLiteral("ticket:"))) return localized("Ouvrir la forge");
  // The app's own week view stands where the system calendar would open.
  if (candidate.id.startsWith(QStringLiteral("invite:"))) return localized("Ouvrir dans l'agenda");
  if (completes(candidate)) return localized("Terminer");
  return localized("Voir sur la carte");
}

bool KingdomJourneyTrackerModel::pays(const Journey::Candidate& candidate) {
  return candidate.xpReward > 0 || candidate.goldReward > 0;
}

QString KingdomJourneyTrackerModel::mainAccessibilityLabel(const Journey::Candidate& candidate) {
  if (!pays(candidate))
    return formatted("Quête principale : %@, territoire %@",
                     {candidate.title, WorldQuestsLabels::realmName(candidate.realm)});
  return formatted("Quête principale : %@, territoire %@, récompense %lld XP et %lld or",
                   {candidate.title, WorldQuestsLabels::realmName(candidate.realm), candidate.xpReward,
                    candidate.goldReward});
}

QString KingdomJourneyTrackerModel::secondaryAccessibilityLabel(const WorldQuests::Objective& objective) {
  return formatted("Objectif du jour : %@, territoire %@, récompense %lld XP",
                   {WorldQuestsLabels::title(objective), WorldQuestsLabels::realmName(objective.realm),
                    objective.xpReward});
}

// With no default label, a compiler that checks switches over enums can point out a new realm. The
// return after the switch covers a value outside the enumerators.
KingdomRealmID KingdomJourneyTrackerModel::realmID(WorldQuests::Realm realm) {
  switch (realm) {
    case WorldQuests::Realm::personal:
      return KingdomRealmID::personal;
    case WorldQuests::Realm::tickets:
      return KingdomRealmID::tickets;
    case WorldQuests::Realm::reminders:
      return KingdomRealmID::reminders;
    case WorldQuests::Realm::deadlines:
      return KingdomRealmID::deadlines;
    case WorldQuests::Realm::family:
      return KingdomRealmID::family;
  }
  return KingdomRealmID::personal;
}

void KingdomJourneyTrackerModel::collapseAndPerform(const std::function<void()>& action) {
  setCollapsed(true);
  action();
}

void KingdomJourneyTrackerModel::focusMain() {
  if (!inputs_.main) return;
  // Read before folding, so a change of inputs_ during the preference write cannot alter where the
  // map goes.
  const KingdomRealmID realm = realmID(inputs_.main->realm);
  collapseAndPerform([&] {
    if (callbacks_.onFocusRealm) callbacks_.onFocusRealm(realm);
  });
}

QCoro::Task<> KingdomJourneyTrackerModel::performMain() {
  if (!inputs_.main) co_return;
  // The copy lives in the coroutine's frame until onAction has ended. onAction takes its candidate
  // by reference and may suspend, and setInputs can replace inputs_.main meanwhile.
  const Journey::Candidate main = *inputs_.main;
  setCollapsed(true);
  if (callbacks_.onAction) co_await callbacks_.onAction(main);
}

void KingdomJourneyTrackerModel::choose(const QString& candidateID) {
  if (callbacks_.onChoose) callbacks_.onChoose(candidateID);
}

void KingdomJourneyTrackerModel::launchCampaign() {
  if (callbacks_.onLaunchCampaign) callbacks_.onLaunchCampaign();
}

void KingdomJourneyTrackerModel::openCampaigns() {
  if (callbacks_.onOpenCampaigns) callbacks_.onOpenCampaigns();
}

void KingdomJourneyTrackerModel::planDay() {
  if (callbacks_.onPlanDay) callbacks_.onPlanDay();
}

// Stops at the first objective with this id. An unknown id does nothing, which covers a row whose
// objective has since gone.
void KingdomJourneyTrackerModel::focusObjective(const QString& objectiveID) {
  for (const WorldQuests::Objective& objective : inputs_.secondaries) {
    if (objective.id != objectiveID) continue;
    if (callbacks_.onFocusRealm) callbacks_.onFocusRealm(realmID(objective.realm));
    return;
  }
}
