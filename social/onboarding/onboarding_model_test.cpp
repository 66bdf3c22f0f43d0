#include "social/onboarding/onboarding_model.h"

#include <gtest/gtest.h>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/quest/vocations.h"

namespace {

struct OnboardingModelTest : ::testing::Test {
  StoreTestBed bed;
  MemoryPreferences prefs;
  TovikStore character{bed.folders, bed.cloud, bed.scheduler, bed.clock};

  TovikSyncPayload stored() const {
    return bed.readRecordFile<TovikSyncPayload>(QString::fromLatin1(TovikStore::kFileName));
  }
  void walkTo(OnboardingModel& model, OnboardStep step) {
    model.setTovikName(QStringLiteral("Aria"));
    model.setVocationRole(VocationRole::gardien);
    while (model.step() != step) ASSERT_TRUE(model.advance());
  }
};

TEST_F(OnboardingModelTest, StepsMoveOneAtATimeAndStopAtBothEnds) {
  struct Case {
    OnboardStep from;
    bool forward;
    OnboardStep to;
    bool moved;
    bool dots;
  };
  const Case cases[] = {
      {OnboardStep::welcome, false, OnboardStep::welcome, false, false},
      {OnboardStep::welcome, true, OnboardStep::mode, true, false},
      {OnboardStep::mode, false, OnboardStep::welcome, true, true},
      {OnboardStep::persona, true, OnboardStep::permissions, true, true},
      {OnboardStep::permissions, false, OnboardStep::persona, true, true},
      {OnboardStep::demo, true, OnboardStep::done, true, true},
      {OnboardStep::done, false, OnboardStep::demo, true, false},
      {OnboardStep::done, true, OnboardStep::done, false, false},
  };
  for (const Case& c : cases) {
    OnboardingModel model(prefs, bed.cloud, character);
    walkTo(model, c.from);
    EXPECT_EQ(OnboardSteps::showsDots(c.from), c.dots) << int(c.from);
    EXPECT_EQ(c.forward ? model.advance() : model.retreat(), c.moved) << int(c.from) << c.forward;
    EXPECT_EQ(model.step(), c.to) << int(c.from) << c.forward;
  }
}

TEST_F(OnboardingModelTest, ThePersonaStepLetsGoOnlyWithANameAndAVocation) {
  struct Case {
    QString name;
    bool vocation;
    bool complete;
  };
  const Case cases[] = {
      {QString(), true, false},
      {QStringLiteral(" \t\n "), true, false},
      {QStringLiteral("Aria"), false, false},
      {QStringLiteral("  Vaillance  "), true, true},
  };
  for (const Case& c : cases) {
    OnboardingModel model(prefs, bed.cloud, character);
    ASSERT_TRUE(model.advance());
    ASSERT_TRUE(model.advance());
    model.setTovikName(c.name);
    if (c.vocation) model.setVocationRole(VocationRole::erudit);
    EXPECT_EQ(model.personaComplete(), c.complete) << c.name.toStdString();
    EXPECT_EQ(model.advance(), c.complete) << c.name.toStdString();
    EXPECT_EQ(model.step(), c.complete ? OnboardStep::permissions : OnboardStep::persona);
  }
}

TEST_F(OnboardingModelTest, LeavingThePersonaForwardStoresTheTrimmedIdentityInTheChosenMode) {
  OnboardingModel model(prefs, bed.cloud, character);
  model.advance();
  model.setRpgMode(RPGMode::mythological);
  model.advance();
  model.setTovikName(QStringLiteral("  Vaillance  "));
  model.setPronoun(QStringLiteral("héroïne"));
  model.setVocationRole(VocationRole::erudit);
  // Going back stores nothing.
  model.retreat();
  EXPECT_EQ(stored().name, TovikStore::newCharacter().name);
  model.advance();
  ASSERT_TRUE(model.advance());
  const TovikSyncPayload record = stored();
  EXPECT_EQ(record.name, QStringLiteral("Vaillance"));
  EXPECT_EQ(record.pronoun, QStringLiteral("héroïne"));
  EXPECT_EQ(record.vocation, QStringLiteral("erudit"));
  EXPECT_EQ(record.vocationName, Vocations::display(VocationRole::erudit, RPGMode::mythological).name);
}

TEST_F(OnboardingModelTest, TheModeIsWrittenAtOnceAndAFreshFlowStartsFromWhatIsSaved) {
  {
    OnboardingModel model(prefs, bed.cloud, character);
    EXPECT_EQ(model.tovikName(), QString());
    EXPECT_EQ(model.pronoun(), QStringLiteral("héros"));
    model.advance();
    model.setRpgMode(RPGMode::mythological);
    EXPECT_EQ(prefs.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("mythological"));
    model.retreat();
    EXPECT_EQ(model.rpgMode(), RPGMode::mythological);
    model.setTovikName(QStringLiteral("Aria"));
  }
  OnboardingModel relaunched(prefs, bed.cloud, character);
  EXPECT_EQ(relaunched.step(), OnboardStep::welcome);
  EXPECT_EQ(relaunched.tovikName(), QString());
  EXPECT_EQ(relaunched.pronoun(), QStringLiteral("héros"));
  EXPECT_EQ(relaunched.rpgMode(), RPGMode::mythological);
}

}  // namespace
