// expedition-pose, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

// Covers the two argument forms: a total and elapsed time with a viewport and sprite size, and a
// time since the end with its outcome.
TEST(ExpeditionPoseCommand, PrintsTheVigilAndTheWalkHome) {
  const struct {
    QStringList args;
    QByteArray out;
  } cases[] = {
      {{"--total", "3000", "--elapsed", "15", "--viewport", "1000x700", "--sprite", "84"},
       R"({"direction":"right","scale":1,"walking":true,"x":0.5475,"y":0.3588})"
       "\n"},
      {{"--since", "14", "--retreat"},
       R"({"direction":"up","scale":0.75,"walking":false,"x":0.56,"y":0.42})"
       "\n"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome outcome = dev_run::run(QStringList{QStringLiteral("expedition-pose")} + c.args);
    ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString();
    // The output is compared byte for byte, so key order, number rounding and the final line feed
    // are all part of what is fixed here.
    EXPECT_EQ(outcome.out, c.out);
  }
}

// In turn: no outcome beside --since, two outcomes at once, a viewport that is not WIDTHxHEIGHT,
// and a total that is not a number.
TEST(ExpeditionPoseCommand, RefusesAMissingOrMixedForm) {
  for (const QStringList& args :
       {QStringList{"--since", "3"}, QStringList{"--since", "3", "--retreat", "--victory"},
        QStringList{"--total", "3000", "--elapsed", "1", "--viewport", "big", "--sprite", "84"},
        QStringList{"--total", "x", "--elapsed", "1", "--viewport", "10x10", "--sprite", "8"}}) {
    EXPECT_EQ(dev_run::run(QStringList{QStringLiteral("expedition-pose")} + args).status, 1)
        << args.join(' ').toStdString();
  }
}
