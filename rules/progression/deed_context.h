#pragma once
// The figures the deeds are judged on, gathered from the character.

#include <QMap>
#include <QString>
#include <QStringList>

struct DeedContext {
  qint64 dragonsSlain = 0;
  qint64 bossesFought = 0;
  qint64 bossVictories = 0;
  qint64 bossDefeats = 0;
  qint64 maxStreak = 0;
  QStringList legendaryNames;  // in inventory order, duplicates kept
  QStringList completedSets;
  qint64 finalLevel = 0;
  qint64 totalXp = 0;
  qint64 love = 0;  // base stats, without equipment bonuses
  qint64 wisdom = 0;
  qint64 strength = 0;
  QMap<QString, qint64> archetypeCounts;  // completed quests per archetype id
  qint64 questsTransmuted = 0;
  qint64 worldBossVictories = 0;

  bool operator==(const DeedContext&) const = default;
};
