/*
 * Builds one selectable row out of a badge capsule, a title that takes the spare width, and a
 * trailing mark. The panel style and the mark both depend on the selected state, and setSelected
 * changes them together, so the two cannot disagree. Nothing here toggles on a click: the owner
 * has to call setSelected on the row that gains the selection and on the one that loses it.
 */
#include "social/expeditions/expedition_candidate_row.h"

#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

ExpeditionCandidateRow::ExpeditionCandidateRow(const ExpeditionCandidate& candidate, bool selected,
                                               QWidget* parent)
    : PanelButton(styleFor(selected), parent), selected_(selected) {
  row()->setContentsMargins(12, 12, 12, 12);
  row()->setSpacing(12);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* badge = new PanelBox(PanelStyle{Theme::primary, 0.14, std::nullopt, 1.0, 1.5, false, 0, true}, this);
  badge->column()->setContentsMargins(8, 4, 8, 4);
  badge->column()->addWidget(new ThemedText(candidate.badge, Theme::body(11, true), Theme::text, badge));
  badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  add(badge);

  auto* title = new ThemedText(candidate.title, Theme::body(14, true), Theme::text, this);
  title->setWordWrap(true);
  title->setMaximumLines(2);
  // The row is as wide as the list; the title wraps in what the badge and
  // the mark leave.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The stretch of 1 gives the title the width that is left, since its Ignored policy asks for
  // none of its own.
  add(title, 1);

  mark_ = new SymbolView(QString(), 18, Theme::textFaint, this);
  mark_->setFixedSize(18, 18);
  add(mark_);
  setAccessibleName(candidate.title);
  // Has to come after mark_ is created, because setSelected dereferences it.
  setSelected(selected);
}

PanelStyle ExpeditionCandidateRow::styleFor(bool selected) {
  if (selected) return PanelStyle{Theme::primary, 0.12, Theme::primaryBright, 1.0, 2, false, 10, false};
  return PanelStyle{Theme::card, 1.0, Theme::border, 0.25, 1, false, 10, false};
}

void ExpeditionCandidateRow::setSelected(bool selected) {
  selected_ = selected;
  setPanelStyle(styleFor(selected));
  if (selected) {
    mark_->setSymbol(QStringLiteral("checkmark.circle.fill"), Theme::primaryBright);
  } else {
    mark_->setSymbol(QStringLiteral("circle"), Theme::textFaint);
  }
}
