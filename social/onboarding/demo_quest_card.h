#pragma once
// The quest the demo forged: its sprite (or emoji), its name on as many lines
// as it needs, its threat and its XP, on an elevated card outlined in the
// accent. It grows in from 0.94 and fades in as its reveal runs.

#include <QWidget>

#include "rules/quest/quest.h"

class DemoQuestCard : public QWidget {
  Q_OBJECT

 public:
  explicit DemoQuestCard(QWidget* parent = nullptr);

  void setQuest(const Quest& quest);
  const Quest& quest() const { return quest_; }
  // 0 hidden, 1 shown (a spring may pass 1 a little).
  void setReveal(double progress);
  double reveal() const { return reveal_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Geometry {
    QRectF sprite;
    QRectF name;
    QRectF threat;
    QRectF badge;
    int height;
  };
  Geometry layoutFor(int width) const;
  QString badgeText() const;
  QString threatText() const;

  Quest quest_;
  double reveal_ = 0;
};
