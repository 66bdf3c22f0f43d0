#include "social/guild/guild_hall_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/testing/guild_test_bed.h"
#include "social/guild/guild_hall_map_background.h"
#include "social/guild/guild_roster_panel.h"

namespace {

QByteArray emptyBoard() {
  QJsonObject board = QJsonDocument::fromJson(threeMemberBoard()).object();
  board.insert(QStringLiteral("board"), QJsonArray());
  return QJsonDocument(board).toJson();
}

struct Shown {
  explicit Shown(bool member, bool motion = false) : bed(member) {
    DesktopMotion::overrideForTesting(motion);
    view = new GuildHallView(new GuildHallModel(*bed.guild, bed.clock, [] { return RPGMode::comic; }), tick);
    view->resize(800, 780);
  }
  ~Shown() {
    delete view;
    DesktopMotion::overrideForTesting(std::nullopt);
  }
  void showAndSettle() {
    QSignalSpy ended(&view->model(), &GuildHallModel::fetchEnded);
    view->show();
    ASSERT_TRUE(ended.wait(5000));
  }
  QWidget* child(const char* name) const { return view->findChild<QWidget*>(QString::fromLatin1(name)); }

  GuildTestBed bed;
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  GuildHallView* view = nullptr;
};

}  // namespace

TEST(GuildHallView, WithoutAGuildTheInvitationHasNoHotSpots) {
  Shown s(false);
  s.view->show();
  EXPECT_EQ(s.view->windowTitle(), "Salle de guilde");
  EXPECT_FALSE(s.child("guild-map-boss-dragon")->isVisible());
  EXPECT_FALSE(s.child("guild-map-ranking-hotspot")->isVisible());
  EXPECT_EQ(s.view->minimumSizeHint(), QSize(620, 560));
  EXPECT_TRUE(s.bed.standin.log().isEmpty());
}

TEST(GuildHallView, AnEmptyRankingStillOpensAndTheTitleIsTheGuilds) {
  Shown s(true);
  s.bed.answer("GET", "/api/guilds/board", 200, emptyBoard());
  s.showAndSettle();
  EXPECT_EQ(s.view->windowTitle(), "Acme");
  EXPECT_EQ(GuildHallModel::leader(*s.view->model().board()),
            std::make_pair(QStringLiteral("Aucun héros"), QStringLiteral("0 XP")));
  QWidget* badge = s.child("guild-map-ranking-hotspot");
  ASSERT_TRUE(badge->isVisible());
  EXPECT_TRUE(s.child("guild-map-xp-hover")->isVisible());
  const QPointF centre = QRectF(badge->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, centre, badge->mapToGlobal(centre), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, badge->mapToGlobal(centre), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(badge, &press);
  QCoreApplication::sendEvent(badge, &release);
  EXPECT_TRUE(s.view->model().showFullRanking());
  ASSERT_NE(s.view->rankingPanel(), nullptr);
  EXPECT_EQ(s.view->rankingPanel()->size(), QSize(420, 520));
  ASSERT_NE(s.view->rankingPanel()->hint(), nullptr);
  EXPECT_EQ(s.view->rankingPanel()->hint()->contentsMargins().bottom(), 0);
  // Escape closes it and the hall hears of it.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(s.view->rankingPanel()->parentWidget(), &escape);
  EXPECT_FALSE(s.view->model().showFullRanking());
}

TEST(GuildHallView, HoveringGlowsTheBossOnTheTickOrAtOnceWithReducedMotion) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    Shown s(true, motion);
    s.bed.answer("GET", "/api/guilds/board", 500, "{}");
    s.showAndSettle();
    s.view->model().setBossHovered(true);
    if (motion) {
      EXPECT_EQ(s.view->bossProgress(), 0);
      s.nowMs = 80;
      s.tick.advance();
      EXPECT_GT(s.view->bossProgress(), 0.5);  // eased out: more than half way at half time
      EXPECT_LT(s.view->bossProgress(), 1);
      s.nowMs = 160;
      s.tick.advance();
    }
    EXPECT_EQ(s.view->bossProgress(), 1);
    EXPECT_FALSE(s.view->model().showsBossCard());  // the default boss has no card
    // Only the idles (the boss and its card's medallion) stay on the tick once the glow has come.
    EXPECT_EQ(s.tick.subscriberCount(), motion ? 2 : 0);
  }
}

TEST(GuildHallMapBackground, WithoutThePictureAGradientOfTheAppearance) {
  for (const Appearance a : {Appearance::light, Appearance::dark}) {
    QImage canvas(300, 200, QImage::Format_ARGB32);
    QPainter p(&canvas);
    GuildHallMapBackground::paint(p, QRectF(0, 0, 300, 200), a, std::nullopt);
    p.end();
    const auto near = [](QColor x, QColor y) {
      return std::abs(x.red() - y.red()) <= 3 && std::abs(x.green() - y.green()) <= 3 &&
             std::abs(x.blue() - y.blue()) <= 3;
    };
    EXPECT_TRUE(near(canvas.pixelColor(0, 0), GuildHallMapBackground::kGradient[0].resolve(a)));
    EXPECT_TRUE(near(canvas.pixelColor(299, 199), GuildHallMapBackground::kGradient[2].resolve(a)));
  }
  ASSERT_TRUE(GuildHallMapBackground::image().has_value());  // the app's own art
  EXPECT_EQ(GuildHallMapBackground::image()->size(), QSize(1672, 941));
}
