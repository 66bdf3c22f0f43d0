#pragma once
// The six kinds of weather the game tells apart.

#include "rules/core/enum_coding.h"

enum class WeatherKind { clear, clouds, fog, rain, snow, storm };

template <>
struct EnumTable<WeatherKind> {
  static constexpr EnumCase<WeatherKind> cases[] = {
      {WeatherKind::clear, "clear"}, {WeatherKind::clouds, "clouds"}, {WeatherKind::fog, "fog"},
      {WeatherKind::rain, "rain"},   {WeatherKind::snow, "snow"},     {WeatherKind::storm, "storm"}};
};

// The kind of a WMO weather interpretation code; a code the table does not
// know (drizzle-free gaps, hail beyond 99, negative values) reads as clouds.
WeatherKind weatherKindFromWmoCode(qint64 wmoCode);
