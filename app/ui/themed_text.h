#pragma once
// One line of text in a theme font and colour pair, resolved at paint time;
// elided at the end when narrower than its text. Wrapped, it can be held to
// a number of lines, the last one elided. Emoji are drawn in colour.

#include <QHash>
#include <QStringList>
#include <QWidget>

#include "app/ui/color_pair.h"

class ThemedText : public QWidget {
  Q_OBJECT

 public:
  ThemedText(QString text, QFont font, ColorPair color, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  const QFont& textFont() const { return font_; }
  void setColor(ColorPair color);
  // Extra space between letters, in pixels.
  void setTracking(qreal tracking);
  void setItalic(bool italic);
  // Wraps at word boundaries instead of eliding; as wide as the text or the
  // maximum width, whichever is smaller.
  void setWordWrap(bool wrap);
  // With word wrap: at most this many lines (0, the default: no limit).
  void setMaximumLines(int lines);
  // Left (the default) or centred, within the contents margins.
  void setAlignment(Qt::Alignment alignment);

  bool hasHeightForWidth() const override { return wrap_; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QStringList& wrappedLines(int width) const;

  QString text_;
  QFont font_;
  ColorPair color_;
  bool wrap_ = false;
  int maxLines_ = 0;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  mutable QHash<int, QStringList> wrapped_;  // lines by width, while the text and font stay
};
