#pragma once
// The secret store's calls as the interface thread makes them. A call may
// wait on the desktop's secret service for as long as its time-out, so each
// runs on a worker of its own and the caller resumes when it is over: the
// screens never freeze on a secret service that is slow or silent.
//
// The calls run one at a time, in the order they were asked: a removal asked
// before a write is made before it, even when nobody waits for the removal.
// A caller whose SecretCalls is destroyed meanwhile is never resumed, and
// destroying it waits for the calls already asked (the keychain must outlive
// it). A store holds one as its last member.
//
// `inPlace` makes each call at once on the calling thread, for a keychain
// held in memory: a task of it is over when it is handed back.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/keychain/keychain.h"

class QThreadPool;

class SecretCalls : public QObject {
 public:
  enum class Run { onWorker, inPlace };

  explicit SecretCalls(Keychain& keychain, Run run = Run::onWorker, QObject* parent = nullptr);
  ~SecretCalls() override;

  QCoro::Task<std::optional<QString>> string(QString key);
  QCoro::Task<bool> set(QString value, QString key);
  QCoro::Task<> remove(QString key);
  // Any other reading of the store (a setting kept there), run as the calls are.
  QCoro::Task<QString> read(std::function<QString(Keychain&)> call);

 private:
  template <class T>
  QCoro::Task<T> run(std::function<T(Keychain&)> call);

  Keychain& keychain_;
  Run run_;
  // Last: destroyed first, it waits for the calls under way. Held by
  // pointer so that the files including this one need not parse the pool.
  std::unique_ptr<QThreadPool> worker_;
};
