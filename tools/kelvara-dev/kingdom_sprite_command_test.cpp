// kingdom-sprite, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(KingdomSpriteCommand, PrintsTheSeedsSpriteAndIndex) {
  // An empty seed is a seed like the others: "--seed" followed by an empty word and "--seed=" both
  // reach the command as an empty value, and must print the same sprite.
  const struct {
    QStringList args;
    const char* out;
  } cases[] = {
      {{"--seed", ""}, "{\"asset\":\"tovik_darkEpic_erudit\",\"index\":5}\n"},
      {{"--seed", "abc"}, "{\"asset\":\"tovik_heroicPapa_funambule\",\"index\":3}\n"},
      {{"--seed", "u1|Ana"}, "{\"asset\":\"tovik_donjon_erudit\",\"index\":21}\n"},
      {{"--seed="}, "{\"asset\":\"tovik_darkEpic_erudit\",\"index\":5}\n"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome back = dev_run::run(QStringList{QStringLiteral("kingdom-sprite")} + c.args);
    EXPECT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(back.out, c.out) << c.args.join(u' ').toStdString();
  }
  // Leaving the option out is different from giving it empty: status 1 and nothing on standard
  // output.
  const dev_run::Outcome missing = dev_run::run({QStringLiteral("kingdom-sprite")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.isEmpty());
}

}  // namespace
