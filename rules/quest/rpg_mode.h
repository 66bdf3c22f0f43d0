#pragma once
// The six narrative modes every text of the game is written in, and their
// display texts in the current language.

#include <QString>

#include "rules/core/enum_coding.h"

enum class RPGMode { heroicPapa, darkEpic, comic, mythological, fairyTale, donjon };

template <>
struct EnumTable<RPGMode> {
  static constexpr EnumCase<RPGMode> cases[] = {
      {RPGMode::heroicPapa, "heroicPapa"}, {RPGMode::darkEpic, "darkEpic"},
      {RPGMode::comic, "comic"},           {RPGMode::mythological, "mythological"},
      {RPGMode::fairyTale, "fairyTale"},   {RPGMode::donjon, "donjon"}};
};

QString displayName(RPGMode mode);
QString emoji(RPGMode mode);  // not localised
QString cardSubtitle(RPGMode mode);
QString tagline(RPGMode mode);
QString questForgedLabel(RPGMode mode);
