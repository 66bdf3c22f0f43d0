/*
 * Runs a table of pending counts through the tooltip and padding functions, then through a real
 * button that is painted and asked for its tooltip, badge frame and accessible description. The
 * counts sit where the result changes: none to one, singular to plural, and one digit to two, with
 * a three-digit number on top.
 */
#include "calendar/openings/openings_link.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"

TEST(OpeningsLink, TheBadgeAndTheTooltipFollowThePendingRequests) {
  const struct {
    int count;
    const char* tooltip;
    int padding;
  } cases[] = {
      {0, "Partager mes dispos — ouvre un lien de réservation à envoyer", 0},
      {1, "Partager mes dispos — 1 demande à valider", 0},
      {9, "Partager mes dispos — 9 demandes à valider", 0},
      {10, "Partager mes dispos — 10 demandes à valider", 4},
      {128, "Partager mes dispos — 128 demandes à valider", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(OpeningsLink::tooltip(c.count), QString::fromUtf8(c.tooltip));
    EXPECT_EQ(OpeningsLink::badgePadding(c.count), c.padding);

    int count = c.count;
    OpeningsLinkButton link([&count] { return count; });
    // The badge is placed from the button's size, so the size is set before badgeRect() is asked.
    link.resize(268, link.sizeHint().height());
    link.grab();  // a paint reads the count
    EXPECT_EQ(link.toolTip(), QString::fromUtf8(c.tooltip));
    const QRect badge = link.badgeRect();
    EXPECT_EQ(badge.isEmpty(), c.count == 0);
    // Without requests there is no frame to measure.
    if (c.count == 0) continue;
    // A round badge for one digit, wider with 4 points each side from two on.
    const int digits = QFontMetrics(Theme::num(11)).horizontalAdvance(QString::number(c.count));
    EXPECT_EQ(badge.width(), std::max(20, digits + 2 * c.padding));
    EXPECT_EQ(badge.height(), 20);
    EXPECT_EQ(link.accessibleDescription(), QString::number(c.count) + (c.count == 1 ? QStringLiteral(" demande à valider") : QStringLiteral(" demandes à valider")));
  }
}
