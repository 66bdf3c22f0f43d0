#include "data/character_source.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(CharacterSource, LevelFollowsTheRecord) {
  InMemoryCharacterSource source(std::nullopt);
  EXPECT_FALSE(source.level().has_value());
  CharacterSnapshot s = InMemoryCharacterSource::newcomer();
  s.totalXp = -50;
  source.setPayload(s);
  EXPECT_EQ(source.level()->level, 1);
  EXPECT_EQ(source.level()->xpIntoLevel, 0);
}

TEST(CharacterSource, EditsNeedARecordAndTrimTheMotto) {
  InMemoryCharacterSource source(std::nullopt);
  QSignalSpy changed(&source, &CharacterSource::payloadChanged);
  source.setTagline(QStringLiteral("x"));
  EXPECT_EQ(changed.size(), 0);
  source.setPayload(InMemoryCharacterSource::newcomer());
  source.setTagline(QStringLiteral("  En avant !\n"));
  EXPECT_EQ(source.payload()->tagline, QStringLiteral("En avant !"));
  source.setTagline(QStringLiteral(" \n "));
  EXPECT_FALSE(source.payload()->tagline.has_value());
  source.setEquippedTitle(QStringLiteral("deed_x"));
  EXPECT_EQ(source.payload()->equippedTitleID, QStringLiteral("deed_x"));
}

}  // namespace
