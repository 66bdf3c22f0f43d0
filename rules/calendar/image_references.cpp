#include "rules/calendar/image_references.h"

#include <QRegularExpression>
#include <functional>

#include "rules/core/text.h"

namespace ImageReferences {
namespace {

const QStringList& imageEndings() {
  static const QStringList endings = [] {
    QStringList out;
    for (const QString& extension : imageExtensions()) out.append(QLatin1Char('.') + extension);
    return out;
  }();
  return endings;
}

bool endsWithImageEnding(const QString& lowered) {
  for (const QString& ending : imageEndings())
    if (lowered.endsWith(ending)) return true;
  return false;
}

bool containsImageEnding(const QString& lowered) {
  for (const QString& ending : imageEndings())
    if (lowered.contains(ending)) return true;
  return false;
}

// The first position at or after `from` whose unit satisfies a test, with the
// last answer kept: scanners that ask from growing positions walk the text
// once, whatever the input.
class NextUnit {
 public:
  NextUnit(const QString& text, std::function<bool(QChar)> test) : text_(text), test_(std::move(test)) {}

  // -1 when there is none.
  qsizetype from(qsizetype position) {
    position = qMax<qsizetype>(position, 0);
    if (asked_ >= 0 && position >= asked_ && (found_ < 0 || found_ >= position)) return found_;
    // Asked from before the last question: only the stretch up to it is new.
    const qsizetype stop = asked_ >= 0 && position < asked_ ? asked_ : text_.size();
    qsizetype found = stop == text_.size() ? -1 : found_;
    for (qsizetype i = position; i < stop; ++i) {
      if (test_(text_.at(i))) {
        found = i;
        break;
      }
    }
    asked_ = position;
    found_ = found;
    return found_;
  }

 private:
  const QString& text_;
  std::function<bool(QChar)> test_;
  qsizetype asked_ = -1;
  qsizetype found_ = -1;
};

bool isSpace(QChar c) { return Text::isWhitespace(c.unicode()); }
bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }
bool isWordUnit(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark(); }

// The markdown images "![alt](address)", "![alt](<address>)" and
// "![alt](address "title")", as the expression
//   !\[[^\]]*\]\(\s*(<[^>]+>|[^\s)]+)(?:\s+(?:"[^"]*"|'[^']*'|\([^)]*\)))?\s*\)
// matches them, without its cost on hostile notes: every start between two
// "]" ends its alternative text at the same "]" and so fares alike, and each
// "next such character" is found once.
class MarkdownImages {
 public:
  explicit MarkdownImages(const QString& text)
      : text_(text),
        close_(text, [](QChar c) { return c == QLatin1Char(']'); }),
        angle_(text, [](QChar c) { return c == QLatin1Char('>'); }),
        plainEnd_(text, [](QChar c) { return isSpace(c) || c == QLatin1Char(')'); }),
        nonSpace_(text, [](QChar c) { return !isSpace(c); }),
        doubleQuote_(text, [](QChar c) { return c == QLatin1Char('"'); }),
        singleQuote_(text, [](QChar c) { return c == QLatin1Char('\''); }),
        paren_(text, [](QChar c) { return c == QLatin1Char(')'); }) {}

  QStringList addresses() {
    QStringList out;
    qsizetype cursor = 0;
    while (true) {
      const qsizetype start = text_.indexOf(QStringLiteral("!["), cursor);
      if (start < 0) break;
      const qsizetype close = close_.from(start + 2);
      if (close < 0) break;  // no later start finds a "]" either
      qsizetype end = -1;
      QString address;
      if (destination(close + 1, address, end)) {
        out.append(address);
        cursor = end;
      } else {
        cursor = close + 1;
      }
    }
    return out;
  }

 private:
  QChar at(qsizetype i) const { return i >= 0 && i < text_.size() ? text_.at(i) : QChar(); }
  qsizetype skipSpaces(qsizetype i) {
    const qsizetype next = nonSpace_.from(i);
    return next < 0 ? text_.size() : next;
  }

  // "(", blanks, the address, an optional title, blanks, ")" from `open`.
  bool destination(qsizetype open, QString& address, qsizetype& end) {
    if (at(open) != QLatin1Char('(')) return false;
    const qsizetype first = skipSpaces(open + 1);
    if (at(first) == QLatin1Char('<')) {
      const qsizetype angle = angle_.from(first + 1);
      if (angle > first + 1 && closing(angle + 1, end)) {
        address = text_.mid(first, angle + 1 - first);
        return true;
      }
    }
    const qsizetype plain = plainEnd_.from(first);
    const qsizetype stop = plain < 0 ? text_.size() : plain;
    if (stop > first && closing(stop, end)) {
      address = text_.mid(first, stop - first);
      return true;
    }
    return false;
  }

  // An optional blank-led title, then blanks and ")"; `end` after the ")".
  bool closing(qsizetype from, qsizetype& end) {
    const qsizetype afterBlanks = skipSpaces(from);
    if (afterBlanks > from) {
      const QChar opener = at(afterBlanks);
      NextUnit* closer = opener == QLatin1Char('"')    ? &doubleQuote_
                         : opener == QLatin1Char('\'') ? &singleQuote_
                         : opener == QLatin1Char('(')  ? &paren_
                                                       : nullptr;
      if (closer) {
        const qsizetype titleEnd = closer->from(afterBlanks + 1);
        if (titleEnd >= 0) {
          const qsizetype paren = skipSpaces(titleEnd + 1);
          if (at(paren) == QLatin1Char(')')) {
            end = paren + 1;
            return true;
          }
        }
      }
    }
    if (at(afterBlanks) != QLatin1Char(')')) return false;
    end = afterBlanks + 1;
    return true;
  }

