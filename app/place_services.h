#pragma once
// The place services the screens use, made once by the application object:
// the location service, the driving times, the map tiles, and the way out to
// the web map's directions page.

#include "location/location_service.h"
#include "platform/preferences/preferences.h"
#include "platform/url_opener/url_opener.h"
#include "services/places/driving_routes.h"
#include "services/places/map_tiles.h"

struct PlaceServices {
  LocationService& location;
  DrivingRoutes& routes;
  MapTiles& tiles;
  UrlOpener& urlOpener;
  // Where "location.directionsURL" is read.
  const Preferences& preferences;
};
