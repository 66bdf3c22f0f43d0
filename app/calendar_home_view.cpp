/*
 * Shows one of two home widgets in a column without margins and swaps it when the mode changes.
 * The constructor settles the mode from the preference or the fallback and builds at once. A later
 * switch stores the new mode immediately but only queues the build, which deletes the old home
 * before it asks the other factory for a new one. Until that build runs, mode() already names the
 * new home while home() still returns the old one.
 */
#include "app/calendar_home_view.h"

#include <QVBoxLayout>

#include "app/window_placement.h"
#include "platform/preferences/preferences.h"

namespace CalendarHomeModes {

QString rawValue(CalendarHomeMode mode) {
  return mode == CalendarHomeMode::kingdom ? QStringLiteral("kingdom") : QStringLiteral("calendar");
}

std::optional<CalendarHomeMode> fromRawValue(const QString& raw) {
  if (raw == QLatin1String("kingdom")) return CalendarHomeMode::kingdom;
  if (raw == QLatin1String("calendar")) return CalendarHomeMode::calendar;
  return std::nullopt;
}

CalendarHomeMode initial(const std::optional<QString>& stored, CalendarHomeMode fallback) {
  // An absent value and an unknown one such as "week" both end as nullopt, and so take the
  // fallback.
  return fromRawValue(stored.value_or(QString())).value_or(fallback);
}

}  // namespace CalendarHomeModes

CalendarHomeView::CalendarHomeView(Preferences& preferences, Homes homes, CalendarHomeMode fallback,
                                   QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      homes_(std::move(homes)),
      mode_(CalendarHomeModes::initial(
          preferences.stringValue(QString::fromLatin1(CalendarHomeModes::kPreferenceKey)), fallback)) {
  setObjectName(QStringLiteral("calendar-home-view"));
  setMinimumSize(WindowPlacement::kHomeMinimum);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // This first homeChanged goes out before the creator can connect to it, so the first home has to
  // be read through home().
  build();
}

void CalendarHomeView::setMode(CalendarHomeMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  preferences_.set(QString::fromLatin1(CalendarHomeModes::kPreferenceKey), CalendarHomeModes::rawValue(mode));
  // From the event loop: the switch usually comes from a button of the home
  // about to be destroyed.
  QMetaObject::invokeMethod(this, &CalendarHomeView::build, Qt::QueuedConnection);
}

void CalendarHomeView::build() {
  const CalendarHomeMode mode = mode_;
  // Switching away and back before the event loop runs queues two builds; both find the mode
  // unchanged and keep the present home.
  if (home_ && built_ == mode) return;
  delete home_;
  home_ = nullptr;
  const HomeFactory& factory = mode == CalendarHomeMode::kingdom ? homes_.kingdom : homes_.calendar;
  const CalendarHomeMode other =
      mode == CalendarHomeMode::kingdom ? CalendarHomeMode::calendar : CalendarHomeMode::kingdom;
  // An empty factory gives a blank page, so the lines below still have a widget to work on.
  home_ = factory ? factory(this, [this, other] { setMode(other); }) : new QWidget(this);
  built_ = mode;
  layout()->addWidget(home_);
  home_->show();
  emit homeChanged(home_);
}