  const QString& text_;
  NextUnit close_;
  NextUnit angle_;
  NextUnit plainEnd_;
  NextUnit nonSpace_;
  NextUnit doubleQuote_;
  NextUnit singleQuote_;
  NextUnit paren_;
};

// The sources of HTML images, as the expression
//   <img\b[^>]*\bsrc\s*=\s*["']([^"']+)["'][^>]*>
// (case-insensitive) matches them: the last "src" of the tag that reads as
// one wins. Every start before the same ">" fares alike, so a failed tag is
// skipped whole.
QStringList htmlImageSources(const QString& text) {
  QStringList out;
  NextUnit angle(text, [](QChar c) { return c == QLatin1Char('>'); });
  NextUnit quote(text, isQuote);
  const QString src = QStringLiteral("src");
  const auto at = [&text](qsizetype i) { return i >= 0 && i < text.size() ? text.at(i) : QChar(); };
  const auto skipSpaces = [&text, &at](qsizetype i) {
    while (i < text.size() && isSpace(at(i))) ++i;
    return i;
  };
  qsizetype cursor = 0;
  while (true) {
    const qsizetype start = text.indexOf(QStringLiteral("<img"), cursor, Qt::CaseInsensitive);
    if (start < 0) break;
    if (isWordUnit(at(start + 4))) {
      cursor = start + 1;
      continue;
    }
    const qsizetype tagEnd = angle.from(start + 4);
    if (tagEnd < 0) break;  // nothing closes this tag or any later one
    bool found = false;
    // "src" lies whole between "<img" and the ">" (never right after "<img",
    // where no word boundary is); the last one that reads wins.
    const qsizetype from = start + 5;
    const QStringView inside =
        QStringView(text).sliced(qMin(from, tagEnd), qMax<qsizetype>(0, tagEnd - from));
    for (qsizetype k = inside.lastIndexOf(src, -1, Qt::CaseInsensitive); k >= 0;
         k = k == 0 ? -1 : inside.lastIndexOf(src, k - 1, Qt::CaseInsensitive)) {
      const qsizetype s = from + k;
      if (isWordUnit(at(s - 1))) continue;
      qsizetype i = skipSpaces(s + 3);
      if (at(i) != QLatin1Char('=')) continue;
      i = skipSpaces(i + 1);
      if (!isQuote(at(i))) continue;
      const qsizetype value = i + 1;
      const qsizetype valueEnd = quote.from(value);
      if (valueEnd <= value) continue;
      const qsizetype close = angle.from(valueEnd + 1);
      if (close < 0) continue;
      out.append(text.mid(value, valueEnd - value));
      cursor = close + 1;
      found = true;
      break;
    }
    if (!found) cursor = tagEnd + 1;
  }
  return out;
}

QStringList bareAddresses(const QString& text) {
  static const QRegularExpression bare(
      QStringLiteral(R"re(https?://[^\s<>)"']+)re"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  QStringList out;
  for (auto it = bare.globalMatch(text); it.hasNext();) out.append(it.next().captured(0));
  return out;
}

// Whether an address written this way can pass isLikelyImage: every one of
// its tests looks for a word that is in the text as written, unless a
// percent sign encodes it. Links by the thousand are told apart without
// being parsed.
bool mayBeImage(const QString& text) {
  static const QStringList words = [] {
    QStringList out = imageExtensions();
    out << QStringLiteral("%") << QStringLiteral("image") << QString::fromLatin1(kLinearUploadHost);
    return out;
  }();
  for (const QString& word : words)
    if (text.contains(word, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

const QStringList& imageExtensions() {
  static const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                      QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("heic")};
  return extensions;
}

std::optional<QUrl> normalizedCandidate(const QString& text) {
  static const QString trimmed = QStringLiteral("<>\"'.,;");
  QString s = text;
  s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  s = Text::trimWhitespaceAndNewlines(s);
  qsizetype first = 0;
  qsizetype last = s.size();
  while (first < last && trimmed.contains(s.at(first))) ++first;
  while (last > first && trimmed.contains(s.at(last - 1))) --last;
  if (first == last) return std::nullopt;
  const QUrl url(s.mid(first, last - first), QUrl::StrictMode);
  if (!url.isValid() || url.isEmpty()) return std::nullopt;
  return url;
}

bool isLikelyImage(const QUrl& url) {
  if (endsWithImageEnding(Text::lowercased(url.path(QUrl::FullyDecoded)))) return true;
  const QString address = Text::lowercased(url.toString(QUrl::FullyEncoded));
  if (address.contains(QLatin1String("filename=")) && containsImageEnding(address)) return true;
  if (address.contains(QLatin1String("content-type=image")) ||
      address.contains(QLatin1String("contenttype=image")) || address.contains(QLatin1String("image%2f")))
    return true;
  const QString host = Text::lowercased(url.host());
  return host == QLatin1String(kLinearUploadHost) ||
         host.endsWith(QLatin1Char('.') + QLatin1String(kLinearUploadHost));
}

QList<QUrl> extract(const QString& text) {
  QList<QUrl> out;
  const auto add = [&out](const QString& candidate, bool mustLookLikeImage) {
    if (mustLookLikeImage && !mayBeImage(candidate)) return;
    const std::optional<QUrl> url = normalizedCandidate(candidate);
    if (url && (!mustLookLikeImage || isLikelyImage(*url))) out.append(*url);
  };
  for (const QString& address : MarkdownImages(text).addresses()) add(address, false);
  for (const QString& address : htmlImageSources(text)) add(address, false);
  for (const QString& address : bareAddresses(text)) add(address, true);
  return out;
}

}  // namespace ImageReferences
