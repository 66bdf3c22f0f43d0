#pragma once
// The real transport, keeping a copy of every request handed to it (secrets
// included: tests only).

#include <QList>

#include "services/http/http_transport.h"

class RecordingTransport : public HttpTransport {
 public:
  using HttpTransport::HttpTransport;

  QCoro::Task<HttpAnswer> send(HttpRequest request) override {
    sent.append(request);
    return HttpTransport::send(std::move(request));
  }

  QList<HttpRequest> sent;
};
