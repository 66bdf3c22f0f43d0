/*
 * Turns the bytes of a .vcf file into contacts in one pass. The text is decoded and unfolded into
 * logical lines, each line is parsed into a name and a value, and a small state machine opens a
 * card at BEGIN, fills it and emits it at END. Name values stay escaped until the card is
 * converted, because splitting at semicolons and commas has to tell escaped separators from real
 * ones.
 */
#include "platform/contacts/vcard_reader.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace {

// Physical lines joined where the next one starts with a blank or a tab.
QStringList unfoldedLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  // Using <= lets a final empty line through when the text ends in a line break; read() skips
  // blank lines.
  while (start <= size) {
    qsizetype end = start;
    while (end < size && text.at(end) != u'\n' && text.at(end) != u'\r') ++end;
    const QStringView line = QStringView(text).mid(start, end - start);
    if (!line.isEmpty() && (line.front() == u' ' || line.front() == u'\t')) {
      // One leading character is dropped and the rest joined, so "N:Mar" followed by " tin"
      // becomes "N:Martin". A continuation with no line before it is discarded.
      if (!lines.isEmpty()) lines.last() += line.mid(1);
    } else {
      lines.append(line.toString());
    }
    if (end >= size) break;
    // CR LF has to count as one break. Taken as two, it would put an empty line in between, and a
    // folded continuation would be joined to that instead of to its property.
    start = end + (text.at(end) == u'\r' && end + 1 < size && text.at(end + 1) == u'\n' ? 2 : 1);
  }
  return lines;
}

struct ContentLine {
  QString name;  // upper-case, without its group
  QString value;
};

// "[group.]NAME[;PARAM=...]:value"; a colon inside a quoted parameter value
// does not end the parameters. None when there is no name or no colon.
std::optional<ContentLine> parseLine(const QString& line) {
  qsizetype i = 0;
  while (i < line.size() && line.at(i) != u';' && line.at(i) != u':') ++i;
  if (i == 0 || i == line.size()) return std::nullopt;
  QString name = line.left(i);
  // Without a dot lastIndexOf gives -1, so mid(0) keeps the whole name; "item1.email" becomes
  // "EMAIL".
  name = name.mid(name.lastIndexOf(u'.') + 1).toUpper();
  if (name.isEmpty()) return std::nullopt;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == u'"') quoted = !quoted;
    if (c == u':' && !quoted) return ContentLine{name, line.mid(i + 1)};
  }
  return std::nullopt;
}

// Splits at every `separator` not escaped by a backslash; escapes are kept
// for unescape().
QStringList splitUnescaped(const QString& value, QChar separator) {
  QStringList out;
  QString piece;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    // A backslash and the character after it are copied as a pair, so in "a\\;b" the first
    // backslash escapes the second and the semicolon still splits. A lone backslash at the end is
    // kept as text.
    if (c == u'\\' && i + 1 < value.size()) {
      piece += c;
      piece += value.at(++i);
    } else if (c == separator) {
      out.append(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  out.append(piece);
  return out;
}

QString unescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    QChar c = value.at(i);
    // Other than n and N, an escaped character stands for itself. A backslash at the very end has
    // nothing to escape and stays.
    if (c == u'\\' && i + 1 < value.size()) {
      c = value.at(++i);
      if (c == u'n' || c == u'N') c = u'\n';
    }
    out += c;
  }
  return out;
}

// One structured name part: its list values (unescaped commas) joined by a blank.
QString namePart(const QStringList& parts, qsizetype index) {
  // A short value such as "N:Roux" has no second part; the missing part reads as empty.
  if (index >= parts.size()) return QString();
  QStringList values;
  for (const QString& v : splitUnescaped(parts.at(index), u',')) {
    const QString text = unescape(v);
    if (!text.isEmpty()) values.append(text);
  }
  return values.join(u' ');
}

struct Card {
  std::optional<QString> n;
  std::optional<QString> fn;
  QStringList emails;
  bool malformed = false;

  Contact contact() const {
    Contact c;
    if (n) {
      const QStringList parts = splitUnescaped(*n, u';');
      c.familyName = namePart(parts, 0);
      c.givenName = namePart(parts, 1);
    }
    // FN is not split into names: the whole text becomes the given name.
    if (c.familyName.isEmpty() && c.givenName.isEmpty() && fn) c.givenName = unescape(*fn);
    c.emailAddresses = emails;
    return c;
  }
};

bool isVCard(const QString& value) { return value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) == 0; }

}  // namespace

namespace VCardReader {

QList<Contact> read(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes);
  // With the mark left in, a BEGIN on the first line would not be recognised and its card would be
  // lost.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QList<Contact> out;
  std::optional<Card> card;
  for (const QString& line : unfoldedLines(text)) {
    // This has to come before parsing, since a blank line has no colon and would mark the open
    // card as malformed.
    if (line.trimmed().isEmpty()) continue;
    const std::optional<ContentLine> content = parseLine(line);
    if (!content) {
      if (card) card->malformed = true;
      continue;
    }
    if (content->name == u"BEGIN" && isVCard(content->value)) {
      card = Card{};  // an unfinished card before it is dropped
    } else if (content->name == u"END" && isVCard(content->value)) {
      if (card && !card->malformed) out.append(card->contact());
      card.reset();
    } else if (!card) {
      continue;
    } else if (content->name == u"N") {
      // The first N counts and later ones are ignored; FN works the same way, while EMAIL values
      // add up in file order.
      if (!card->n) card->n = content->value;
    } else if (content->name == u"FN") {
      if (!card->fn) card->fn = content->value;
    } else if (content->name == u"EMAIL") {
      card->emails.append(unescape(content->value));
    }
  }
  return out;
}

}  // namespace VCardReader
