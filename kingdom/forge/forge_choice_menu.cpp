#include "kingdom/forge/forge_choice_menu.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr double kChoiceGap = 6;

}  // namespace

QString ForgeChoiceMenu::memberTitle(const KingdomLivePerson& person) {
  return person.isCurrentUser ? Format::format(Loc::text("%@ · moi"), {person.name}) : person.name;
}

QList<ForgeMenuChoice> ForgeChoiceMenu::members(const QList<KingdomLivePerson>& members, bool teamChecked,
                                                const std::optional<QString>& checkedPersonID,
                                                const std::function<void(const ForgeBoardScope&)>& pick) {
  QList<ForgeMenuChoice> choices;
  choices.append({Loc::text("Toute l'équipe"), teamChecked, [pick] { pick(ForgeBoardScope::team()); }});
  for (const KingdomLivePerson& member : members) {
    const QString id = member.id;
    choices.append({Format::format(Loc::text("%@ — %lld"), {memberTitle(member), member.issueCount}),
                    checkedPersonID == member.id, [pick, id] { pick(ForgeBoardScope::person(id)); }});
  }
  return choices;
}

QMenu* ForgeChoiceMenu::build(const QList<ForgeMenuChoice>& choices, const QWidget* look, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QColor ink = Theme::color(Theme::text, look);
  const qreal ratio = look ? look->devicePixelRatioF() : 1.0;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const ForgeMenuChoice& choice = choices[i];
    const QString symbol = choice.checked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    QAction* row = menu->addAction(QIcon(IconCatalogue::pixmap(symbol, ink, 14, ratio)), choice.title);
    row->setObjectName(symbol);
    const auto pick = choice.pick;
    QObject::connect(row, &QAction::triggered, menu, [pick] {
      if (pick) pick();
    });
    if (i == 0) menu->addSeparator();
  }
  return menu;
}

ForgeMenuLabel::ForgeMenuLabel(Look look, QWidget* parent) : QAbstractButton(parent), look_(std::move(look)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    QMenu* menu = buildMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(QPoint(0, height())));
  });
}

void ForgeMenuLabel::set(QString symbol, QString title, std::function<QList<ForgeMenuChoice>()> choices) {
  choices_ = std::move(choices);
  if (symbol == symbol_ && title == text()) return;
  symbol_ = std::move(symbol);
  setText(title);
  updateGeometry();
  update();
}

QMenu* ForgeMenuLabel::buildMenu(QWidget* parent) const {
  return ForgeChoiceMenu::build(choices_ ? choices_() : QList<ForgeMenuChoice>{}, this, parent);
}

QSize ForgeMenuLabel::sizeHint() const {
  const QFontMetricsF metrics(look_.font);
  const double width =
      look_.symbolSize + kChoiceGap + metrics.horizontalAdvance(text()) + kChoiceGap + look_.chevronSize;
  const double height = std::max({look_.symbolSize, metrics.height(), look_.chevronSize});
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
  const double textWidth = std::max(0.0, width() - textLeft - kChoiceGap - chevron);
  painter.setFont(look_.font);
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(look_.font).elidedText(text(), Qt::ElideRight, textWidth));
  IconCatalogue::paint(painter, QRectF(width() - chevron, mid - chevron / 2, chevron, chevron),
                       QStringLiteral("chevron.down"), Theme::color(look_.chevronColor, this));
}
