/*
 * Computes the map's state in one pass over the inputs. The rage level comes first, because the
 * scourge effects, the weather and the tint all depend on it; the actors then feed the offer
 * routing, and the active campaigns are collected before the journey step looks for its own among
 * them.
 */
#include "kingdom/map/kingdom_map_world_state.h"

#include <algorithm>

namespace {

const QString kEmailPrefix = QStringLiteral("email:");

}  // namespace

// Index 1 gives chapter 2. With no active chapter the count itself is the number of the last one.
qint64 KingdomMapWorldState::chapterNumber(const Campaigns::Campaign& campaign) {
  const std::optional<qint64> active = campaign.activeChapterIndex();
  return active ? *active + 1 : campaign.chapters.size();
}

// Levels outside 0 to 4 are clamped. Level 2 gives t = 0.5 and so 0.9, 0.83, 0.78.
KingdomMapWorldState::Tint KingdomMapWorldState::tint(qint64 rageLevel) {
  const double t = double(std::clamp<qint64>(rageLevel, 0, 4)) / 4;
  return {1 - 0.2 * t, 1 - 0.34 * t, 1 - 0.44 * t};
}

QuestOfferGivers::Actor KingdomMapWorldState::giverActor(const KingdomMapActor& actor) {
  QSet<QString> emails;
  for (const QString& key : actor.emailKeys) {
    if (key.startsWith(kEmailPrefix)) emails.insert(key.mid(kEmailPrefix.size()));
  }
  return {actor.id, actor.displayName, emails, actor.isCurrentUser};
}

KingdomMapWorldState KingdomMapWorldState::derive(const Inputs& inputs) {
  KingdomMapWorldState state;
  state.displayedRage = inputs.worldBossBoard ? inputs.worldBossBoard->boss.rage : 0;
  state.rageLevel = WorldBoss::rageLevel(state.displayedRage);
  state.scourgeEffects = WorldBoss::scourgeEffects(state.rageLevel);
  state.animated = inputs.ambientMotion && !inputs.reduceMotion;
  // From level 3 on the weather stays unset, which hides it.
  if (state.rageLevel < 3) state.displayedWeather = inputs.currentWeather;
  state.buildingTint = tint(state.rageLevel);

  QList<QuestOfferGivers::Actor> givers;
  givers.reserve(inputs.actors.size());
  for (const KingdomMapActor& actor : inputs.actors) {
    givers.append(giverActor(actor));
    // The user still takes part in the routing above but cannot be linked as a giver.
    if (!actor.isCurrentUser) state.linkableActors.append(actor);
  }
  state.offerAssignment = QuestOfferGivers::assign(inputs.questOffers, givers, inputs.giverAliases);

  state.worldQuestsBoard = inputs.demoBoard ? inputs.demoBoard : inputs.worldQuestsBoard;

  for (const Campaigns::Campaign& campaign : inputs.campaigns) {
    if (campaign.status == Campaigns::Campaign::Status::active) state.activeCampaigns.append(campaign);
  }
  if (inputs.mainStep && inputs.mainStep->kind == Journey::CandidateKind::campaignStep) {
    for (const Campaigns::Campaign& campaign : state.activeCampaigns) {
      // The first match in store order wins.
      if (campaign.realm != inputs.mainStep->realm) continue;
      state.trackerCampaignContext =
          KingdomJourneyTrackerModel::CampaignContext{campaign.title, chapterNumber(campaign), campaign.chapters.size()};
      break;
    }
  }
  return state;
}
