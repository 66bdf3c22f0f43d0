/*
 * Turns each CalDAV operation into one blocking HTTP request. The named calls all go through
 * send(), which returns status, body and error text together and leaves judging them to the
 * caller. objectsByUid() builds on objectPaths() and get(), so it costs one request for the list
 * and one more per object.
 */
#include "platform/event_store/testing/dav_client.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QXmlStreamReader>

#include "platform/event_store/testing/ical_text.h"

DavClient::DavClient(int timeoutMs) : timeoutMs_(timeoutMs) { network_.setProxy(QNetworkProxy::NoProxy); }

DavReply DavClient::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                         const QMap<QByteArray, QByteArray>& headers) {
  QNetworkRequest request(url);
  // Aborts a stalled transfer, which also finishes the reply and so ends the wait below.
  request.setTransferTimeout(timeoutMs_);
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) request.setRawHeader(it.key(), it.value());
  QNetworkReply* reply = network_.sendCustomRequest(request, method, body);
  // A reply that has already finished may not emit the signal again, and the loop would then wait
  // forever.
  if (!reply->isFinished()) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  DavReply out;
  // Without an HTTP answer the attribute is an invalid QVariant, which toInt() turns into 0.
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.body = reply->readAll();
  // Also set for HTTP errors: a 404 gives both a status and an error text.
  if (reply->error() != QNetworkReply::NoError) out.error = reply->errorString();
  delete reply;
  return out;
}

DavReply DavClient::makeCollection(const QUrl& url) { return send("MKCOL", url); }

DavReply DavClient::makeCalendar(const QUrl& url, const QString& displayName) {
  // The name is escaped to keep the XML well formed: "A & B" is sent as "A &amp; B".
  const QString body = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
                           "<D:set><D:prop><D:displayname>%1</D:displayname></D:prop></D:set>"
                           "</C:mkcalendar>")
                           .arg(displayName.toHtmlEscaped());
  return send("MKCALENDAR", url, body.toUtf8(), {{"Content-Type", "application/xml; charset=utf-8"}});
}

DavReply DavClient::put(const QUrl& url, const QByteArray& icsText) {
  return send("PUT", url, IcalText::withCrlf(icsText), {{"Content-Type", "text/calendar; charset=utf-8"}});
}

DavReply DavClient::get(const QUrl& url) { return send("GET", url); }

QStringList DavClient::objectPaths(const QUrl& collection) {
  const DavReply reply =
      send("PROPFIND", collection,
           "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:getetag/>"
           "</D:prop></D:propfind>",
           {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
  QStringList paths;
  QXmlStreamReader xml(reply.body);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Matches on the namespace, since servers choose their own prefix for DAV:.
    if (xml.name() != QLatin1String("href") || xml.namespaceUri() != QLatin1String("DAV:")) continue;
    const QString href = xml.readElementText().trimmed();
    if (href.endsWith(QLatin1Char('/'))) continue;  // the collection itself
    paths.append(href);
  }
  // Makes the result independent of the server's order.
  paths.sort();
  return paths;
}

QMap<QString, QByteArray> DavClient::objectsByUid(const QUrl& collection) {
  QMap<QString, QByteArray> out;
  for (const QString& path : objectPaths(collection)) {
    // The href is already percent-encoded; fromEncoded() keeps "%20" from being encoded twice.
    const DavReply reply = get(collection.resolved(QUrl::fromEncoded(path.toUtf8())));
    // Objects that cannot be fetched are left out, and of two with the same UID the later path
    // wins.
    if (reply.status == 200) out.insert(IcalText::uid(reply.body), reply.body);
  }
  return out;
}
