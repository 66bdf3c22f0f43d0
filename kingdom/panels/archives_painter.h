#pragma once
// What the archives' two registers paint with: theme colours at an opacity,
// rounded boxes and capsules, one-line and wrapped texts, symbols and
// sprites. Without a painter it only measures, so that a column's laid-out
// height and its picture come from one walk.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"

class QPainter;
class QWidget;

struct ArchivesPainter {
  QPainter* painter = nullptr;
  const QWidget* widget = nullptr;

  QColor colour(ColorPair pair, qreal opacity = 1) const;
  void box(const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke = {}, qreal strokeWidth = 0) const;
  // One line cut with an ellipsis; its height.
  qreal line(const QRectF& rect, const QString& text, const QFont& font, const QColor& colour,
             Qt::Alignment alignment = Qt::AlignLeft) const;
  // Broken into lines at the rect's width; its height.
  qreal paragraph(const QPointF& at, qreal width, const QString& text, const QFont& font, const QColor& colour,
                  Qt::Alignment alignment = Qt::AlignLeft) const;
  // A capsule around the text; its size.
  QSizeF pill(const QPointF& at, const QString& text, const QFont& font, const QColor& textColour,
              const QColor& fill, qreal padX, qreal padY) const;
  void symbol(const QRectF& rect, const QString& name, const QColor& colour) const;
  void sprite(const QRectF& rect, const std::optional<QString>& asset, const QString& fallback,
              qreal opacity = 1) const;

  static qreal height(const QFont& font);
  static QSizeF pillSize(const QString& text, const QFont& font, qreal padX, qreal padY);
};
