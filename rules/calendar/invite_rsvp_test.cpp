/*
 * Checks that answers and raw texts convert both ways, and that near misses give none.
 */
#include "rules/calendar/invite_rsvp.h"

#include <gtest/gtest.h>

namespace {

TEST(InviteRSVP, RawTextsMatchExactly) {
  EXPECT_EQ(allCases<InviteRSVP>(),
            (QList<InviteRSVP>{InviteRSVP::accepted, InviteRSVP::declined, InviteRSVP::tentative}));
  for (InviteRSVP answer : allCases<InviteRSVP>())
    EXPECT_EQ(fromString<InviteRSVP>(toString(answer)), answer);
  EXPECT_EQ(toString(InviteRSVP::tentative), QStringLiteral("tentative"));
  // Wrong case, a trailing blank, an unlisted word and empty text are each refused.
  for (const char* text : {"Accepted", "accepted ", "needsAction", ""})
    EXPECT_FALSE(fromString<InviteRSVP>(QString::fromLatin1(text))) << text;
}

}  // namespace
