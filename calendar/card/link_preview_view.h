#pragma once
// A web link shown as a chip: a lettered badge, a title on at most two
// lines, the link's host shortened in its middle, and an outward arrow, on
// the raised colour. The chip only paints: its host clips it, outlines it,
// makes it clickable and opens the link.
//
// The title comes from the page itself, read each time the chip is shown
// (no cache) through the page-title source, which reads on the network's own
// thread; until it comes, or when the page gives none, the chip shows the
// title derived from the link (LinkDisplay). Its state is written here, on
// the main thread, and only while it still shows the link that was asked
// for: a late title of a former link is dropped.

#include <QUrl>
#include <QWidget>
#include <optional>

class PageTitleSource;

class LinkPreviewView : public QWidget {
  Q_OBJECT

 public:
  // The source must outlive the chip.
  LinkPreviewView(QUrl url, PageTitleSource& titles, QWidget* parent = nullptr);

  const QUrl& url() const { return url_; }
  // Another link: its title is read at once when the chip shows.
  void setUrl(const QUrl& url);

  // The page's title once read for the link shown; absent before, and when
  // the page gave none.
  const std::optional<QString>& metadataTitle() const { return metadataTitle_; }
  QString displayTitle() const;
  QString hostLabel() const;
  QString badgeLetter() const;
  // What the chip paints at a width: the title's lines (at most two, the
  // last one elided when the title runs longer) and the host's one line,
  // shortened in its middle.
  QStringList titleLines(int width) const;
  QString hostLine(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A read for the link shown has ended, with a title or without.
  void titleRead();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void loadMetadataTitle();
  int textWidth(int width) const;

  QUrl url_;
  PageTitleSource& titles_;
  std::optional<QString> metadataTitle_;
};
