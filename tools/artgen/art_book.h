#pragma once
// The text sources of the game's pictures, read into one book: palettes,
// parts (drawing commands, composable) and the pictures to render.
//
// A source file is a list of lines; a line whose first character is '#'
// followed by a space (or nothing) is a comment. Blocks:
//   palette NAME [from PARENT]    then "key #rrggbb" lines, then "end"
//   legend CHAR KEY               a grid character and the colour it stands for
//   part NAME                     drawing commands (art_canvas.h), then "end"
//   picture NAME W H FOLDER LAYOUT PART [var=value ...]
//   include FILE                  another source, relative to this one
// The layouts: "still" (one image), "walk9" (rows down, left, right, up of
// nine cells, column 0 standing), "walk4" (the same with four cells), "idle8"
// (a still and NAME_idle_0 … NAME_idle_7), "frames4" (NAME_0 … NAME_3).

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ArtCommand {
  QString op;
  QStringList args;
  QStringList rows;        // the lines of a "grid" block
  QList<ArtCommand> body;  // the commands of an "if" block
  QString where;           // "file:line", for error messages
};

struct ArtPalette {
  QString parent;
  QHash<QString, QColor> colours;
};

// One image to write.
struct ArtPicture {
  QString name;
  QString folder;  // under the output root: "sprites", "sprites/KingdomBuildings"
  int width = 0;
  int height = 0;
  QString layout;  // "still", "walk9", "walk4"
  QString part;
  QHash<QString, QString> vars;
  QString family;  // the source file's base name
};

struct ArtBook {
  QHash<QString, ArtPalette> palettes;
  QHash<QChar, QString> legend;
  QHash<QString, QList<ArtCommand>> parts;
  QList<ArtPicture> pictures;
};

// Reads the files (and what they include) into `book`; an error names the
// file and line.
std::optional<QString> readArtSources(const QStringList& files, ArtBook& book);

// The colour of a palette key in `palette` or its parents. A key ending in
// "-" is the key's colour darkened, "+" lightened, "--" and "++" twice so.
std::optional<QColor> paletteColour(const ArtBook& book, const QString& palette, const QString& key);
