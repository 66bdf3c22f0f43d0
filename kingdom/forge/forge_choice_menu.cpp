/*
 * Turns people into menu choices, choices into the kit's list sections, and draws the button that
 * opens them. A label keeps a function rather than a list: a click runs `openMenu`, which calls
 * that function through `menuSections` and shows the result. Picking a row calls back with a scope
 * and changes no mark here; the marks follow when the function is next asked.
 */
#include "kingdom/forge/forge_choice_menu.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// Stands on both sides of the title. `sizeHint` and `paintEvent` must agree on it, or a title
// given its full width would be cut.
constexpr double kChoiceGap = 6;

}  // namespace

QString ForgeChoiceMenu::memberTitle(const KingdomLivePerson& person) {
  return person.isCurrentUser ? Format::format(Loc::text("%@ · moi"), {person.name}) : person.name;
}

// The team row has to come first, because `sections` sets index 0 apart from the rest.
QList<ForgeMenuChoice> ForgeChoiceMenu::members(const QList<KingdomLivePerson>& members, bool teamChecked,
                                                const std::optional<QString>& checkedPersonID,
                                                const std::function<void(const ForgeBoardScope&)>& pick) {
  QList<ForgeMenuChoice> choices;
  choices.append({Loc::text("Toute l'équipe"), teamChecked, [pick] { pick(ForgeBoardScope::team()); }});
  for (const KingdomLivePerson& member : members) {
    // Copied out because the row's closure is kept after this loop, when `member` no longer refers
    // to anything.
    const QString id = member.id;
    // An absent `checkedPersonID` equals no id, so no member is checked then.
    choices.append({Format::format(Loc::text("%@ — %lld"), {memberTitle(member), member.issueCount}),
                    checkedPersonID == member.id, [pick, id] { pick(ForgeBoardScope::person(id)); }});
  }
  return choices;
}

// Both sections exist whatever the input: A, B, C becomes {A} and {B, C}, and no choices gives two
// empty ones.
QList<ChoiceList::Section> ForgeChoiceMenu::sections(const QList<ForgeMenuChoice>& choices) {
  QList<ChoiceList::Section> out{{}, {}};
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const ForgeMenuChoice& choice = choices[i];
    const QString symbol = choice.checked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    out[i == 0 ? 0 : 1].choices.append({choice.title,
                                        [pick = choice.pick] {
                                          // Calling an empty `std::function` throws, so a choice
                                          // without a pick does nothing.
                                          if (pick) pick();
                                        },
                                        symbol});
  }
  return out;
}

ForgeMenuLabel::ForgeMenuLabel(Look look, QWidget* parent) : QAbstractButton(parent), look_(std::move(look)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, &ForgeMenuLabel::openMenu);
}

void ForgeMenuLabel::set(QString symbol, QString title, std::function<QList<ForgeMenuChoice>()> choices) {
  // Stored before the early return: the new function may capture newer data even when the symbol
  // and title are the same.
  choices_ = std::move(choices);
  if (symbol == symbol_ && title == text()) return;
  symbol_ = std::move(symbol);
  setText(title);
  // The wanted width follows the title, so the layout has to ask again.
  updateGeometry();
  update();
}

QList<ChoiceList::Section> ForgeMenuLabel::menuSections() const {
  return ForgeChoiceMenu::sections(choices_ ? choices_() : QList<ForgeMenuChoice>{});
}

ChoiceList* ForgeMenuLabel::openMenu() { return ChoiceList::popOver(this, menuSections()); }

QSize ForgeMenuLabel::sizeHint() const {
  const QFontMetricsF metrics(look_.font);
  const double width =
      look_.symbolSize + kChoiceGap + metrics.horizontalAdvance(text()) + kChoiceGap + look_.chevronSize;
  const double height = std::max({look_.symbolSize, metrics.height(), look_.chevronSize});
  // `toSize` rounds to the nearest pixel, and the extra one makes up for rounding down. With the
  // default sizes a title 50.4 wide needs 79.4, which rounds to 79 and becomes 80.
  return QSizeF(width, height).toSize() + QSize(1, 0);
}

void ForgeMenuLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double mid = height() / 2.0;
  const double symbol = look_.symbolSize;
  IconCatalogue::paint(painter, QRectF(0, mid - symbol / 2, symbol, symbol), symbol_,
                       Theme::color(look_.symbolColor, this));
  const double chevron = look_.chevronSize;
  const double textLeft = symbol + kChoiceGap;
  // What the symbol, both gaps and the chevron leave: at width 80 with the default sizes, 80 - 16
  // - 6 - 7 = 51. Held at 0 when the label is squeezed narrower than those.
  const double textWidth = std::max(0.0, width() - textLeft - kChoiceGap - chevron);
  painter.setFont(look_.font);
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(look_.font).elidedText(text(), Qt::ElideRight, textWidth));
  IconCatalogue::paint(painter, QRectF(width() - chevron, mid - chevron / 2, chevron, chevron),
                       QStringLiteral("chevron.down"), Theme::color(look_.chevronColor, this));
}
