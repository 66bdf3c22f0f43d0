#pragma once
// Map tiles from an XYZ tile server, named by the preference
// "location.tilesURL", a pattern holding "{z}", "{x}" and "{y}". Tiles are
// kept in the cache folder as long as their answer's Cache-Control max-age
// or Expires allows, and never less than 7 days; an expired tile is fetched
// again, and still used when that fails.

#include <QDateTime>
#include <QString>

#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "services/http/http_transport.h"
#include "services/places/map_tiles.h"

class XyzMapTiles : public MapTiles {
 public:
  static constexpr const char* kPreference = "location.tilesURL";
  static constexpr const char* kDefault = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";

  // All must outlive every request. `cacheFolder` is made (0700) when the
  // first tile is kept.
  XyzMapTiles(HttpTransport& transport, const Preferences& preferences, const Clock& clock, QString cacheFolder)
      : transport_(transport), preferences_(preferences), clock_(clock), cacheFolder_(std::move(cacheFolder)) {}

  QCoro::Task<std::optional<QByteArray>> tile(MapTileKey key) override;

  // The tile's address by the pattern, or absent when the service is off.
  static std::optional<QUrl> address(const QString& pattern, MapTileKey key);
  // Until when an answer received at `now` may be kept.
  static QDateTime keptUntil(const HttpAnswer& answer, const QDateTime& now);
  // PNG or JPEG by their first bytes.
  static bool isImage(const QByteArray& bytes);

 private:
  QString cachePath(const QString& pattern, MapTileKey key) const;

  HttpTransport& transport_;
  const Preferences& preferences_;
  const Clock& clock_;
  QString cacheFolder_;
};
