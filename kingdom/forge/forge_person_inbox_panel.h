#pragma once
// The strip naming the targeted person of the forge and their first tickets:
// the name ("Zoé · moi" for the user), a short rule, then up to four tickets
// as identifier and title side by side, each cut at 212 points, or "Aucun
// ticket ouvert". No buttons: it only reads the person.

#include <QWidget>

#include "kingdom/live/kingdom_live_person.h"

class ForgePersonInboxPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTicketsShown = 4;
  static constexpr double kTicketWidth = 212;

  explicit ForgePersonInboxPanel(QWidget* parent = nullptr);
  void setPerson(const KingdomLivePerson& person);

  QString heading() const;
  // The texts drawn after the rule, each as wide as drawn.
  QStringList ticketTexts() const;
  QList<double> ticketWidths() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomLivePerson person_;
  QStringList texts_;  // elided
};
