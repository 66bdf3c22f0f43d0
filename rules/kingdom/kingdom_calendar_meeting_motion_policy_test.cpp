/*
 * Runs one table of attendee lists, identity sets and switch positions through the policy.
 */
#include "rules/kingdom/kingdom_calendar_meeting_motion_policy.h"

#include <gtest/gtest.h>

namespace {

// The switch-on cases have no matching address, so only the switch can allow them. The switch-off
// cases put capitals, spaces and accents on the attendee's side in some rows and on the user's
// side in others, since both must be normalized. The last row checks that an empty attendee does
// not match an empty identity set.
TEST(KingdomCalendarMeetingMotionPolicy, OnlyTheUsersMeetingsMoveWhenTheSwitchIsOff) {
  const QStringList team = {QStringLiteral("alice@example.com"), QStringLiteral("bob@example.com")};
  const QSet<QString> mine = {QStringLiteral("bob@example.com")};
  const struct {
    const char* what;
    QStringList attendees;
    QSet<QString> identity;
    bool animateWithoutUser;
    bool allowed;
  } cases[] = {
      {"switch on, not invited", team, {QStringLiteral("carol@example.com")}, true, true},
      {"switch on, empty lists", {}, {}, true, true},
      {"switch off, invited", team, mine, false, true},
      {"switch off, written in capitals with spaces",
       {QStringLiteral("  Bob@EXAMPLE.com \n")},
       mine,
       false,
       true},
      {"switch off, own address in capitals", team, {QStringLiteral(" BOB@example.COM")}, false, true},
      {"switch off, accents folded",
       {QStringLiteral("zoé@exemple.fr")},
       {QStringLiteral("ZOE@exemple.fr")},
       false,
       true},
      {"switch off, not invited", team, {QStringLiteral("carol@example.com")}, false, false},
      {"switch off, no attendee", {}, mine, false, false},
      {"switch off, no known address", team, {}, false, false},
      {"switch off, an empty attendee is no match for nothing", {QString()}, {}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomCalendarMeetingMotionPolicy::allows(c.attendees, c.identity, c.animateWithoutUser),
              c.allowed)
        << c.what;
  }
}

}  // namespace
