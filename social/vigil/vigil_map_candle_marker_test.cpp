#include "social/vigil/vigil_map_candle_marker.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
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
