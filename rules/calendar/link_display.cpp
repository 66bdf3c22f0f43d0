#include "rules/calendar/link_display.h"

#include "rules/core/text.h"

namespace LinkDisplay {
namespace {

// The last segment of the URL's path, as written (percent-encoding kept):
// "/" for the root, "" for no path; a trailing "/" is not a segment.
QString lastPathSegment(const QUrl& url) {
  QString path = url.path(QUrl::FullyEncoded);
  if (path.isEmpty()) return QString();
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  if (path == QLatin1String("/")) return path;
  return path.mid(path.lastIndexOf(u'/') + 1);
}

// "rapport.final.pdf" -> "rapport.final"; a leading dot starts no extension.
QString withoutExtension(const QString& segment) {
  const qsizetype dot = segment.lastIndexOf(u'.');
  if (dot <= 0 || dot == segment.size() - 1) return segment;
  return segment.left(dot);
}

// Percent-decoded as UTF-8; the text as it was when that is no UTF-8.
QString percentDecoded(const QString& text) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
  if (Text::firstInvalidUtf8(bytes) >= 0) return text;
  return QString::fromUtf8(bytes);
}

}  // namespace

QString hostLabel(const QUrl& url) {
  QString label = url.host().isEmpty() ? url.toString(QUrl::FullyEncoded) : url.host();
  label.replace(QLatin1String("www."), QString());
  return label;
}

QString badgeLetter(const QUrl& url) {
  const QString first = Text::prefixGraphemes(hostLabel(url), 1);
  return first.isEmpty() ? QStringLiteral("L") : Text::uppercased(first);
}

std::optional<QString> pageTitle(const QString& raw) {
  QString title = Text::trimWhitespaceAndNewlines(raw);
  if (title.isEmpty()) return std::nullopt;
  return title;
}

QString displayTitle(const QUrl& url, const std::optional<QString>& pageTitle) {
  if (pageTitle && !pageTitle->isEmpty()) return *pageTitle;
  const QString host = hostLabel(url);
  if (host.contains(QLatin1String("calendar.google.")) || host == QLatin1String("google.com")) {
    return QStringLiteral("Google Calendar");
  }
  QString name = percentDecoded(withoutExtension(lastPathSegment(url)));
  name.replace(u'-', u' ');
  name = Text::trimWhitespaceAndNewlines(name);
  return name.isEmpty() ? host : name;
}

}  // namespace LinkDisplay
