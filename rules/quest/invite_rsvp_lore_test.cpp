/*
 * Compares a sample of the texts, one mode in full and single fields of two others, then two
 * action labels. Invisible or easily confused characters are mostly written as escapes.
 */
#include "rules/quest/invite_rsvp_lore.h"

#include <gtest/gtest.h>

namespace {

TEST(InviteRSVPLore, EachModeSpeaksInItsOwnVoice) {
  // The outer parentheses keep the commas between the braces from splitting the macro's argument.
  EXPECT_EQ(
      InviteRSVPLore::strings(RPGMode::comic),
      (InviteRSVPLore::Strings{QStringLiteral("📬 Encore une invitation\u2026"),
                               QStringLiteral("Quelqu'un veut te voir. Tu peux fuir, mais c'est mal vu."),
                               QStringLiteral("🤝 Bon bah c'est noté. T'y seras.")}));
  // U+FE0F, the emoji variation selector, cannot be seen in an editor, yet a text without it
  // compares unequal.
  EXPECT_EQ(InviteRSVPLore::strings(RPGMode::mythological).noticeTitle,
            QStringLiteral("\U0001F3DB\uFE0F Les dieux te convoquent"));
  EXPECT_EQ(InviteRSVPLore::strings(RPGMode::donjon).accepted,
            QStringLiteral("\u26CF\uFE0F Inscrit au tableau des quêtes. Au boulot\u00A0!"));
  EXPECT_EQ(InviteRSVPLore::acceptAction(), QStringLiteral("Accepter \u2694\uFE0F"));
  EXPECT_EQ(InviteRSVPLore::tentativeAction(), QStringLiteral("Peut-être \U0001F32B"));
}

}  // namespace
