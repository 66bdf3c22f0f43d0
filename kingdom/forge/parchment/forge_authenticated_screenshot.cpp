/*
 * Shows one remote picture in a tile that is loading, loaded or failed. The first paint queues
 * load(), which gets the bytes from the owner, decodes them on a worker and back on the tile's
 * thread sets image_ or failed_. The state is derived from those two fields, so code that changes
 * them must call updateLook() to bring the busy mark, chip, cursor and height into line.
 */
#include "kingdom/forge/parchment/forge_authenticated_screenshot.h"

#include <QCoroFuture>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "app/ui/theme.h"
#include "kingdom/forge/parchment/forge_attachment_file_chip.h"
#include "kingdom/forge/parchment/forge_parchment_owner.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/url_opener.h"
#include "services/http/public_web_image.h"

ForgeAuthenticatedScreenshot::ForgeAuthenticatedScreenshot(QUrl url, ForgeParchmentOwner* owner, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), owner_(owner) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is fixed for a given width but depends on it, so layouts have to ask
  // heightForWidth.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  updateLook();
}

// A 1000 × 500 picture in a column of 300 has scale min(250/1000, 220/500) = 0.25, so it is drawn
// 250 × 125 at (25, 17.5) in a tile 160 high. Small pictures are enlarged: 50 × 50 becomes 220 ×
// 220. An empty size returns early, before the divisions.
QRectF ForgeAuthenticatedScreenshot::imageRect(const QSize& image, qreal columnWidth) {
  if (image.isEmpty()) return {};
  const qreal boxWidth = std::min(kMostWidth, columnWidth);
  const qreal scale = std::min(boxWidth / image.width(), kMostHeight / image.height());
  const QSizeF fitted(image.width() * scale, image.height() * scale);
  const qreal tileHeight = std::max(kLeastHeight, fitted.height());
  return QRectF(QPointF((columnWidth - fitted.width()) / 2, (tileHeight - fitted.height()) / 2), fitted);
}

// A tile whose load has not begun also counts as loading, and a held picture outranks failed_.
ForgeAuthenticatedScreenshot::State ForgeAuthenticatedScreenshot::state() const {
  if (!image_.isNull()) return State::loaded;
  return failed_ ? State::failed : State::loading;
}

// Asks isHidden rather than isVisible, so the answer does not depend on whether the tile's parents
// are on screen.
bool ForgeAuthenticatedScreenshot::isBusyShown() const { return busy_ && !busy_->isHidden(); }

QCoro::Task<> ForgeAuthenticatedScreenshot::load() {
  // loading_ is set before the first suspension, so a second call made during a load ends here
  // instead of fetching twice.
  if (!image_.isNull() || loading_ || !owner_) co_return;
  everStarted_ = true;
  loading_ = true;
  // Cleared before updateLook so that a retry swaps the chip for the busy mark.
  failed_ = false;
  updateLook();
  // The tile can be destroyed while the coroutine is suspended. The guard then turns null, and it
  // must be tested after each co_await before any member is touched.
  const QPointer<ForgeAuthenticatedScreenshot> self(this);
  // Pictures come over https only: any other address (a picture written in
  // a description as raw markup, say) is not even asked for.
  std::optional<QByteArray> bytes;
  // For another scheme bytes stays empty, which takes the same path to failed_ as a fetch that
  // returned nothing.
  if (url_.scheme() == QLatin1String("https")) bytes = co_await owner_->screenshotData(url_);
  if (!self) co_return;
  std::optional<QImage> image;
  if (bytes) {
    // Decoding a large picture would stall the parchment. (The future is a
    // named local: GCC 12 destroys temporaries of a co_await expression twice.)
    QFuture<PublicWebImage::Decoded> decoding =
        WorkerPool::run([data = *bytes] { return PublicWebImage::decode(data); });
    PublicWebImage::Decoded decoded = co_await decoding;
    if (!self) co_return;
    image = std::move(decoded.image);
  }
  loading_ = false;
  if (image)
    image_ = std::move(*image);
  else
    failed_ = true;
  updateLook();
}

void ForgeAuthenticatedScreenshot::updateLook() {
  const State now = state();
  // The turning mark only once a load runs: a tile never scrolled to costs
  // no animation.
  if (loading_ && !busy_) busy_ = ForgeParchmentPaint::busyMark(this, 22);
  if (busy_) busy_->setVisible(now == State::loading);
  // The chip is made at the first failure and then kept, hidden during a retry and shown again if
  // that fails too.
  if (now == State::failed && !chip_) {
    chip_ = new ForgeAttachmentFileChip(url_, std::nullopt, owner_ ? &owner_->urlOpener() : nullptr, this);
    chip_->show();
  }
  if (chip_) chip_->setVisible(now == State::failed);
  setCursor(now == State::loaded ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Called by hand because a new mark or chip needs placing even when the tile's size stays the
  // same; the handler ignores its event, so null is fine.
  resizeEvent(nullptr);
  updateGeometry();
  update();
}

// A loaded tile is 160 to 220 high: a 400 × 800 picture scales by 0.275 to 110 × 220 and needs the
// full 220. A failed tile shrinks to its chip.
int ForgeAuthenticatedScreenshot::heightForWidth(int width) const {
  switch (state()) {
    case State::loaded:
      return int(std::ceil(std::max(kLeastHeight, imageRect(image_.size(), width).height())));
    case State::failed:
      return chip_ ? chip_->sizeHint().height() : 0;
    case State::loading:
      break;
  }
  return int(kLeastHeight);
}

QSize ForgeAuthenticatedScreenshot::sizeHint() const { return QSize(int(kMostWidth), heightForWidth(int(kMostWidth))); }

void ForgeAuthenticatedScreenshot::resizeEvent(QResizeEvent*) {
  if (busy_) busy_->move((width() - busy_->width()) / 2, (height() - busy_->height()) / 2);
  if (chip_) chip_->setGeometry(0, 0, std::min(width(), chip_->sizeHint().width()), chip_->sizeHint().height());
}

// The load is queued with a zero timer because it changes children and geometry, which must not
// happen in the middle of painting. Until it has started, further paints may queue more calls; the
// guard in load() turns them away while one is running.
void ForgeAuthenticatedScreenshot::paintEvent(QPaintEvent*) {
  // Painted means scrolled into view: the first paint starts the load.
  if (!everStarted_) QTimer::singleShot(0, this, [this] { load(); });
  if (state() != State::loaded) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF tile = rect();
  QPainterPath shape;
  shape.addRoundedRect(tile, 8, 8);
  painter.setClipPath(shape);
  ForgeParchmentPaint::card(painter, tile, 8, ForgeParchmentPaint::faded(Theme::card, this, 0.84));
  painter.drawImage(imageRect(image_.size(), width()), image_);
  // The border comes last, over the picture's edge, and without the clip, which would cut into its
  // line.
  painter.setClipping(false);
  ForgeParchmentPaint::card(painter, tile, 8, Qt::transparent, ForgeParchmentPaint::faded(Theme::border, this, 0.24));
}

void ForgeAuthenticatedScreenshot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown again after a failure: try once more.
  if (failed_ && everStarted_) QTimer::singleShot(0, this, [this] { load(); });
}

void ForgeAuthenticatedScreenshot::mouseReleaseEvent(QMouseEvent* event) {
  // A release also arrives here when the button was pressed on the tile and let go elsewhere, so
  // the position is checked and dragging off cancels the click.
  if (event->button() == Qt::LeftButton && state() == State::loaded && rect().contains(event->position().toPoint()) &&
      owner_)
    owner_->urlOpener().open(url_);
}
