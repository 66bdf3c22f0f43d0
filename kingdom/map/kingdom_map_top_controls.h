#pragma once
// The square buttons that close the map's heads-up row: replay the guided
// tour (only where the screen may start it) and open the kingdom's archives.

#include <QWidget>
#include <functional>

class QAbstractButton;

class KingdomMapTopControls : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonSize = 38;
  static constexpr int kSpacing = 8;

  KingdomMapTopControls(std::function<void()> onOpenArchives, bool showsReplayTour, std::function<void()> onReplayTour,
                        QWidget* parent = nullptr);
  void setShowsReplayTour(bool shows);
  // The buttons shown, left to right.
  QList<QAbstractButton*> buttons() const;

 private:
  QAbstractButton* replay_;
  QAbstractButton* archives_;
};
