/*
 * Stacks a header, a one-pixel gap and a scroll area in a sheet, then paints the line that belongs
 * in the gap. build() must run first, because paint() takes the line's position from the geometry
 * its layout gives the header. Closing by key goes through the header's own close().
 */
#include "social/scourge/scourge_sheet_frame.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/theme.h"
#include "social/scourge/scourge_pen.h"
#include "social/scourge/scourge_sheet_header.h"

namespace ScourgeSheetFrame {

// Ownership moves into the sheet's tree: the scroll area is its child, setWidget() hands the
// column to the scroll area, and the layout reparents the header.
QScrollArea* build(QWidget* sheet, ScourgeSheetHeader* header, QWidget* column) {
  auto* scroll = new QScrollArea(sheet);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The viewport paints no background of its own over the one the sheet has painted.
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(column);
  // Tab walks the column's painted buttons, not the scroll area as a whole.
  scroll->setFocusPolicy(Qt::NoFocus);
  column->setFocusPolicy(Qt::TabFocus);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addSpacing(1);  // the hairline, painted
  layout->addWidget(scroll, 1);
  return scroll;
}

void paint(QWidget* sheet, const ScourgeSheetHeader* header) {
  QPainter painter(sheet);
  painter.fillRect(sheet->rect(), Theme::color(Theme::base, sheet));
  // QRect::bottom() is top + height - 1, hence the + 1: a header 60 high at y 0 has its bottom at
  // 59, and the line falls on row 60, the one the layout keeps free.
  painter.fillRect(QRectF(0, header->geometry().bottom() + 1, sheet->width(), 1),
                   ScourgePen::faded(Theme::color(Theme::border, sheet), 0.4));
}

bool closeOnEscape(QKeyEvent* event, const ScourgeSheetHeader* header) {
  // Escape with a modifier such as Shift is left alone too; on false the event is untouched and
  // the caller can pass it on.
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
  header->close();
  event->accept();
  return true;
}

}  // namespace ScourgeSheetFrame
