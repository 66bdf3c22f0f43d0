#pragma once
// The frame the two fight sheets share: the header on top, a hairline under
// it (the border colour at 40 %), and below a scroll area for the column of
// cards, scrolling down only, all on the base colour. Escape closes as the
// header's button does.

class QKeyEvent;
class QScrollArea;
class QWidget;
class ScourgeSheetHeader;

namespace ScourgeSheetFrame {

// Lays the header and the scrolling column into `sheet`; the scroll area.
QScrollArea* build(QWidget* sheet, ScourgeSheetHeader* header, QWidget* column);
// The sheet's background and the hairline, from its paint event.
void paint(QWidget* sheet, const ScourgeSheetHeader* header);
// From the sheet's key handler: whether the key closed the sheet.
bool closeOnEscape(QKeyEvent* event, const ScourgeSheetHeader* header);

}  // namespace ScourgeSheetFrame
