#pragma once
// One button of the card's action row: its symbol, its title and an optional
// key cap (a label only: the button binds no key), on a rounded rectangle
// outlined in its tint, or filled with it. Its title is also its tooltip; a
// title too long for the button shrinks a little, then is cut.

#include <QAbstractButton>

#include "app/ui/color_pair.h"

class ActionButton : public QAbstractButton {
  Q_OBJECT

 public:
  ActionButton(const QString& title, QString symbol, QString key, ColorPair tint, bool filled,
               QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  const QString& key() const { return key_; }
  bool isFilled() const { return filled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A square cap for a letter, wider for a key's name ("Suppr").
  int capWidth() const;

  QString symbol_;
  QString key_;
  ColorPair tint_;
  bool filled_;
};
