#include "platform/instance/instance_urls.h"

namespace InstanceUrls {

bool isCallback(const QUrl& url) {
  return url.isValid() && url.scheme().compare(QLatin1String("kelvara"), Qt::CaseInsensitive) == 0;
}

QList<QUrl> callbackUrls(const QStringList& arguments) {
  QList<QUrl> out;
  for (const QString& argument : arguments) {
    // Only an argument that names the scheme itself counts: a path or an
    // option that happens to parse as a URL does not.
    if (!argument.startsWith(QLatin1String("kelvara:"), Qt::CaseInsensitive)) continue;
    const QUrl url(argument, QUrl::StrictMode);
    if (isCallback(url)) out.append(url);
  }
  return out;
}

QByteArray encode(const QList<QUrl>& urls) {
  QByteArray out;
  for (const QUrl& url : urls) {
    if (!isCallback(url)) continue;
    out += url.toEncoded();
    out += '\n';
  }
  return out;
}

QList<QUrl> decode(const QByteArray& message) {
  QStringList lines;
  for (const QByteArray& line : message.left(kMaxMessageBytes).split('\n')) {
    if (!line.isEmpty()) lines.append(QString::fromUtf8(line));
  }
  return callbackUrls(lines);
}

}  // namespace InstanceUrls
