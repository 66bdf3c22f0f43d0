#pragma once
// What came back for an HTTP request: any status, 3xx and errors included.

#include <QByteArray>

struct HttpAnswer {
  int status = 0;
  QByteArray body;
};
