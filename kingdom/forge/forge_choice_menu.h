#pragma once
// The forge's pick-one menus (the team filter, the member target, the
// board's scope switch): a first choice, a divider, then one choice a row,
// each marked by a check in a circle or an empty circle; and the label that
// opens one, a symbol, a title on one line and a chevron.

#include <QAbstractButton>
#include <QFont>
#include <QList>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/forge/forge_ticket_column.h"

class QMenu;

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
// The menu of `choices`, the divider after the first; the check of each row
// is its action's object name too.
QMenu* build(const QList<ForgeMenuChoice>& choices, const QWidget* look, QWidget* parent);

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
  // A fresh menu of the current choices, owned by the caller.
  QMenu* buildMenu(QWidget* parent = nullptr) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  QString symbol_;
  std::function<QList<ForgeMenuChoice>()> choices_;
};
