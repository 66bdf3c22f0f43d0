#pragma once
// Rounded panels of the forms: a box that holds a column of rows, and a
// button whose whole rectangle is clickable, each filled and outlined in
// theme colours (a dashed outline for what is only a name, a capsule for a
// chip). The children of a button let the mouse through to it.

#include <QAbstractButton>
#include <QBoxLayout>
#include <QImage>
#include <QWidget>
#include <optional>

#include "app/ui/color_pair.h"

struct PanelStyle {
  std::optional<ColorPair> fill;
  qreal fillOpacity = 1.0;
  std::optional<ColorPair> stroke;
  qreal strokeOpacity = 1.0;
  qreal strokeWidth = 1.5;
  bool dashed = false;  // dashes of 3 and gaps of 3
  qreal radius = 10;
  bool capsule = false;  // the radius is half the height
};

// A column of rows on a rounded panel.
class PanelBox : public QWidget {
  Q_OBJECT

 public:
  PanelBox(PanelStyle style, QWidget* parent = nullptr);
  QVBoxLayout* column() const { return column_; }
  void setPanelStyle(PanelStyle style);
  // Draws its panel from a picture kept for its size, style and appearance:
  // a tall card, or rows painted again at every click, then copy their
  // rounded shape instead of filling and stroking it each time.
  void keepPanelPicture() { keepsPicture_ = true; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PanelStyle style_;
  QVBoxLayout* column_;
  bool keepsPicture_ = false;
  QImage kept_;
  Appearance keptAppearance_ = Appearance::light;
};

// A clickable row of widgets on a rounded panel (or on nothing). Reached by
// the keyboard (Tab, Shift+Tab, a key), it shows a ring in the accent colour
// around its panel while it keeps the focus; a click gives no ring. Space
// presses it, and so do Return and Enter once it is a form's default.
class PanelButton : public QAbstractButton {
  Q_OBJECT

 public:
  PanelButton(PanelStyle style, QWidget* parent = nullptr);
  QHBoxLayout* row() const { return row_; }
  // Added to the row; the mouse goes through it to the button.
  void add(QWidget* widget, int stretch = 0);
  void setPanelStyle(PanelStyle style);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Whether the focus ring is drawn now.
  bool showsFocusRing() const { return hasFocus() && keyboardFocus_; }
  void setDefault(bool isDefault) { default_ = isDefault; }
  bool isDefault() const { return default_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab on the one control of a window keeps it there: the ring shows all
  // the same.
  bool focusNextPrevChild(bool next) override;

 private:
  PanelStyle style_;
  QHBoxLayout* row_;
  bool keyboardFocus_ = false;
  bool default_ = false;
};
