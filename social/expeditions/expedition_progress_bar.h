#pragma once
// The twenty segments under a running expedition, one per lap of the
// vigil, lit as the laps are walked. For assistive tools it is one element,
// "Progression de l'expédition", whose value is the share walked as a
// percentage in the app's language.

#include <QWidget>

class ExpeditionProgressBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSegments = 20;
  static constexpr int kSpacing = 4;
  static constexpr int kHeight = 8;

  explicit ExpeditionProgressBar(QWidget* parent = nullptr);

  void setCompletedLaps(int laps);
  int completedLaps() const { return completedLaps_; }

  // Segments 0 to `laps` − 1 are lit; none for a count below 1.
  static bool isLit(int segment, int laps);
  // "25 %" after 5 laps (French), "25%" in English; a count outside 0…20
  // reads as its nearest end.
  static QString valueText(int laps);

  QSize sizeHint() const override { return {460, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int completedLaps_ = 0;
};
