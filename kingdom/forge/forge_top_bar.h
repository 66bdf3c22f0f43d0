#pragma once
// The bar at the top of the forge: the forge's mark, the Linear workspace,
// how many people and tickets show, the team filter and the member target as
// menus, and, while a ticket is followed, a rule and its pinned identifier.
// It keeps nothing: refresh() reads the forge again and every pick goes to it.

#include <QWidget>

class Divider;
class ForgeMenuLabel;
class KingdomTicketForgeModel;
class SymbolView;
class ThemedText;

class ForgeTopBar : public QWidget {
  Q_OBJECT

 public:
  ForgeTopBar(KingdomTicketForgeModel& model, QWidget* parent = nullptr);
  void refresh();

  QString workspaceText() const;
  QString countsText() const;
  ForgeMenuLabel* teamMenu() const { return team_; }
  ForgeMenuLabel* memberMenu() const { return member_; }
  // The followed ticket's identifier, empty without one.
  QString pinnedText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomTicketForgeModel& model_;
  ThemedText* workspace_;
  ThemedText* counts_;
  ForgeMenuLabel* team_;
  ForgeMenuLabel* member_;
  Divider* rule_;
  SymbolView* pin_;
  ThemedText* pinned_;
};
