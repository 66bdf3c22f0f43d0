/*
 * Checks the card's model against in-memory preferences, with no widget involved. Two helpers
 * build quests and objectives with fixed rewards, so the expected texts can be written out in
 * full. Callbacks append to a list, which lets a test compare both what was called and in what
 * order. The texts are compared exactly, in French, no-break spaces included.
 */
#include "kingdom/journey/kingdom_journey_tracker_model.h"

#include <gtest/gtest.h>

#include "platform/preferences/memory_preferences.h"

using Journey::Candidate;
using Journey::CandidateKind;
using Model = KingdomJourneyTrackerModel;
using Realm = WorldQuests::Realm;

namespace {

// Each candidate is worth 40 XP and 12 gold, the numbers that come back in the reward and
// accessibility texts below. The default kind and realm suit tests that care about the id alone.
Candidate candidate(const QString& id, CandidateKind kind = CandidateKind::backlogTicket,
                    Realm realm = Realm::tickets) {
  return {id, realm, kind, QStringLiteral("Quête ") + id, std::nullopt, 40, 12};
}

WorldQuests::Objective objective(const QString& id, WorldQuests::ObjectiveKind kind, Realm realm, qint64 xp) {
  WorldQuests::Objective o;
  o.id = id;
  o.kind = kind;
  o.realm = realm;
  o.targetCount = 1;
  o.xpReward = xp;
  // A gold amount no expected text contains: a row that printed gold as well as XP would fail the
  // comparison.
  o.goldReward = 99;
  return o;
}

TEST(KingdomJourneyTrackerModel, NoMainQuestShowsTheEmptyFoldedHelp) {
  MemoryPreferences prefs;
  QStringList calls;
  Model model(prefs, {}, {.onPlanDay = [&] { calls << "plan"; }});
  // The colon follows a no-break space; a plain space there would not compare equal.
  EXPECT_EQ(model.compactHelp(), "Voyage du jour\u00A0: aucune quête suivie");
  EXPECT_TRUE(model.switchItems().isEmpty());
  EXPECT_FALSE(model.campaignLine().has_value());
  // With no main quest both controls return before folding, which the last expectation confirms.
  // planDay needs no quest and still reaches its callback.
  model.focusMain();
  model.performMain();
  model.planDay();
  EXPECT_EQ(calls, QStringList({"plan"}));
  EXPECT_FALSE(model.isCollapsed());
}

// One candidate gives no menu. With two and the second as main, the first remains. With twelve and
// ticket:2 as main, that one is skipped and the list stops at ticket:8, the eighth kept, leaving
// out 9 to 11.
TEST(KingdomJourneyTrackerModel, SwitchMenuListsUpToEightOthersInOrder) {
  MemoryPreferences prefs;
  QList<Candidate> all;
  for (int i = 0; i < 12; ++i) all << candidate(QStringLiteral("ticket:%1").arg(i));
  struct Case {
    qsizetype count;
    qsizetype mainIndex;
    QStringList expected;
  };
  const Case cases[] = {
      {1, 0, {}},
      {2, 1, {"ticket:0"}},
      {12, 2, {"ticket:0", "ticket:1", "ticket:3", "ticket:4", "ticket:5", "ticket:6", "ticket:7", "ticket:8"}},
  };
  for (const Case& c : cases) {
    const QList<Candidate> candidates = all.mid(0, c.count);
    Model model(prefs, {candidates.at(c.mainIndex), false, candidates, {}, std::nullopt}, {});
    QStringList ids;
    for (const Candidate& item : model.switchItems()) ids << item.id;
    EXPECT_EQ(ids, c.expected) << c.count;
  }
}

// The three cases share the id "campaign:x". The last has a context but the kind backlogTicket and
// yields no line, so it is the kind that decides, not the prefix of the id.
TEST(KingdomJourneyTrackerModel, CampaignLineOnlyForACampaignStepWithContext) {
  MemoryPreferences prefs;
  const Model::CampaignContext context{"Refonte", 3, 3};
  struct Case {
    CandidateKind kind;
    std::optional<Model::CampaignContext> context;
    std::optional<QString> line;
  };
  const Case cases[] = {
      {CandidateKind::campaignStep, context, QString("Campagne\u00A0: Refonte — chapitre 3/3")},
      {CandidateKind::campaignStep, std::nullopt, std::nullopt},
      {CandidateKind::backlogTicket, context, std::nullopt},
  };
  for (const Case& c : cases) {
    const Candidate main = candidate("campaign:x", c.kind);
    Model model(prefs, {main, true, {main}, {}, c.context}, {});
    EXPECT_EQ(model.campaignLine(), c.line);
  }
  // The quest is marked as chosen, so the section reads "Quête suivie", while the accessibility
  // label still says "Quête principale": that static method sees the candidate only, not isChosen.
  const Candidate main = candidate("campaign:x", CandidateKind::campaignStep);
  Model model(prefs, {main, true, {main}, {}, context}, {});
  EXPECT_EQ(model.campaignAccessibilityLabel(), QString("Campagne Refonte, chapitre 3 sur 3"));
  EXPECT_EQ(model.sectionLabel(), "Quête suivie");
  EXPECT_EQ(model.rewardLine(), "+40 XP · +12 or");
  EXPECT_EQ(Model::mainAccessibilityLabel(main),
            "Quête principale\u00A0: Quête campaign:x, territoire Atelier des tickets, récompense 40 XP et 12 or");
}

// The candidates differ by id alone, since the helper gives them one kind and realm. A bare
// "ticket:" is enough to match, while "Ticket:ENG-1" is not because case counts; it falls back to
// the map like the empty id and the one without a prefix.
TEST(KingdomJourneyTrackerModel, ActionFollowsTheIdPrefixOnly) {
  struct Case {
    const char* id;
    const char* icon;
    const char* label;
  };
  const Case cases[] = {
      {"ticket:", "hammer.fill", "Ouvrir la forge"},
      {"ticket:ENG-1", "hammer.fill", "Ouvrir la forge"},
      {"invite:quest_1", "arrow.up.right", "Ouvrir dans l'agenda"},
      {"reminder:r", "checkmark.circle.fill", "Terminer"},
      {"vault:v", "checkmark.circle.fill", "Terminer"},
      {"Ticket:ENG-1", "map.fill", "Voir sur la carte"},
      {"", "map.fill", "Voir sur la carte"},
      {"ENG-42", "map.fill", "Voir sur la carte"},
  };
  for (const Case& c : cases) {
    const Candidate it = candidate(QString::fromUtf8(c.id));
    EXPECT_EQ(Model::actionIcon(it), QString::fromUtf8(c.icon)) << c.id;
    EXPECT_EQ(Model::actionLabel(it), QString::fromUtf8(c.label)) << c.id;
  }
}

TEST(KingdomJourneyTrackerModel, MainControlsFoldFirstAndMenusDoNot) {
  MemoryPreferences prefs;
  QStringList calls;
  const Candidate main = candidate("vault:v", CandidateKind::vaultTask, Realm::family);
  // Reads the preference at the moment a callback runs, so "+folded" in a recorded call proves
  // that the fold was saved before the callback, not after.
  const auto folded = [&] { return prefs.boolValue(Model::kCollapsedKey).value_or(false) ? "+folded" : ""; };
  Model::Callbacks callbacks{
      .onFocusRealm = [&](KingdomRealmID realm) { calls << "focus:" + toString(realm) + folded(); },
      .onAction = [&](const Candidate& c) -> QCoro::Task<> {
        calls << "action:" + c.id + folded();
        co_return;
      },
      .onChoose = [&](const QString& id) { calls << "choose:" + id; },
      .onPlanDay = {},
      .onLaunchCampaign = [&] { calls << "launch"; },
      .onOpenCampaigns = [&] { calls << "campaigns"; },
  };
  Model model(prefs, {main, false, {main, candidate("ticket:1")}, {}, std::nullopt}, callbacks);
  model.choose("ticket:1");
  model.launchCampaign();
  model.openCampaigns();
  EXPECT_FALSE(model.isCollapsed());
  model.focusMain();
  // Unfolds again so that the "+folded" recorded by performMain comes from its own fold and not
  // from the one focusMain left behind.
  model.setCollapsed(false);
  // The task is not awaited. The callback never suspends, so its call is already in the list when
  // the next line compares it.
  model.performMain();
  EXPECT_EQ(calls, QStringList({"choose:ticket:1", "launch", "campaigns", "focus:family+folded",
                                "action:vault:v+folded"}));
  // The fold is the user's preference: a new card over the same preferences starts folded.
  Model again(prefs, {}, {});
  EXPECT_TRUE(again.isCollapsed());
}

TEST(KingdomJourneyTrackerModel, ObjectivesShowXPOnlyAndLeadToTheirRealm) {
  MemoryPreferences prefs;
  QList<KingdomRealmID> focused;
  const auto backlog = objective("o1", WorldQuests::ObjectiveKind::backlogTicket, Realm::tickets, 55);
  const auto family = objective("o2", WorldQuests::ObjectiveKind::backlogTicket, Realm::family, 20);
  Model model(prefs, {std::nullopt, false, {}, {backlog, family}, std::nullopt},
              {.onFocusRealm = [&](KingdomRealmID realm) { focused << realm; }});
  const auto rows = model.objectiveRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.at(0).line, "Atelier des tickets · +55 XP");
  EXPECT_EQ(rows.at(0).accessibilityLabel,
            "Objectif du jour\u00A0: Sortir 1 ticket du backlog, territoire Atelier des tickets, récompense 55 XP");
  // Of the two clicks only "o2" is recorded: an unknown id reaches no callback. Neither folds the
  // card, as the last expectation shows.
  model.focusObjective("o2");
  model.focusObjective("unknown");
  EXPECT_EQ(focused, QList<KingdomRealmID>({KingdomRealmID::family}));
  // Pairs each realm with its map territory, so a swapped case in realmID's switch shows up here.
  const std::pair<Realm, KingdomRealmID> realms[] = {{Realm::personal, KingdomRealmID::personal},
                                                     {Realm::tickets, KingdomRealmID::tickets},
                                                     {Realm::reminders, KingdomRealmID::reminders},
                                                     {Realm::deadlines, KingdomRealmID::deadlines},
                                                     {Realm::family, KingdomRealmID::family}};
  for (const auto& [realm, id] : realms) EXPECT_EQ(Model::realmID(realm), id);
  EXPECT_FALSE(model.isCollapsed());
}

}  // namespace
