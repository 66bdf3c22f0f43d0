#pragma once
// What the kingdom map derives from the stores it watches, anew at each
// evaluation: how far the Scourge has spread and what it hides or darkens,
// which person on the map hands over which offer, the campaigns under way
// and the one the journey card speaks of. Keeps nothing between evaluations.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/journey/kingdom_journey_tracker_model.h"
#include "rules/kingdom/campaign.h"
#include "rules/kingdom/journey_candidate.h"
#include "rules/kingdom/quest_offer_givers.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/kingdom/world_boss.h"
#include "rules/kingdom/world_quest_board.h"
#include "services/weather/weather_service.h"
#include "services/worldboss/world_boss_board.h"

struct KingdomMapWorldState {
  struct Inputs {
    std::optional<WorldBossBoard> worldBossBoard;
    std::optional<WeatherService::Now> currentWeather;
    bool ambientMotion = true;  // the live map's ambient-motion preference
    bool reduceMotion = false;
    QList<QuestOffers::Offer> questOffers;
    QList<KingdomMapActor> actors;
    QHash<QString, QString> giverAliases;
    QList<Campaigns::Campaign> campaigns;  // in store order
    std::optional<Journey::Candidate> mainStep;
    std::optional<WorldQuests::DailyBoard> demoBoard;
    std::optional<WorldQuests::DailyBoard> worldQuestsBoard;
  };

  // Multiplied into the buildings: white without rage, a smoky amber at its
  // height.
  struct Tint {
    double red = 1;
    double green = 1;
    double blue = 1;
    bool operator==(const Tint&) const = default;
  };

  qint64 displayedRage = 0;
  qint64 rageLevel = 0;
  QList<WorldBoss::ScourgeEffect> scourgeEffects;  // both scourge layers show exactly when not empty
  bool animated = true;                            // the scourge and the weather move
  std::optional<WeatherService::Now> displayedWeather;
  Tint buildingTint;
  QuestOfferGivers::Assignment offerAssignment;
  QList<KingdomMapActor> linkableActors;  // the people the user may link a giver to
  std::optional<WorldQuests::DailyBoard> worldQuestsBoard;
  QList<Campaigns::Campaign> activeCampaigns;
  std::optional<KingdomJourneyTrackerModel::CampaignContext> trackerCampaignContext;

  static KingdomMapWorldState derive(const Inputs& inputs);

  // The chapter a campaign is at, counted from 1; the last one once none is
  // left to play.
  static qint64 chapterNumber(const Campaigns::Campaign& campaign);
  static Tint tint(qint64 rageLevel);
  // The actor as the offer routing knows it: its e-mail keys without their
  // "email:" prefix, the other keys left out.
  static QuestOfferGivers::Actor giverActor(const KingdomMapActor& actor);
};
