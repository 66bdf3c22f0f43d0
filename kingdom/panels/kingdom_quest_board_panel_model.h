#pragma once
// What the contract board's panel shows: the day's world quests with their
// chest (when the board has objectives), a header, and the offers, each with
// its mark, giver line, rewards, rarity, accept button and whether it offers
// to tie its giver to an inhabitant or to undo that tie.
//
// The same panel is the popover of one inhabitant's offers: with a header
// title the header reads as one sentence ("Zoé" over "te confie 2 quêtes")
// and no offer can be tied to anyone from there.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/kingdom/quest_offer_givers.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/kingdom/world_quest_board.h"
#include "rules/kingdom/world_quest_generation.h"

// What the user has to do that the board does not list: offers that
// inhabitants of the map carry, and tickets already the user's (taken,
// or of their own making). The empty board says where they are rather
// than to come back once a ticket is assigned.
struct KingdomQuestBoardElsewhere {
  qsizetype carriedOffers = 0;
  qsizetype ownTickets = 0;

  // From the day's offers, the user's open tickets (in progress and in
  // the backlog) and who on the map carries which offer.
  static KingdomQuestBoardElsewhere of(const QList<QuestOffers::Offer>& offers,
                                       const WorldQuests::Candidates& mine,
                                       const QuestOfferGivers::Assignment& assignment);
};

struct KingdomQuestBoardPanelModel {
  struct OfferRow {
    QString id;
    QString mark;  // "!" while new, "?" once seen
    ColorPair markColor;
    QString title;
    QString meta;     // "Ticket · backlog", "ENG-4 · de Zoé · backlog"…
    QString rewards;  // "+40 XP · +12 or"
    ColorPair rarityColor;
    bool showsLinkMenu = false;
    bool showsUnlink = false;  // the context menu's one item
    QString acceptSymbol;
    QString acceptLabel;
    bool acceptOpensOutside = false;  // an invitation goes to the calendar
    bool operator==(const OfferRow&) const = default;
  };
  struct ObjectiveRow {
    QString identifier;  // "world-quest-row-" + the kind
    QString symbol;
    ColorPair symbolColor;
    QString title;
    QString realm;
    QString rewards;
    bool operator==(const ObjectiveRow&) const = default;
  };
  struct ChestRow {
    QString symbol;
    ColorPair symbolColor;
    ColorPair accent;  // the row's tint
    QString title;     // "Coffre du jour 2/3"
    QString rewards;
    bool operator==(const ChestRow&) const = default;
  };
  struct WorldQuestsSection {
    QString subtitle;
    QList<ObjectiveRow> objectives;
    ChestRow chest;
  };

  std::optional<WorldQuestsSection> worldQuests;  // only for a board with objectives
  QString headerSymbol;
  QString title;
  QString subtitle;
  std::optional<QString> emptyText;  // no offers
  QList<OfferRow> offers;

  // `hasAlias` says whether an offer's giver is tied to an inhabitant.
  static KingdomQuestBoardPanelModel make(const QList<QuestOffers::Offer>& offers,
                                          const std::optional<QString>& headerTitle, bool hasLinkableActors,
                                          const std::optional<WorldQuests::DailyBoard>& board,
                                          const std::function<bool(const QuestOffers::Offer&)>& hasAlias,
                                          KingdomQuestBoardElsewhere elsewhere = {});
  static QString metaLine(const QuestOffers::Offer& offer);
};
