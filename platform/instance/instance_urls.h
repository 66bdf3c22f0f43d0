#pragma once
// The only thing a launch of the app carries to the running instance:
// callback URLs of the app's own scheme "kelvara". Everything else on a
// command line is ignored.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>

namespace InstanceUrls {

inline constexpr int kMaxMessageBytes = 64 * 1024;

bool isCallback(const QUrl& url);
// The callback URLs among the launch arguments (the program name included
// or not), in order.
QList<QUrl> callbackUrls(const QStringList& arguments);

// One URL per line, UTF-8.
QByteArray encode(const QList<QUrl>& urls);
// The callback URLs of a message; anything else on a line is dropped.
QList<QUrl> decode(const QByteArray& message);

}  // namespace InstanceUrls
