/*
 * Chooses between the description, a loading line and an empty notice, then builds the widgets for
 * that choice alone. The choice is made once, in the constructor, and stays in content_; nothing
 * here follows later changes to the ticket.
 */
#include "kingdom/forge/parchment/forge_parchment_description.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/parchment/forge_markdown_text.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/linear/forge_issue_display.h"

// Text wins even while the detail loads. Loading needs both the flag and a ticket with nothing
// readable; all else is empty.
ForgeParchmentDescription::Content ForgeParchmentDescription::content(const LinearIssue& issue,
                                                                      bool isLoadingDetail) {
  // An absent description counts as a blank one, and so does one made of line ends only.
  const QString text = Text::trimWhitespaceAndNewlines(issue.description.value_or(QString()));
  if (!text.isEmpty()) return {Look::text, text};
  if (!isLoadingDetail || ForgeIssueDisplayResolver::hasForgeReadableContent(issue)) return {Look::empty, {}};
  return {Look::loading, {}};
}

ForgeParchmentDescription::ForgeParchmentDescription(const LinearIssue& issue, bool isLoadingDetail,
                                                     UrlOpener* opener, QWidget* parent)
    : QWidget(parent), content_(content(issue, isLoadingDetail)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  switch (content_.look) {
    case Look::text:
      column->addWidget(new ForgeMarkdownText(content_.text, Theme::body(14), Theme::text, 3, opener, this));
      break;
    case Look::empty:
      column->addWidget(
          new ThemedText(Loc::text("Aucune description dans Linear."), Theme::body(13), Theme::textDim, this));
      break;
    case Look::loading: {
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      row->addWidget(ForgeParchmentPaint::busyMark(this, 16));
      // The stretch of 1 gives the spare width to the sentence and keeps the mark at the left.
      row->addWidget(
          new ThemedText(Loc::text("Chargement du ticket Linear…"), Theme::body(13, true), Theme::textDim, this), 1);
      column->addLayout(row);
      break;
    }
  }
}
