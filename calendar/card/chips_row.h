#pragma once
// The quest card's chips: capsules wrapping like words (6 apart, lines 6
// apart). Resting the pointer on the threat, XP or companions chip opens its
// popover below it, through the window's overlay host; leaving the chip
// closes it.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "calendar/card/quest_card_model.h"

class ChipView : public QWidget {
  Q_OBJECT

 public:
  // `popover` makes the content shown while the pointer rests on the chip;
  // none for a chip that opens nothing.
  ChipView(QuestChip chip, std::function<QWidget*()> popover, QWidget* parent = nullptr);
  ~ChipView() override;

  const QuestChip& chip() const { return chip_; }
  // The popover's content while it shows.
  QWidget* popover() const { return shown_; }

  QSize sizeHint() const override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void closePopover();

  QuestChip chip_;
  std::function<QWidget*()> makePopover_;
  QPointer<QWidget> shown_;
};

class ChipsRow : public QWidget {
  Q_OBJECT

 public:
  // `popover` makes the content of the popover a kind of chip opens.
  ChipsRow(const QList<QuestChip>& chips, std::function<QWidget*(ChipHover)> popover,
           QWidget* parent = nullptr);

  QList<ChipView*> chips() const;
};
