#include "kingdom/campaigns/kingdom_campaign_bilan_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/stores/testing/campaign_records.h"
#include "rules/core/testing/paris_zone.h"

using KingdomCampaignChronicle::Entry;
using KingdomCampaignChronicle::Outcome;
using Bilan = KingdomCampaignBilanModel;

namespace {

Instant at(int month, int day, int hour) {
  return Instant::fromDateTime(QDateTime(QDate(2025, month, day), QTime(hour, 0), kParis));
}

Entry entry(Outcome outcome, QList<Campaigns::Chapter> chapters = {}) {
  Entry e;
  e.campaign = campaign_records::campaign("c", std::move(chapters));
  e.campaign.title = "Refonte";
  e.outcome = outcome;
  e.endedAt = at(3, 20, 18);
  return e;
}

Campaigns::Chapter done(Campaigns::Chapter chapter, std::optional<Instant> when = std::nullopt) {
  chapter.completed = true;
  chapter.completedAt = when;
  return chapter;
}

TEST(KingdomCampaignBilanModel, DatesAndDurationFromStartToEnd) {
  Entry e = entry(Outcome::completed);
  Bilan m = Bilan::make(e, kParis, "fr");
  EXPECT_EQ(m.datesLabel, "achevée le 20 mars 2025");
  EXPECT_TRUE(std::none_of(m.facts.cbegin(), m.facts.cend(), [](const auto& f) { return f.label == "jours"; }));

  struct Case {
    Instant start;
    qint64 days;
  };
  const Case cases[] = {
      {at(3, 20, 9), 1},   // ended on its first day
      {at(3, 21, 9), 1},   // ended before it started
      {at(3, 19, 19), 1},  // 23 hours
      {at(3, 18, 19), 1},  // 47 hours
      {at(3, 18, 18), 2},
      {at(3, 1, 9), 19},
  };
  for (const Case& c : cases) {
    e.campaign.createdAt = c.start;
    EXPECT_EQ(Bilan::durationDays(e, kParis), c.days);
  }
  e.campaign.createdAt = at(3, 1, 9);
  e.outcome = Outcome::closed;
  m = Bilan::make(e, kParis, "fr");
  EXPECT_EQ(m.datesLabel, "lancée le 1 mars 2025 · close le 20 mars 2025");
  EXPECT_EQ(m.facts.last(), (Bilan::Fact{"19", "jours"}));
}

TEST(KingdomCampaignBilanModel, IntentLineShowsAsTypedUnlessEmpty) {
  Entry e = entry(Outcome::completed);
  EXPECT_FALSE(Bilan::make(e, kParis, "fr").intentLine.has_value());
  e.campaign.intent = "  ";
  EXPECT_EQ(Bilan::make(e, kParis, "fr").intentLine, QString("«\u00A0  \u00A0»"));
}

TEST(KingdomCampaignBilanModel, FiguresAndChapterRows) {
  using namespace campaign_records;
  EXPECT_EQ(Bilan::make(entry(Outcome::closed), kParis, "fr").facts,
            (QList<Bilan::Fact>{{"0/0", "chapitres"}}));

  const Entry e = entry(Outcome::completed, {done(chapter("a", Campaigns::Anchor::linearProject("p"), {}, 4), at(3, 5, 10)),
                                             done(manual("b")), manual("c")});
  const Bilan m = Bilan::make(e, kParis, "fr");
  EXPECT_EQ(m.facts, (QList<Bilan::Fact>{{"2/3", "chapitres"}, {"4", "items réels"}, {"1", "déclarés"}}));
  ASSERT_EQ(m.chapters.size(), 3);
  EXPECT_EQ(m.chapters.at(0).dateLabel, "accompli le 5 mars 2025");
  EXPECT_EQ(m.chapters.at(0).symbol, "checkmark.circle.fill");
  EXPECT_FALSE(m.chapters.at(0).declared);
  EXPECT_EQ(m.chapters.at(1).dateLabel, "accompli");
  const Bilan::ChapterRow& open = m.chapters.at(2);
  EXPECT_EQ(open.symbol, "circle.dotted");
  EXPECT_EQ(open.symbolColor, Theme::textFaint);
  EXPECT_EQ(open.dateLabel, "resté ouvert");
  EXPECT_TRUE(open.declared);
  EXPECT_TRUE(open.bold);
  EXPECT_EQ(open.accessibilityLabel, "Chapitre c\u00A0: resté ouvert");
}

TEST(KingdomCampaignBilanModel, OutcomeDecidesMemoryTitleAndClosingNote) {
  const QString kept = "Ce qui a été accompli reste acquis — récompenses de chapitres conservées.";
  struct Case {
    Outcome outcome;
    bool finalCredited;
    bool memory;
    Bilan::Footer footer;
  };
  const Case cases[] = {
      {Outcome::completed, true, true, Bilan::Footer::finalReward},
      {Outcome::completed, false, true, Bilan::Footer::keptRewards},
      {Outcome::closed, true, false, Bilan::Footer::keptRewards},
  };
  for (const Case& c : cases) {
    Entry e = entry(c.outcome);
    e.campaign.finalCredited = c.finalCredited;
    const Bilan m = Bilan::make(e, kParis, "fr");
    EXPECT_EQ(m.memoryTitle.has_value(), c.memory);
    EXPECT_EQ(m.footer, c.footer);
  }
  Entry e = entry(Outcome::completed);
  e.campaign.finalCredited = true;
  Bilan m = Bilan::make(e, kParis, "fr");
  EXPECT_EQ(m.memoryTitle, QString("Mémoire de «\u00A0Refonte\u00A0»"));
  EXPECT_EQ(m.footerText, "Récompense finale\u00A0: +120 XP · +30 or — déjà créditée, une seule fois.");
  EXPECT_EQ(m.headerSymbol, "seal.fill");
  EXPECT_EQ(m.badge, "Accomplie");
  e.outcome = Outcome::closed;
  m = Bilan::make(e, kParis, "fr");
  EXPECT_EQ(m.footerText, kept);
  EXPECT_EQ(m.headerSymbol, "seal");
  EXPECT_EQ(m.badge, "Close en chemin");
}

}  // namespace
