/*
 * Turns offers and the day's world quests into the texts, symbols and colours the panel shows,
 * without touching a widget. `make` is the entry point: it builds the world quests section,
 * chooses the header, then fills either the sentence for an empty board or one row per offer. A
 * header title switches the whole result from the board to one inhabitant's offers.
 * `KingdomQuestBoardElsewhere::of` works out beforehand the counts that pick the empty sentence.
 */
#include "kingdom/panels/kingdom_quest_board_panel_model.h"

#include <QSet>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"
#include "rules/core/format.h"
#include "rules/core/french_text.h"
#include "rules/kingdom/quest_offer_givers.h"
#include "rules/kingdom/world_quest_evaluation.h"
#include "rules/kingdom/world_quests_labels.h"

namespace {

// The pattern is localized before the values go in, so the lookup sees the fixed French text and
// not a sentence that changes with the numbers.
QString formatted(const char* french, const QList<Format::Arg>& args) {
  return Format::format(localized(french), args);
}

QString rewards(qint64 xp, qint64 gold) { return formatted("+%lld XP · +%lld or", {xp, gold}); }

// Zero is settled first and reads the same for the board and for an inhabitant. One and more are
// separate sentences because the noun and the verb change: "1 quête t'attend", "3 quêtes
// t'attendent".
QString subtitleLine(qsizetype count, bool inhabitant) {
  if (count == 0) return localized("Rien à relever");
  if (inhabitant) return count == 1 ? localized("te confie une quête") : formatted("te confie %lld quêtes", {count});
  return count == 1 ? formatted("%lld quête t'attend", {count}) : formatted("%lld quêtes t'attendent", {count});
}

KingdomQuestBoardPanelModel::WorldQuestsSection section(const WorldQuests::DailyBoard& board) {
  KingdomQuestBoardPanelModel::WorldQuestsSection s;
  // With 2 of 3 done the subtitle reads "2/3"; at 3 of 3 it speaks of the chest instead, and
  // `chestCredited` chooses between received and still to claim.
  const qint64 done = board.completedCount();
  const qint64 all = board.objectives.size();
  // The chest is paid as the last objective is met: once paid there is nothing left to claim.
  s.subtitle = done < all            ? formatted("%lld/%lld accomplies aujourd'hui", {done, all})
               : board.chestCredited ? localized("Toutes accomplies — coffre reçu")
                                     : localized("Toutes accomplies — coffre à réclamer");
  for (const WorldQuests::Objective& objective : board.objectives) {
    s.objectives.append({QStringLiteral("world-quest-row-") + toString(objective.kind),
                         objective.completed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                         objective.completed ? Theme::rarityColor(Rarity::rare) : WorldQuestsPalette::cyanDim,
                         WorldQuestsLabels::title(objective), WorldQuestsLabels::realmName(objective.realm),
                         rewards(objective.xpReward, objective.goldReward)});
  }
  const WorldQuests::Reward chest = WorldQuests::chestReward(board);
  // The chest's look follows the payment and not the count: at 3/3 but unpaid, its title says 3/3
  // while the box symbol and the cyan accent remain.
  const bool credited = board.chestCredited;
  s.chest = {credited ? QStringLiteral("gift.fill") : QStringLiteral("shippingbox.fill"),
             credited ? Theme::amber : WorldQuestsPalette::cyanDim,
             credited ? Theme::amber : WorldQuestsPalette::cyan,
             formatted("Coffre du jour %lld/%lld", {done, all}),
             rewards(chest.xp, chest.gold)};
  return s;
}

}  // namespace

KingdomQuestBoardElsewhere KingdomQuestBoardElsewhere::of(const QList<QuestOffers::Offer>& offers,
                                                          const WorldQuests::Candidates& mine,
                                                          const QuestOfferGivers::Assignment& assignment) {
  KingdomQuestBoardElsewhere out;
  // Adds up the offers of all actors, since the empty sentence needs no more than whether somebody
  // carries one.
  for (const QList<QuestOffers::Offer>& carried : assignment.byActor) out.carriedOffers += carried.size();
  // The user's open tickets that are no offer: taken already, or their own.
  QSet<QString> offered;
  // Collected as a set first, so each ticket below is checked without walking the offers again.
  for (const QuestOffers::Offer& offer : offers) offered.insert(offer.id);
  for (const QStringList* ids : {&mine.inProgressTicketIDs, &mine.backlogTicketIDs}) {
    // The candidates hold bare ticket identifiers while offers carry the "linear:" prefix, so it
    // is added before comparing: ticket "7" counts 0 when "linear:7" is on offer and 1 otherwise.
    for (const QString& id : *ids) out.ownTickets += offered.contains(QStringLiteral("linear:") + id) ? 0 : 1;
  }
  return out;
}

