/*
 * Makes blocking keychain calls awaitable: the public methods wrap their call in a closure and
 * pass it to run. There it is queued on the one-thread pool, and the coroutine sleeps until a
 * watcher reports the end. With Run::inPlace the closure is called directly instead.
 */
#include "services/secrets/secret_calls.h"

#include <QCoroSignal>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

SecretCalls::SecretCalls(Keychain& keychain, Run run, QObject* parent)
    : QObject(parent), keychain_(keychain), run_(run), worker_(std::make_unique<QThreadPool>()) {
  // One thread: the calls keep the order they were asked in.
  worker_->setMaxThreadCount(1);
}

SecretCalls::~SecretCalls() { worker_->waitForDone(); }

template <class T>
QCoro::Task<T> SecretCalls::run(std::function<T(Keychain&)> call) {
  Keychain* keychain = &keychain_;
  if (run_ == Run::inPlace) {
    const T value = call(*keychain);
    co_return value;
  }
  // A child: destroyed with this object, it never tells a caller that is gone.
  auto* watcher = new QFutureWatcher<T>(this);
  watcher->setFuture(
      QtConcurrent::run(worker_.get(), [call = std::move(call), keychain] { return call(*keychain); }));
  co_await qCoro(watcher, &QFutureWatcherBase::finished);
  // deleteLater, not delete: this code is resumed from the watcher's own signal, and the result is
  // still read from it below.
  watcher->deleteLater();
  const T value = watcher->result();
  co_return value;
}

QCoro::Task<std::optional<QString>> SecretCalls::string(QString key) {
  return run<std::optional<QString>>([key](Keychain& keychain) { return keychain.string(key); });
}

QCoro::Task<bool> SecretCalls::set(QString value, QString key) {
  return run<bool>([value, key](Keychain& keychain) { return keychain.set(value, key); });
}

QCoro::Task<> SecretCalls::remove(QString key) {
  // The keychain's remove gives back nothing, and run needs a value to carry, hence the true that
  // is dropped.
  QCoro::Task<bool> removing = run<bool>([key](Keychain& keychain) {
    keychain.remove(key);
    return true;
  });
  co_await removing;
}

QCoro::Task<QString> SecretCalls::read(std::function<QString(Keychain&)> call) {
  return run<QString>(std::move(call));
}
