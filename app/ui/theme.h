#pragma once
// The visual vocabulary every screen draws with: sixteen named colour pairs,
// the rarity colours, and the fonts (a pixel face for display titles, a
// rounded face for text and numbers).
//
// Colours are resolved for the appearance of the widget being painted, read
// from its palette: the application palette follows the appearance setting,
// so every colour on screen changes at once when it switches.

#include <QFont>
#include <QPalette>

#include "app/ui/color_pair.h"
#include "rules/calendar/parsed_span.h"
#include "rules/quest/quest.h"

class QWidget;

namespace Theme {

inline constexpr ColorPair base{0xCFE0F2, 0x100A20};
inline constexpr ColorPair raised{0xDDE9F8, 0x1B1638};
inline constexpr ColorPair card{0xEAF3FC, 0x181030};
inline constexpr ColorPair cardElevated{0xF6FAFE, 0x211842};
inline constexpr ColorPair cardPressed{0xD6E6F6, 0x0C0820};
inline constexpr ColorPair border{0x0C1C3E, 0x3A3360};
inline constexpr ColorPair text{0x0C1C3E, 0xEFE9FB};
inline constexpr ColorPair textDim{0x2A4F8A, 0xA99FCE};
inline constexpr ColorPair textFaint{0x6A86B0, 0x6F6796};
inline constexpr ColorPair primary{0x2A4F8A, 0x7AA0E6};
inline constexpr ColorPair primaryBright{0x4A78B8, 0x9BB4E8};
inline constexpr ColorPair kingdomOverlayStroke{0x6A9FD0, 0x8FB4F2};
inline constexpr ColorPair ember{0xB23A48, 0xE0556A};
inline constexpr ColorPair amber{0xD2862C, 0xE8C25E};
// A link that works: the status of a connected service.
inline constexpr ColorPair success{0x23804A, 0x5CC98A};
inline constexpr ColorPair glow{0x6A9FD0, 0x7AA0E6};
inline constexpr ColorPair onAccentText{0xEAF3FC, 0x0C0820};

// The hour rules of the time grids and the day columns' edges: the border
// at 14 % and 12 % in light mode; in dark mode the faint text colour, strong
// enough to stand 1.5:1 against the grid's background.
QColor hourRule(Appearance appearance);
QColor columnEdge(Appearance appearance);
// The contrast ratio of two opaque colours, as accessibility guides count it
// (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// `top` laid over the opaque `under`.
QColor over(const QColor& top, const QColor& under);

// The colour of a recognised word of a quick-add sentence, one pair per
// family, each readable on `card` in its appearance.
ColorPair spanColor(SpanColorRole role);

// A new pair on each call: common, rare, epic, legendary.
ColorPair rarityColor(Rarity rarity);

// The appearance a widget is painted in: the one forced on it or on a
// parent, else that of its window's palette.
Appearance appearanceOf(const QWidget* widget);
// Draws `widget` and its children in `appearance` whatever the app's: the
// theme's colours resolve in it and the standard widgets get its palette.
void forceAppearance(QWidget* widget, Appearance appearance);
QColor color(ColorPair pair, const QWidget* widget);

// The palette the standard widgets use in an appearance, built from the pairs
// above; the application installs it when the appearance changes.
QPalette palette(Appearance appearance);

// Registers the bundled font files once per process; a later call does
// nothing, also when the first found no file. A missing file is skipped.
// Every face below asks for it first.
void registerFontsIfNeeded();
// The same on the worker pool, for the start, with the font database read
// from fontconfig and the named faces looked up: that takes a dozen
// milliseconds or more that the interface thread spends building the app
// meanwhile. A face asked for before the files are registered waits for
// them. Only the first call starts that work.
void registerFontsSoon();

// Sizes are in device-independent pixels (the points of the layouts).
// "PixelifySans-Bold" at the nearest size of pixelFaceSize, unsmoothed; else
// the system font, heavy, at the size asked.
QFont display(qreal size);
qreal pixelFaceSize(qreal size);
// "Nunito-Bold" or "Nunito-Regular", else the system font, bold or regular.
QFont body(qreal size, bool bold = false);
// "Nunito-ExtraBold", else the system font, heavy.
QFont num(qreal size);

// Which bundled faces registered (for the fallbacks above and for tests).
bool hasFace(const QString& postScriptName);

}  // namespace Theme
