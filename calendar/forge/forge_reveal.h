#pragma once
// How the forge's parts come into view: the preview, the suggestions and the
// day pane fade in with their own curves, the forged badge springs up from
// nothing. Leaving is immediate: the forge's state has already moved on, and
// a part still fading out would sit over what replaced it.

#include <QEasingCurve>
#include <QWidget>

namespace ForgeReveal {

// Shows `widget`, fading it in when it was hidden.
void show(QWidget* widget, int durationMs, QEasingCurve curve);
// Shows or hides: a fade in when it appears, at once when it goes.
void setShown(QWidget* widget, bool shown, int durationMs, QEasingCurve curve);

}  // namespace ForgeReveal
