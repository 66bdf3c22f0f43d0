#pragma once
// The bell of the live map: how many reminders were completed recently, a
// gold bell in a dark disc with a count chip across its top-right corner
// from 1 on. The tooltip spells the count out, 0 included.

#include <QWidget>
#include <optional>

#include "app/ui/color_pair.h"

class KingdomLiveReminderBadge : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBellSize = 30;
  static constexpr ColorPair kGold{0xD5B14A, 0xF1CF72};

  explicit KingdomLiveReminderBadge(qint64 count, QWidget* parent = nullptr);

  void setCount(qint64 count);
  qint64 count() const { return count_; }
  static QString toolTipFor(qint64 count);

  // The disc, always 30 × 30, and the chip, only for a count from 1 on;
  // the widget leaves room above and to the right for the chip.
  QRect bellRect() const;
  std::optional<QRect> chipRect() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize chipSize() const;

  qint64 count_ = 0;
};
