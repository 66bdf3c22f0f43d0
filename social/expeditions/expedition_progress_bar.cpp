/*
 * Shows a number of laps twice, as lit segments and as a percentage for assistive tools;
 * setCompletedLaps() updates both together.
 */
#include "social/expeditions/expedition_progress_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"

ExpeditionProgressBar::ExpeditionProgressBar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMaximumWidth(460);
  setFixedHeight(kHeight);
  setAccessibleName(localized("Progression de l'expédition"));
  setAccessibleDescription(valueText(0));
}

// The count is kept as given, and its readers cope with the excess: 23 laps light all twenty
// segments and read as 100 %.
void ExpeditionProgressBar::setCompletedLaps(int laps) {
  if (laps == completedLaps_) return;
  completedLaps_ = laps;
  setAccessibleDescription(valueText(laps));
  update();
}

bool ExpeditionProgressBar::isLit(int segment, int laps) { return segment < laps; }

QString ExpeditionProgressBar::valueText(int laps) {
  // Multiplying first keeps the integer division exact: 7 laps give 700 / 20 = 35, where 7 / 20
  // would already be 0.
  const int percent = std::clamp(laps, 0, kSegments) * 100 / kSegments;
  // French sets the sign apart with a no-break space; English writes it close.
  const bool french = Loc::currentLanguage().startsWith(QLatin1String("fr"));
  return QString::number(percent) + (french ? QStringLiteral("\u00a0%") : QStringLiteral("%"));
}

void ExpeditionProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The gaps come off first: at 460 wide, 19 gaps of 4 take 76, leaving 384 / 20 = 19.2 for each
  // segment.
  const double width = (this->width() - kSpacing * (kSegments - 1)) / double(kSegments);
  const double y = (height() - kHeight) / 2.0;
  const QColor lit = Theme::color(Theme::primaryBright, this);
  const QColor dim(255, 255, 255, 51);
  for (int i = 0; i < kSegments; ++i) {
    const QRectF segment(i * (width + kSpacing), y, width, kHeight);
    p.setBrush(isLit(i, completedLaps_) ? lit : dim);
    p.drawRoundedRect(segment, kHeight / 2.0, kHeight / 2.0);
  }
}
