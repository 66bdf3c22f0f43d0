#include "kingdom/week/kingdom_week_calendar_quest_chip_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

namespace Chip = KingdomWeekCalendarQuestChipModel;

Quest chipQuest(const QString& name, const QString& rawTitle) {
  Quest quest = WeekFixtures::quest("q", name, WeekFixtures::parisAt(2025, 12, 3, 9, 5), 45);
  quest.rawTitle = rawTitle;
  quest.archetypeId = "scholar";
  quest.emoji = QString::fromUtf8("📚");
  quest.rarity = Rarity::legendary;
  return quest;
}

TEST(KingdomWeekCalendarQuestChip, SubtitleOnlyWhenTheRawTitleDiffersFromTheName) {
  const struct {
    QString rawTitle;
    std::optional<QString> subtitle;
  } cases[] = {
      {"Révisions", std::nullopt},
      {"", std::nullopt},
      {"révisions", QString("révisions")},  // differs by case only: shown
      {"Réviser le chapitre 3", QString("Réviser le chapitre 3")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chip::face(chipQuest("Révisions", c.rawTitle), std::nullopt, WeekFixtures::paris(), "fr_FR").subtitle,
              c.subtitle)
        << c.rawTitle.toStdString();
  }
}

TEST(KingdomWeekCalendarQuestChip, TheSourceColoursPipAndOutlineElseTheRarityOutlinesAndTheDurationFooters) {
  const Quest quest = chipQuest("Révisions", "Révisions");

  const Chip::Face bare = Chip::face(quest, std::nullopt, WeekFixtures::paris(), "fr_FR");
  EXPECT_EQ(bare.spriteAsset, "archetype_scholar");
  EXPECT_EQ(bare.emoji, quest.emoji);
  EXPECT_EQ(bare.startText, "09:05");
  EXPECT_EQ(bare.source, std::nullopt);
  EXPECT_EQ(bare.outline, Theme::rarityColor(Rarity::legendary));
  EXPECT_EQ(bare.chipFooter, "45 min");
  EXPECT_EQ(bare.rowDuration, QString::fromUtf8("· 45 min"));

  KingdomWeekCalendarSourceSummary source;
  source.title = "Études";
  source.color = {0x112233, 0x445566};
  source.kind = KingdomWeekCalendarSourceKind::personal;
  for (const bool hidden : {false, true}) {
    source.hidden = hidden;
    const Chip::Face face = Chip::face(quest, source, WeekFixtures::paris(), "fr_FR");
    ASSERT_TRUE(face.source) << hidden;
    EXPECT_EQ(face.source->color, hidden ? Theme::textFaint : source.color) << hidden;
    EXPECT_DOUBLE_EQ(face.source->opacity, hidden ? 0.35 : 1) << hidden;
    EXPECT_EQ(face.source->kindSymbol, KingdomWeekCalendarSourceKinds::symbolName(source.kind));
    EXPECT_EQ(face.outline, source.color) << hidden;  // a hidden source keeps its outline
    EXPECT_EQ(face.chipFooter, "Études");
    EXPECT_EQ(face.rowDuration, QString::fromUtf8("· 45 min"));
  }
}

TEST(KingdomWeekCalendarQuestChip, SelectionChangesOnlyThePlateAndTheOutline) {
  const struct {
    Chip::Style style;
    bool selected;
    double plate, outline, width, radius;
  } cases[] = {
      {Chip::Style::chip, false, 0.06, 0.45, 1, 9},
      {Chip::Style::chip, true, 0.12, 0.85, 2, 9},
      {Chip::Style::row, false, 0.06, 0.42, 1, 8},
      {Chip::Style::row, true, 0.12, 0.82, 2, 8},
  };
  for (const auto& c : cases) {
    const Chip::Frame frame = Chip::frame(c.style, c.selected);
    EXPECT_DOUBLE_EQ(frame.plateOpacity, c.plate);
    EXPECT_DOUBLE_EQ(frame.outlineOpacity, c.outline);
    EXPECT_DOUBLE_EQ(frame.outlineWidth, c.width);
    EXPECT_DOUBLE_EQ(frame.cornerRadius, c.radius);
  }
}

}  // namespace
