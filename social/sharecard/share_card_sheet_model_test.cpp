/*
 * Checks the sheet's model without building a widget: which quest starts out selected, how high
 * the list grows, how a chosen index is bounded and what the texts say. The `initial` helper puts
 * the quests through inOptionOrder before asking for a selection, so an expected index counts
 * positions in start order and not in the literal list.
 */
#include "social/sharecard/share_card_sheet_model.h"

#include <gtest/gtest.h>

#include "social/sharecard/testing/share_card_samples.h"

namespace {

using namespace ShareCardSamples;

int initial(const QList<Quest>& quests, const std::optional<QString>& id, const QDateTime& present) {
  return ShareCardSheetModel::initialSelection(ShareExploit::inOptionOrder(quests), id, present);
}

TEST(ShareCardSheetModel, ANamedQuestIsChosenWhereverItStands) {
  const QList<Quest> quests = {quest("late", at(5, 18)), quest("early", at(5, 8)), quest("now", at(5, 10))};
  // The quests start at 18:00, 8:00 and 10:00 as written; in start order "late" comes third, hence
  // 2.
  EXPECT_EQ(initial(quests, QStringLiteral("late"), now()), 2);
  EXPECT_EQ(initial(quests, QStringLiteral("early"), now()), 0);
  // A name that matches nothing falls back on the nearest quest.
  EXPECT_EQ(initial(quests, QStringLiteral("gone"), now()), 1);
  // Two occurrences share an id: the first in start order.
  EXPECT_EQ(initial({quest("r", at(5, 16)), quest("r", at(5, 8))}, QStringLiteral("r"), now()), 0);
}

TEST(ShareCardSheetModel, WithoutANameTheQuestNearestNowIsChosen) {
  // Distance runs to the start of a coming quest and from the end of a finished one. In the last
  // case a length of -5 counts as one minute, so 9:58 ends at 9:59, one minute from 10:00; 10:01
  // is just as near, and the tie goes to the earlier quest.
  const struct {
    const char* name;
    QList<Quest> quests;
    QDateTime present;
    int chosen;
  } cases[] = {
      {"a single quest", {quest("a", at(5, 20))}, now(), 0},
      {"no quest", {}, now(), 0},
      {"the next one", {quest("a", at(5, 7)), quest("b", at(5, 10, 30)), quest("c", at(5, 15))}, now(), 1},
      {"one in progress is at 0", {quest("a", at(5, 9, 30), 120), quest("b", at(5, 10, 1))}, now(), 0},
      {"equal distances: the earlier", {quest("a", at(5, 8), 60), quest("b", at(5, 11))}, now(), 0},
      {"ended ones measure from their end", {quest("a", at(5, 6), 60), quest("b", at(5, 8), 90)}, now(), 1},
      {"0 minutes, at its start", {quest("z", at(5, 6)), quest("a", at(5, 10), 0)}, at(5, 10), 1},
      {"0 minutes, one minute on", {quest("z", at(5, 6)), quest("a", at(5, 9, 59), 0)}, at(5, 10), 1},
      {"0 minutes counts one", {quest("a", at(5, 9, 58), -5), quest("b", at(5, 10, 1))}, at(5, 10), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(initial(c.quests, std::nullopt, c.present), c.chosen) << c.name;
}

TEST(ShareCardSheetModel, TheListIs38PointsPerExploitAndTwelveUpTo280) {
  const struct {
    int count;
    int height;
  } cases[] = {{1, 50}, {2, 88}, {7, 278}, {8, 280}, {30, 280}};
  // Seven rows give 7 × 38 + 12 = 278; eight would give 316 and are held at 280.
  for (const auto& c : cases) EXPECT_EQ(ShareCardSheetModel::listHeight(c.count), c.height) << c.count;
}

TEST(ShareCardSheetModel, TheChosenIndexNeverPointsPastTheList) {
  ShareCardSheetModel model(hero(), {quest("a", at(5, 9, 5)), quest("b", at(5, 14), 30, QString())},
                            std::nullopt, now(), paris(), french());
  ASSERT_TRUE(model.showsPicker());
  EXPECT_EQ(model.chosenIndex(), 0);
  EXPECT_EQ(model.pickerLine(), QStringLiteral("09:05 · Réunion d'équipe"));
  EXPECT_EQ(model.countText(), QStringLiteral("2"));
  // An index past the end lands on the last row and reports a change; selecting that same row
  // afterwards returns false.
  EXPECT_TRUE(model.select(7));
  EXPECT_EQ(model.chosenIndex(), 1);
  EXPECT_EQ(model.pickerLine(), QStringLiteral("14:00 · Le Conseil des Sages"));
  EXPECT_FALSE(model.select(1));

  // With no quests there is nothing to pick from, so the line names the single card instead.
  const ShareCardSheetModel feat(hero(), {}, std::nullopt, now(), paris(), french());
  EXPECT_FALSE(feat.showsPicker());
  EXPECT_EQ(feat.pickerLine(), QStringLiteral("Ma légende"));
}

TEST(ShareCardSheetModel, TheFooterWaitsUntilAnImageIsReady) {
  EXPECT_EQ(ShareCardSheetModel::footerTitle(false), QStringLiteral("Préparation…"));
  EXPECT_EQ(ShareCardSheetModel::footerTitle(true), QStringLiteral("Partager"));
}

}  // namespace
