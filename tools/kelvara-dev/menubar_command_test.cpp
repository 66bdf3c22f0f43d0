// menubar, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// Starts at 18:01 and lasts 30 minutes, so it ends at 18:31. The countdown and the herald time
// below both follow from these values.
const QByteArray kRevue =
    R"({"id":"quest_r","name":"Revue","emoji":"🗡️","startDate":"2025-03-12T18:01:00+01:00","durationMin":30})";

TEST(MenuBarCommand, NextQuestCountdownTitleAndHerald) {
  const QStringList at17{"menubar", "--now", "2025-03-12T17:00:00+01:00", "--tz", "Europe/Paris"};
  // From 17:00 to 18:01 is 61 minutes, hence "1 h 1". The herald needs "--snapshot" and is the
  // quest's end, 18:31. It turns null once "--replayed" names the current day. With no quest,
  // "--fallback 420" counts minutes from midnight and gives 07:00 today, even though 17:00 has
  // passed.
  const struct {
    QStringList arguments;
    QByteArray in;
    QByteArray out;
  } cases[] = {
      {at17 + QStringList{"--snapshot"}, kRevue,
       R"({"barTitle":"🗡️ Revue · dans 1 h 1","herald":"2025-03-12T18:31:00+01:00","next":"quest_r","subtitle":"dans 1 h 1"})"},
      {at17, kRevue,
       R"({"barTitle":"🗡️ Revue · dans 1 h 1","herald":null,"next":"quest_r","subtitle":"dans 1 h 1"})"},
      {at17 + QStringList{"--snapshot", "--replayed", "2025-03-12"}, kRevue,
       R"({"barTitle":"🗡️ Revue · dans 1 h 1","herald":null,"next":"quest_r","subtitle":"dans 1 h 1"})"},
      {at17 + QStringList{"--snapshot", "--replayed", "2025-03-11", "--fallback", "420"}, "",
       R"({"barTitle":"Kelvara","herald":"2025-03-12T07:00:00+01:00","next":null,"subtitle":""})"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r = dev_run::run(c.arguments, c.in + "\n");
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, c.out + "\n") << c.arguments.join(u' ').toStdString();
  }
  // A fallback that is not a number and a quest with nothing but an id both fail.
  EXPECT_EQ(dev_run::run(at17 + QStringList{"--fallback", "soir"}, kRevue).status, 1);
  EXPECT_EQ(dev_run::run(at17, R"({"id":"quest_r"})").status, 1);
}

}  // namespace
