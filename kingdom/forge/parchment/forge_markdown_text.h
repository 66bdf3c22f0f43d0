#pragma once
// A ticket's text as written in Linear, read as light Markdown: the runs of
// InlineMarkdown become character formats of a read-only text that wraps,
// takes the height of all its lines and can be selected and copied. Nothing
// in it is ever read as markup, and it loads nothing: no picture, no file,
// no page. A link leaves through the UrlOpener, which lets only web and mail
// links go. Drawn straight from its document: a parchment shows dozens.

#include <QHash>
#include <QTextCursor>
#include <QWidget>

#include "app/ui/color_pair.h"

class QTextDocument;
class UrlOpener;

class ForgeMarkdownText : public QWidget {
  Q_OBJECT

 public:
  // `lineSpacing` is added between the lines, in points.
  ForgeMarkdownText(QString text, QFont font, ColorPair color, qreal lineSpacing, UrlOpener* opener,
                    QWidget* parent = nullptr);

  const QString& markdown() const { return markdown_; }
  QTextDocument* document() const { return document_; }
  QString selectedText() const;
  // What a click on a link does.
  void activateLink(const QString& href);
  // The text as shown: an empty task box keeps a space wide enough to read.
  static QString withVisibleBoxes(QString text);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void render();
  void layOut(int width) const;
  int positionAt(const QPointF& point) const;

  QString markdown_;
  ColorPair color_;
  qreal lineSpacing_ = 0;
  UrlOpener* opener_ = nullptr;
  QTextDocument* document_ = nullptr;
  QTextCursor selection_;
  QString pressedLink_;
  bool dragged_ = false;
  mutable QHash<int, int> heights_;  // by width, while the text and font stay
};
