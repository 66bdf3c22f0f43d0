#pragma once
// The forge's pick-one menus (the team filter, the member target, the
// board's scope switch), as the kit's lists: a first choice, a hairline,
// then one choice a row, each marked by a check in a circle or an empty
// circle; and the label that opens one under it, a symbol, a title on one
// line and a chevron.

#include <QAbstractButton>
#include <QFont>
#include <QList>
#include <functional>
#include <optional>

#include "app/ui/choice_list.h"
#include "app/ui/color_pair.h"
#include "kingdom/forge/forge_ticket_column.h"

struct ForgeMenuChoice {
  QString title;
  bool checked = false;
  std::function<void()> pick;
};

namespace ForgeChoiceMenu {

// "Zoé · moi" for the user, else the bare name.
QString memberTitle(const KingdomLivePerson& person);
// "Toute l'équipe" (checked when `teamChecked`), then one row a member, "Zoé
// · moi — 3", checked when its id is `checkedPersonID`. Every row asks for
// its scope, also the one already shown.
QList<ForgeMenuChoice> members(const QList<KingdomLivePerson>& members, bool teamChecked,
                               const std::optional<QString>& checkedPersonID,
                               const std::function<void(const ForgeBoardScope&)>& pick);
// The menu of `choices`: the first, then the others below a hairline; each
// row's mark is its symbol.
QList<ChoiceList::Section> sections(const QList<ForgeMenuChoice>& choices);

}  // namespace ForgeChoiceMenu

class ForgeMenuLabel : public QAbstractButton {
  Q_OBJECT

 public:
  struct Look {
    double symbolSize = 10;
    ColorPair symbolColor;
    QFont font;
    double chevronSize = 7;
    ColorPair chevronColor;
  };

  ForgeMenuLabel(Look look, QWidget* parent = nullptr);
  // The choices are read when the menu opens.
  void set(QString symbol, QString title, std::function<QList<ForgeMenuChoice>()> choices);
  const QString& symbol() const { return symbol_; }
  QString title() const { return text(); }
  // The menu of the current choices, and that menu opened under the label
  // as a click opens it.
  QList<ChoiceList::Section> menuSections() const;
  ChoiceList* openMenu();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  QString symbol_;
  std::function<QList<ForgeMenuChoice>()> choices_;
};
