#pragma once
// The "Voyage du jour" card floating over the kingdom map: the day's main
// quest and its action, the switch to another candidate, the campaign line,
// the day's objectives or the empty state, folding into a 38-point button.
// The fold is the preference "kingdom.journey.collapsed"; the card's size
// follows it on the shared spring, or on a short ease when the chevron folds
// it, while the folded button and the card replace each other, the one
// coming growing from its own scale as it fades in, the one going shrinking
// to its scale as it fades out (all at once when the desktop asks for no
// motion). Colours resolve at each paint, so a change of appearance only
// repaints it.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "kingdom/journey/kingdom_journey_tracker_model.h"

class AnimationTick;
class CardShadowEffect;
class Clock;
class ControlClickGuard;
class EasedValue;
class QVBoxLayout;

class KingdomJourneyTrackerView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 264;
  static constexpr int kFoldedSide = 38;
  // Where each face comes from and goes to while they replace each other.
  static constexpr double kCardScale = 0.82;
  static constexpr double kButtonScale = 0.9;
  static constexpr int kChevronFoldMs = 150;

  // The tick, when given, must outlive the view. The clock times the click
  // guard of "Terminer".
  KingdomJourneyTrackerView(Preferences& preferences, const Clock& clock,
                            KingdomJourneyTrackerModel::Inputs inputs,
                            KingdomJourneyTrackerModel::Callbacks callbacks, AnimationTick* tick = nullptr,
                            QWidget* parent = nullptr);
  ~KingdomJourneyTrackerView() override;

  // The owner hands in the journey as the store publishes it.
  void setInputs(KingdomJourneyTrackerModel::Inputs inputs);
  KingdomJourneyTrackerModel& model() const { return *model_; }
  // The map tells the card whether, open, it would cover a building.
  void setCrowded(bool crowded);
  // The open card's size: as last laid out, or its width and a short
  // card's height before it ever opened.
  QSize openSize() const { return openSize_; }
  static constexpr int kShortCardHeight = 150;

  // The face shown (the card or the folded button), and the one going away
  // while the fold moves, null once it stands.
  QWidget* face() const { return content_; }
  QWidget* leavingFace() const { return leaving_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  // The chevron folds on its ease; every other way, on the spring.
  void fold(bool collapsed, bool byChevron = false);
  void followFold();
  // The card's corner radius, from unfolded (0) to folded (1).
  static qreal cornerRadius(qreal folded);
  QWidget* unfoldedCard();
  QWidget* compactButton();
  QSize unfoldedSize() const;

  Preferences& preferences_;
  std::unique_ptr<KingdomJourneyTrackerModel> model_;
  ControlClickGuard* guard_;
  CardShadowEffect* shadow_ = nullptr;
  // 0 unfolded, 1 folded: the one moving or last moved of the spring and the ease.
  EasedValue* folding_ = nullptr;
  EasedValue* springFold_ = nullptr;
  EasedValue* chevronFold_ = nullptr;
  bool byChevron_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QSize openSize_{kWidth, kShortCardHeight};
  bool contentCollapsed_ = false;
  QPointer<QWidget> leaving_;
};
