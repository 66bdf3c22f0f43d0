#pragma once
// The pictures of a ticket as a grid: as many columns as fit at 180 points
// or more, each at most 260 wide, 10 points apart both ways; one tile per
// picture, in the ticket's order, each at the leading edge of its cell.

#include <QList>
#include <QUrl>
#include <QWidget>

class ForgeAuthenticatedScreenshot;
class ForgeParchmentOwner;

class ForgeParchmentScreenshots : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLeastColumn = 180;
  static constexpr int kMostColumn = 260;
  static constexpr int kGap = 10;

  ForgeParchmentScreenshots(const QList<QUrl>& urls, ForgeParchmentOwner* owner, QWidget* parent = nullptr);

  // The number of columns and their width in `width` points.
  static std::pair<int, int> columns(int width);
  const QList<ForgeAuthenticatedScreenshot*>& tiles() const { return tiles_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the tiles for `width`; returns the height they take.
  int arrange(int width, bool place) const;

  QList<ForgeAuthenticatedScreenshot*> tiles_;
};
