#pragma once
// "Veillée d'armes" in the arena's popover, 372 × 540 on its own card: the
// header with the title, under it the status and its countdown, a hairline,
// and a scrolling column of the vigil's cards drawn over the model (the
// loot, the people around the fire, the pledged tasks while the fire burns,
// the war cries) and the three actions. The pledge editor opens in the kit's popover from
// its button. While shown, and only then, it redraws every second on the
// scheduler (the countdown, the cry row coming back after the cooldown).
// The model is taken (made a child).

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "platform/clock/scheduler.h"
#include "social/vigil/vigil_map_lobby_panel_model.h"
#include "social/vigil/vigil_pledge_editor.h"

class OverlayHost;
class QScrollArea;
class VigilLobbyColumn;

class VigilMapLobbyPanel : public QWidget {
  Q_OBJECT

 public:
  enum class Target { check, cry, bot, pledge, join };

  // `overlay` shows the pledge editor.
  VigilMapLobbyPanel(VigilMapLobbyPanelModel* model, Scheduler& scheduler, OverlayHost* overlay,
                     QWidget* parent = nullptr);
  ~VigilMapLobbyPanel() override;

  VigilMapLobbyPanelModel& model() const { return *model_; }
  QWidget* column() const;
  // The places to press, in the column's coordinates, in their order.
  QList<QRectF> targets(Target target) const;
  // Presses the place (tests, and the column's clicks).
  void press(Target target, qsizetype index);
  VigilPledgeEditor* pledgeEditor() const { return editor_; }
  bool redrawsEverySecond() const { return second_.has_value(); }
  // The header's title and status as last drawn, each cut to its room.
  QString headerTitle() const;
  QString headerStatus() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void openPledgeEditor();
  void stopRedraws();

  VigilMapLobbyPanelModel* model_;
  Scheduler& scheduler_;
  QPointer<OverlayHost> overlay_;
  QWidget* header_;
  QScrollArea* scroll_;
  VigilLobbyColumn* column_;
  QWidget* pledgeAnchor_;
  QPointer<VigilPledgeEditor> editor_;
  std::optional<Scheduler::TaskId> second_;
};
