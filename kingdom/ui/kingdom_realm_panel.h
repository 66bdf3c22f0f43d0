#pragma once
// The pieces the realm detail panels share: a header of a symbol tile, a
// title with its line below and a borderless button on the right; and a
// group of rows under its title in capitals, on a soft card with a line
// between two rows.

#include <QAbstractButton>
#include <QList>
#include <QString>

#include "app/ui/color_pair.h"

class QHBoxLayout;
class QVBoxLayout;

// A symbol in its colour on a 30-point tile of the same colour, faint.
class KingdomRealmPanelTile : public QWidget {
 public:
  KingdomRealmPanelTile(QString symbol, ColorPair tint, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString symbol_;
  ColorPair tint_;
};

// A symbol and a bold text in the primary colour, with no chrome.
class KingdomRealmPanelButton : public QAbstractButton {
 public:
  KingdomRealmPanelButton(QString symbol, const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString symbol_;
};

namespace KingdomRealmPanel {

// The tile, the title over its line, then the button at the far right; 14
// points below. The widgets go under `owner`.
QHBoxLayout* header(QWidget* owner, QWidget* tile, const QString& title, const QString& subtitle, QWidget* button);

// The title in capitals over a card holding `rows` in order, a line (named
// "realm-panel-divider") between two rows and none under the last.
QVBoxLayout* section(QWidget* owner, const QString& title, const QList<QWidget*>& rows);

}  // namespace KingdomRealmPanel
