#include "kingdom/panels/kingdom_quest_board_panel_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"

namespace {

using Model = KingdomQuestBoardPanelModel;

QuestOffers::Offer boardOffer(const char* id, QuestOffers::Kind kind, std::optional<QString> giver = std::nullopt,
                              std::optional<QString> reference = std::nullopt, bool isNew = false) {
  QuestOffers::Offer offer;
  offer.id = QString::fromLatin1(id);
  offer.kind = kind;
  offer.title = QStringLiteral("Titre");
  offer.giver = std::move(giver);
  offer.reference = std::move(reference);
  offer.isNew = isNew;
  offer.xpReward = 40;
  offer.goldReward = 12;
  return offer;
}

QuestOffers::Offer stated(QuestOffers::Offer offer, const char* stateName) {
  offer.stateName = QString::fromUtf8(stateName);
  return offer;
}

WorldQuests::Objective objective(WorldQuests::ObjectiveKind kind, bool completed) {
  WorldQuests::Objective o;
  o.id = QStringLiteral("2025-03-04:") + toString(kind);
  o.kind = kind;
  o.targetCount = 1;
  o.xpReward = 20;
  o.goldReward = 5;
  o.completed = completed;
  return o;
}

const auto noAlias = [](const QuestOffers::Offer&) { return false; };

// An empty board tells where the user's work is instead of asking them to
// come back once a ticket is assigned while tickets are: offers that
// inhabitants of the map carry, tickets already taken or of the user's own.
TEST(KingdomQuestBoardPanelModel, AnEmptyBoardSaysWhereTheUsersQuestsAre) {
  const QuestOffers::Offer carried = boardOffer("linear:ENG-3", QuestOffers::Kind::ticket);
  QuestOfferGivers::Assignment onTheMap;
  onTheMap.byActor.insert(QStringLiteral("zoe"), {carried});
  WorldQuests::Candidates taken;
  taken.inProgressTicketIDs = {QStringLiteral("ENG-1")};
  WorldQuests::Candidates ownBacklog;
  ownBacklog.backlogTicketIDs = {QStringLiteral("ENG-3"), QStringLiteral("ENG-9")};
  const struct {
    const char* what;
    QList<QuestOffers::Offer> offers;
    WorldQuests::Candidates mine;
    QuestOfferGivers::Assignment assignment;
    const char* text;
  } cases[] = {
      {"nothing anywhere",
       {},
       {},
       {},
       "Aucune quête confiée pour l'instant. Reviens quand un ticket t'est assigné ou qu'une invitation "
       "t'attend."},
      {"an offer an inhabitant carries",
       {carried},
       {},
       onTheMap,
       "Les quêtes qui t'attendent sont portées par les habitants de la carte."},
      {"a ticket in progress",
       {},
       taken,
       {},
       "Aucune nouvelle quête confiée. Tes tickets t'attendent à l'atelier."},
      {"a backlog ticket of the user's own, beside an offered one",
       {carried},
       ownBacklog,
       onTheMap,
       "Les quêtes qui t'attendent sont portées par les habitants de la carte."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const KingdomQuestBoardElsewhere elsewhere =
        KingdomQuestBoardElsewhere::of(c.offers, c.mine, c.assignment);
    const Model board =
        Model::make(c.assignment.orphans, std::nullopt, true, std::nullopt, noAlias, elsewhere);
    ASSERT_TRUE(board.emptyText);
    EXPECT_EQ(*board.emptyText, QString::fromUtf8(c.text));
  }
  EXPECT_EQ(KingdomQuestBoardElsewhere::of({carried}, ownBacklog, onTheMap).ownTickets, 1)
      << "ENG-3 is offered";
}

TEST(KingdomQuestBoardPanelModel, HeaderAndSubtitleFollowTheOffersAndTheHost) {
  const Model empty = Model::make({}, std::nullopt, true, std::nullopt, noAlias);
  EXPECT_EQ(empty.title, QStringLiteral("Panneau des contrats"));
  EXPECT_EQ(empty.subtitle, QStringLiteral("Rien à relever"));
  EXPECT_TRUE(empty.emptyText);
  EXPECT_FALSE(empty.worldQuests);
  EXPECT_FALSE(Model::make({}, std::nullopt, true, WorldQuests::DailyBoard(), noAlias).worldQuests);

  const QuestOffers::Offer one = boardOffer("invite:a", QuestOffers::Kind::invitation);
  struct Case {
    QList<QuestOffers::Offer> offers;
    std::optional<QString> header;
    const char* title;
    const char* subtitle;
  };
  const Case cases[] = {
      {{one}, std::nullopt, "Panneau des contrats", "1 quête t'attend"},
      {{one, one}, std::nullopt, "Panneau des contrats", "2 quêtes t'attendent"},
      {{one}, QStringLiteral("Zoé"), "Zoé", "te confie une quête"},
      {{one, one}, QStringLiteral("Zoé"), "Zoé", "te confie 2 quêtes"},
  };
  for (const Case& c : cases) {
    const Model m = Model::make(c.offers, c.header, true, std::nullopt, noAlias);
    EXPECT_EQ(m.title, QString::fromUtf8(c.title));
    EXPECT_EQ(m.subtitle, QString::fromUtf8(c.subtitle));
    EXPECT_FALSE(m.emptyText);
  }
}

TEST(KingdomQuestBoardPanelModel, MetaLinesNameTheKindTheReferenceAndTheGiver) {
  struct Case {
    QuestOffers::Offer offer;
    const char* meta;
  };
  const Case cases[] = {
      {boardOffer("invite:a", QuestOffers::Kind::invitation, QStringLiteral("Zoé")), "Invitation · de Zoé"},
      {boardOffer("invite:a", QuestOffers::Kind::invitation, QString()), "Invitation à confirmer"},
      {boardOffer("invite:a", QuestOffers::Kind::invitation), "Invitation à confirmer"},
      {boardOffer("linear:1", QuestOffers::Kind::ticket), "Ticket · backlog"},
      {boardOffer("linear:1", QuestOffers::Kind::ticket, std::nullopt, QStringLiteral("ENG-4")),
       "ENG-4 · backlog"},
      {boardOffer("linear:1", QuestOffers::Kind::ticket, QStringLiteral("Zoé"), QStringLiteral("ENG-4")),
       "ENG-4 · de Zoé · backlog"},
      // The state by its own name, when the tracker gives one.
      {stated(
           boardOffer("linear:1", QuestOffers::Kind::ticket, QStringLiteral("Zoé"), QStringLiteral("ENG-4")),
           "Todo"),
       "ENG-4 · de Zoé · Todo"},
      {stated(
           boardOffer("linear:1", QuestOffers::Kind::ticket, QStringLiteral("Ana"), QStringLiteral("ENG-4")),
           "À faire"),
       "ENG-4 · d'Ana · À faire"},
      {stated(boardOffer("linear:1", QuestOffers::Kind::ticket, std::nullopt, QStringLiteral("ENG-4")),
              "Backlog"),
       "ENG-4 · Backlog"},
      {stated(boardOffer("linear:1", QuestOffers::Kind::ticket, std::nullopt, QStringLiteral("ENG-4")), " "),
       "ENG-4 · backlog"},
  };
  for (const Case& c : cases) EXPECT_EQ(Model::metaLine(c.offer), QString::fromUtf8(c.meta));
}

TEST(KingdomQuestBoardPanelModel, OffersShowTheirMarkAcceptAndTheLinkMenuOnlyOnTheBoardForAGiverWithKeys) {
  const QuestOffers::Offer zoe = boardOffer("linear:1", QuestOffers::Kind::ticket, QStringLiteral("Zoé"),
                                            QStringLiteral("ENG-4"), true);
  const QuestOffers::Offer nobody = boardOffer("invite:a", QuestOffers::Kind::invitation, QStringLiteral(" "));
  const auto tied = [](const QuestOffers::Offer& offer) { return offer.id == QLatin1String("linear:1"); };

  const Model board = Model::make({zoe, nobody}, std::nullopt, true, std::nullopt, tied);
  ASSERT_EQ(board.offers.size(), 2);
  const Model::OfferRow& ticket = board.offers.at(0);
  EXPECT_EQ(ticket.mark, QStringLiteral("!"));
  EXPECT_EQ(ticket.markColor, Theme::amber);
  EXPECT_EQ(ticket.rewards, QStringLiteral("+40 XP · +12 or"));
  EXPECT_EQ(ticket.acceptLabel, QStringLiteral("Prendre le ticket"));
  EXPECT_FALSE(ticket.acceptOpensOutside);
  EXPECT_TRUE(ticket.showsLinkMenu);
  EXPECT_TRUE(ticket.showsUnlink);
  const Model::OfferRow& invitation = board.offers.at(1);
  EXPECT_EQ(invitation.mark, QStringLiteral("?"));
  EXPECT_EQ(invitation.markColor, Theme::textDim);
  EXPECT_EQ(invitation.acceptLabel, QStringLiteral("Accepter dans Calendrier"));
  EXPECT_TRUE(invitation.acceptOpensOutside);
  EXPECT_FALSE(invitation.showsLinkMenu);
  EXPECT_FALSE(invitation.showsUnlink);

  EXPECT_FALSE(Model::make({zoe}, std::nullopt, false, std::nullopt, tied).offers.first().showsLinkMenu);
  const Model inhabitant = Model::make({zoe}, QStringLiteral("Zoé"), true, std::nullopt, tied);
  EXPECT_FALSE(inhabitant.offers.first().showsLinkMenu);
  EXPECT_TRUE(inhabitant.offers.first().showsUnlink);
}

TEST(KingdomQuestBoardPanelModel, TheWorldQuestSectionCountsTheDayAndTintsTheChest) {
  WorldQuests::DailyBoard board;
  board.dayKey = QStringLiteral("2025-03-04");
  board.objectives = {objective(WorldQuests::ObjectiveKind::remindersOverdue, true),
                      objective(WorldQuests::ObjectiveKind::backlogTicket, false)};
  Model m = Model::make({}, std::nullopt, true, board, noAlias);
  ASSERT_TRUE(m.worldQuests);
  EXPECT_EQ(m.worldQuests->subtitle, QStringLiteral("1/2 accomplies aujourd'hui"));
  ASSERT_EQ(m.worldQuests->objectives.size(), 2);
  EXPECT_EQ(m.worldQuests->objectives.at(0).identifier, QStringLiteral("world-quest-row-remindersOverdue"));
  EXPECT_EQ(m.worldQuests->objectives.at(0).symbolColor, Theme::rarityColor(Rarity::rare));
  EXPECT_EQ(m.worldQuests->objectives.at(1).identifier, QStringLiteral("world-quest-row-backlogTicket"));
  EXPECT_EQ(m.worldQuests->objectives.at(1).symbolColor, WorldQuestsPalette::cyanDim);
  EXPECT_EQ(m.worldQuests->chest.title, QStringLiteral("Coffre du jour 1/2"));
  EXPECT_EQ(m.worldQuests->chest.accent, WorldQuestsPalette::cyan);
  EXPECT_EQ(m.worldQuests->chest.symbol, QStringLiteral("shippingbox.fill"));

  board.objectives[1].completed = true;
  for (bool credited : {false, true}) {
    board.chestCredited = credited;
    m = Model::make({}, std::nullopt, true, board, noAlias);
    EXPECT_EQ(m.worldQuests->subtitle, credited ? QStringLiteral("Toutes accomplies — coffre reçu")
                                                : QStringLiteral("Toutes accomplies — coffre à réclamer"));
    EXPECT_EQ(m.worldQuests->chest.accent, credited ? Theme::amber : WorldQuestsPalette::cyan);
    EXPECT_EQ(m.worldQuests->chest.symbol, credited ? QStringLiteral("gift.fill") : QStringLiteral("shippingbox.fill"));
  }
}

}  // namespace
