#pragma once
// How the fight sheets lay out and draw their columns in one walk: without a
// painter the pen only measures, with one it also draws, so the layout and
// the picture never disagree.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "app/ui/color_pair.h"
#include "social/scourge/scourge_card.h"

class QPainter;
class QWidget;

class ScourgePen {
 public:
  static constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

  // A colour at `alpha` times its own opacity.
  static QColor faded(QColor color, qreal alpha);

  ScourgePen(QPainter* painter, const QWidget* widget) : p_(painter), w_(widget) {}
  bool drawing() const { return p_ != nullptr; }
  QPainter* painter() const { return p_; }
  const QWidget* widget() const { return w_; }
  QColor color(ColorPair pair) const;
  // The same pen, measuring only.
  ScourgePen measuring() const { return ScourgePen(nullptr, w_); }

  // Wrapped text from the top-left of `area`; the height it takes.
  qreal text(const QRectF& area, const QString& text, const QFont& font, ColorPair pair, qreal alpha = 1,
             int flags = kWrapFlags) const;
  // One line that may hold emoji, its top-left at `at`; the width it takes.
  qreal line(const QPointF& at, const QString& text, const QFont& font, const QColor& color) const;
  // A section's heading; the height it takes.
  qreal label(const QRectF& area, const QString& text) const;
  void symbol(const QRectF& rect, const QString& name, ColorPair pair, qreal alpha = 1) const;
  void capsule(const QRectF& rect, const QColor& fill) const;
  void rounded(const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke = QColor(),
               qreal strokeWidth = 0) const;
  void divider(qreal left, qreal right, qreal y, qreal alpha) const;
  void spinner(const QRectF& rect) const;

  // A card around content laid by `content` (given the content's area,
  // returning its height); the card's height.
  template <class F>
  qreal card(qreal top, qreal left, qreal width, const ScourgeCard::Colors& colors, F&& content) const {
    const QRectF measured(left, top, width, 0);
    const qreal height = content(measuring(), ScourgeCard::contentRect(QRectF(
                                                  measured.topLeft(), ScourgeCard::size(0, width))));
    const QRectF box(QPointF(left, top), ScourgeCard::size(height, width));
    if (p_) {
      ScourgeCard::paint(*p_, box, colors);
      content(*this, ScourgeCard::contentRect(box));
    }
    return box.height();
  }

 private:
  QPainter* p_;
  const QWidget* w_;
};
