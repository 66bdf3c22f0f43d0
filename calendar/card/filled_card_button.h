#pragma once
// The card's filled button: a leading symbol, a bold title and a trailing
// symbol at the far edge, in the text colour for accents, on a rounded
// rectangle filled with the tint and outlined in the border colour. It takes
// the full width it is given. The directions, ticket, join and share buttons
// wear it; the share button has no trailing symbol (an empty name). While
// its action is on its way a busy mark takes the leading symbol's place; a
// disabled button is drawn faded.

#include <QAbstractButton>
#include <optional>

#include "app/ui/color_pair.h"

class FilledCardButton : public QAbstractButton {
  Q_OBJECT

 public:
  FilledCardButton(const QString& title, QString leadingSymbol, QString trailingSymbol, ColorPair tint,
                   QWidget* parent = nullptr);

  // The busy mark, turned by that many degrees, instead of the leading
  // symbol; none puts the symbol back.
  void setBusy(std::optional<qreal> degrees);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int trailingRoom() const;

  QString leading_;
  QString trailing_;
  ColorPair tint_;
  std::optional<qreal> busy_;
};
