/*
 * Finds picture addresses in text and judges whether a URL looks like a picture. Extraction runs
 * three patterns one after the other over the whole text, so results are grouped by pattern and
 * not by position. Markdown and HTML images are taken on the strength of their markup; bare web
 * addresses must also pass isLikelyImageResource. An address matched by two patterns appears
 * twice.
 */
#include "rules/linear/linear_pictures.h"

#include <QRegularExpression>

#include "rules/core/text.h"

namespace {

// The dot is part of each needle, so a name that merely ends in the letters "png" is not a match.
// The list is built once, on first use.
const QStringList& dottedImageExtensions() {
  static const QStringList dotted = [] {
    QStringList out;
    for (const QString& extension : LinearPictures::imageExtensions())
      out.append(QLatin1Char('.') + extension);
    return out;
  }();
  return dotted;
}

bool containsAny(const QString& text, const QStringList& needles) {
  for (const QString& needle : needles) {
    if (text.contains(needle)) return true;
  }
  return false;
}

bool endsWithAny(const QString& text, const QStringList& suffixes) {
  for (const QString& suffix : suffixes) {
    if (text.endsWith(suffix)) return true;
  }
  return false;
}

// Cleans a matched address. The entity is replaced before the edges are trimmed, because trimming
// the ";" off a final "&amp;" would leave "&amp" behind. A text made of edge characters alone,
// such as "<>", comes out empty.
QString trimmedCandidate(QString text) {
  static const QString edges = QStringLiteral("<>\"'.,;");
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  text = Text::trimWhitespaceAndNewlines(text);
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && edges.contains(text.at(start))) ++start;
  while (end > start && edges.contains(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}

QRegularExpression pattern(const char* source) {
  return QRegularExpression(QString::fromUtf8(source), QRegularExpression::CaseInsensitiveOption |
                                                           QRegularExpression::UseUnicodePropertiesOption);
}

}  // namespace

namespace LinearPictures {

const QStringList& imageExtensions() {
  static const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                      QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("heic")};
  return extensions;
}

bool isLikelyImageResource(const QUrl& url) {
  // Any one test is enough; the cheap ones come first.
  const QStringList& dotted = dottedImageExtensions();
  // The decoded path excludes the query, so "b.webp?x=1" still ends in its extension.
  if (endsWithAny(Text::lowercased(url.path(QUrl::FullyDecoded)), dotted)) return true;
  static const QString uploadHost = QString::fromLatin1(kUploadHost);
  // The leading dot admits true subdomains but not a longer name that ends in the same letters.
  static const QString uploadSubdomain = QLatin1Char('.') + uploadHost;
  const QString host = Text::lowercased(url.host());
  if (host == uploadHost || host.endsWith(uploadSubdomain)) return true;
  // The encoded form keeps "%2F" as an escape, and lowercasing turns it into the "%2f" searched
  // for below.
  const QString absolute = Text::lowercased(url.toString(QUrl::FullyEncoded));
  // A "filename=" alone proves nothing; a picture extension must also occur somewhere in the
  // address.
  return (absolute.contains(QStringLiteral("filename=")) && containsAny(absolute, dotted)) ||
         absolute.contains(QStringLiteral("content-type=image")) ||
         absolute.contains(QStringLiteral("contenttype=image")) ||
         absolute.contains(QStringLiteral("image%2f"));
}

QList<QUrl> extractImageURLs(const QString& text) {
  struct Pattern {
    QRegularExpression expression;
    bool mustLookLikeImage;
  };
  static const Pattern patterns[] = {
      {pattern(R"re(!\[[^\]]*\]\(\s*(<[^>]+>|[^\s)]+)(?:\s+(?:"[^"]*"|'[^']*'|\([^)]*\)))?\s*\))re"), false},
      {pattern(R"re(<img\b[^>]*\bsrc\s*=\s*["']([^"']+)["'][^>]*>)re"), false},
      {pattern(R"re(https?://[^\s<>)"']+)re"), true},
  };
  QList<QUrl> found;
  for (const Pattern& p : patterns) {
    if (!p.expression.isValid()) continue;
    auto matches = p.expression.globalMatch(text);
    while (matches.hasNext()) {
      const QRegularExpressionMatch match = matches.next();
      // The first two patterns capture the address in group 1. The bare address pattern has no
      // group, so its whole match is used.
      const bool grouped = p.expression.captureCount() >= 1 && match.capturedStart(1) >= 0;
      const QString candidate = trimmedCandidate(match.captured(grouped ? 1 : 0));
      const QUrl url(candidate, QUrl::StrictMode);
      // Markup can hold an empty or malformed address, which is dropped without ending the search.
      if (candidate.isEmpty() || !url.isValid()) continue;
      if (p.mustLookLikeImage && !isLikelyImageResource(url)) continue;
      found.append(url);
    }
  }
  return found;
}

}  // namespace LinearPictures
