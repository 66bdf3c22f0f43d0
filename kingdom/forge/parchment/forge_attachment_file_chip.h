#pragma once
// A file attached to a ticket, as a compact chip that names it and opens it
// in the browser (through the UrlOpener) when clicked. The name is shown as
// plain text, shortened in the middle when it is too long, so that its
// beginning and its extension stay in view. A picture that could not be
// shown wears the same chip.

#include <QAbstractButton>
#include <QUrl>
#include <optional>

class UrlOpener;

class ForgeAttachmentFileChip : public QAbstractButton {
  Q_OBJECT

 public:
  ForgeAttachmentFileChip(QUrl url, std::optional<QString> title, UrlOpener* opener, QWidget* parent = nullptr);

  // The title when it holds more than white space (kept as it is), else the
  // last part of the URL's path, escapes decoded, when it has a dot, else
  // "Pièce jointe", the same in every language.
  static QString displayName(const QUrl& url, const std::optional<QString>& title);
  QString displayName() const { return displayName(url_, title_); }
  const QUrl& url() const { return url_; }
  // The name as painted at the chip's width.
  QString shownName() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QUrl url_;
  std::optional<QString> title_;
};
