#pragma once
// The quest card's "SCREENSHOTS" block: one cell for each of the first
// eight pictures of the notes, stacked, each as wide as the card, then a
// link for each picture past them. A cell shows a progress indicator while
// its picture waits and is read through the public-web fetcher (two at a
// time), then the picture scaled to the width; a picture that cannot be had
// (refused, too large, unreachable, not a picture) leaves the link
// "Screenshot indisponible". Every link opens its address through the URL
// opener.
//
// What notes may hold is bounded by nothing: so are the pictures shown, each
// read at no more than 2048 pixels on its longer side and 16 MiB
// (PublicWebImage::Fit). The pictures and the reads not yet started go with
// the block; the two under way end without it.

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "app/link_services.h"
#include "services/http/public_web_image.h"
#include "services/http/public_web_request.h"

class NoteImageCell : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { loading, loaded, failed };

  // The services must outlive the cell. It shows its progress indicator
  // until load() has read its picture.
  NoteImageCell(QUrl url, const LinkServices& services, QWidget* parent = nullptr);

  // Reads the picture; phaseChanged tells when it is there or failed. Once.
  void load();

  const QUrl& url() const { return url_; }
  Phase phase() const { return phase_; }
  // The picture as read (loaded); null in the other phases.
  const QImage& image() const { return image_; }
  // The failed cell's link; none in the other phases.
  QWidget* failureLink() const { return failure_; }

  // A screenshot's read: https only, at most 3 redirects, 10 MiB, 15 s.
  static PublicWebRequest request(const QUrl& url);
  // What a screenshot is made to fit as it is decoded.
  static PublicWebImage::Fit fit() { return {}; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void phaseChanged(Phase phase);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeChildren();
  void settle(std::optional<QImage> image);

  QUrl url_;
  const LinkServices& services_;
  Phase phase_ = Phase::loading;
  QImage image_;
  QPointer<QWidget> progress_;
  QPointer<QWidget> failure_;
};

class NoteImagesBlock : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMostPictures = 8;
  static constexpr int kMostReadsAtOnce = 2;

  // The services must outlive the block.
  NoteImagesBlock(const QList<QUrl>& urls, const LinkServices& services, QWidget* parent = nullptr);

  QList<NoteImageCell*> cells() const;
  // The links of the pictures past the first kMostPictures, in order.
  QList<QAbstractButton*> links() const;

 private:
  void readNext();

  QList<QPointer<NoteImageCell>> waiting_;
  int reading_ = 0;
};
