#pragma once
// Symbols by the names the screens use ("magnifyingglass", "flame.fill"...),
// each drawn from a bundled SVG tinted with the colour asked for. A name
// ending in ".fill" fills the shape with the tint as well.

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace IconCatalogue {

// The bundled SVG of a symbol (a resource path), or absent for a name the
// catalogue does not know.
std::optional<QString> resourcePath(const QString& symbol);
QStringList symbols();

// A square rendering of `size` device-independent pixels (cached). A null
// pixmap for an unknown symbol.
QPixmap pixmap(const QString& symbol, const QColor& tint, int size, qreal devicePixelRatio = 1.0);

// Draws the symbol centred in `rect` at the largest square that fits.
// Draws nothing for an unknown symbol.
void paint(QPainter& painter, const QRectF& rect, const QString& symbol, const QColor& tint);

}  // namespace IconCatalogue
