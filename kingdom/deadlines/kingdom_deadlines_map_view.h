#pragma once
// The deadlines realm's surface: the realm's map with one zone per kind,
// each with its count; pressing a zone opens its list beside it. The shell
// builds it afresh from the resolver's snapshot and hands it the closures
// that complete items and write to Linear; the map keeps only its selection
// and the ticket details it fetched.

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "kingdom/deadlines/kingdom_deadline_row_hooks.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view_model.h"

class AnimationTick;
class ControlClickGuard;
class KingdomDeadlineScopePanel;
class ScaleEffect;
class KingdomDeadlineZoneMarker;
class KingdomTerritoryOverrideStore;
class LinearAuthStore;

// What the map reads of the Linear store: its published issues and loading
// flag, and the fetch of one ticket's detail (which reports its own failure
// on the store's status line).
struct KingdomDeadlinesLinear {
  std::function<QList<LinearIssue>()> issues;
  std::function<bool()> isLoading;
  std::function<QCoro::Task<>(LinearIssue)> loadIssueDetail;

  static KingdomDeadlinesLinear of(LinearAuthStore& store);
};

// The map takes no further click on an item while its completion or its
// ticket's move runs.
struct KingdomDeadlinesMapCallbacks {
  std::function<QCoro::Task<>(const VaultSideQuest&)> onCompleteTask;
  std::function<QCoro::Task<>(const SideQuest&)> onCompleteReminder;
  DeadlineMoveLinearIssue onMoveLinearIssue;
  DeadlineAssignLinearIssue onAssignLinearIssue;
  // Taken from the shell; this surface offers no control for them.
  std::function<void()> onRefresh;
  std::function<void()> onClose;
  // Where a row's "Déplacer vers…" menu writes; none offers no menu.
  KingdomTerritoryOverrideStore* territories = nullptr;
};

class KingdomDeadlinesMapView : public QWidget {
  Q_OBJECT

 public:
  KingdomDeadlinesMapView(KingdomDeadlinesMapModel model, KingdomDeadlinesLinear linear,
                          KingdomDeadlinesMapCallbacks callbacks, KingdomDeadlineRowContext context,
                          AnimationTick* tick = nullptr, QWidget* parent = nullptr);

  const KingdomDeadlinesMapViewModel& viewModel() const { return model_; }
  void setModel(KingdomDeadlinesMapModel model);
  void select(KingdomDeadlineKind kind);
  // Escape closes the open kind's panel, as on the other realms' maps.
  void closePanel();
  // The store published: the ticket menus follow.
  void linearChanged();
  // Follows the store's issues and loading flag for as long as both live.
  void watch(LinearAuthStore& store);

  KingdomDeadlineScopePanel* panel() const { return panel_; }
  KingdomDeadlineZoneMarker* marker(KingdomDeadlineKind kind) const;
  // What a row asks when its ticket comes on screen.
  void loadLinearIssueDetail(const LinearIssue& issue);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> runDetailLoad(LinearIssue issue);
  KingdomDeadlineRowHooks rowHooks();
  void rebuildPanel();
  void layoutChildren();
  void syncMarkers();
  // The new panel grows in on the tick, or stands at once without motion.
  void enter();
  void paintPanelShadow(QPainter& painter);

  KingdomDeadlinesMapViewModel model_;
  KingdomDeadlinesLinear linear_;
  KingdomDeadlinesMapCallbacks callbacks_;
  KingdomDeadlineRowContext context_;
  ControlClickGuard* guard_;
  QList<KingdomDeadlineZoneMarker*> markers_;
  QPointer<KingdomDeadlineScopePanel> panel_;
  AnimationTick* tick_ = nullptr;
  QPointer<ScaleEffect> entrance_;
  qint64 enteredMs_ = 0;
  QImage shadow_;  // the panel's, kept while its size stays
};
