#include "social/vigil/vigil_map_candle_marker.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <functional>

#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "social/vigil/vigil_candle_slot.h"

namespace {

VigilRoom::Candle member(const char* name, const char* candle, qint64 pledged = 0, qint64 done = 0) {
  VigilRoom::Candle out;
  out.tovikName = QString::fromUtf8(name);
  out.candle = QString::fromLatin1(candle);
  out.pledged = pledged;
  out.done = done;
  out.vocation = QStringLiteral("no-such-vocation");
  return out;
}

}  // namespace

TEST(VigilMapCandleMarker, TheNameTheGreyingAndTheCountFollowTheMember) {
  const struct {
    const char* name;
    VigilRoom::Candle member;
    bool bold;
    ColorPair nameColor;
    bool dimmed;
    std::optional<QString> count;
    ColorPair countColor;
  } cases[] = {
      {"the user", member("Toi", "lit", 2, 1), true, Theme::primary, false, QStringLiteral("⚔️ 1/2"),
       Theme::textDim},
      {"another case", member("toi", "lit"), false, Theme::text, false, std::nullopt, Theme::textDim},
      {"flickering", member("Lune", "flickering"), false, Theme::text, false, std::nullopt, Theme::textDim},
      {"out", member("Lune", "out"), false, Theme::text, true, std::nullopt, Theme::textDim},
      {"nothing pledged, something done", member("Lune", "lit", 0, 3), false, Theme::text, false,
       std::nullopt, Theme::textDim},
      {"more done than pledged", member("Lune", "lit", 2, 3), false, Theme::text, false,
       QStringLiteral("⚔️ 2/2"), Theme::amber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VigilSheetModel::Place place =
        VigilMapCandleMarker::place(c.member, std::nullopt, RPGMode::heroicPapa);
    EXPECT_EQ(VigilMapCandleMarker::nameFont(place).bold(), c.bold);
    EXPECT_EQ(VigilMapCandleMarker::nameColor(place), c.nameColor);
    EXPECT_EQ(place.dimmed, c.dimmed);
    EXPECT_EQ(place.badge, c.count);
    if (c.count) {
      EXPECT_EQ(VigilMapCandleMarker::badgeColor(place), c.countColor);
    }
    // No avatar and a vocation without a sprite: the wizard stands in, at 64.
    EXPECT_FALSE(place.spriteName);
    EXPECT_EQ(VigilMapCandleMarker::spriteRect(QRectF(0, 0, 150, 150), place).size(), QSizeF(64, 64));
  }
}

TEST(VigilMapCandleMarker, ALongCryStaysOnOneLineBeyondTheFrame) {
  const VigilCandleSlot::BubbleStyle style{Theme::body(9, true), Theme::body(9, true), 7, 4, 0.55};
  const QSizeF shortCry = VigilCandleSlot::bubbleSize({QStringLiteral("🔥"), QStringLiteral("Go")}, style);
  const QSizeF longCry = VigilCandleSlot::bubbleSize(
      {QStringLiteral("🔥"),
       QStringLiteral("Pour le royaume, et pour tous ceux qui veillent encore ce soir !")},
      style);
  EXPECT_EQ(longCry.height(), shortCry.height());
  EXPECT_GT(longCry.width(), 150);
}

TEST(VigilMapCandleMarker, AKeptLineDrawsWhereItsLayoutWould) {
  const auto inked = [](const std::function<void(QPainter&)>& draw) {
    QImage image(220, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 64) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QFont font = Theme::body(9, true);
  for (const QString& text : {QStringLiteral("⚔️ 2/3"), QStringLiteral("🔥"), QStringLiteral("Tenez bon !")}) {
    SCOPED_TRACE(text.toStdString());
    const QRect laid = inked([&](QPainter& p) {
      p.setPen(Qt::black);
      TitleText::LaidLine(text, font).draw(p, QPointF(30, 30));
    });
    const QRect kept = inked([&](QPainter& p) { VigilCandleSlot::drawLine(p, QPointF(30, 30), text, font, Qt::black); });
    ASSERT_FALSE(laid.isEmpty());
    EXPECT_LE(std::abs(kept.left() - laid.left()) + std::abs(kept.top() - laid.top()) +
                  std::abs(kept.right() - laid.right()) + std::abs(kept.bottom() - laid.bottom()),
              2);
    EXPECT_EQ(VigilCandleSlot::lineWidth(text, font), TitleText::LaidLine(text, font).naturalWidth());
  }
}
