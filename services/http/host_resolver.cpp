/*
 * Hands the work to QHostInfo's asynchronous lookup; a failed lookup reaches the callback as an
 * empty list.
 */
#include "services/http/host_resolver.h"

#include <QHostInfo>

void SystemHostResolver::resolve(const QString& host, QObject* context, Done done) {
  QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo& info) {
    done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
  });
}
