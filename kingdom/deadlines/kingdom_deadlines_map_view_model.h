#pragma once
// The deadlines map's own state and geometry: which kind is open, where each
// zone, badge, label and the panel stand in a view of a given size, and the
// ticket details the map fetched while it lives (a ticket is fetched once:
// not again while its fetch runs, nor once its copy carries detail).

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <optional>

#include "kingdom/deadlines/kingdom_deadlines_map_model.h"
#include "rules/linear/linear_issue.h"

class KingdomDeadlinesMapViewModel {
 public:
  static constexpr double kPanelMaxWidth = 420;
  static constexpr double kPanelMaxHeight = 560;
  static constexpr double kPanelMargin = 88;

  struct Placement {
    QRectF zone;  // fractions of the view
    QPointF badgeOffset;
    QPointF labelOffset;
    QPointF panelCentre;  // fractions of the view
  };
  static Placement placement(KingdomDeadlineKind kind);
  static QRectF zoneRect(KingdomDeadlineKind kind, const QSizeF& view);
  static double panelWidth(double viewWidth);
  // min(h − 88, 560), never below 0.
  static double panelHeightBound(double viewHeight);
  static QRectF panelRect(KingdomDeadlineKind kind, const QSizeF& view, double panelHeight);

  // An opening panel grows from 0.98 of its size and fades in on a spring
  // of 0.16 s, damping 0.85; settled once the spring is.
  struct Entrance {
    double scale = 1;
    double opacity = 1;
    bool settled = true;
    bool operator==(const Entrance&) const = default;
  };
  static Entrance entrance(double seconds);

  explicit KingdomDeadlinesMapViewModel(KingdomDeadlinesMapModel model = {});

  const KingdomDeadlinesMapModel& model() const { return model_; }
  // A new snapshot; when its total differs from the last one and the open
  // kind has no item left, the panel closes. True when the selection changed.
  bool setModel(KingdomDeadlinesMapModel model);

  std::optional<KingdomDeadlineKind> selectedKind() const { return selected_; }
  // Opens a kind's panel, even an empty one. True when the selection changed.
  bool select(KingdomDeadlineKind kind);
  // Closes the open panel (Escape). True when one was open.
  bool closePanel();
  qsizetype count(KingdomDeadlineKind kind) const;

  // The copy to show: the live one when it carries detail, else the live one
  // completed from the cache.
  LinearIssue resolvedIssue(const LinearIssue& issue, const QList<LinearIssue>& liveIssues) const;
  // The copy whose detail to fetch, marked as loading; none when it is
  // already detailed or being fetched.
  std::optional<LinearIssue> beginDetailLoad(const LinearIssue& issue, const QList<LinearIssue>& liveIssues);
  // Keeps the best copy after a fetch, failed or not, and clears the mark.
  void finishDetailLoad(const LinearIssue& requested, const QList<LinearIssue>& liveIssues);
  bool isLoadingDetail(const LinearIssue& issue) const { return loading_.contains(issue.id); }

 private:
  KingdomDeadlinesMapModel model_;
  std::optional<KingdomDeadlineKind> selected_;
  QHash<QString, LinearIssue> detailCache_;
  QSet<QString> loading_;
};
