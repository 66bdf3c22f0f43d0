#include "services/secrets/secret_calls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "services/testing/counting_keychain.h"
#include "services/testing/standin_test_bed.h"

namespace {

const QString kItem = QStringLiteral("linear.personalApiKey");

// Calls nobody waits for keep their order with the ones that follow, and none
// is made on the interface thread.
TEST(SecretCalls, CallsRunOnTheWorkerInTheOrderAsked) {
  CountingKeychain keychain;
  SecretCalls calls(keychain);
  for (int round = 0; round < 20; ++round) {
    const QString value = QString::number(round);
    calls.set(QStringLiteral("old"), kItem);
    calls.remove(kItem);
    calls.set(value, kItem);
    EXPECT_EQ(finish(calls.string(kItem)), value);
  }
  EXPECT_EQ(keychain.calls, 20 * 4);
  EXPECT_EQ(keychain.onInterfaceThread, 0);
}

// The caller of a call still under way when its owner goes is never resumed,
// and the owner's end waits for the call rather than leaving it running.
TEST(SecretCalls, AnOwnerDestroyedMeanwhileResumesNobody) {
  CountingKeychain keychain;
  auto calls = std::make_unique<SecretCalls>(keychain);
  bool resumed = false;
  const auto caller = [](SecretCalls& secrets, bool& done) -> QCoro::Task<> {
    QCoro::Task<std::optional<QString>> reading = secrets.string(kItem);
    co_await reading;
    done = true;
  };
  caller(*calls, resumed);
  calls.reset();
  EXPECT_EQ(keychain.calls, 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(resumed);
}

}  // namespace
