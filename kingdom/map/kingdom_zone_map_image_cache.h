#pragma once
// The one loader and cache of the kingdom's map pictures by name: the
// painted maps, the zone maps, the weather's sky plates and snow ground. A
// name is looked for once per process: a picture is decoded once and shared,
// and a miss is remembered too, so a missing picture costs one lookup. The
// pictures kept are guarded by a lock: the map's still layers are drawn on
// the worker pool.

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class KingdomZoneMapImageCache {
 public:
  using Loader = std::function<std::optional<QImage>(const QString& name)>;

  // `loader` reads one picture (loadImage by default); tests count its calls.
  explicit KingdomZoneMapImageCache(Loader loader = {});

  // The instance every map layer of the app reads through.
  static KingdomZoneMapImageCache& shared();

  // The picture "<name>.png" of the first folder that holds the file, the
  // sprites folder then the root. A file found that does not decode gives
  // nothing: the next folder is not tried.
  static std::optional<QImage> loadImage(const QString& name, const QStringList& folders);
  static std::optional<QImage> loadImage(const QString& name);

  // The remembered answer, or the loader's, remembered before it is
  // returned. Two threads asking at once for a name not yet kept may both
  // load it; both get the answer kept first.
  std::optional<QImage> image(const QString& name);
  bool holds(const QString& name) const;
  // Whether the picture is there to be drawn: the one kept, or else a file
  // whose head reads as a picture (remembered). Nothing is decoded: the
  // interface thread asks this of pictures that the pool decodes and draws.
  bool readable(const QString& name, const QStringList& folders);
  bool readable(const QString& name);

 private:
  Loader loader_;
  mutable QMutex lock_;
  QHash<QString, std::optional<QImage>> cache_;
  QHash<QString, bool> readable_;
};
