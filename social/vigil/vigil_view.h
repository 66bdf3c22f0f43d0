#pragma once
// "La Veillée d'armes", 460 × 600: the header with its flame, a hairline,
// and a scrolling column of cards drawn over the model: the card of a user
// without a banner, the result of a vigil, or the campfire with the loot at
// stake (or the live gold and the checklist with the war cries while it
// burns), the status and its countdown, the pledge editor, the join button
// and the service's error. Escape closes as the header's button does. The
// model is taken (made a child).
//
// While shown, and only then, the countdowns and the cry bar redraw every
// second and the places around the fire every half second while the vigil
// burns, on the scheduler; when the desktop lets interfaces move, the
// fire's breathing and the flickering candles follow the shared animation
// tick (at most 8 and 7 frames a second).

#include <QHash>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "platform/clock/scheduler.h"
#include "social/vigil/vigil_sheet_model.h"

class AnimationTick;
class QLineEdit;
class ChoiceList;
class QScrollArea;
class ScourgeSheetHeader;
class VigilColumn;

class VigilView : public QWidget {
  Q_OBJECT

 public:
  // What the column lets the user press.
  enum class Target { join, closeVigil, cry, check, pledgeMenu };

  VigilView(VigilSheetModel* model, Scheduler& scheduler, AnimationTick& tick, QWidget* parent = nullptr);
  ~VigilView() override;

  VigilSheetModel& model() const { return *model_; }
  ScourgeSheetHeader* header() const { return header_; }
  QWidget* column() const;
  QLineEdit* pledgeField(qsizetype line) const;
  // The places of a kind, in the column's coordinates, in their order on
  // screen (empty when not shown).
  QList<QRectF> targets(Target target) const;
  // The suggestions of a pledge line, as its chevron opens them.
  ChoiceList* openPledgeMenu(qsizetype line);

  // Which redraws run.
  bool redrawsEverySecond() const { return second_.has_value(); }
  bool redrawsPlaces() const { return half_.has_value(); }
  bool followsAnimationTick() const { return animating_; }
  // The live gold figure as drawn now, and whether it is still counting.
  qint64 shownGold() const;
  bool goldCounts() const { return goldFrames_ != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  // Starts or stops the redraws for what is shown now.
  void updateRedraws();
  void stopRedraws();
  // Redraws what changed; the time of the next change.
  qint64 onFrame(qint64 nowMs);
  // Follows the tick while the live gold counts to a new estimate.
  void followGold();

  VigilSheetModel* model_;
  Scheduler& scheduler_;
  AnimationTick& tick_;
  ScourgeSheetHeader* header_;
  QScrollArea* scroll_;
  VigilColumn* column_;
  std::optional<Scheduler::TaskId> second_;
  std::optional<Scheduler::TaskId> half_;
  bool animating_ = false;
  QObject* goldFrames_ = nullptr;  // the tick's key while the gold counts
  qint64 fireFrame_ = 0;
  qint64 flickerFrame_ = 0;
};
