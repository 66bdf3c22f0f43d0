// pixelfaces writes the bundled pixel face as the app registers it into a
// source file of the app (app/ui/pixel_face_files.h): its bold without its
// ligatures, then fitted to each crisp size (app/ui/pixel_face_grid.h).
//
// usage: pixelfaces FONTS_DIR OUT.cpp
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <cstdio>

#include "app/ui/pixel_face_grid.h"

namespace {

// One font to embed. A pixelSize of 0 marks the bold that is not fitted to a size.
struct Made {
  QByteArray name;
  int pixelSize;
  QByteArray bytes;
};

// The bytes as a string literal, one line of adjacent pieces at a time.
QByteArray literal(const QByteArray& bytes) {
  // Each byte becomes a backslash, an x and two digits. A hex escape runs on for as long as hex
  // digits follow, but here the next character is a backslash or the closing quote, so it ends
  // after two.
  static const char digits[] = "0123456789abcdef";
  QByteArray out;
  out.reserve(bytes.size() * 4 + bytes.size() / 8);
  // Empty input would give no literal at all and leave the generated declaration without a value;
  // main returns before that on an empty font.
  for (qsizetype at = 0; at < bytes.size(); at += 32) {
    out += "    \"";
    for (qsizetype i = at; i < std::min(at + 32, bytes.size()); ++i) {
      // char may be signed: 0xf0 would be -16 there, and shifting it would index before the
      // digits.
      const auto b = uchar(bytes[i]);
      out += "\\x";
      out += digits[b >> 4];
      out += digits[b & 15];
    }
    out += "\"\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pixelfaces FONTS_DIR OUT.cpp\n");
    return 2;
  }
  const QString fonts = QString::fromLocal8Bit(argv[1]);
  // A file that cannot be opened gives empty bytes, and the single test of `plain` below answers
  // for that as well as for a font that could not be processed.
  const auto read = [&](const char* name) {
    QFile file(fonts + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".ttf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray bold = read("PixelifySans_700Bold");
  const QByteArray plain = PixelFaceGrid::withoutLigatures(bold);
  if (plain.isEmpty()) {
    std::fprintf(stderr, "pixelfaces: PixelifySans_700Bold.ttf is missing or no TrueType font\n");
    return 1;
  }
  QList<Made> made{{"PixelifySans_700Bold", 0, plain}};
  for (const int size : PixelFaceGrid::kCrispSizes) {
    // Fitted from the bold as read, not from `plain`.
    const QByteArray fitted = PixelFaceGrid::fitted(bold, size, PixelFaceGrid::fittedFamily(size));
    if (fitted.isEmpty()) {
      std::fprintf(stderr, "pixelfaces: the bold could not be fitted to %d pixels\n", size);
      return 1;
    }
    made.append({"PixelifySans_700Bold", size, fitted});
  }

  QByteArray out =
      "// Made by tools/pixelfaces from resources/fonts when the app is built.\n"
      "#include \"app/ui/pixel_face_files.h\"\n\nnamespace {\n\n";
  // The index in `made` names the array here and in the table below, so both loops must walk the
  // same list in the same order.
  for (qsizetype i = 0; i < made.size(); ++i)
    out += "const char kFile" + QByteArray::number(i) + "[] =\n" + literal(made[i].bytes) + "    ;\n\n";
  out +=
      "}  // namespace\n\nstd::span<const PixelFaceFiles::File> PixelFaceFiles::all() {\n"
      "  static const File files[] = {\n";
  // The size is written out as a number because the array is one longer than the font: a string
  // literal adds a closing zero.
  for (qsizetype i = 0; i < made.size(); ++i)
    out += "      {\"" + made[i].name + "\", " + QByteArray::number(made[i].pixelSize) + ", kFile" +
           QByteArray::number(i) + ", " + QByteArray::number(made[i].bytes.size()) + "},\n";
  out += "  };\n  return files;\n}\n";

  // QSaveFile writes to a temporary file and replaces the target on commit, so a failed run leaves
  // the earlier output as it was.
  QSaveFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
    std::fprintf(stderr, "pixelfaces: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
