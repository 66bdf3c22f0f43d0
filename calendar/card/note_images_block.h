#pragma once
// The quest card's "SCREENSHOTS" block: one cell per picture of the notes,
// stacked, each as wide as the card. A cell shows a progress indicator while
// its picture is read through the public-web fetcher, then the picture
// scaled to the width; a picture that cannot be had (refused, too large,
// unreachable, not a picture) leaves the link "Screenshot indisponible",
// which opens the address through the URL opener.

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "app/link_services.h"
#include "services/http/public_web_request.h"

class NoteImageCell : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { loading, loaded, failed };

  // The services must outlive the cell; reading starts at once.
  NoteImageCell(QUrl url, const LinkServices& services, QWidget* parent = nullptr);

  const QUrl& url() const { return url_; }
  Phase phase() const { return phase_; }
  // The failed cell's link; none in the other phases.
  QWidget* failureLink() const { return failure_; }

  // A screenshot's read: https only, at most 3 redirects, 10 MiB, 15 s.
  static PublicWebRequest request(const QUrl& url);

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
  void load();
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
  // The services must outlive the block.
  NoteImagesBlock(const QList<QUrl>& urls, const LinkServices& services, QWidget* parent = nullptr);

  QList<NoteImageCell*> cells() const;
};
