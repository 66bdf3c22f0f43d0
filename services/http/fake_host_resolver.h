#pragma once
// A resolver for tests: names the addresses of each host and remembers what
// it was asked. Safe to call from the fetcher's thread.

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QStringList>

#include "services/http/host_resolver.h"

class FakeHostResolver : public HostResolver {
 public:
  // `host` resolves to `addresses` ("127.0.0.1", "fc00::1"); an unnamed host
  // to nothing.
  void add(const QString& host, const QStringList& addresses) {
    QMutexLocker lock(&mutex_);
    QList<QHostAddress>& list = hosts_[host.toLower()];
    for (const QString& address : addresses) list.append(QHostAddress(address));
  }

  QStringList asked() const {
    QMutexLocker lock(&mutex_);
    return asked_;
  }

  void resolve(const QString& host, QObject* context, Done done) override {
    QList<QHostAddress> addresses;
    {
      QMutexLocker lock(&mutex_);
      asked_.append(host);
      addresses = hosts_.value(host.toLower());
    }
    QMetaObject::invokeMethod(
        context, [done = std::move(done), addresses] { done(addresses); }, Qt::QueuedConnection);
  }

 private:
  mutable QMutex mutex_;
  QHash<QString, QList<QHostAddress>> hosts_;
  QStringList asked_;
};
