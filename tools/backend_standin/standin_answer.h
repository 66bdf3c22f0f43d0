#pragma once
// One scripted answer of the backend stand-in.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

struct StandinAnswer {
  int status = 200;
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers;
  std::chrono::milliseconds delay{0};  // a late answer
  bool missing = false;                // no answer at all: the caller times out
  // Run when this answer is chosen, before it is written: how the request
  // changes the stand-in's later answers (a script's "then").
  std::function<void()> then;

  // `json` is sent as it is, with "content-type: application/json".
  static StandinAnswer json(int status, const QByteArray& json);
  static StandinAnswer json(int status, const QJsonValue& value);
  static StandinAnswer empty(int status);
  static StandinAnswer text(int status, const QByteArray& body, const QByteArray& contentType);
  static StandinAnswer redirect(int status, const QUrl& location);
  static StandinAnswer none();

  StandinAnswer late(std::chrono::milliseconds after) const;
};
