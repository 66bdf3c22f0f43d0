/*
 * Builds the contents of three popovers as widget trees: the threat scale, the XP calculation and
 * the companions. Each of them starts from a Content of fixed width, has frame() install its
 * column, then adds a title and the lines of its model in order. The widgets are snapshots of the
 * data given. The contents are returned without a parent, so the caller has to take ownership of
 * them.
 */
#include "calendar/card/card_popovers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/card_rows.h"
#include "rules/core/loc.h"

namespace {

constexpr int kPad = 13;

// A popover's content: a fixed width, and the height its wrapped lines take
// at that width (the overlay sizes it by its hint).
class Content : public QWidget {
 public:
  // The width is fixed before any line is added, since sizeHint() works from it.
  Content(int width, const QString& name) {
    setObjectName(name);
    setFixedWidth(width);
  }

  QSize sizeHint() const override {
    // frame() must have installed the layout before the hint is asked for. The height of wrapped
    // lines depends on the width, and setFixedWidth() has already settled what width() returns,
    // even before the popover is shown.
    const QLayout* column = layout();
    const int height =
        column->hasHeightForWidth() ? column->totalHeightForWidth(width()) : column->totalSizeHint().height();
    return {width(), height};
  }
  // Its lines never get narrower than the popover.
  QSize minimumSizeHint() const override { return sizeHint(); }
};

// The popover's column at its fixed width.
QVBoxLayout* frame(QWidget* content, int spacing) {
  // Margins of 13 leave 214 for the lines of a popover 240 wide, and 224 in one of 250.
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPad, kPad, kPad, kPad);
  column->setSpacing(spacing);
  return column;
}

ThemedText* title(const QString& text, QWidget* parent) {
  auto* label = new ThemedText(text, Theme::body(9, true), Theme::textFaint, parent);
  label->setTracking(1);
  return label;
}

ThemedText* wrapped(const QString& text, const QFont& font, ColorPair color, QWidget* parent) {
  auto* label = new ThemedText(text, font, color, parent);
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // wraps to the popover's width
  return label;
}

}  // namespace

namespace CardPopovers {

QWidget* threat(const QList<ThreatRow>& rows) {
  auto* content = new Content(240, QStringLiteral("questCard.threatPopover"));
  QVBoxLayout* column = frame(content, 7);
  column->addWidget(title(Loc::string("questCard.threatScale", "ÉCHELLE DE MENACE"), content));
  for (const ThreatRow& row : rows) {
    auto* line = new QHBoxLayout;
    line->setSpacing(7);
    auto* tier = new ThemedText(QString::number(row.tier), Theme::body(10, true),
                                row.current ? Theme::ember : Theme::textFaint, content);
    tier->setAlignment(Qt::AlignHCenter);
    // The same width for every tier, with the number centred in it, keeps the names aligned in one
    // column.
    tier->setFixedWidth(11);
    line->addWidget(tier);
    // The current tier stands out by weight and colour here, and by the extra word at the end of
    // its line.
    auto* monster = new ThemedText(row.text, Theme::body(12, row.current),
                                   row.current ? Theme::text : Theme::textDim, content);
    monster->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // one line, cut
    line->addWidget(monster, 1);
    line->addSpacing(6);
    if (row.current)
      line->addWidget(new ThemedText(Loc::string("questCard.threatCurrent", "actuel"), Theme::body(9, true),
                                     Theme::ember, content));
    column->addLayout(line);
  }
  return content;
}

// The label and its value are both held to the top, so the label stays beside the first line of a
// value that wraps. In the XP popover the value gets 250 - 26 - 38 - 8 = 178.
QWidget* popLine(const PopLine& line, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* label = new ThemedText(line.label, Theme::body(11, true), Theme::textFaint, row);
  label->setFixedWidth(38);
  layout->addWidget(label, 0, Qt::AlignTop);
  layout->addWidget(
      wrapped(line.value, Theme::body(12, line.strong), line.strong ? Theme::primary : Theme::textDim, row),
      1, Qt::AlignTop);
  return row;
}

QWidget* xp(const XPExplanation& explanation) {
  auto* content = new Content(250, QStringLiteral("questCard.xpPopover"));
  QVBoxLayout* column = frame(content, 7);
  column->addWidget(title(Loc::string("questCard.xpCalculation", "CALCUL DE L'XP"), content));
  // The base text replaces the whole calculation: neither the lines nor the note are shown with
  // it.
  if (explanation.baseOnly) {
    column->addWidget(wrapped(*explanation.baseOnly, Theme::body(12), Theme::textDim, content));
    return content;
  }
  // With three lines the rule comes before the one at index 2; a single line has the rule right
  // above it, and an empty list adds neither.
  for (qsizetype i = 0; i < explanation.lines.size(); ++i) {
    // The total stands under a rule.
    if (i == explanation.lines.size() - 1) column->addWidget(new Divider(Qt::Horizontal, 0.4, content));
    column->addWidget(popLine(explanation.lines[i], content));
  }
  column->addWidget(wrapped(explanation.note, Theme::body(10), Theme::textFaint, content));
  return content;
}

QWidget* companions(const CompanionsPopover& popover) {
  auto* content = new Content(250, QStringLiteral("questCard.companionsPopover"));
  QVBoxLayout* column = frame(content, 6);
  column->addWidget(title(Loc::string("questCard.companionsTitle", "COMPAGNONS"), content));
  // countText, lines and more are shown independently of one another, so the model has to keep
  // them in agreement.
  if (popover.countText)
    column->addWidget(new ThemedText(*popover.countText, Theme::body(12), Theme::textDim, content));
  for (const CardCompanion& companion : popover.lines) {
    auto* line = new QHBoxLayout;
    line->setSpacing(7);
    line->addWidget(CardRows::symbol(companion.icon, CardRows::color(companion.tint), 10, content));
    auto* name = new ThemedText(companion.name, Theme::body(12), Theme::textDim, content);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // one line, cut
    // The stretch hands the name what the symbol leaves of the 224, and a longer name can't push
    // the popover wider.
    line->addWidget(name, 1);
    column->addLayout(line);
  }
  if (popover.more)
    column->addWidget(new ThemedText(*popover.more, Theme::body(10), Theme::textFaint, content));
  return content;
}

}  // namespace CardPopovers
