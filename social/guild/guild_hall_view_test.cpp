#include "social/guild/guild_hall_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QSet>
#include <QSignalSpy>

#include "app/testing/paint_counter.h"
#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/testing/guild_test_bed.h"
#include "social/guild/guild_hall_map_background.h"
#include "social/guild/guild_roster_panel.h"

namespace {

// The default board with its member list cut to `members` entries, more
// made up beyond its three.
QByteArray boardOf(qsizetype members) {
  QJsonObject board = QJsonDocument::fromJson(threeMemberBoard()).object();
  QJsonArray list = board.value(QStringLiteral("board")).toArray();
  while (list.size() > members) list.removeLast();
  for (qsizetype i = list.size(); i < members; ++i)
    list.append(QJsonObject{{"memberId", QStringLiteral("m%1").arg(i + 1)},
                            {"tovikName", QStringLiteral("Membre %1").arg(i + 1)},
                            {"mode", "fairyTale"},
                            {"vocation", "funambule"},
                            {"weekXp", 100},
                            {"isYou", false}});
  board.insert(QStringLiteral("board"), list);
  return QJsonDocument(board).toJson();
}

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

// The table seats the guild as it stands: one figure a member, each in their
// own character, the far side (behind the table's rim) only for a fifth and
// a sixth; the hall's picture itself holds no one.
TEST(GuildHallView, TheTableSeatsOneFigurePerMember) {
  const QSize size(1200, 760);
  const auto paint = [&](qsizetype members) {
    Shown s(true);
    s.bed.answer("GET", "/api/guilds/board", 200, boardOf(members));
    s.view->resize(size);
    s.showAndSettle();
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    s.view->paintHall(painter);
    return std::make_pair(s.view->model().seats(size), frame);
  };
  // The middle third of a seat: the figure's body, clear of the seats beside.
  const auto middle = [](const QRectF& seat) {
    return QRectF(seat.center() - QPointF(seat.width(), seat.height()) / 6, seat.size() / 3).toAlignedRect();
  };
  const auto [noSeats, empty] = paint(0);
  EXPECT_TRUE(noSeats.isEmpty());
  const struct {
    qsizetype members;
    qsizetype seated;
    qsizetype behind;
  } cases[] = {{1, 1, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 1}, {8, 6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    const auto [seats, frame] = paint(c.members);
    ASSERT_EQ(seats.size(), c.seated);
    EXPECT_EQ(std::count_if(seats.cbegin(), seats.cend(), [](const auto& seat) { return seat.behindTable; }),
              c.behind);
    // Each seat taken is drawn; every other one shows the empty hall.
    for (const GuildHallModel::Seat& seat : seats)
      EXPECT_NE(frame.copy(middle(seat.frame)), empty.copy(middle(seat.frame)))
          << seat.memberId.toStdString();
  }
  // The hall's picture itself: every colour at a seat's middle is one the
  // hall shows away from the seats, its floor, table and walls.
  const std::optional<QImage>& picture = GuildHallMapBackground::image();
  ASSERT_TRUE(picture);
  const QSizeF mapSize = picture->size();
  const QList<GuildHallModel::Seat> allSeats = [&] {
    Shown s(true);
    s.bed.answer("GET", "/api/guilds/board", 200, boardOf(6));
    s.view->resize(mapSize.toSize());
    s.showAndSettle();
    return s.view->model().seats(mapSize);
  }();
  ASSERT_EQ(allSeats.size(), 6);
  QRegion seatsRegion;
  for (const GuildHallModel::Seat& seat : allSeats) seatsRegion += seat.frame.toAlignedRect();
  QSet<QRgb> elsewhere;
  for (int y = 0; y < picture->height(); y += 2)
    for (int x = 0; x < picture->width(); x += 2)
      if (!seatsRegion.contains(QPoint(x, y))) elsewhere.insert(picture->pixel(x, y));
  for (const GuildHallModel::Seat& seat : allSeats) {
    const QRect probe = middle(seat.frame);
    qsizetype strange = 0;
    for (int y = probe.top(); y <= probe.bottom(); ++y)
      for (int x = probe.left(); x <= probe.right(); ++x)
        strange += elsewhere.contains(picture->pixel(x, y)) ? 0 : 1;
    EXPECT_EQ(strange, 0) << "a figure painted into the hall at " << seat.memberId.toStdString();
  }

  const auto [three, frame] = paint(3);
  EXPECT_EQ(three.at(1).asset, QStringLiteral("tovik_darkEpic_gardien"));  // Bruno's own character
  const QList<GuildHallModel::Seat> six = paint(6).first;
  for (qsizetype i = 3; i < six.size(); ++i)
    EXPECT_EQ(frame.copy(middle(six.at(i).frame)), empty.copy(middle(six.at(i).frame)))
        << "seat " << i << " stays empty for three members";
}

// The invitation is a still picture: no hot spot, nothing on the tick, no
// frame painted while time goes by.
TEST(GuildHallView, WithoutAGuildTheInvitationHasNoHotSpotsAndPaintsNoFrame) {
  Shown s(false, true);
  s.view->show();
  EXPECT_EQ(s.view->windowTitle(), "Salle de guilde");
  EXPECT_FALSE(s.child("guild-map-boss-dragon")->isVisible());
  EXPECT_FALSE(s.child("guild-map-ranking-hotspot")->isVisible());
  EXPECT_EQ(s.view->minimumSizeHint(), QSize(620, 560));
  EXPECT_TRUE(s.bed.standin.log().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(s.tick.subscriberCount(), 0);
  PaintCounter paints(s.view);
  EXPECT_EQ(paints.paintsWhileTicking(s.tick, s.nowMs, 1000), 0);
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
    // Only the boss's idle stays on the tick once the glow has come: its
    // card's medallion idles only while the card shows.
    EXPECT_EQ(s.tick.subscriberCount(), motion ? 1 : 0);
  }
}

// What stands still under the boss's idle is drawn once and kept: the hall
// after a change (the boss glowing under the pointer) is the picture a hall
// drawn anew in that state shows.
TEST(GuildHallView, AFrameAfterAChangeIsTheHallDrawnAnew) {
  const auto frame = [](GuildHallView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.paintHall(painter);
    return image;
  };
  Shown kept(true);
  kept.bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  kept.showAndSettle();
  const QImage before = frame(*kept.view);
  kept.view->model().setBossHovered(true);
  const QImage after = frame(*kept.view);
  EXPECT_NE(after, before);
  Shown anew(true);
  anew.bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  anew.view->model().setBossHovered(true);
  anew.showAndSettle();
  EXPECT_EQ(after, frame(*anew.view));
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
