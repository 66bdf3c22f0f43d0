#pragma once
// The common look of the guild hall's panels (the ranking, the week card,
// the boss card): a title row of a sprite, the title upper-cased and a rule;
// the card they sit on; and the rounded progress bar.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace GuildPanelChrome {

inline constexpr double kPadding = 14;
inline constexpr double kSpriteSize = 19;
inline constexpr double kTitleSpacing = 7;
inline constexpr double kMinRule = 12;

struct TitleGeometry {
  QRectF sprite;
  QRectF text;  // always the whole title: only the rule gives way
  QRectF rule;
};
// In a row `row` wide, the title's parts; the row's height is titleHeight().
TitleGeometry titleGeometry(const QRectF& row, const QString& title);
double titleHeight();
void paintTitle(QPainter& painter, const QRectF& row, const QString& sprite, const QString& emoji,
                const QString& title, const QWidget* colors);

// The card behind a panel: rounded 14, the elevated card colour at 0.96,
// outlined by `stroke` 1.5 wide.
void paintBackground(QPainter& painter, const QRectF& rect, const QColor& stroke, const QWidget* colors);

// The filled part of a bar `width` wide: the progress clamped to 0...1 of
// the width, never narrower than the bar is high.
double barFillWidth(double progress, double width, double height);
void paintBar(QPainter& painter, const QRectF& rect, double progress, const QColor& fill,
              const QWidget* colors);

// `color` at `opacity` of its own.
QColor faded(QColor color, double opacity);

}  // namespace GuildPanelChrome
