#include "rules/calendar/page_title_scan.h"

#include <QList>
#include <QStringDecoder>
#include <utility>

#include "rules/calendar/html_character_references.h"
#include "rules/calendar/link_display.h"

namespace PageTitleScan {
namespace {

struct Attribute {
  QString name;   // lower case
  QString value;  // as written
};

struct Tag {
  QString name;  // lower case
  QList<Attribute> attributes;
  qsizetype end = 0;  // just after its ">"
};

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

bool isNameChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
         c == u':' || c == u'_';
}

// The tag opening at `at` (on its "<"), or nothing when no name follows.
std::optional<Tag> openTag(const QString& text, qsizetype at) {
  const qsizetype n = text.size();
  qsizetype i = at + 1;
  while (i < n && isNameChar(text[i])) ++i;
  if (i == at + 1) return std::nullopt;
  Tag tag;
  tag.name = text.mid(at + 1, i - at - 1).toLower();
  while (i < n) {
    while (i < n && (isSpace(text[i]) || text[i] == u'/')) ++i;
    if (i >= n) break;
    if (text[i] == u'>') {
      tag.end = i + 1;
      return tag;
    }
    const qsizetype nameFrom = i;
    while (i < n && !isSpace(text[i]) && text[i] != u'/' && text[i] != u'>' && text[i] != u'=') ++i;
    if (i == nameFrom) ++i;  // a stray "=": skipped
    Attribute attribute{text.mid(nameFrom, i - nameFrom).toLower(), QString()};
    while (i < n && isSpace(text[i])) ++i;
    if (i < n && text[i] == u'=') {
      ++i;
      while (i < n && isSpace(text[i])) ++i;
      if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
        const QChar quote = text[i];
        const qsizetype close = text.indexOf(quote, i + 1);
        const qsizetype valueEnd = close < 0 ? n : close;
        attribute.value = text.mid(i + 1, valueEnd - i - 1);
        i = close < 0 ? n : close + 1;
      } else {
        const qsizetype valueFrom = i;
        while (i < n && !isSpace(text[i]) && text[i] != u'>') ++i;
        attribute.value = text.mid(valueFrom, i - valueFrom);
      }
    }
    tag.attributes.append(std::move(attribute));
  }
  tag.end = n;
  return tag;
}

QString attribute(const Tag& tag, QLatin1String name) {
  for (const Attribute& a : tag.attributes) {
    if (a.name == name) return a.value;
  }
  return QString();
}

// The end of an element whose text holds no tags ("</title", "</script"),
// from `from`: the position of its "<", or the end of the text.
qsizetype closing(const QString& text, const QString& name, qsizetype from) {
  const qsizetype at = text.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
  return at < 0 ? text.size() : at;
}

// The title element's text as a browser gives it: runs of white space
// become one space.
QString collapsed(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool space = false;
  for (QChar c : text) {
    if (isSpace(c)) {
      space = true;
      continue;
    }
    if (space && !out.isEmpty()) out += u' ';
    space = false;
    out += c;
  }
  return out;
}

// The charset a meta tag of the first 1024 bytes names, as a browser looks
// for it before decoding.
QByteArray metaCharset(const QByteArray& html) {
  const QString head = QString::fromLatin1(html.left(1024));
  qsizetype at = 0;
  while ((at = head.indexOf(QLatin1String("<meta"), at, Qt::CaseInsensitive)) >= 0) {
    const std::optional<Tag> tag = openTag(head, at);
    at += 5;
    if (!tag) continue;
    QString charset = attribute(*tag, QLatin1String("charset"));
    if (charset.isEmpty() && attribute(*tag, QLatin1String("http-equiv"))
                                     .compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0) {
      const QString content = attribute(*tag, QLatin1String("content"));
      const qsizetype key = content.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
      if (key >= 0) charset = content.mid(key + 8).section(u';', 0, 0);
    }
    charset = charset.trimmed().remove(u'"').remove(u'\'');
    if (!charset.isEmpty()) return charset.toLatin1().toLower();
  }
  return QByteArray();
}

QString decodedText(const QByteArray& html, QByteArray charset) {
  // A byte-order mark decides first.
  if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(html)) {
    return QStringDecoder(*marked)(html);
  }
  if (charset.isEmpty()) charset = metaCharset(html);
  // Pages that say Latin-1 or ASCII are read as windows-1252, as browsers do.
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii" || charset == "ascii") {
    charset = "windows-1252";
  }
  QStringDecoder named(charset.isEmpty() ? "utf-8" : charset.constData());
  if (named.isValid()) return named(html);
  return QStringDecoder(QStringConverter::Utf8)(html);
}

}  // namespace

bool headEnded(const QByteArray& html) {
  const QByteArray lower = html.toLower();
  return lower.contains("</head") || lower.contains("<body");
}

std::optional<QString> title(const QByteArray& html, const QByteArray& charset) {
  const QString text = decodedText(html, charset.toLower());
  std::optional<QString> og;
  std::optional<QString> element;
  const qsizetype n = text.size();
  qsizetype at = 0;
  while (!og && (at = text.indexOf(u'<', at)) >= 0) {
    if (QStringView(text).mid(at, 4) == QLatin1String("<!--")) {
      const qsizetype end = text.indexOf(QLatin1String("-->"), at + 4);
      at = end < 0 ? n : end + 3;
      continue;
    }
    const std::optional<Tag> tag = openTag(text, at);
    if (!tag) {
      ++at;  // "</x>", "<!doctype …>", a lone "<": nothing to read
      continue;
    }
    at = tag->end;
    if (tag->name == QLatin1String("meta")) {
      const QString property = attribute(*tag, QLatin1String("property")).trimmed().toLower();
      const QString name = attribute(*tag, QLatin1String("name")).trimmed().toLower();
      if (property == QLatin1String("og:title") || name == QLatin1String("og:title")) {
        og = LinkDisplay::pageTitle(
            HtmlCharacterReferences::decoded(attribute(*tag, QLatin1String("content"))));
      }
    } else if (tag->name == QLatin1String("title")) {
      const qsizetype end = closing(text, tag->name, at);
      if (!element) {
        element = LinkDisplay::pageTitle(
            collapsed(HtmlCharacterReferences::decoded(QStringView(text).mid(at, end - at))));
      }
      at = end;
    } else if (tag->name == QLatin1String("script") || tag->name == QLatin1String("style") ||
               tag->name == QLatin1String("textarea") || tag->name == QLatin1String("noscript")) {
      // Their text is no markup: a "<title>" in a script is a string.
      at = closing(text, tag->name, at);
    }
  }
  return og ? og : element;
}

}  // namespace PageTitleScan
