/*
 * Reads the line-based art sources into an ArtBook and resolves colours in its palettes. A single
 * Reader goes through the files and their includes depth first, handing blocks to readBody and
 * picture lines to readPicture, with one line index passed along by reference. Success is an empty
 * optional and failure a message; the first failure stops the reading and leaves in the book what
 * was already added. Names are resolved at lookup, so a palette may name a parent that is defined
 * later.
 */
#include "tools/artgen/art_book.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A blank line gives an empty list, so callers rule it out before they take the first token.
QStringList tokens(const QString& line) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return line.trimmed().split(space, Qt::SkipEmptyParts);
}

// A "#" opens a comment only when it stands alone or a space follows it; "#abc" is read as
// content.
bool isComment(const QString& trimmed) {
  return trimmed.isEmpty() || (trimmed.startsWith(u'#') && (trimmed.size() == 1 || trimmed.at(1).isSpace()));
}

// The list of files seen lasts for the whole run, across the top-level files and their includes.
struct Reader {
  ArtBook& book;
  QStringList seen;

  std::optional<QString> readFile(const QString& path) {
    const QString canonical = QFileInfo(path).absoluteFilePath();
    if (seen.contains(canonical)) return std::nullopt;
    // Recorded before the contents are read, so two files that include each other end here: the
    // second visit counts as success and adds nothing.
    seen << canonical;
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("%1: cannot read").arg(path);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Pictures take their family from the file they are written in, so those of an included file
    // do not inherit the includer's.
    const QString family = QFileInfo(canonical).completeBaseName();
    qsizetype i = 0;
    return readLines(lines, i, canonical, family);
  }

  // Each form is matched by its first word and its number of tokens together, so a known word with
  // the wrong count, such as a legend with a two-character key, ends as an unknown line.
  std::optional<QString> readLines(const QStringList& lines, qsizetype& i, const QString& path,
                                   const QString& family) {
    const QString shortName = QFileInfo(path).fileName();
    while (i < lines.size()) {
      const QString where = QStringLiteral("%1:%2").arg(shortName).arg(i + 1);
      const QString trimmed = lines.at(i).trimmed();
      ++i;
      if (isComment(trimmed)) continue;
      const QStringList t = tokens(trimmed);
      const QString& op = t.first();
      if (op == u"include" && t.size() == 2) {
        // The path is relative to the including file, not to the working directory. The include is
        // read in full before the next line.
        if (auto error = readFile(QFileInfo(path).dir().filePath(t.at(1)))) return error;
      } else if (op == u"palette" && (t.size() == 2 || (t.size() == 4 && t.at(2) == u"from"))) {
        ArtPalette palette;
        if (t.size() == 4) palette.parent = t.at(3);
        for (;; ++i) {
          // Reports the line that opened the palette, as the end of the file says nothing about
          // which block was left open.
          if (i >= lines.size()) return where + QStringLiteral(": palette without end");
          const QStringList row = tokens(lines.at(i));
          if (row.isEmpty() || isComment(lines.at(i).trimmed())) continue;
          if (row.first() == u"end") break;
          const QColor colour(row.value(1));
          if (row.size() != 2 || !colour.isValid())
            return QStringLiteral("%1:%2: expected \"key #rrggbb\"").arg(shortName).arg(i + 1);
          palette.colours.insert(row.first(), colour);
        }
        ++i;
        book.palettes.insert(t.at(1), palette);
      } else if (op == u"legend" && t.size() == 3 && t.at(1).size() == 1) {
        book.legend.insert(t.at(1).at(0), t.at(2));
      } else if (op == u"part" && t.size() == 2) {
        QList<ArtCommand> body;
        if (auto error = readBody(lines, i, shortName, body)) return error;
        book.parts.insert(t.at(1), body);
      } else if (op == u"picture" && t.size() >= 7) {
        if (auto error = readPicture(t, where, family)) return error;
      } else {
        return where + QStringLiteral(": unknown line \"%1\"").arg(trimmed);
      }
    }
    return std::nullopt;
  }

  // Commands up to the matching "end"; "if"/"ifnot" nest.
  std::optional<QString> readBody(const QStringList& lines, qsizetype& i, const QString& shortName,
                                  QList<ArtCommand>& body) {
    // The index is shared with the caller and ends just past the block's "end". With an "if"
    // inside a part, the first "end" closes the "if" and returns here, and the second closes the
    // part.
    while (i < lines.size()) {
      const QString where = QStringLiteral("%1:%2").arg(shortName).arg(i + 1);
      const QString trimmed = lines.at(i).trimmed();
      ++i;
      if (isComment(trimmed)) continue;
      QStringList t = tokens(trimmed);
      if (t.first() == u"end") return std::nullopt;
      // Braces evaluate their items from left to right, so takeFirst() has already removed the
      // operation when the remaining tokens are copied as arguments.
      ArtCommand command{t.takeFirst(), t, {}, {}, where};
      if (command.op == u"if" || command.op == u"ifnot") {
        if (auto error = readBody(lines, i, shortName, command.body)) return error;
      } else if (command.op == u"grid") {
        // Grid rows are content: blank ones and those starting with "#" are kept, trimmed, and
        // only a row that is exactly "end" closes the grid.
        for (;; ++i) {
          if (i >= lines.size()) return where + QStringLiteral(": grid without end");
          const QString row = lines.at(i).trimmed();
          if (row == u"end") break;
          command.rows << row;
        }
        ++i;
      }
      body << command;
    }
    return shortName + QStringLiteral(": block without end");
  }

