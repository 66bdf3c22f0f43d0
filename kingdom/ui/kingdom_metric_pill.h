#pragma once
// One figure with its label and a tinted symbol on a card: the kingdom
// sidebar's totals. It stretches to the width offered; a long value is
// drawn whole (the pill never elides it).

#include <QWidget>

#include "app/ui/color_pair.h"

class KingdomMetricPill : public QWidget {
  Q_OBJECT

 public:
  KingdomMetricPill(QString title, QString value, QString systemImage, ColorPair color, QWidget* parent = nullptr);

  void setValue(const QString& value);
  const QString& title() const { return title_; }
  const QString& value() const { return value_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kPadding = 10;
  static constexpr int kTile = 24;
  static constexpr int kSpacing = 9;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QString value_;
  QString systemImage_;
  ColorPair color_;
};
