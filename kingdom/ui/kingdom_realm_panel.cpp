/*
 * Paints the tile and the borderless button, and assembles the header row and the titled card that
 * hold a panel's content. Both builders return a layout without a parent: the caller must add it
 * to the layout of `owner`, which then takes it over. The texts and the card are created under
 * `owner` straight away.
 */
#include "kingdom/ui/kingdom_realm_panel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/divider.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/panel_button.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

// Multiplies the alpha the colour already has: 0.5 at an opacity of 0.6 becomes 0.3.
QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

}  // namespace

KingdomRealmPanelTile::KingdomRealmPanelTile(QString symbol, ColorPair tint, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), tint_(tint) {
  setFixedSize(30, 30);
}

void KingdomRealmPanelTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tint = Theme::color(tint_, this);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(rect()), 7, 7);
  p.fillPath(tile, withOpacity(tint, 0.14));
  // The inset leaves the symbol a square of 15 in the middle of the 30-point tile.
  IconCatalogue::paint(p, QRectF(rect()).adjusted(7.5, 7.5, -7.5, -7.5), symbol_, tint);
}

KingdomRealmPanelButton::KingdomRealmPanelButton(QString symbol, const QString& text, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  const QFontMetrics metrics(Theme::body(11, true));
  // The symbol's slot of 14 and a gap of 5 put the text at 19, where paintEvent() starts it; a
  // text 60 wide gives a width of 81. The size is fixed from the text given here.
  setFixedSize(14 + 5 + metrics.horizontalAdvance(text) + 2, std::max(metrics.height(), 14) + 4);
}

void KingdomRealmPanelButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor primary = Theme::color(Theme::primary, this);
  // The dimmed colour is the press feedback, for the symbol and the text alike.
  if (isDown()) primary = withOpacity(primary, 0.6);
  IconCatalogue::paint(p, QRectF(0, (height() - 12) / 2.0, 12, 12), symbol_, primary);
  p.setFont(Theme::body(11, true));
  p.setPen(primary);
  p.drawText(QRectF(19, 0, width() - 19, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

namespace KingdomRealmPanel {

QHBoxLayout* header(QWidget* owner, QWidget* tile, const QString& title, const QString& subtitle, QWidget* button) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->setContentsMargins(0, 0, 0, 14);
  row->addWidget(tile);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(new ThemedText(title, Theme::display(21), Theme::text, owner));
  titles->addWidget(new ThemedText(subtitle, Theme::body(11, false), Theme::textDim, owner));
  row->addLayout(titles);
  // The stretch takes the spare width and so pushes the button to the right edge.
  row->addStretch(1);
  row->addWidget(button);
  return row;
}

// The capitals are made here, so callers pass the title in its normal case. With no rows the
// heading stands over an empty card.
QVBoxLayout* section(QWidget* owner, const QString& title, const QList<QWidget*>& rows) {
  auto* section = new QVBoxLayout;
  section->setSpacing(6);
  auto* heading = new ThemedText(title.toUpper(), Theme::body(11, true), Theme::textFaint, owner);
  heading->setContentsMargins(4, 0, 0, 0);
  section->addWidget(heading);
  auto* card = new PanelBox({Theme::card, 0.72, std::nullopt, 0, 0, false, 8}, owner);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    // The line goes before each row but the first, so three rows get two lines.
    if (i > 0) {
      auto* line = new Divider(Qt::Horizontal, 0.28, card);
      line->setObjectName(QStringLiteral("realm-panel-divider"));
      card->column()->addWidget(line);
    }
    card->column()->addWidget(rows[i]);
  }
  section->addWidget(card);
  return section;
}

}  // namespace KingdomRealmPanel
