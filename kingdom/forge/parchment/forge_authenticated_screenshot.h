#pragma once
// One picture of a ticket. Linear keeps pictures behind the user's
// credential, so the tile asks its owner for the bytes (never the network
// itself), decodes them on a worker with the header's size checked first,
// and shows the picture fitted in at most 250 × 220 points, centred in a
// tile at least 160 points high; a click opens it in the browser. An address
// that is not https (never asked for), bytes that are missing, not a
// picture, or larger than 8,192 pixels a side leave the file chip instead. A tile starts loading the first time it is painted, so
// only tiles scrolled into view fetch; one that holds its picture never
// fetches again.

#include <QCoroTask>
#include <QImage>
#include <QUrl>
#include <QWidget>

class ForgeAttachmentFileChip;
class ForgeParchmentOwner;

class ForgeAuthenticatedScreenshot : public QWidget {
  Q_OBJECT

 public:
  enum class State { loading, loaded, failed };

  static constexpr qreal kMostWidth = 250;
  static constexpr qreal kMostHeight = 220;
  static constexpr qreal kLeastHeight = 160;

  ForgeAuthenticatedScreenshot(QUrl url, ForgeParchmentOwner* owner, QWidget* parent = nullptr);

  // Where a picture of `image` pixels is drawn in a tile of `columnWidth`.
  static QRectF imageRect(const QSize& image, qreal columnWidth);

  const QUrl& url() const { return url_; }
  State state() const;
  const QImage& image() const { return image_; }
  // The chip of a failed tile; none otherwise.
  ForgeAttachmentFileChip* chip() const { return chip_; }
  bool isBusyShown() const;

  // Fetches and decodes the picture unless the tile holds it already or a
  // load is under way. Resolves on the thread of the tile.
  QCoro::Task<> load();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateLook();

  QUrl url_;
  ForgeParchmentOwner* owner_;
  QImage image_;
  bool failed_ = false;
  bool loading_ = false;
  bool everStarted_ = false;
  QWidget* busy_ = nullptr;
  ForgeAttachmentFileChip* chip_ = nullptr;
};
