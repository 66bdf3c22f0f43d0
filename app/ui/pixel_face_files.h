#pragma once
// The bundled pixel face as the app registers it, made when the app is built
// (tools/pixelfaces, from resources/fonts): its bold without its ligatures,
// and the same fitted to each of PixelFaceGrid::kCrispSizes.

#include <QByteArray>
#include <span>

namespace PixelFaceFiles {

struct File {
  const char* name;  // the bundled file it is made from, without ".ttf"
  int pixelSize;     // the size it is fitted to; 0 for the file itself
  const char* data;
  qsizetype size;

  // The font's bytes, read in place.
  QByteArray bytes() const { return QByteArray::fromRawData(data, size); }
};

// The face itself first, then the fitted faces from the smallest size up.
std::span<const File> all();

}  // namespace PixelFaceFiles
