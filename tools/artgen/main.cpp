// artgen: renders the game's pictures from their text sources.
//   artgen --list FILE…        one JSON line per picture: name, folder,
//                              width, height, layout
//   artgen --out DIR FILE…     writes DIR/<folder>/<name>.png
// Only the pictures declared in the named files are listed or written; what
// they include lends palettes and parts.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>
#include <cstdio>

#include "tools/artgen/art_book.h"
#include "tools/artgen/art_canvas.h"

namespace {

int usage() {
  std::fputs("usage: artgen --list FILE...\n       artgen --out DIR FILE...\n", stderr);
  return 2;
}

QString listLayout(const ArtPicture& picture) {
  if (picture.layout == u"walk9") return QStringLiteral("walk9x4");
  if (picture.layout == u"walk4") return QStringLiteral("walk4x4");
  return picture.layout;
}

// PNG bytes with no time or text chunk, so a run gives the same bytes as
// the last.
bool writePng(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "png");
  if (!writer.write(image)) return false;
  return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.size() < 2) return usage();
  const bool list = args.first() == u"--list";
  QString outDir;
  if (list) {
    args.removeFirst();
  } else if (args.first() == u"--out" && args.size() >= 3) {
    outDir = args.at(1);
    args = args.mid(2);
  } else {
    return usage();
  }

  ArtBook book;
  if (const auto error = readArtSources(args, book)) {
    std::fprintf(stderr, "artgen: %s\n", qPrintable(*error));
    return 1;
  }
  QSet<QString> families;
  for (const QString& file : args) families.insert(QFileInfo(file).completeBaseName());

  QSet<QString> names;
  for (const ArtPicture& picture : book.pictures) {
    if (!families.contains(picture.family)) continue;
    if (names.contains(picture.name)) {
      std::fprintf(stderr, "artgen: %s is declared twice\n", qPrintable(picture.name));
      return 1;
    }
    names.insert(picture.name);
    if (list) {
      // Names and folders are plain words (checked when read): no escaping.
      std::printf("{\"name\":\"%s\",\"folder\":\"%s\",\"width\":%d,\"height\":%d,\"layout\":\"%s\"}\n",
                  qPrintable(picture.name), qPrintable(picture.folder), picture.width, picture.height,
                  qPrintable(listLayout(picture)));
      continue;
    }
    QString error;
    const auto image = renderArtPicture(book, picture, &error);
    if (!image) {
      std::fprintf(stderr, "artgen: %s\n", qPrintable(error));
      return 1;
    }
    const QString folder = QDir(outDir).filePath(picture.folder);
    if (!QDir().mkpath(folder) ||
        !writePng(*image, QDir(folder).filePath(picture.name + QStringLiteral(".png")))) {
      std::fprintf(stderr, "artgen: cannot write %s in %s\n", qPrintable(picture.name), qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
