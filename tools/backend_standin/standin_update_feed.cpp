#include "tools/backend_standin/standin_update_feed.h"

#include <QCryptographicHash>

QString StandinRelease::path() const { return QStringLiteral("/updates/Kelvara-%1.tar.gz").arg(version); }

namespace StandinUpdateFeed {

namespace {

// Quotes are escaped as well as <, > and &, so the result fits both element text and double-quoted
// attributes.
QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

}  // namespace

QByteArray appcast(const QUrl& root, const QList<StandinRelease>& releases) {
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<rss version=\"2.0\" xmlns:kelvara=\"urn:kelvara:appcast\">\n<channel>\n<title>Kelvara</title>\n";
  for (const StandinRelease& release : releases) {
    QUrl url = root;
    url.setPath(release.path());
    const qint64 length = release.announcedLength.value_or(release.file.size());
    xml += "<item>\n<title>Kelvara " + escaped(release.version) + "</title>\n";
    xml += "<description>" + escaped(release.notes) + "</description>\n";
    xml += "<enclosure url=\"" + escaped(QString::fromLatin1(url.toEncoded())) + "\" length=\"" +
           QByteArray::number(length) + "\" type=\"application/gzip\" kelvara:version=\"" +
           escaped(release.version) + "\" kelvara:build=\"" + escaped(release.build) +
           "\" kelvara:sha256=\"" +
           QCryptographicHash::hash(release.file, QCryptographicHash::Sha256).toHex() +
           "\" kelvara:edSignature=\"" + release.signature.toBase64() + "\"/>\n</item>\n";
  }
  return xml + "</channel>\n</rss>\n";
}

void serve(BackendStandin& standin, const QString& feedPath, const QList<StandinRelease>& releases) {
  standin.answer("GET", feedPath,
                 StandinAnswer::text(200, appcast(standin.root(), releases), "application/rss+xml"));
  for (const StandinRelease& release : releases) {
    standin.answer("GET", release.path(),
                   StandinAnswer::text(200, release.served.value_or(release.file), "application/gzip"));
  }
}

}  // namespace StandinUpdateFeed
