#include "calendar/grid/hover_card_model.h"

#include <gtest/gtest.h>

namespace {

Quest quest(const QString& id) {
  Quest q;
  q.id = id;
  q.name = QStringLiteral("La Forge");
  q.rawTitle = QStringLiteral("Atelier");
  q.intro = QStringLiteral("Le fer attend.");
  q.baseXp = 120;
  q.threat.label = QStringLiteral("Gobelin");
  q.startDate =
      Instant::fromDateTime(QDateTime::fromString(QStringLiteral("2025-03-18T08:05:00Z"), Qt::ISODate));
  return q;
}

TEST(HoverCardPlacement, Centre) {
  // Card 264 wide, 18 from the pointer; centre kept within [80, H - 80].
  const struct {
    QPointF pointer;
    QSizeF area;
    QPointF centre;
  } cases[] = {
      {{100, 300}, {1000, 700}, {250, 300}},  // room on the right
      {{718, 300}, {1000, 700}, {868, 300}},  // 718 + 282 = 1000 still fits
      {{719, 300}, {1000, 700}, {569, 300}},  // one point more: left of the pointer
      {{100, 300}, {200, 700}, {-50, 300}},   // no room either side: left, past the edge
      {{100, 10}, {1000, 700}, {250, 80}},    // near the top
      {{100, 690}, {1000, 700}, {250, 620}},  // near the bottom
      {{100, 10}, {1000, 120}, {250, 40}},    // under 160 high: H - 80 wins
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoverCard::centre(c.pointer, c.area), c.centre) << c.pointer.x() << "," << c.pointer.y();
  }
  // The frame stands on the fixed centre whatever its height: no clamp.
  EXPECT_EQ(HoverCard::frame({100, 10}, {1000, 700}, 300), QRectF(118, -70, 264, 300));
}

TEST(HoverCardTexts, LinesOfTheQuest) {
  const QTimeZone paris("Europe/Paris");
  const auto t = HoverCard::texts(quest(QStringLiteral("a")), paris, std::nullopt);
  EXPECT_EQ(t.name, QStringLiteral("La Forge"));
  EXPECT_EQ(t.threat, QStringLiteral("Gobelin"));
  EXPECT_EQ(t.xp, QStringLiteral("+120 XP"));
  EXPECT_EQ(t.start, QStringLiteral("09:05"));
  EXPECT_EQ(t.title, QStringLiteral("«\u00A0Atelier\u00A0»"));
  EXPECT_EQ(t.intro, QStringLiteral("Le fer attend."));

  Quest bare = quest(QStringLiteral("b"));
  bare.rawTitle.clear();
  bare.intro.clear();
  const auto b = HoverCard::texts(bare, QTimeZone("Asia/Tokyo"), std::nullopt);
  EXPECT_TRUE(b.title.isEmpty());
  EXPECT_TRUE(b.intro.isEmpty());
  EXPECT_EQ(b.start, QStringLiteral("17:05"));
}

TEST(HoverCardSchedule, PassingOverABlockShowsNothing) {
  HoverCard::Schedule s;
  EXPECT_EQ(s.hover(quest(QStringLiteral("a")), {10, 10}), HoverCard::Schedule::Step::wait);
  EXPECT_FALSE(s.clear());
  // The wait that was under way ends with nothing to show.
  EXPECT_FALSE(s.elapsed());
  EXPECT_FALSE(s.shown());
  EXPECT_FALSE(s.pendingID());
}

TEST(HoverCardSchedule, RestShowsAtTheFirstPointThenFollows) {
  using Step = HoverCard::Schedule::Step;
  HoverCard::Schedule s;
  EXPECT_EQ(s.hover(quest(QStringLiteral("a")), {10, 10}), Step::wait);
  EXPECT_EQ(s.hover(quest(QStringLiteral("a")), {12, 14}), Step::keep);
  const auto shown = s.elapsed();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->point, QPointF(10, 10));
  EXPECT_EQ(s.pendingID(), QStringLiteral("a"));
  EXPECT_EQ(s.hover(quest(QStringLiteral("a")), {30, 40}), Step::follow);
  EXPECT_EQ(s.shown()->point, QPointF(30, 40));
  EXPECT_FALSE(s.waiting());
  EXPECT_TRUE(s.clear());
  EXPECT_FALSE(s.shown());
}

TEST(HoverCardSchedule, AnotherBlockReplacesTheCardAfterItsOwnWait) {
  using Step = HoverCard::Schedule::Step;
  HoverCard::Schedule s;
  s.hover(quest(QStringLiteral("a")), {10, 10});
  s.elapsed();
  EXPECT_EQ(s.hover(quest(QStringLiteral("b")), {50, 60}), Step::wait);
  // A's card stays while B's is waited for.
  EXPECT_EQ(s.shown()->quest.id, QStringLiteral("a"));
  EXPECT_EQ(s.hover(quest(QStringLiteral("b")), {55, 60}), Step::keep);
  // Back on A before the wait ends: A's card follows, B's wait is given up.
  EXPECT_EQ(s.hover(quest(QStringLiteral("a")), {12, 12}), Step::follow);
  EXPECT_FALSE(s.elapsed());
  EXPECT_EQ(s.shown()->quest.id, QStringLiteral("a"));
  s.hover(quest(QStringLiteral("b")), {50, 60});
  const auto shown = s.elapsed();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->quest.id, QStringLiteral("b"));
  EXPECT_EQ(s.shown()->point, QPointF(50, 60));
}

TEST(HoverCardSchedule, AnotherOccurrenceOfTheSameEventIsAnotherBlock) {
  using Step = HoverCard::Schedule::Step;
  HoverCard::Schedule s;
  const Quest monday = quest(QStringLiteral("a"));
  Quest nextMonday = monday;
  nextMonday.startDate = monday.startDate.addingSeconds(7 * 86400);
  s.hover(monday, {10, 10});
  s.elapsed();
  // The card of the first occurrence does not follow onto its sibling.
  EXPECT_EQ(s.hover(nextMonday, {50, 60}), Step::wait);
  const auto shown = s.elapsed();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->quest.startDate, nextMonday.startDate);
}

}  // namespace