  std::optional<QString> readPicture(const QStringList& t, const QString& where, const QString& family) {
    bool okW = false;
    bool okH = false;
    ArtPicture picture{t.at(1), t.at(4), t.at(2).toInt(&okW), t.at(3).toInt(&okH), t.at(5), t.at(6),
                       {},      family};
    if (!okW || !okH || picture.width <= 0 || picture.height <= 0)
      return where + QStringLiteral(": bad size");
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_]+$"));
    // Accepts "a/b" but not "/a", "a//b" or "../a", since dots and empty parts do not match.
    static const QRegularExpression folder(QStringLiteral("^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*$"));
    if (!word.match(picture.name).hasMatch() || !folder.match(picture.folder).hasMatch())
      return where +
             QStringLiteral(": a name is letters, digits and \"_\"; a folder, such names joined by \"/\"");
    for (qsizetype k = 7; k < t.size(); ++k) {
      // Splits at the first "=", so "a=b=c" sets a to "b=c" and "a=" sets it to nothing; a missing
      // name or "=" is refused.
      const qsizetype eq = t.at(k).indexOf(u'=');
      if (eq <= 0) return where + QStringLiteral(": expected var=value, got \"%1\"").arg(t.at(k));
      picture.vars.insert(t.at(k).left(eq), t.at(k).mid(eq + 1));
    }
    const auto add = [&](const QString& name, const QString& layout, int frame) {
      // Works on a copy, so one frame's variables do not reach the next. The frame and name set
      // here replace any given on the line.
      ArtPicture one = picture;
      one.name = name;
      one.layout = layout;
      one.vars.insert(QStringLiteral("frame"), QString::number(frame));
      one.vars.insert(QStringLiteral("name"), name);
      // The frames of one animation share their noise, so that it holds
      // still while they play; a picture may take another's ("seed=") to be
      // that one but for what it draws differently.
      one.vars.insert(QStringLiteral("seed"), picture.vars.value(QStringLiteral("seed"), picture.name));
      book.pictures << one;
    };
    if (picture.layout == u"still" || picture.layout == u"walk9" || picture.layout == u"walk4") {
      add(picture.name, picture.layout, 0);
    } else if (picture.layout == u"idle8") {
      // A picture "cat" becomes nine: "cat" itself, then "cat_idle_0" to "cat_idle_7". The first
      // two share frame 0 and the seed, and differ only in name.
      add(picture.name, QStringLiteral("still"), 0);
      for (int f = 0; f < 8; ++f)
        add(picture.name + QStringLiteral("_idle_%1").arg(f), QStringLiteral("still"), f);
    } else if (picture.layout == u"frames4") {
      // Gives "cat_0" to "cat_3" and no plain "cat".
      for (int f = 0; f < 4; ++f)
        add(picture.name + QStringLiteral("_%1").arg(f), QStringLiteral("still"), f);
    } else {
      return where + QStringLiteral(": unknown layout \"%1\"").arg(picture.layout);
    }
    return std::nullopt;
  }
};

}  // namespace

std::optional<QString> readArtSources(const QStringList& files, ArtBook& book) {
  Reader reader{book, {}};
  for (const QString& file : files)
    if (auto error = reader.readFile(file)) return error;
  return std::nullopt;
}

// Each trailing "-" or "+" is a shade of the colour named before it, and they stack: "r--" darkens
// twice. darker(135) divides the brightness by 1.35 and lighter(125) multiplies it by 1.25. The
// suffix is taken off before the lookup, so a palette key should not end in either sign.
std::optional<QColor> paletteColour(const ArtBook& book, const QString& palette, const QString& key) {
  if (key.endsWith(u'-') || key.endsWith(u'+')) {
    const auto base = paletteColour(book, palette, key.chopped(1));
    if (!base) return std::nullopt;
    return key.endsWith(u'-') ? base->darker(135) : base->lighter(125);
  }
  QString current = palette;
  // The palette itself is searched before its parents, so its own entry overrides an inherited
  // one. At most eight palettes are visited, which also ends a loop of parents with no colour.
  for (int depth = 0; depth < 8 && !current.isEmpty(); ++depth) {
    const auto it = book.palettes.constFind(current);
    if (it == book.palettes.constEnd()) return std::nullopt;
    if (const auto c = it->colours.constFind(key); c != it->colours.constEnd()) return *c;
    current = it->parent;
  }
  return std::nullopt;
}
