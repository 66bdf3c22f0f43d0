#include "rules/kingdom/campaigns.h"

#include <gtest/gtest.h>

namespace {

using namespace Campaigns;
using Status = Campaign::Status;
using WorldQuests::Realm;

constexpr Instant kNow{760000000.5};
constexpr Instant kEarlier{750000000.0};

Chapter observed(const QString& id, QStringList baseline, qint64 target) {
  return Chapter::make(id, id, Anchor::linearProject("Refonte"), std::move(baseline), target, std::nullopt,
                       50, 10)
      .value();
}

Chapter declared(const QString& id) {
  return Chapter::make(id, id, Anchor::manual(), {}, 0, std::nullopt, 0, 0).value();
}

Campaign campaignOf(QList<Chapter> chapters, Status status = Status::active, Realm realm = Realm::tickets,
                    const QString& id = "c1") {
  Campaign c;
  c.id = id;
  c.title = id;
  c.realm = realm;
  c.chapters = std::move(chapters);
  c.status = status;
  return c;
}

LiveState ticketsDone(QStringList ids) { return LiveState{std::move(ids), {}, {}, {}, {}}; }

TEST(Campaigns, EvaluateCountsBaselineEntriesAgainstTheTarget) {
  const struct {
    QStringList baseline;
    qint64 target;
    LiveState live;
    bool completes;
  } cases[] = {
      {{"a", "b", "c"}, 2, ticketsDone({"c", "zz"}), false},
      {{"a", "b", "c"}, 2, LiveState{{"c"}, {}, {"a"}, {}, {}}, true},  // any list counts
      {{"a", "a"}, 2, LiveState{{}, {}, {}, {"a"}, {}}, true},          // a repeat counts twice
      {{"a"}, 0, ticketsDone({"a"}), false},                            // never by observation
      {{"a"}, -1, ticketsDone({"a"}), false},
      {{}, 1, ticketsDone({"a"}), false},
  };
  for (const auto& c : cases) {
    Chapter only = observed("ch1", c.baseline, 1);
    only.targetCount = c.target;  // as a file may hold it
    const Campaign campaign = campaignOf({only});
    const Evaluation result = evaluate(campaign, c.live, kNow);
    EXPECT_EQ(result.newlyCompleted.size(), c.completes ? 1 : 0)
        << qPrintable(c.baseline.join(",")) << " " << c.target;
    if (!c.completes) {
      EXPECT_EQ(result.campaign, campaign);
    }
  }
}

TEST(Campaigns, EvaluateCompletesOneChapterPerCallThenTheCampaign) {
  Campaign campaign = campaignOf({observed("ch1", {"a"}, 1), observed("ch2", {"b"}, 1)});
  campaign.chapters[1].completedAt = kEarlier;
  const LiveState live = ticketsDone({"a", "b"});

  const Evaluation first = evaluate(campaign, live, kNow);
  ASSERT_EQ(first.newlyCompleted.size(), 1);
  EXPECT_EQ(first.newlyCompleted[0].id, "ch1");
  EXPECT_EQ(first.newlyCompleted[0], first.campaign.chapters[0]);
  EXPECT_EQ(first.campaign.chapters[0].completedAt, kNow);
  EXPECT_FALSE(first.campaign.chapters[1].completed);
  EXPECT_EQ(first.campaign.status, Status::active);

  const Evaluation second = evaluate(first.campaign, live, kNow.addingSeconds(60));
  EXPECT_TRUE(second.campaign.chapters[1].completed);
  EXPECT_EQ(second.campaign.chapters[1].completedAt,
            kEarlier);  // an existing date stays
  EXPECT_EQ(second.campaign.status, Status::completed);
  EXPECT_EQ(second.campaign.completedAt, kNow.addingSeconds(60));

  EXPECT_EQ(evaluate(second.campaign, live, kNow).newlyCompleted.size(), 0);
}

TEST(Campaigns, EvaluateLeavesOthersUnchanged) {
  Chapter credited = observed("ch1", {}, 1);
  credited.targetCount = 0;
  credited.credited = true;
  Chapter creditedManual = declared("ch1");
  creditedManual.credited = true;
  const Campaign cases[] = {
      campaignOf({observed("ch1", {"a"}, 1)}, Status::dormant),
      campaignOf({observed("ch1", {"a"}, 1)}, Status::completed),
      campaignOf({}),
      campaignOf({creditedManual}),
  };
  for (const Campaign& campaign : cases) {
    EXPECT_EQ(evaluate(campaign, ticketsDone({"a"}), kNow), (Evaluation{campaign, {}}));
  }
  // A credited observed chapter completes whatever it counts.
  EXPECT_EQ(evaluate(campaignOf({credited}), {}, kNow).campaign.status, Status::completed);
}

TEST(Campaigns, ActivationFixesTheBaselineOnce) {
  const Campaign campaign =
      campaignOf({observed("ch1", {"old"}, 1), observed("ch2", {}, 2), observed("ch3", {"y"}, 1)});
  Campaign started = campaign;
  started.chapters[0].completed = true;
  const Campaign activated = activateNextChapter(started, {"x", "y", "x", "z", "old"});
  EXPECT_EQ(activated.chapters[1].baselineIDs, (QStringList{"x", "z"}));
  EXPECT_EQ(activated.chapters[1].targetCount, 2);

  EXPECT_EQ(activateNextChapter(activated, {"w"}), activated);
  EXPECT_EQ(activateNextChapter(started, {"y", "old"}),
            started);  // nothing left: try again later
  const Campaign manualFirst = campaignOf({declared("m1"), observed("ch2", {}, 1)});
  EXPECT_EQ(activateNextChapter(manualFirst, {"a"}), manualFirst);
  const Campaign dormant = campaignOf({observed("ch1", {}, 1)}, Status::dormant);
  EXPECT_EQ(activateNextChapter(dormant, {"a"}), dormant);
}

TEST(Campaigns, OnlyTheActiveManualChapterIsDeclaredDone) {
  const Campaign campaign = campaignOf({declared("m1"), declared("m2")});
  EXPECT_EQ(completeManualChapter(campaign, "m2", kNow), campaign);
  EXPECT_EQ(completeManualChapter(campaignOf({observed("o1", {}, 1)}), "o1", kNow),
            campaignOf({observed("o1", {}, 1)}));
  const Campaign dormant = campaignOf({declared("m1")}, Status::dormant);
  EXPECT_EQ(completeManualChapter(dormant, "m1", kNow), dormant);

  const Campaign one = completeManualChapter(campaign, "m1", kNow);
  EXPECT_TRUE(one.chapters[0].completed);
  EXPECT_EQ(one.chapters[0].completedAt, kNow);
  EXPECT_EQ(one.status, Status::active);
  const Campaign both = completeManualChapter(one, "m2", kNow.addingSeconds(1));
  EXPECT_EQ(both.status, Status::completed);
  EXPECT_EQ(both.completedAt, kNow.addingSeconds(1));
}

TEST(Campaigns, CreditingMarksTheChapterWhateverTheStatus) {
  const Campaign dormant = campaignOf({observed("ch1", {}, 1)}, Status::dormant);
  const Campaign credited = markChapterCredited(dormant, "ch1", kNow);
  EXPECT_TRUE(credited.chapters[0].credited);
  EXPECT_TRUE(credited.chapters[0].completed);
  EXPECT_EQ(credited.chapters[0].completedAt, kNow);
  EXPECT_EQ(credited.status, Status::dormant);
  EXPECT_EQ(credited.completedAt, std::nullopt);
  EXPECT_EQ(markChapterCredited(dormant, "nope", kNow), dormant);
  EXPECT_TRUE(markFinalCredited(dormant).finalCredited);
}

TEST(Campaigns, AtMostThreeActiveAndOnePerRealm) {
  const Campaign mine = campaignOf({}, Status::dormant, Realm::family, "mine");
  const auto other = [](Realm realm, const QString& id, Status status = Status::active) {
    return campaignOf({}, status, realm, id);
  };
  const QList<Campaign> threeOthers{other(Realm::personal, "a"), other(Realm::tickets, "b"),
                                    other(Realm::deadlines, "c")};
  EXPECT_FALSE(canActivate(mine, threeOthers));
  EXPECT_EQ(wake(mine, threeOthers), mine);

  Campaign selfActive = mine;
  selfActive.status = Status::active;
  EXPECT_TRUE(canActivate(mine, {selfActive, other(Realm::personal, "a"), other(Realm::tickets, "b")}));
  EXPECT_FALSE(canActivate(mine, {other(Realm::family, "f")}));
  EXPECT_TRUE(canActivate(
      mine, {other(Realm::family, "f", Status::dormant), other(Realm::family, "g", Status::completed)}));
  EXPECT_EQ(wake(mine, {}).status, Status::active);
}

TEST(Campaigns, SleepAndWakeNeverTouchFinishedOrActiveCampaigns) {
  const Campaign completed = campaignOf({}, Status::completed);
  const Campaign active = campaignOf({});
  EXPECT_EQ(makeDormant(completed), completed);
  EXPECT_EQ(makeDormant(active).status, Status::dormant);
  EXPECT_EQ(wake(completed, {}), completed);
  EXPECT_EQ(wake(active, {}), active);
}

TEST(Campaigns, StalledOnlyWhenAnActiveObservedChapterLostItsAnchor) {
  EXPECT_TRUE(stalled(campaignOf({observed("ch1", {}, 1)}), false));
  EXPECT_FALSE(stalled(campaignOf({observed("ch1", {}, 1)}), true));
  Chapter done = observed("ch1", {}, 1);
  done.completed = true;
  EXPECT_FALSE(stalled(campaignOf({done}), false));
  EXPECT_FALSE(stalled(campaignOf({observed("ch1", {}, 1)}, Status::dormant), false));
  EXPECT_FALSE(stalled(campaignOf({declared("m1")}), false));
}

TEST(Campaigns, SummaryCountsTargetsOfObservedChaptersOnly) {
  EXPECT_EQ(summary(campaignOf({})), Summary{});

  Chapter early = observed("a", {}, 3);
  early.completed = true;
  early.completedAt = kNow;
  Chapter undated = observed("b", {}, 4);
  undated.completed = true;
  Chapter manual = declared("c");
  manual.targetCount = 5;
  manual.completed = true;
  manual.completedAt = kEarlier;
  const Summary s = summary(campaignOf({early, undated, manual, observed("d", {}, 9)}));
  EXPECT_EQ(s, (Summary{4, 3, 2, 1, 7, kEarlier, kNow}));
}

TEST(Campaigns, ReceiptIdsPutTheDayFirst) {
  EXPECT_EQ(chapterReceiptID("c1", "ch2", "2025-03-04"), "campaign:2025-03-04:c1:ch2");
  EXPECT_EQ(finalReceiptID("c1", "2025-03-04"), "campaign-final:2025-03-04:c1");
}

}  // namespace
