#pragma once
// The card over a hovered realm building: the realm's symbol and title, what
// the realm gathers, and over the guild hall the guild's weekly boss with its
// hit points left. It hangs from 12 points above the building's area,
// centred on it, at most 190 points wide, and takes no input.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "services/guild/guild_board.h"

class QPainter;

struct KingdomMapBuildingHoverLabel {
  static constexpr double kMaxWidth = 190;
  static constexpr double kBarHeight = 6;
  static constexpr double kBarStub = 4;
  static constexpr double kLift = 12;

  KingdomMapBuildingHotspot hotspot;
  QSizeF viewportSize;
  std::optional<GuildBoard::Season> guildSeason;
  // The interface's effective language ("fr", "en"): the boss's name follows it.
  QString language = QStringLiteral("fr");

  // What the realm gathers, as written (a catalogue key).
  static QString tagline(KingdomRealmID realm);
  static QFont titleFont();
  static QFont taglineFont();
  static QFont bossFont();
  static QFont hitPointsFont();

  // A tagline broken to the card's width on two lines at most, the second
  // cut short when the text goes on.
  static QStringList taglineLines(const QString& text);

  // Only with a season whose boss has hit points left.
  bool showsBoss() const;
  QString bossName() const;
  // "5 / 0 PV" in the interface's language.
  QString hitPointsText() const;
  // The share of the bar filled: 0 for a boss under 1 point, else the points
  // left over the whole, within 0…1.
  double fillRatio() const;
  // The filled width of a bar `barWidth` wide: never under the stub.
  double fillWidth(double barWidth) const;

  struct Layout {
    QRectF card;
    QRectF symbol;
    QRectF title;
    QStringList taglineLines;  // at most two, the second cut when more was left
    QRectF tagline;
    QRectF divider;  // the boss section, when shown
    QRectF bossName;
    QRectF hitPoints;
    QRectF bar;
  };
  Layout layout() const;

  void paint(QPainter& painter, Appearance appearance) const;
};
