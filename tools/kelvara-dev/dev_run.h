#pragma once
// Runs kelvara-dev as other checks do, for the tests of its commands: the
// arguments, the input on stdin, and what came back.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace dev_run {

struct Outcome {
  int status;
  QByteArray out;
  QByteArray err;
};

inline Outcome run(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(KELVARA_DEV_PATH, arguments);
  process.write(input);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace dev_run
