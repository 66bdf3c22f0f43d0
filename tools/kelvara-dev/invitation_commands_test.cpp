// The invitation relay's commands of kelvara-dev, run as other checks run them.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(InvitationCommands, RelayWhen) {
  // An end on the same day is written as an hour only, while one past midnight repeats the full
  // date. For an all-day event only the first day is printed, even though the end given is three
  // days later.
  const struct {
    QStringList arguments;
    const char* label;
  } cases[] = {
      {{"--lang", "fr", "--start", "2025-06-03T10:00:00+02:00", "--end", "2025-06-03T11:30:00+02:00"},
       "mardi 3 juin 2025, 10:00 – 11:30 (CEST)\n"},
      {{"--lang", "fr", "--start", "2025-06-03T23:00:00+02:00", "--end", "2025-06-04T01:00:00+02:00"},
       "mardi 3 juin 2025, 23:00 – mercredi 4 juin 2025 01:00 (CEST)\n"},
      {{"--lang", "fr", "--all-day", "--start", "2025-06-03T00:00:00+02:00", "--end",
        "2025-06-06T00:00:00+02:00"},
       "mardi 3 juin 2025\n"},
      {{"--lang", "en", "--start", "2025-06-03T10:00:00+02:00", "--end", "2025-06-03T11:30:00+02:00"},
       "Tuesday 3 June 2025, 10:00 – 11:30 (CEST)\n"},
  };
  for (const auto& c : cases) {
    // The zone is shared by all the cases and gives the CEST in the labels, as June falls in Paris
    // summer time.
    const dev_run::Outcome o = dev_run::run(QStringList{"relay-when", "--tz", "Europe/Paris"} + c.arguments);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, QByteArray(c.label));
  }
}

TEST(InvitationCommands, RsvpAnswer) {
  // A missing sequence is printed as 0. Status words are case-sensitive: "ACCEPTED" is not refused
  // but read as needsAction. A bad date does fail, and the message gives the position of the
  // invitee in the list.
  const struct {
    const char* input;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {R"({"invitees":[]})", 0, "{\"invitees\":[],\"sequence\":0,\"uid\":\"olvo-1\"}\n", ""},
      {R"({"invitees":[{"email":"a@x.org","status":"ACCEPTED"}]})", 0,
       "{\"invitees\":[{\"email\":\"a@x.org\",\"status\":\"needsAction\"}],\"sequence\":0,\"uid\":\"olvo-1\"}"
       "\n",
       ""},
      {R"({"invitees":[{"email":"a@x.org","status":"accepted","respondedAt":"hier"}]})", 1, "",
       "invitees[0].respondedAt: Date ISO8601 invalide : hier"},
  };
  for (const auto& c : cases) {
    // The uid in the answers comes from this option, as none of the inputs holds one.
    const dev_run::Outcome o = dev_run::run({"rsvp-answer", "--uid", "olvo-1"}, c.input);
    EXPECT_EQ(o.status, c.status) << c.input;
    EXPECT_EQ(o.out, QByteArray(c.out));
    // An empty expected text is contained in anything, so the cases that succeed put no condition
    // on the error output.
    EXPECT_TRUE(o.err.contains(c.err)) << o.err.constData();
  }
}

}  // namespace
