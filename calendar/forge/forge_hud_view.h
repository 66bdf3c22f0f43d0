#pragma once
// The forge's content: the field card with the hammer, then what the
// sentence will create (or the forged badge), then the place suggestions,
// in a 402-wide column of a fixed, otherwise transparent 672 × 700 frame.
// Beside the column, while the sentence parses, the day pane: a mini month
// marking the busy days (a click rewrites the sentence's date) and the
// parsed day's timeline with the new event as a ghost.

#include <QWidget>
#include <functional>

class AnimationTick;
class ForgeDayTimeline;
class ForgeHudModel;
class MiniMonthView;
class LocationService;
class LocationSuggestionsView;
class NLQuickField;
class QLabel;
class QuestStore;
class QuickAddPreview;

class ForgeHudView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int padding = 14;
  static constexpr int columnWidth = 402;

  ForgeHudView(QuestStore& store, LocationService& location, std::function<void()> onClose,
               QWidget* parent = nullptr);

  ForgeHudModel& model() { return *model_; }
  NLQuickField* field() const { return field_; }
  QuickAddPreview* preview() const { return preview_; }
  // What the sentence will create moves on this tick (none: at once).
  void setAnimationTick(AnimationTick* tick);
  LocationSuggestionsView* suggestions() const { return suggestions_; }
  QLabel* badge() const { return badge_; }
  QLabel* failureLine() const { return failure_; }
  QWidget* sidePane() const { return sidePane_; }
  MiniMonthView* miniMonth() const { return miniMonth_; }
  ForgeDayTimeline* timeline() const { return timeline_; }

 private:
  void refresh();

  ForgeHudModel* model_;
  NLQuickField* field_;
  QuickAddPreview* preview_;
  LocationSuggestionsView* suggestions_;
  QLabel* badge_;
  QLabel* failure_;
  QWidget* sidePane_;
  MiniMonthView* miniMonth_;
  ForgeDayTimeline* timeline_;
};