QString KingdomQuestBoardPanelModel::metaLine(const QuestOffers::Offer& offer) {
  // An empty name counts as no giver, or the line would end in a bare "de".
  const bool hasGiver = offer.giver && !offer.giver->isEmpty();
  if (offer.kind == QuestOffers::Kind::invitation) {
    // The pattern is adjusted to the giver's name before the name is put in, because French "de"
    // shortens to "d'" in front of a vowel.
    return hasGiver ? Format::format(FrenchText::elided(localized("Invitation · de %@"), u"%@", *offer.giver),
                                     {*offer.giver})
                    : localized("Invitation à confirmer");
  }
  const QString reference = offer.reference.value_or(localized("Ticket"));
  // The ticket's state by its own name ("Todo", "Backlog"), as the tracker
  // and the forge say it; "backlog" only when the tracker gave none.
  const QString state =
      offer.stateName && !offer.stateName->trimmed().isEmpty() ? *offer.stateName : QStringLiteral("backlog");
  return hasGiver ? Format::format(FrenchText::elided(localized("%@ · de %@ · %@"), u"%@", *offer.giver),
                                   {reference, *offer.giver, state})
                  : Format::format(localized("%@ · %@"), {reference, state});
}

KingdomQuestBoardPanelModel KingdomQuestBoardPanelModel::make(
    const QList<QuestOffers::Offer>& offers, const std::optional<QString>& headerTitle,
    bool hasLinkableActors, const std::optional<WorldQuests::DailyBoard>& board,
    const std::function<bool(const QuestOffers::Offer&)>& hasAlias, KingdomQuestBoardElsewhere elsewhere) {
  KingdomQuestBoardPanelModel m;
  // A board without objectives is treated like no board, so the panel never shows a chest at 0/0.
  if (board && !board->objectives.isEmpty()) m.worldQuests = section(*board);
  m.headerSymbol =
      headerTitle ? QStringLiteral("person.crop.square.filled.and.at.rectangle.fill") : QStringLiteral("scroll.fill");
  m.title = headerTitle.value_or(localized("Panneau des contrats"));
  m.subtitle = subtitleLine(offers.size(), headerTitle.has_value());
  // `emptyText` is set in this case alone, and the panel relies on it: when it is set, no offer
  // list is built. Offers carried by inhabitants win over the user's own tickets when both counts
  // are above zero.
  if (offers.isEmpty()) {
    if (elsewhere.carriedOffers > 0)
      m.emptyText = localized("Les quêtes qui t'attendent sont portées par les habitants de la carte.");
    else if (elsewhere.ownTickets > 0)
      m.emptyText = localized("Aucune nouvelle quête confiée. Tes tickets t'attendent à l'atelier.");
    else
      m.emptyText = localized(
          "Aucune quête confiée pour l'instant. Reviens quand un ticket t'est assigné ou qu'une invitation "
          "t'attend.");
  }
  for (const QuestOffers::Offer& offer : offers) {
    // What is not a ticket is shown as an invitation: it is accepted in the calendar, so its
    // button also gets the arrow that marks an action outside.
    const bool ticket = offer.kind == QuestOffers::Kind::ticket;
    // One row per offer, in the same order, as the panel finds rows by index. The values are
    // positional and must follow the row's fields. The link menu needs three things: the board and
    // not an inhabitant's popover, somebody to link to, and a giver with at least one alias key.
    // Without a `hasAlias` function, the offer counts as not tied.
    m.offers.append({offer.id,
                     offer.isNew ? QStringLiteral("!") : QStringLiteral("?"),
                     offer.isNew ? Theme::amber : Theme::textDim,
                     offer.title,
                     metaLine(offer),
                     rewards(offer.xpReward, offer.goldReward),
                     Theme::rarityColor(offer.rarity),
                     !headerTitle && hasLinkableActors && !QuestOfferGivers::aliasKeys(offer).isEmpty(),
                     hasAlias && hasAlias(offer),
                     ticket ? QStringLiteral("hammer.fill") : QStringLiteral("checkmark.circle.fill"),
                     ticket ? localized("Prendre le ticket") : localized("Accepter dans Calendrier"),
                     !ticket});
  }
  return m;
}
