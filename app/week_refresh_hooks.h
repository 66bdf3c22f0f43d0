#pragma once
// What the week screen keeps fresh while it is shown, besides the quest
// store: the integration pipeline, the stores of the connected services and
// the weather at the user's position. The application fills it with its
// stores; an empty hook (or a null pointer) is a service the app lacks.

#include <QCoroTask>
#include <functional>
#include <optional>

#include "data/integration_sources.h"
#include "location/location_service.h"
#include "services/weather/weather_service.h"

struct WeekRefreshHooks {
  // Its forced refresh (asked while one runs, that one runs once more), its
  // items and its `didRefresh`. It outlives the screen.
  IntegrationSources* pipeline = nullptr;
  std::function<QCoro::Task<>()> refreshLinear;     // not forced
  std::function<QCoro::Task<>()> refreshTodoist;    // not forced
  std::function<QCoro::Task<>()> refreshReminders;  // never asks for access
  std::function<QCoro::Task<>()> refreshVault;
  // Where the user is, with their permission (it outlives the screen), and
  // the weather at a position: none when the forecast gave nothing.
  LocationService* location = nullptr;
  std::function<QCoro::Task<std::optional<WeatherService::Now>>(GeoCoordinate)> weatherAt;
};
