#pragma once
// The pieces the campaign panels share: the header with its symbol tile,
// title, subtitle and close button; the scrolling column under it; capsule
// badges; the amber button; texts that wrap to their column.

#include <QBoxLayout>
#include <QString>
#include <functional>

#include "app/ui/color_pair.h"
#include "app/ui/panel_button.h"

class QScrollArea;
class ThemedText;

namespace CampaignPanelParts {

QHBoxLayout* row(int spacing);
QVBoxLayout* column(int spacing);
// Wraps at the width of its column, never widening it.
ThemedText* wrapped(const QString& text, const QFont& font, ColorPair color, QWidget* parent);

struct Header {
  QWidget* widget = nullptr;
  ThemedText* subtitle = nullptr;
  QHBoxLayout* row = nullptr;  // the close button is its last item
};
// A 34-point tile with the symbol, the title over the subtitle, and the
// close button last; buttons may be inserted before it.
Header header(QWidget* parent, const QString& symbol, ColorPair symbolColor, const QString& title, qreal titleSize,
              const QString& subtitle, std::function<void()> onClose);

// A scroll area without frame holding a column with these margins.
QScrollArea* scrollColumn(QWidget* parent, int margins, int spacing, QVBoxLayout*& columnOut);
// Empties a column; widgets go later, as one of them may be the button clicked.
void clear(QLayout* layout);

// A capsule: the text in `text` on `fill` at `fillOpacity`.
QWidget* badge(const QString& text, qreal size, ColorPair textColor, ColorPair fill, qreal fillOpacity, int hpad,
               int vpad, QWidget* parent);
// The amber button with its label in the on-accent colour.
PanelButton* amberButton(const QString& label, qreal size, int hpad, int vpad, qreal radius, QWidget* parent);

}  // namespace CampaignPanelParts
