#include "rules/quest/weather_kind.h"

WeatherKind weatherKindFromWmoCode(qint64 code) {
  switch (code) {
    case 0:
    case 1:
      return WeatherKind::clear;
    case 45:
    case 48:
      return WeatherKind::fog;
    case 71:
    case 73:
    case 75:
    case 77:
    case 85:
    case 86:
      return WeatherKind::snow;
    case 80:
    case 81:
    case 82:
      return WeatherKind::rain;
    case 95:
    case 96:
    case 99:
      return WeatherKind::storm;
    default:
      break;
  }
  if (code >= 51 && code <= 67) return WeatherKind::rain;
  return WeatherKind::clouds;
}
