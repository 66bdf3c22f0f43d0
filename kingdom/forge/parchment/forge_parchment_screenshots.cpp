/*
 * Lays the tiles out by hand, without a Qt layout. `arrange` serves both for measuring, when the
 * height for a width is asked, and for placing, on a resize or a layout request, so both follow
 * the same rows. It starts from `columns`, which settles how many tiles share a row.
 */
#include "kingdom/forge/parchment/forge_parchment_screenshots.h"

#include <QEvent>

#include "kingdom/forge/parchment/forge_authenticated_screenshot.h"

ForgeParchmentScreenshots::ForgeParchmentScreenshots(const QList<QUrl>& urls, ForgeParchmentOwner* owner,
                                                     QWidget* parent)
    : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  for (const QUrl& url : urls) tiles_.append(new ForgeAuthenticatedScreenshot(url, owner, this));
}

std::pair<int, int> ForgeParchmentScreenshots::columns(int width) {
  // n columns take n * 180 + (n - 1) * 10 points, so one gap more makes this a plain division: 840
  // gives 850 / 190 = 4 columns, each (840 - 30) / 4 = 202 wide.
  const int count = std::max(1, (width + kGap) / (kLeastColumn + kGap));
  const int column = std::min(kMostColumn, std::max(0, (width - kGap * (count - 1)) / count));
  return {count, column};
}

int ForgeParchmentScreenshots::arrange(int width, bool place) const {
  const auto [count, column] = columns(width);
  int y = 0;
  for (qsizetype start = 0; start < tiles_.size(); start += count) {
    int rowHeight = 0;
    for (qsizetype i = start; i < std::min(tiles_.size(), start + count); ++i)
      rowHeight = std::max(rowHeight, tiles_[i]->heightForWidth(column));
    if (place) {
      for (qsizetype i = start; i < std::min(tiles_.size(), start + count); ++i)
        tiles_[i]->setGeometry(int(i - start) * (column + kGap), y, column, tiles_[i]->heightForWidth(column));
    }
    y += rowHeight + kGap;
  }
  // Takes off the gap after the last row; with no tile the height is 0 rather than -10.
  return std::max(0, y - kGap);
}

int ForgeParchmentScreenshots::heightForWidth(int width) const { return arrange(width, false); }

QSize ForgeParchmentScreenshots::sizeHint() const {
  const int width = std::max(this->width(), kMostColumn);
  return QSize(width, heightForWidth(width));
}

bool ForgeParchmentScreenshots::event(QEvent* event) {
  // A tile that loaded or failed changes its height.
  if (event->type() == QEvent::LayoutRequest) {
    arrange(width(), true);
    // The grid's own height may have changed too, so the layout around it has to measure again.
    updateGeometry();
  }
  return QWidget::event(event);
}

void ForgeParchmentScreenshots::resizeEvent(QResizeEvent*) { arrange(width(), true); }
