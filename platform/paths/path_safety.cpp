/*
 * Turns outside text into one file-name segment, and decides whether a path stays under a root
 * folder. segment and isSingleSegment look only at characters: the first rewrites the text, the
 * second accepts or refuses it unchanged. resolveUnder reads the disk instead, walking the path
 * part by part and following links, so its answer depends on what exists at the time of the call.
 */
#include "platform/paths/path_safety.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kMaxSegmentBytes = 200;

// "%" and "~" are escaped because segment writes them itself, as escape mark and cut mark. A "."
// counts only in first place, so ".." becomes "%2E.".
bool mustEscape(char32_t c, bool first) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == U'/' || c == U'\\' || c == U'%' ||
         c == U'~' || (first && c == U'.');
}

void appendEscaped(QString& out, const QString& character) {
  // The cast keeps bytes above 0x7F from turning negative where char is signed: U+0085 gives
  // %C2%85.
  for (const char byte : character.toUtf8()) {
    out += u'%' + QString::number(static_cast<unsigned char>(byte), 16).toUpper().rightJustified(2, u'0');
  }
}

}  // namespace

namespace PathSafety {

QString segment(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("%");
  // Escape one whole code point at a time so that a cut never splits one.
  QList<QString> pieces;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length =
        (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    const QString character = text.mid(i, length);
    const char32_t code =
        length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
    QString piece;
    // A lone surrogate has no UTF-8 form: escape its UTF-16 unit instead.
    if (length == 1 && text.at(i).isSurrogate()) {
      // "U" is no hex digit, so this form never reads as a %XX escape.
      piece = QStringLiteral("%U") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
    } else if (mustEscape(code, i == 0)) {
      appendEscaped(piece, character);
    } else {
      piece = character;
    }
    pieces.append(piece);
    i += length;
  }
  QString out;
  for (const QString& piece : pieces) out += piece;
  if (out.toUtf8().size() <= kMaxSegmentBytes) return out;

  const QString suffix =
      u'~' + QString::fromLatin1(
                 QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
  // The suffix takes 17 bytes and leaves 183: of 300 "é", 91 fit (182 bytes) and the result has
  // 199.
  const qsizetype budget = kMaxSegmentBytes - suffix.size();
  QString cut;
  qsizetype used = 0;
  for (const QString& piece : pieces) {
    const qsizetype bytes = piece.toUtf8().size();
    if (used + bytes > budget) break;
    cut += piece;
    used += bytes;
  }
  return cut + suffix;
}

bool isSingleSegment(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(QChar(0));
}

std::optional<QString> resolveUnder(const QString& root, const QString& path) {
  const QString realRoot = QFileInfo(root).canonicalFilePath();
  if (realRoot.isEmpty() || !QFileInfo(realRoot).isDir()) return std::nullopt;

  const QString absolute = QDir::isAbsolutePath(path) ? path : realRoot + u'/' + path;
  QString resolved = QStringLiteral("/");
  bool onDisk = true;  // whether `resolved` still names something that exists
  for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
    if (part == u".") continue;
    if (part == u"..") {
      // `resolved` has no links left in it, so its parent is the real parent.
      resolved = QFileInfo(resolved).path();
      // Going up can return to an existing folder: in "new/../alias" with "new" missing, "alias"
      // must again be checked for being a link.
      if (!onDisk) onDisk = QFileInfo::exists(resolved);
      continue;
    }
    const QString next = resolved == u"/" ? resolved + part : resolved + u'/' + part;
    const QFileInfo info(next);
    // Links are tested first because exists() is false for a broken link, which would then pass as
    // a name not yet created.
    if (onDisk && info.isSymLink()) {
      const QString target = info.canonicalFilePath();
      if (target.isEmpty()) return std::nullopt;  // a link that points nowhere
      resolved = target;
    } else if (onDisk && info.exists()) {
      resolved = next;
    } else {
      onDisk = false;
      resolved = next;
    }
  }
  // The added slash keeps "/a/b-x" from counting as under "/a/b"; the root "/" already ends in
  // one.
  if (resolved == realRoot || resolved.startsWith(realRoot == u"/" ? realRoot : realRoot + u'/'))
    return resolved;
  return std::nullopt;
}

}  // namespace PathSafety
