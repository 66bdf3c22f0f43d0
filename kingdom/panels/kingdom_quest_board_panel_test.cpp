#include "kingdom/panels/kingdom_quest_board_panel.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/panels/testing/quest_offer_samples.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "platform/preferences/memory_preferences.h"

namespace {

QStringList unlinkItems(KingdomQuestBoardPanel& panel, const QString& offerID) {
  std::unique_ptr<QMenu> menu(panel.contextMenu(offerID, nullptr));
  QStringList items;
  for (QAction* action : menu->actions()) items.append(action->text());
  return items;
}

TEST(KingdomQuestBoardPanel, TheEmptyBoardsSentenceIsNeverCutInItsPopover) {
  StoreTestBed files;
  MemoryPreferences prefs;
  KingdomGiverAliasStore aliases(files.folders, files.clock, prefs);
  QWidget window;
  window.resize(1180, 780);
  auto* anchor = new QWidget(&window);
  anchor->setGeometry(560, 300, 40, 40);
  OverlayHost host(&window);
  window.show();
  auto* panel = new KingdomQuestBoardPanel({}, [](const QuestOffers::Offer&) {}, std::nullopt, {}, std::nullopt, aliases);
  host.showPopover(panel, anchor);
  ThemedText* sentence = nullptr;
  for (ThemedText* text : panel->findChildren<ThemedText*>())
    if (text->text().startsWith(QStringLiteral("Aucune quête confiée"))) sentence = text;
  ASSERT_NE(sentence, nullptr);
  const int wrapped = sentence->heightForWidth(sentence->width());
  ASSERT_GE(wrapped, 2 * QFontMetrics(sentence->textFont()).height()) << "the sentence takes two lines or more";
  EXPECT_GE(sentence->height(), wrapped) << "the sentence is cut";
  EXPECT_GE(panel->height(), sentence->geometry().bottom() + 1);
}

TEST(KingdomQuestBoardPanel, TiesAGiverFromItsLinkMenuAndUndoesItFromTheContextMenu) {
  StoreTestBed files;
  MemoryPreferences prefs;
  KingdomGiverAliasStore aliases(files.folders, files.clock, prefs);
  const QuestOffers::Offer zoe = ticketFrom(4, QStringLiteral("Zoé"));
  const QuestOffers::Offer nobody = ticketFrom(5, std::nullopt);
  QList<QuestOffers::Offer> accepted;
  KingdomQuestBoardPanel panel({zoe, nobody}, [&](const QuestOffers::Offer& o) { accepted.append(o); }, std::nullopt,
                               {inhabitant("name:zoe", "Zoé"), inhabitant("me2", "Léo")}, std::nullopt, aliases);

  EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("world-quests-section")));
  EXPECT_FALSE(panel.findChild<QAbstractButton*>(QStringLiteral("quest-offer-link-linear:5")));
  EXPECT_TRUE(unlinkItems(panel, nobody.id).isEmpty());
  ASSERT_TRUE(panel.findChild<QAbstractButton*>(QStringLiteral("quest-offer-link-linear:4")));
  const QList<ChoiceList::Section> people = panel.linkMenuSections(zoe);
  ASSERT_EQ(people.size(), 1);
  ASSERT_EQ(people.first().choices.size(), 2);
  EXPECT_TRUE(unlinkItems(panel, zoe.id).isEmpty());

  people.first().choices.at(1).pick();
  EXPECT_EQ(aliases.aliases().value(QStringLiteral("name:zoe")), QStringLiteral("me2"));
  EXPECT_EQ(unlinkItems(panel, zoe.id), QStringList{"Ne plus rattacher ce donneur"});
  std::unique_ptr<QMenu> menu(panel.contextMenu(zoe.id, nullptr));
  menu->actions().first()->trigger();
  EXPECT_TRUE(aliases.aliases().isEmpty());
  EXPECT_TRUE(unlinkItems(panel, zoe.id).isEmpty());
  EXPECT_TRUE(panel.findChild<QAbstractButton*>(QStringLiteral("quest-offer-link-linear:4")));

  panel.findChild<QAbstractButton*>(QStringLiteral("quest-offer-accept-linear:5"))->click();
  EXPECT_EQ(accepted, QList<QuestOffers::Offer>{nobody});
}

TEST(KingdomQuestBoardPanel, OnlyTheOfferListScrollsOnceItIsTallerThanItsLimit) {
  StoreTestBed files;
  MemoryPreferences prefs;
  KingdomGiverAliasStore aliases(files.folders, files.clock, prefs);
  WorldQuests::DailyBoard board;
  WorldQuests::Objective objective;
  objective.kind = WorldQuests::ObjectiveKind::invitations;
  objective.targetCount = 1;
  board.objectives = {objective};
  const auto accept = [](const QuestOffers::Offer&) {};

  KingdomQuestBoardPanel empty({}, accept, std::nullopt, {}, std::nullopt, aliases);
  EXPECT_FALSE(empty.offerList());

  KingdomQuestBoardPanel few({ticketFrom(1, std::nullopt)}, accept, std::nullopt, {}, board, aliases);
  ASSERT_TRUE(few.offerList());
  EXPECT_LT(few.offerList()->height(), KingdomQuestBoardPanel::kMaxListHeight);
  EXPECT_TRUE(few.findChild<QWidget*>(QStringLiteral("world-quest-row-invitations")));
  EXPECT_TRUE(few.findChild<QWidget*>(QStringLiteral("world-quests-chest-row")));

  QList<QuestOffers::Offer> many;
  for (int i = 0; i < 12; ++i) many.append(ticketFrom(i, QStringLiteral("Zoé")));
  KingdomQuestBoardPanel full(many, accept, std::nullopt, {}, board, aliases);
  full.show();
  EXPECT_EQ(full.offerList()->height(), KingdomQuestBoardPanel::kMaxListHeight);
  EXPECT_GT(full.offerList()->verticalScrollBar()->maximum(), 0);
  EXPECT_FALSE(full.offerList()->isAncestorOf(full.findChild<QWidget*>(QStringLiteral("world-quests-section"))));
  // Laid out beside its scroll bar: the bar hides no end of a line or button.
  EXPECT_LE(full.offerList()->widget()->width(), full.offerList()->viewport()->width());
}

// An offer's long title takes its two lines, the second cut with an
// ellipsis; held to one line's height it lost the second without one.
TEST(KingdomQuestBoardPanel, ALongOfferTitleShowsItsTwoLines) {
  StoreTestBed files;
  MemoryPreferences prefs;
  KingdomGiverAliasStore aliases(files.folders, files.clock, prefs);
  QuestOffers::Offer offer = ticketFrom(1, QStringLiteral("Robert Martin"));
  offer.title =
      QStringLiteral("Corriger l'export des factures en PDF quand le client a un nom très long et bien plus");
  KingdomQuestBoardPanel panel(
      {offer}, [](const QuestOffers::Offer&) {}, std::nullopt, {}, std::nullopt, aliases);
  panel.show();
  ThemedText* title = nullptr;
  for (ThemedText* text : panel.findChildren<ThemedText*>())
    if (text->text() == offer.title) title = text;
  ASSERT_NE(title, nullptr);
  const int lineHeight = QFontMetrics(title->textFont()).height();
  EXPECT_EQ(title->heightForWidth(title->width()), 2 * lineHeight);
  EXPECT_GE(title->height(), 2 * lineHeight) << "its second line is cut";
}

}  // namespace
