/*
 * Turns a view's size into the rectangles of zones and panel, and holds the map's selection,
 * snapshot and fetched ticket details. The geometry and the entrance depend on their arguments
 * alone; the rest is instance state, changed through setModel, select, closePanel and the pair
 * beginDetailLoad and finishDetailLoad. No signals are emitted, so callers act on the returned
 * values. A fetch begun must be finished, or its ticket stays marked as loading and is not
 * requested again.
 */
#include "kingdom/deadlines/kingdom_deadlines_map_view_model.h"

#include <algorithm>

#include "app/ui/spring_easing.h"
#include "rules/linear/forge_issue_display.h"

namespace {

std::optional<LinearIssue> liveCopy(const QString& id, const QList<LinearIssue>& liveIssues) {
  for (const LinearIssue& issue : liveIssues)
    if (issue.id == id) return issue;
  return std::nullopt;
}

}  // namespace

KingdomDeadlinesMapViewModel::Placement KingdomDeadlinesMapViewModel::placement(KingdomDeadlineKind kind) {
  switch (kind) {
    case KingdomDeadlineKind::tasks:
      return {{0.15, 0.09, 0.27, 0.28}, {92, -40}, {12, -94}, {0.31, 0.41}};
    case KingdomDeadlineKind::reminders:
      return {{0.58, 0.08, 0.23, 0.30}, {72, -42}, {8, -94}, {0.68, 0.41}};
    case KingdomDeadlineKind::tickets:
      return {{0.16, 0.51, 0.25, 0.28}, {82, -34}, {10, -90}, {0.35, 0.60}};
    case KingdomDeadlineKind::appointments:
      return {{0.63, 0.52, 0.25, 0.30}, {78, -36}, {10, -92}, {0.65, 0.60}};
  }
  return {};
}

QRectF KingdomDeadlinesMapViewModel::zoneRect(KingdomDeadlineKind kind, const QSizeF& view) {
  const QRectF f = placement(kind).zone;
  return {view.width() * f.x(), view.height() * f.y(), view.width() * f.width(), view.height() * f.height()};
}

double KingdomDeadlinesMapViewModel::panelWidth(double viewWidth) {
  return std::min(viewWidth * 0.34, kPanelMaxWidth);
}

double KingdomDeadlinesMapViewModel::panelHeightBound(double viewHeight) {
  // A view shorter than the margin leaves the panel no height rather than a
  // negative one.
  return std::max(std::min(viewHeight - kPanelMargin, kPanelMaxHeight), 0.0);
}

// For tasks in a 1000 by 600 view, a height of 900 is cut to 512 and the 340 wide panel is centred
// on (310, 246).
QRectF KingdomDeadlinesMapViewModel::panelRect(KingdomDeadlineKind kind, const QSizeF& view,
                                               double panelHeight) {
  const QPointF c = placement(kind).panelCentre;
  const double width = panelWidth(view.width());
  const double height = std::min(panelHeight, panelHeightBound(view.height()));
  return {view.width() * c.x() - width / 2, view.height() * c.y() - height / 2, width, height};
}

KingdomDeadlinesMapViewModel::Entrance KingdomDeadlinesMapViewModel::entrance(double seconds) {
  static const Spring spring{0.16, 0.85};
  // The default Entrance is full size, opaque and settled, which tells the caller to stop ticking.
  if (seconds >= spring.settlingDuration()) return {};
  const double v = spring.value(std::max(seconds, 0.0));
  // A damping below 1 lets the spring overshoot, so opacity is clamped while the scale may pass 1
  // slightly. A spring value of 0.5 gives scale 0.99 and opacity 0.5.
  return {0.98 + 0.02 * v, std::clamp(v, 0.0, 1.0), false};
}

KingdomDeadlinesMapViewModel::KingdomDeadlinesMapViewModel(KingdomDeadlinesMapModel model)
    : model_(std::move(model)) {}

bool KingdomDeadlinesMapViewModel::setModel(KingdomDeadlinesMapModel model) {
  // Compared before the move, while the old snapshot is still there. From sections of 2, 0, 1, 1
  // with tickets open, 2, 0, 0, 1 closes the panel, while 2, 1, 0, 1 keeps it open and empty
  // because the total is still 4.
  const bool totalChanged = model.snapshot.total() != model_.snapshot.total();
  model_ = std::move(model);
  if (totalChanged && selected_ && model_.snapshot.section(*selected_).items.isEmpty()) {
    selected_.reset();
    return true;
  }
  return false;
}

bool KingdomDeadlinesMapViewModel::select(KingdomDeadlineKind kind) {
  if (selected_ == kind) return false;
  selected_ = kind;
  return true;
}

bool KingdomDeadlinesMapViewModel::closePanel() {
  if (!selected_) return false;
  selected_.reset();
  return true;
}

qsizetype KingdomDeadlinesMapViewModel::count(KingdomDeadlineKind kind) const {
  return model_.snapshot.section(kind).items.size();
}

LinearIssue KingdomDeadlinesMapViewModel::resolvedIssue(const LinearIssue& issue,
                                                        const QList<LinearIssue>& liveIssues) const {
  const LinearIssue live = liveCopy(issue.id, liveIssues).value_or(issue);
  const auto cached = detailCache_.constFind(issue.id);
  // The dereference relies on the resolver returning a value whenever its first argument holds
  // one.
  return *ForgeIssueDisplayResolver::resolvedIssue(
      live, cached == detailCache_.constEnd() ? std::nullopt : std::optional(*cached));
}

std::optional<LinearIssue> KingdomDeadlinesMapViewModel::beginDetailLoad(
    const LinearIssue& issue, const QList<LinearIssue>& liveIssues) {
  const LinearIssue resolved = resolvedIssue(issue, liveIssues);
  // Tested on the resolved copy, so detail held only in the cache also prevents a fetch.
  if (ForgeIssueDisplayResolver::hasForgeLoadedDetail(resolved)) return std::nullopt;
  if (loading_.contains(resolved.id)) return std::nullopt;
  loading_.insert(resolved.id);
  return resolved;
}

void KingdomDeadlinesMapViewModel::finishDetailLoad(const LinearIssue& requested,
                                                    const QList<LinearIssue>& liveIssues) {
  const auto cached = detailCache_.constFind(requested.id);
  const LinearIssue fallback = cached == detailCache_.constEnd() ? requested : *cached;
  // After a failed fetch the copy may still lack detail; it is cached all the same, and the check
  // in beginDetailLoad then lets a later request through.
  detailCache_.insert(
      requested.id, *ForgeIssueDisplayResolver::resolvedIssue(liveCopy(requested.id, liveIssues), fallback));
  loading_.remove(requested.id);
}
