#include "social/onboarding/choice_row.h"

#include <QVBoxLayout>

#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

PanelStyle styleFor(bool selected) {
  PanelStyle style;
  style.fill = selected ? Theme::primary : Theme::card;
  style.fillOpacity = selected ? 0.14 : 1.0;
  style.stroke = selected ? Theme::primaryBright : Theme::border;
  style.strokeWidth = 2;
  style.radius = 12;
  return style;
}

}  // namespace

ChoiceRow::ChoiceRow(Content content, bool selected, QWidget* parent)
    : PanelButton(styleFor(selected), parent) {
  setText(content.title);
  setCheckable(true);
  setFixedWidth(kMaxWidth);
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);

  row()->setContentsMargins(14, content.verticalPadding, 14, content.verticalPadding);
  row()->setSpacing(14);
  content.picture->setParent(this);
  add(content.picture);
  auto* words = new QWidget(this);
  auto* column = new QVBoxLayout(words);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new ThemedText(content.title, Theme::body(content.titleSize, true), Theme::text, words));
  if (!content.subtitle.isEmpty()) {
    auto* line = new ThemedText(content.subtitle, Theme::body(12), Theme::textDim, words);
    line->setWordWrap(true);
    column->addWidget(line);
  }
  add(words, 1);
  row()->addSpacing(8);
  mark_ = new SymbolView(QStringLiteral("circle"), 18, Theme::border, this);
  add(mark_);
  setSelected(selected);
}

void ChoiceRow::setSelected(bool selected) {
  setChecked(selected);
  setPanelStyle(styleFor(selected));
  mark_->setSymbol(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                   selected ? Theme::primaryBright : Theme::border);
}

bool ChoiceRow::hasHeightForWidth() const { return true; }

int ChoiceRow::heightForWidth(int width) const { return row()->totalHeightForWidth(width); }
