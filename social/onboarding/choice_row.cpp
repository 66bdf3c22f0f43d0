/*
 * Builds a checkable card from a picture, a title, an optional subtitle and a check mark, laid out
 * in a row of fixed width. The constructor creates the children, then lets setSelected() bring the
 * card and the mark to the given state.
 */
#include "social/onboarding/choice_row.h"

#include <QVBoxLayout>

#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/onboarding/onboarding_layout.h"

namespace {

constexpr int kMarkSize = 18;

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
  // A click on a checkable button flips its checked state before clicked() is emitted, so clicking
  // a chosen row unchecks it. The owner's click handler has to call setSelected() to settle the
  // state again.
  setCheckable(true);
  setFixedWidth(kMaxWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  row()->setContentsMargins(14, content.verticalPadding, 14, content.verticalPadding);
  row()->setSpacing(14);
  content.picture->setParent(this);
  add(content.picture);
  // The row is as wide as the flow's column: the words get what the
  // picture, the check mark and the gaps leave, and wrap in it.
  const int wordsWidth = kMaxWidth - 2 * 14 - content.picture->sizeHint().width() - 2 * 14 - kMarkSize;
  auto* words = new QWidget(this);
  auto* column = new QVBoxLayout(words);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* title = new ThemedText(content.title, Theme::body(content.titleSize, true), Theme::text, words);
  // For example, a picture 30 wide leaves 440 - 28 - 30 - 28 - 18 = 336 for the words.
  title->setFixedWidth(wordsWidth);
  column->addWidget(title);
  if (!content.subtitle.isEmpty())
    column->addWidget(
        OnboardingLayout::sentence(content.subtitle, 12, Theme::textDim, wordsWidth, words, false));
  add(words, 1);
  mark_ = new SymbolView(QStringLiteral("circle"), kMarkSize, Theme::border, this);
  add(mark_);
  // Has to come after mark_ is created, since setSelected() changes its symbol.
  setSelected(selected);
}

void ChoiceRow::setSelected(bool selected) {
  setChecked(selected);
  setPanelStyle(styleFor(selected));
  mark_->setSymbol(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                   selected ? Theme::primaryBright : Theme::border);
}
