#pragma once
// The omen of the day's weather, in the voice of each narrative mode.

#include <QString>

#include "rules/quest/rpg_mode.h"
#include "rules/quest/weather_kind.h"

namespace WeatherOmens {

struct Omen {
  QString name;
  QString flavor;

  bool operator==(const Omen&) const = default;
};

// Each field in the current language on its own: "omen.<mode>.<kind>.name"
// and ".flavor", French when a language lacks that key.
Omen omen(RPGMode mode, WeatherKind kind);

}  // namespace WeatherOmens
