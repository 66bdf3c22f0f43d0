#pragma once
// The guild's week over the hall map: its XP and the trend against last
// week, the quests done, one line on how complementary the weekly roles
// are, and a bar per day. Painted by the hall; takes no pointer.

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"
#include "services/guild/guild_board.h"

class QPainter;
class QWidget;

namespace GuildWeekCard {

inline constexpr double kWidth = 340;
inline constexpr double kChartHeight = 62;
inline constexpr double kBarMax = 46;
inline constexpr double kBarMin = 4;

enum class Direction { down, flat, up };

struct Trend {
  qint64 percent = 0;
  Direction direction = Direction::flat;  // from the sign of the change, not of the rounded percent
  QString symbol;                         // "arrow.up.right", "arrow.right", "arrow.down.right"
  ColorPair color;
  QString text;  // "+12 %", "+0 %", "-7 %"
  QString tooltip;
  bool operator==(const Trend&) const = default;
};
// None without a last week (below 1 XP).
std::optional<Trend> trend(qint64 totalXp, qint64 lastWeekXp);

// The synergy of the weekly roles; none for a guild of fewer than two
// members holding one role at most.
std::optional<QString> synergyLine(const GuildBoard& board);

// "Quêtes accomplies : 12".
QString questsLine(const GuildBoard& board);

struct Bar {
  QString day;
  // Its place among the week's seven: its weekday (Monday 0) for a week of
  // distinct days, else its rank. A short week keeps the width of a day.
  int slot = 0;
  double height = 0;  // points
  bool today = false;
  double opacity = 1;  // of the primary colour
  QString initial;
  QString tooltip;
  bool operator==(const Bar&) const = default;
};
QList<Bar> bars(const GuildBoard& board, const QString& todayKey);
// The bar's column in a chart `width` wide: seven slots at least, 8 apart.
QRectF column(const Bar& bar, qsizetype barCount, const QRectF& chart);

// The narrow weekday name of a day key in the app's language, upper-cased;
// empty for a key that is not a date.
QString dayInitial(const QString& dayKey);

double height(const GuildBoard& board, double width = kWidth);
void paint(QPainter& painter, const QRectF& rect, const GuildBoard& board, const QString& todayKey,
           const QWidget* colors);

}  // namespace GuildWeekCard
