#pragma once
// The compact card that floats above a hovered event tile or person of the
// live map: 154 wide, each text on one line cut at the end, outlined in the
// source's colour over a soft shadow. The pointer passes through it.

#include <QWidget>

#include "kingdom/live/kingdom_live_hover_card_model.h"

class KingdomLiveHoverCard : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomLiveHoverCard(KingdomLiveHoverCardModel model, QWidget* parent = nullptr);

  void setModel(KingdomLiveHoverCardModel model);
  const KingdomLiveHoverCardModel& model() const { return model_; }

  // The texts as drawn: the title, then each line, cut to the card's width.
  QStringList shownTexts() const;
  // The card within the widget; the rest is room for its shadow.
  QRect cardRect() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomLiveHoverCardModel model_;
};
