#include "calendar/card/card_rows.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/quest_card_model.h"

namespace {

class Icon : public QWidget {
 public:
  Icon(QString symbol, ColorPair tint, int side, QWidget* parent)
      : QWidget(parent), symbol_(std::move(symbol)), tint_(tint), side_(side) {
    setFixedSize(16, side + 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - side_) / 2.0, (height() - side_) / 2.0, side_, side_);
    IconCatalogue::paint(p, box, symbol_, Theme::color(tint_, this));
  }

 private:
  QString symbol_;
  ColorPair tint_;
  int side_;
};

}  // namespace

namespace CardRows {

ColorPair color(CardTint tint) {
  switch (tint) {
    case CardTint::text:
      return Theme::text;
    case CardTint::textDim:
      return Theme::textDim;
    case CardTint::textFaint:
      return Theme::textFaint;
    case CardTint::primary:
      return Theme::primary;
    case CardTint::ember:
      return Theme::ember;
    case CardTint::amber:
      return Theme::amber;
  }
  return Theme::text;
}

QWidget* symbol(const QString& symbol, ColorPair tint, int side, QWidget* parent) {
  return new Icon(symbol, tint, side, parent);
}

QWidget* row(const QString& symbol, const QString& text, ColorPair tint, QWidget* parent,
             Qt::Alignment symbolAlignment) {
  auto* line = new QWidget(parent);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(9);
  layout->addWidget(new Icon(symbol, tint, 12, line), 0, symbolAlignment);
  auto* label = new ThemedText(text, Theme::body(13), Theme::text, line);
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Ignored,
                       QSizePolicy::Preferred);  // wraps to the column instead of widening it
  // Its least height is one line: the rest follows from the column's width.
  // (Left to its hint, it would be the text wrapped a few letters wide,
  // and a scrolling host would keep that much room below the card.)
  label->setMinimumHeight(QFontMetrics(label->textFont()).height());
  layout->addWidget(label, 1);
  return line;
}

}  // namespace CardRows
