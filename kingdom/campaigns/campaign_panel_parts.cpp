#include "kingdom/campaigns/campaign_panel_parts.h"

#include <QScrollArea>

#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace CampaignPanelParts {

QHBoxLayout* row(int spacing) {
  auto* layout = new QHBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QVBoxLayout* column(int spacing) {
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

ThemedText* wrapped(const QString& text, const QFont& font, ColorPair color, QWidget* parent) {
  auto* label = new ThemedText(text, font, color, parent);
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

Header header(QWidget* parent, const QString& symbol, ColorPair symbolColor, const QString& title, qreal titleSize,
              const QString& subtitle, std::function<void()> onClose) {
  Header h;
  h.widget = new QWidget(parent);
  h.row = row(11);
  h.row->setContentsMargins(16, 16, 16, 16);
  h.widget->setLayout(h.row);
  auto* tile = new PanelBox({Theme::cardElevated, 1.0, Theme::border, 1.0, 1.5, false, 9, false}, h.widget);
  tile->setFixedSize(34, 34);
  tile->column()->setContentsMargins(8, 8, 8, 8);
  tile->column()->addWidget(new SymbolView(symbol, 17, symbolColor, tile));
  h.row->addWidget(tile);
  auto* titles = column(1);
  titles->addWidget(new ThemedText(title, Theme::display(titleSize), Theme::text, h.widget));
  h.subtitle = new ThemedText(subtitle, Theme::body(11), Theme::textDim, h.widget);
  titles->addWidget(h.subtitle);
  h.row->addLayout(titles, 1);
  auto* close = new PanelButton({}, h.widget);
  close->setObjectName(QStringLiteral("campaign-panel-close"));
  close->add(new SymbolView(QStringLiteral("xmark.circle.fill"), 16, Theme::textFaint, close));
  close->setToolTip(localized("Fermer"));
  close->setAccessibleName(localized("Fermer"));
  QObject::connect(close, &QAbstractButton::clicked, h.widget, [onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  h.row->addWidget(close);
  return h;
}

QScrollArea* scrollColumn(QWidget* parent, int margins, int spacing, QVBoxLayout*& columnOut) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget(scroll);
  content->setAutoFillBackground(false);
  columnOut = new QVBoxLayout(content);
  columnOut->setContentsMargins(margins, margins, margins, margins);
  columnOut->setSpacing(spacing);
  scroll->setWidget(content);
  return scroll;
}

void clear(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clear(inner);
    }
    delete item;
  }
}

QWidget* badge(const QString& text, qreal size, ColorPair textColor, ColorPair fill, qreal fillOpacity, int hpad,
               int vpad, QWidget* parent) {
  auto* box = new PanelBox({fill, fillOpacity, std::nullopt, 1.0, 0, false, 0, true}, parent);
  box->column()->setContentsMargins(hpad, vpad, hpad, vpad);
  box->column()->addWidget(new ThemedText(text, Theme::body(size, true), textColor, box));
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return box;
}

PanelButton* amberButton(const QString& label, qreal size, int hpad, int vpad, qreal radius, QWidget* parent) {
  auto* button = new PanelButton({Theme::amber, 1.0, std::nullopt, 1.0, 0, false, radius, false}, parent);
  button->row()->setContentsMargins(hpad, vpad, hpad, vpad);
  button->add(new ThemedText(label, Theme::body(size, true), Theme::onAccentText, button));
  button->setAccessibleName(label);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

}  // namespace CampaignPanelParts
