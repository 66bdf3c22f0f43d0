// forge-rewrite and forge-window, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(ForgeCommands, RewriteWritesTheClickedDayIntoTheSentence) {
  // The year of --now decides whether a year is written: 12 July 2025 becomes "12 juillet", while
  // the same day in 2026 becomes "12 juillet 2026".
  const QStringList clock{QStringLiteral("forge-rewrite"), QStringLiteral("--now"),
                          QStringLiteral("2025-05-21T10:00:00+02:00"), QStringLiteral("--tz"),
                          QStringLiteral("Europe/Paris")};
  // A date in the sentence is replaced in place and the hour after it stays. With only an hour,
  // the day is added at the end. With neither, the text is null, yet the status is still 0.
  const struct {
    const char* day;
    const char* sentence;
    QByteArray out;
  } cases[] = {
      {"2025-07-12", "Sport à Lyon le 30 juin 15h", R"({"text":"Sport à Lyon le 12 juillet 15h"})"},
      {"2026-07-12", "Sport à Lyon le 30 juin 15h", R"({"text":"Sport à Lyon le 12 juillet 2026 15h"})"},
      {"2025-07-12", "Sport 15h", R"({"text":"Sport 15h le 12 juillet"})"},
      {"2025-07-12", "Bonjour", R"({"text":null})"},
  };
  for (const auto& c : cases) {
    // The sentence goes through fromUtf8 because "à" takes two bytes in the source; fromLatin1
    // would turn it into two characters. The day is plain ASCII, so either would do.
    const dev_run::Outcome r =
        dev_run::run(clock + QStringList{QStringLiteral("--day"), QString::fromLatin1(c.day),
                                         QString::fromUtf8(c.sentence)});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, c.out + "\n") << c.sentence;
  }
  // A day written 12/07/2025 is refused, since the command expects the year-month-day form.
  EXPECT_EQ(dev_run::run(clock + QStringList{QStringLiteral("--day"), QStringLiteral("12/07/2025"),
                                             QStringLiteral("Sport")})
                .status,
            1);
  // A sentence alone is not enough: without --day the command fails.
  EXPECT_EQ(dev_run::run(clock + QStringList{QStringLiteral("Sport 15h")}).status, 1);
}

TEST(ForgeCommands, WindowPrintsTheHoursShown) {
  const auto window = [](const char* start, const char* minutes) {
    return dev_run::run({QStringLiteral("forge-window"), QStringLiteral("--start"),
                         QString::fromLatin1(start), QStringLiteral("--duration"),
                         QString::fromLatin1(minutes), QStringLiteral("--tz"),
                         QStringLiteral("Europe/Paris")});
  };
  // 14:30 plus 100 minutes ends at 16:10, so the hours 13 to 18 leave room on both sides of the
  // event.
  const dev_run::Outcome r = window("2025-05-21T14:30:00+02:00", "100");
  EXPECT_EQ(r.status, 0) << r.err.constData();
  EXPECT_EQ(r.out, QByteArray(R"({"endHour":18,"startHour":13})") + "\n");
  // The event ends exactly at midnight, which is printed as hour 24 and not 0, so the end stays
  // greater than the start. The window opens at 20, three hours before the event.
  EXPECT_EQ(window("2025-05-21T23:00:00+02:00", "60").out,
            QByteArray(R"({"endHour":24,"startHour":20})") + "\n");
  EXPECT_EQ(window("2025-05-21T14:30:00+02:00", "soon").status, 1);
}

}  // namespace
