#pragma once
// Plain HTTP to a CalDAV server, the way a test looks at it from outside:
// collections made, objects put, fetched and listed. Each call waits for its
// answer (or its time-out) in a local event loop.

#include <QByteArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <QUrl>

struct DavReply {
  int status = 0;  // 0: no answer (refused, timed out)
  QByteArray body;
  QString error;
};

class DavClient {
 public:
  explicit DavClient(int timeoutMs);

  DavReply send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                const QMap<QByteArray, QByteArray>& headers = {});

  DavReply makeCollection(const QUrl& url);
  DavReply makeCalendar(const QUrl& url, const QString& displayName);
  // Line ends are made CRLF, as iCalendar wants them on the wire.
  DavReply put(const QUrl& url, const QByteArray& icsText);
  DavReply get(const QUrl& url);
  // The objects of a calendar collection, as the server names them (hrefs).
  QStringList objectPaths(const QUrl& collection);
  // Every object of a calendar collection by the UID it holds.
  QMap<QString, QByteArray> objectsByUid(const QUrl& collection);

 private:
  QNetworkAccessManager network_;
  int timeoutMs_;
};
