#pragma once
// The quest card's rows: a symbol in a column 16 points wide and its text
// beside it, wrapping onto further lines instead of widening the card.

#include <QString>
#include <QWidget>

#include "app/ui/color_pair.h"

enum class CardTint;

namespace CardRows {

// A symbol of `side` points, centred in a column 16 points wide.
QWidget* symbol(const QString& symbol, ColorPair tint, int side, QWidget* parent);
// The symbol (12 points, in `tint`) and the text in the body face.
QWidget* row(const QString& symbol, const QString& text, ColorPair tint, QWidget* parent,
             Qt::Alignment symbolAlignment = Qt::AlignVCenter);

// The theme's colour of a piece of the card.
ColorPair color(CardTint tint);

}  // namespace CardRows
