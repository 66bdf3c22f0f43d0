/*
 * Puts the title bar's buttons on the host and keeps them in step with the screen's state. Clicks
 * change the state, call the home switch or emit a signal; the state's own signals then lead to
 * sync(), which asks TitleBarStrip which buttons belong and shows, hides and labels them. place()
 * lays out the ones shown, and also runs alone when the host is resized, shown or asked for a new
 * layout.
 */
#include "calendar/screen/title_bar_buttons.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "app/ui/calendar_home_mode_toggle_button.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/round_icon_button.h"
#include "app/ui/theme.h"
#include "calendar/screen/week_calendar_state.h"

namespace {

using TitleBarStrip::Action;
using TitleBarStrip::Group;

constexpr int kSize = RoundIconButton::size;

}  // namespace

TitleBarButtons::TitleBarButtons(WeekCalendarState& state, QWidget* host)
    : QObject(host), state_(state), host_(host) {
  // Every button is made once; the strip's list says which show.
  for (const auto& b : TitleBarStrip::buttons({true, true, true, true})) {
    auto* button = b.action == Action::switchHome
                       ? new CalendarHomeModeToggleButton(localized(b.tooltip), b.symbol, false, {}, host)
                       : new RoundIconButton(b.symbol, {Theme::cardElevated, Theme::primary, 13}, host);
    // The page keeps the keyboard for its shortcuts.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QStringLiteral("title-bar-") + b.symbol);
    buttons_.insert(b.action, button);
    // The action is copied into the lambda, because `b` does not outlive the loop while the click
    // comes much later.
    connect(button, &QAbstractButton::clicked, this, [this, action = b.action] {
      switch (action) {
        case Action::toggleSidebar:
          state_.setShowSidebar(!state_.showSidebar());
          break;
        case Action::switchHome:
          // Looked up at the click, so a callback set or replaced after construction is the one
          // that runs.
          if (switchHome_) switchHome_();
          break;
        case Action::openPalette:
          emit paletteRequested();
          break;
        case Action::deselect:
          state_.setSelected(std::nullopt);
          break;
        case Action::toggleInspector:
          state_.setShowInspector(!state_.showInspector());
          break;
      }
    });
  }
  connect(&state_, &WeekCalendarState::panelsChanged, this, &TitleBarButtons::sync);
  connect(&state_, &WeekCalendarState::selectionChanged, this, &TitleBarButtons::sync);
  host_->installEventFilter(this);
  sync();
}

// Null for an action without a button. place() uses the result directly, so the list built with
// all flags set must contain each action that a narrower context can return.
QAbstractButton* TitleBarButtons::button(Action action) const { return buttons_.value(action); }

void TitleBarButtons::setSwitchHome(std::function<void()> switchHome) {
  switchHome_ = std::move(switchHome);
  // Whether a callback exists is part of the context, so the list of buttons may change with it.
  sync();
}

TitleBarStrip::Context TitleBarButtons::context() const {
  // The flags are matched by position: sidebar, inspector, selection, home switch.
  return {state_.showSidebar(), state_.showInspector(), state_.selectedID().has_value(), bool(switchHome_)};
}

void TitleBarButtons::sync() {
  const auto shown = TitleBarStrip::buttons(context());
  // Goes through the buttons made, not the list returned, so those missing from the list get
  // hidden.
  for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
    const auto b =
        std::find_if(shown.cbegin(), shown.cend(), [&](const auto& s) { return s.action == it.key(); });
    if (b != shown.cend()) it.value()->setToolTip(localized(b->tooltip));
    it.value()->setVisible(b != shown.cend());
  }
  // Placed again because a button that comes or goes shifts its neighbours.
  place();
}

void TitleBarButtons::place() {
  const auto shown = TitleBarStrip::buttons(context());
  int leading = TitleBarStrip::leadingGroupX;
  int trailingWidth = 0;
  // Spacing is added only between buttons: the first adds kSize alone, so two take 2 × kSize +
  // spacing.
  for (const auto& b : shown)
    if (b.group == Group::trailing) trailingWidth += (trailingWidth ? TitleBarStrip::spacing : 0) + kSize;
  // The left edge of the trailing group, chosen so that its last button ends trailingGroupInset
  // before the host's right edge.
  int trailing = host_->width() - TitleBarStrip::trailingGroupInset - trailingWidth;
  for (const auto& b : shown) {
    QAbstractButton* button = this->button(b.action);
    switch (b.group) {
      case Group::sidebarToggle:
        button->move(TitleBarStrip::sidebarToggleX, TitleBarStrip::top);
        break;
      case Group::leading:
        button->move(leading, TitleBarStrip::top);
        // Buttons of a group stand from left to right in the order of the list.
        leading += kSize + TitleBarStrip::spacing;
        break;
      case Group::trailing:
        button->move(trailing, TitleBarStrip::top);
        trailing += kSize + TitleBarStrip::spacing;
        break;
    }
    // Above whatever the screen put in since.
    button->raise();
  }
}

bool TitleBarButtons::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                           event->type() == QEvent::LayoutRequest))
    place();
  // The event is only observed; the host still handles it itself.
  return QObject::eventFilter(watched, event);
}
