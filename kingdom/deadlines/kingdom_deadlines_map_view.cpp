/*
 * Shows the deadlines map as a painted background with a clickable marker per kind and at most one
 * current list panel. A change of selection or snapshot goes to model_ first, then syncMarkers and
 * rebuildPanel bring the widgets into line with it. Rows reach back through the closures made by
 * rowHooks, which resolve tickets, start detail fetches and run completions through the click
 * guard. A fetch begins in loadLinearIssueDetail and ends in runDetailLoad, possibly after the
 * view is gone. The shared tick drives the panel's entrance.
 */
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "app/ui/alpha_blur.h"
#include "app/ui/animation_tick.h"
#include "app/ui/control_click_guard.h"
#include "app/ui/scale_effect.h"
#include "app/ui/theme.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadline_zone_marker.h"
#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/stores/kingdom_territory_move_menu.h"
#include "platform/clock/system_clock.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/linear/linear_auth_store.h"

namespace {

// Rows given no clock read the machine's; so does the click guard.
const Clock& machineClock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace

// The closures hold a reference to the store, so it must outlive the views that use the result.
KingdomDeadlinesLinear KingdomDeadlinesLinear::of(LinearAuthStore& store) {
  return {[&store] { return store.issues(); }, [&store] { return store.isLoading(); },
          [&store](LinearIssue issue) { return store.loadIssueDetailIfNeeded(std::move(issue), false); }};
}

KingdomDeadlinesMapView::KingdomDeadlinesMapView(KingdomDeadlinesMapModel model,
                                                 KingdomDeadlinesLinear linear,
                                                 KingdomDeadlinesMapCallbacks callbacks,
                                                 KingdomDeadlineRowContext context, AnimationTick* tick,
                                                 QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      linear_(std::move(linear)),
      callbacks_(std::move(callbacks)),
      context_(context),
      guard_(new ControlClickGuard(this, context.clock ? *context.clock : machineClock())),
      tick_(tick) {
  for (const KingdomDeadlineKind kind : allCases<KingdomDeadlineKind>()) {
    auto* marker = new KingdomDeadlineZoneMarker(kind, tick_, this);
    connect(marker, &QAbstractButton::clicked, this, [this, kind] { select(kind); });
    // Overlays are painted by the map in paintEvent, so a hover change in a marker has to repaint
    // the map, not just the marker.
    connect(marker, &KingdomDeadlineZoneMarker::hoverChanged, this, qOverload<>(&QWidget::update));
    markers_.append(marker);
  }
  syncMarkers();
}

KingdomDeadlineZoneMarker* KingdomDeadlinesMapView::marker(KingdomDeadlineKind kind) const {
  for (KingdomDeadlineZoneMarker* m : markers_)
    if (m->kind() == kind) return m;
  return nullptr;
}

void KingdomDeadlinesMapView::watch(LinearAuthStore& store) {
  connect(&store, &LinearAuthStore::issuesChanged, this, &KingdomDeadlinesMapView::linearChanged);
  connect(&store, &LinearAuthStore::isLoadingChanged, this, &KingdomDeadlinesMapView::linearChanged);
}

void KingdomDeadlinesMapView::setModel(KingdomDeadlinesMapModel model) {
  // The returned flag is not needed: counts and rows can change while the selection stays. Since
  // enter is not called, a panel replaced by a refresh appears without the opening animation.
  model_.setModel(std::move(model));
  syncMarkers();
  rebuildPanel();
}

void KingdomDeadlinesMapView::select(KingdomDeadlineKind kind) {
  // A press on the kind already open stops here, so it neither rebuilds the list nor replays the
  // entrance.
  if (!model_.select(kind)) return;
  syncMarkers();
  rebuildPanel();
  enter();
}

void KingdomDeadlinesMapView::closePanel() {
  if (!model_.closePanel()) return;
  if (tick_) tick_->unsubscribe(this);
  // The keyboard stays with the map, not with whatever follows the panel.
  if (const QWidget* focused = QApplication::focusWidget();
      panel_ && focused && panel_->isAncestorOf(focused))
    setFocus(Qt::OtherFocusReason);
  // Hidden now because rebuildPanel only schedules the deletion. This comes after the focus move,
  // since Qt passes focus along the tab chain when a focused widget is hidden.
  if (panel_) panel_->hide();
  syncMarkers();
  rebuildPanel();
}

void KingdomDeadlinesMapView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && model_.selectedKind()) {
    event->accept();
    closePanel();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomDeadlinesMapView::enter() {
  if (tick_) tick_->unsubscribe(this);
  if (!panel_ || !tick_ || !DesktopMotion::animationsEnabled()) return;
  entrance_ = new ScaleEffect(panel_);
  panel_->setGraphicsEffect(entrance_);
  const KingdomDeadlinesMapViewModel::Entrance start = KingdomDeadlinesMapViewModel::entrance(0);
  entrance_->setScale(start.scale);
  entrance_->setOpacity(start.opacity);
  enteredMs_ = tick_->now();
  // Time is measured from enteredMs_, so a tick 80 ms after opening asks for entrance(0.08). The
  // subscription lasts until the spring settles or the effect is gone, as when a refresh in
  // mid-animation replaced the panel it belonged to.
  tick_->subscribe(this, [this](qint64 nowMs) {
    const auto step = KingdomDeadlinesMapViewModel::entrance(double(nowMs - enteredMs_) / 1000);
    if (!entrance_ || step.settled) {
      tick_->unsubscribe(this);
      // The widget owns its effect, so this deletes it and clears entrance_, after which the
      // shadow is painted at full opacity.
      if (panel_) panel_->setGraphicsEffect(nullptr);
      update();
      return;
    }
    entrance_->setScale(step.scale);
    entrance_->setOpacity(step.opacity);
    update();
  });
}

void KingdomDeadlinesMapView::linearChanged() {
  if (panel_) panel_->refreshLinear();
}

void KingdomDeadlinesMapView::loadLinearIssueDetail(const LinearIssue& issue) {
  const std::optional<LinearIssue> request =
      model_.beginDetailLoad(issue, linear_.issues ? linear_.issues() : QList<LinearIssue>{});
  if (!request) return;
  if (panel_) panel_->refreshLinear();
  runDetailLoad(*request);  // left to run; it writes only this view's state
}

// The issue is taken by value because the coroutine can outlive the caller's reference.
QCoro::Task<> KingdomDeadlinesMapView::runDetailLoad(LinearIssue issue) {
  QPointer<KingdomDeadlinesMapView> self(this);
  if (linear_.loadIssueDetail) co_await linear_.loadIssueDetail(issue);
  // The view may have been destroyed during the wait, so no member is touched before this check.
  // With no loader set nothing is awaited and the loading mark is cleared at once.
  if (!self) co_return;
  model_.finishDetailLoad(issue, linear_.issues ? linear_.issues() : QList<LinearIssue>{});
  if (panel_) panel_->refreshLinear();
}

KingdomDeadlineRowHooks KingdomDeadlinesMapView::rowHooks() {
  KingdomDeadlineRowHooks hooks;
  hooks.resolveLinearIssue = [this](const LinearIssue& issue) {
    return model_.resolvedIssue(issue, linear_.issues ? linear_.issues() : QList<LinearIssue>{});
  };
  hooks.isLoadingLinearIssue = [this](const LinearIssue& issue) { return model_.isLoadingDetail(issue); };
  hooks.onLoadLinearIssue = [this](const LinearIssue& issue) { loadLinearIssueDetail(issue); };
  hooks.isLinearStoreLoading = [this] { return linear_.isLoading && linear_.isLoading(); };
  // This hook, like the next two, is set only when its callback exists. The closures copy the
  // callback and the item, so they do not depend on the clicked row, which a refresh during the
  // completion can replace.
  if (const auto& complete = callbacks_.onCompleteTask) {
    hooks.onCompleteTask = [this, complete](const VaultSideQuest& task) {
      guard_->complete(deadlineGuardKey(task), [complete, task] { return complete(task); });
    };
  }
  if (const auto& complete = callbacks_.onCompleteReminder) {
    hooks.onCompleteReminder = [this, complete](const SideQuest& reminder) {
      guard_->complete(deadlineGuardKey(reminder), [complete, reminder] { return complete(reminder); });
    };
  }
  if (const auto& move = callbacks_.onMoveLinearIssue) {
    hooks.onMoveLinearIssue = [this, move](LinearIssue issue, LinearWorkflowState state) {
      // Taken before the call because the closure below moves the issue, and the order in which
      // arguments are evaluated is unspecified.
      const QString key = deadlineGuardKey(issue);
      return guard_->complete(
          key, [move, issue = std::move(issue), state = std::move(state)] { return move(issue, state); });
    };
  }
  hooks.onAssignLinearIssue = callbacks_.onAssignLinearIssue;
  if (KingdomTerritoryOverrideStore* store = callbacks_.territories) {
    hooks.populateTerritoryMenu = [store](QMenu& menu, const QString& questID,
                                          const std::optional<QString>& calendarID) {
      KingdomTerritoryMoveMenu::populate(menu, questID, calendarID, *store);
    };
  }
  return hooks;
}

void KingdomDeadlinesMapView::rebuildPanel() {
  const std::optional<KingdomDeadlineKind> kind = model_.selectedKind();
  // A panel whose section equals the new one is kept, so a refresh that changed nothing for the
  // open kind does not replace its rows.
  if (panel_ && kind && panel_->section() == model_.model().snapshot.section(*kind)) return;
  // Deferred because this can run inside a click on one of the panel's own rows, when a completion
  // refreshes the model. panel_ is cleared at once so the rest of the view stops using the old
  // panel.
  if (panel_) panel_->deleteLater();
  panel_ = nullptr;
  if (kind) {
    panel_ =
        new KingdomDeadlineScopePanel(model_.model().snapshot.section(*kind), rowHooks(), context_, this);
    layoutChildren();
    panel_->show();
  }
  update();
}

void KingdomDeadlinesMapView::syncMarkers() {
  for (KingdomDeadlineZoneMarker* m : markers_) {
    m->setCount(model_.count(m->kind()));
    m->setSelected(model_.selectedKind() == m->kind());
  }
  update();
}

void KingdomDeadlinesMapView::layoutChildren() {
  const QSizeF view = size();
  for (KingdomDeadlineZoneMarker* m : markers_)
    m->setGeometry(KingdomDeadlinesMapViewModel::zoneRect(m->kind(), view).toRect());
  if (panel_ && model_.selectedKind()) {
    const double bound = KingdomDeadlinesMapViewModel::panelHeightBound(view.height());
    // Bound and width are applied before sizeHint is read, as the hint can depend on them. In a
    // 1000 by 600 view they are 512 and 340.
    panel_->setHeightBound(bound);
    const double width = KingdomDeadlinesMapViewModel::panelWidth(view.width());
    panel_->setFixedWidth(int(width));
    const double height = std::min<double>(panel_->sizeHint().height(), bound);
    panel_->setGeometry(
        KingdomDeadlinesMapViewModel::panelRect(*model_.selectedKind(), view, height).toRect());
  }
}

void KingdomDeadlinesMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void KingdomDeadlinesMapView::paintEvent(QPaintEvent*) {
  const Appearance appearance = Theme::appearanceOf(this);
  QPainter painter(this);
  const QRectF frame(rect());
  painter.fillRect(frame, Theme::base.resolve(appearance));
  painter.save();
  painter.setClipRect(frame);
  KingdomZoneMapBackground::deadlines().paint(painter, frame, appearance);
  painter.restore();
  QLinearGradient veil(frame.topLeft(), frame.bottomLeft());
  veil.setColorAt(0, QColor(0, 0, 0, int(0.04 * 255)));
  veil.setColorAt(1, QColor(0, 0, 0, int(0.22 * 255)));
  painter.fillRect(frame, veil);
  // Overlays use the map's painter, so they are not clipped to the marker's own rectangle.
  // Background and veil go first or they would cover them.
  for (const KingdomDeadlineZoneMarker* m : markers_) m->paintOverlay(painter, appearance);
  paintPanelShadow(painter);
}

void KingdomDeadlinesMapView::paintPanelShadow(QPainter& painter) {
  if (!panel_ || !panel_->isVisible()) return;
  constexpr int kBlur = 18;
  const QSize size = panel_->size() + QSize(4 * kBlur, 4 * kBlur);
  // The image exceeds the panel by 36 pixels on every side, room for the blur to fade out: a panel
  // of 340 by 512 gets an image of 412 by 584. It is redrawn when that size changes, so frames of
  // the entrance reuse it.
  if (shadow_.size() != size) {
    shadow_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    shadow_.fill(Qt::transparent);
    QPainter shape(&shadow_);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.setPen(Qt::NoPen);
    shape.setBrush(QColor(0, 0, 0, int(std::lround(0.34 * 255))));
    shape.drawRoundedRect(QRectF(QPointF(2 * kBlur, 2 * kBlur), QSizeF(panel_->size())), 14, 14);
    shape.end();
    blurAlpha(shadow_, kBlur / 2);
  }
  painter.save();
  painter.setOpacity(entrance_ ? entrance_->opacity() : 1.0);
  // The offset cancels the 36 pixel margin and drops the shadow by 10 pixels: -36 across, -26
  // down.
  painter.drawImage(panel_->pos() + QPoint(-2 * kBlur, 10 - 2 * kBlur), shadow_);
  painter.restore();
}
