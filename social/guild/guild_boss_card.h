#pragma once
// The week's guild boss over the hall map: its medallion and name, the days
// left, how much of its points the guild dealt (percent, bar and raw
// numbers), what is left and the user's share; a slain boss turns to a
// faded victory look with green figures. Painted by the hall; no pointer.

#include <QRectF>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"
#include "services/guild/guild_board.h"

class AnimatedBossSprite;
class QPainter;
class QWidget;

namespace GuildBossCard {

inline constexpr double kWidth = 370;
inline constexpr double kMedallion = 64;

struct Look {
  bool slain = false;  // no points left, whatever was dealt
  QString name;
  QString subtitle;
  QString percentText;  // "42 %"
  double barFraction = 0;
  QString damageText;                // "1450 / 5000 dégâts infligés", the real numbers
  std::optional<QString> remaining;  // "3550 restants", while it stands
  QString share;                     // "Ta part : 600"
  QString asset;                     // "guild_boss_<key>"
  QString emoji;
  bool operator==(const Look&) const = default;
};
// In the app's language ("en": the English name; otherwise the French one).
Look look(const GuildBoard::Season& season, const QString& language);

double height(const GuildBoard::Season& season, const QString& language, double width = kWidth);
// The medallion's sprite is the caller's (it animates on the hall's tick).
void paint(QPainter& painter, const QRectF& rect, const GuildBoard::Season& season, const QString& language,
           const AnimatedBossSprite& sprite, const QWidget* colors);

}  // namespace GuildBossCard
