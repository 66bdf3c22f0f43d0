#pragma once
// A ticket's text as written in Linear, read as light Markdown: the runs of
// InlineMarkdown become character formats of a read-only, selectable text
// that wraps and takes the height of all its lines. Nothing in it is ever
// read as markup, and it loads nothing: no picture, no file, no page. A
// link leaves through the UrlOpener, which lets only web and mail links go.

#include <QTextBrowser>

#include "app/ui/color_pair.h"

class UrlOpener;

class ForgeMarkdownText : public QTextBrowser {
  Q_OBJECT

 public:
  // `lineSpacing` is added between the lines, in points.
  ForgeMarkdownText(QString text, QFont font, ColorPair color, qreal lineSpacing, UrlOpener* opener,
                    QWidget* parent = nullptr);

  const QString& markdown() const { return markdown_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();

  QString markdown_;
  ColorPair color_;
  qreal lineSpacing_ = 0;
};
