/*
 * Keeps a set of round buttons over the host widget in step with the calendar state. A click
 * changes the state or asks for the palette; the state's signals lead back to sync(), which shows,
 * hides and labels the buttons and then has place() move the shown ones. TitleBarStrip::buttons
 * alone decides what shows and in which group, so both methods ask it with the same three facts.
 * Changes to the host's size reach place() through the event filter.
 */
#include "calendar/title_bar_buttons.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "calendar/week_calendar_state.h"

namespace {

using TitleBarStrip::Action;
using TitleBarStrip::Group;

// Button side, circle diameter and layout step in one. The icon's rectangle in paintEvent is
// written for this value (7.5 + 13 + 7.5 = 28) and has to change with it.
constexpr int kSize = 28;

// The screen's panel toggle: the symbol on a small elevated circle stroked
// with the border; the circle is the hit area.
class PanelToggle : public QAbstractButton {
 public:
  PanelToggle(QString symbol, QWidget* parent) : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Theme::color(Theme::cardElevated, this));
    p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
    // Half of the 1.5-wide stroke falls outside the ellipse's line; the 0.75 inset keeps that half
    // within the widget, where it isn't cut off.
    p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    QColor tint = Theme::color(Theme::primary, this);
    if (isDown()) tint.setAlphaF(0.6);
    IconCatalogue::paint(p, QRectF(7.5, 7.5, 13, 13), symbol_, tint);
  }

  // Compares squared distances from the centre (14, 14) with the squared radius, 28 * 28 / 4 =
  // 196. A click at (4, 4) gives 100 + 100 = 200 and misses; one at (5, 5) gives 162 and hits.
  bool hitButton(const QPoint& pos) const override {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= kSize * kSize / 4.0;
  }

 private:
  QString symbol_;
};

}  // namespace

TitleBarButtons::TitleBarButtons(WeekCalendarState& state, QWidget* host)
    : QObject(host), state_(state), host_(host) {
  // Every button is made once; the strip's list says which show.
  for (const auto& b : TitleBarStrip::buttons({true, true, true})) {
    auto* button = new PanelToggle(b.symbol, host);
    button->setObjectName(QStringLiteral("title-bar-") + b.symbol);
    buttons_.insert(b.action, button);
    // The action is copied into the lambda, because `b` lasts only for its pass of the loop.
    connect(button, &QAbstractButton::clicked, this, [this, action = b.action] {
      switch (action) {
        case Action::toggleSidebar:
          state_.setShowSidebar(!state_.showSidebar());
          break;
        case Action::openPalette:
          emit paletteRequested();
          break;
        case Action::deselect:
          state_.setSelectedID(std::nullopt);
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
  // No signal announces the state as it stands, so the first sync is made by hand.
  sync();
}

// Null for an action that has no button. place() uses the result unchecked, so each action the
// strip can list must have been made in the constructor.
QAbstractButton* TitleBarButtons::button(Action action) const { return buttons_.value(action); }

void TitleBarButtons::sync() {
  const auto shown =
      TitleBarStrip::buttons({state_.showSidebar(), state_.showInspector(), state_.selectedID().has_value()});
  for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
    const auto b =
        std::find_if(shown.cbegin(), shown.cend(), [&](const auto& s) { return s.action == it.key(); });
    if (b != shown.cend()) it.value()->setToolTip(localized(b->tooltip));
    it.value()->setVisible(b != shown.cend());
  }
  // Comes last because a button appearing or going changes where its neighbours stand.
  place();
}

// The leading group grows rightwards from a fixed x. The trailing group is measured first, then
// laid left to right so that its last button ends at the inset from the host's right edge: two
// buttons take 28 + spacing + 28.
void TitleBarButtons::place() {
  const auto shown =
      TitleBarStrip::buttons({state_.showSidebar(), state_.showInspector(), state_.selectedID().has_value()});
  int leading = TitleBarStrip::leadingGroupX;
  int trailingWidth = 0;
  for (const auto& b : shown)
    if (b.group == Group::trailing) trailingWidth += (trailingWidth ? TitleBarStrip::spacing : 0) + kSize;
  int trailing = host_->width() - TitleBarStrip::trailingGroupInset - trailingWidth;
  for (const auto& b : shown) {
    QAbstractButton* button = this->button(b.action);
    switch (b.group) {
      case Group::sidebarToggle:
        button->move(TitleBarStrip::sidebarToggleX, TitleBarStrip::top);
        break;
      case Group::leading:
        button->move(leading, TitleBarStrip::top);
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
  // The base answers false, so the host still handles the event itself.
  return QObject::eventFilter(watched, event);
}
