#pragma once
// The family of operations every linkable service shares on the backend,
// written once for a service's path key ("asana", "google-calendar",
// "microsoft", "notion", "todoist", "linear"):
//   beginOAuth()   POST   api/<key>/oauth/start  -> the authorization page's URL
//   connections()  GET    api/<key>/connections  -> the raw status answer
//   disconnect()   DELETE api/<key>/connections  -> nothing (any 2xx body)
// Each sends no body, the one "authorization" header, and a 20 s time-out.
// The backend runs the OAuth exchange and keeps the service's tokens; the
// browser comes back on "kelvara://<key>/backend/callback", which the
// connection stores handle themselves.
//
// Every operation copies what it needs before it first waits, so a client
// may be a temporary; the channel must outlive the task.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include "rules/calendar/backend_date_reader.h"
#include "rules/core/json.h"
#include "services/backend/backend_channel.h"

class ProviderConnectionClient {
 public:
  ProviderConnectionClient(BackendChannel& channel, QString key);

  const QString& key() const { return key_; }
  // The channel the member's own operations send through.
  BackendChannel& channel() const { return *channel_; }

  // The URL of the service's authorization page, for the caller to open; it
  // opens nothing itself. An answer without "authorizationUrl", or whose URL
  // is not https (http only to a loopback host), fails with DecodingError at
  // "authorizationUrl".
  QCoro::Task<QUrl> beginOAuth() const;
  // The body of the status answer, for the member to decode into its record.
  QCoro::Task<QByteArray> connections(QUrlQuery query = {}) const;
  // A status answer decoded as `Status`, dates read as integration dates.
  template <class Status>
  QCoro::Task<Status> connectionStatus(QUrlQuery query = {}) const;
  QCoro::Task<> disconnect() const;

  // The OAuth start's answer, read with a plain JSON reader.
  static QUrl decodeAuthorizationUrl(const QByteArray& body);

 private:
  BackendRequest request(QByteArray method, QStringView tail) const;

  BackendChannel* channel_;
  QString key_;
};

template <class Status>
QCoro::Task<Status> ProviderConnectionClient::connectionStatus(QUrlQuery query) const {
  BackendChannel* channel = channel_;
  const QByteArray body = co_await connections(std::move(query));
  co_return Status::decode(Json::parse(body), QString(), BackendDateReader::integration(channel->timeZone()));
}
