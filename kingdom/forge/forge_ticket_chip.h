#pragma once
// The forge's two small buttons. A ticket chip is one ticket on a line: the
// follow box, then a dot (a page for the ticket open in the parchment), the
// identifier when asked, and the quest name; the box follows or unfollows,
// the rest opens. A filter chip is one filter of the board: its column's
// symbol and count, tinted while active. Both draw what they are given and
// report presses.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "app/ui/color_pair.h"
#include "kingdom/forge/forge_ticket_stack.h"

class ForgeTicketChip : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kHeight = ForgeTicketStack::kChipHeight;

  struct Inputs {
    LinearIssue issue;
    QString questName;
    ColorPair tint;
    ForgeTicketChipFlags flags;
    bool showsIdentifier = true;
    std::function<void()> action;
    std::function<void()> onToggleFollow;
  };

  // Where the box and the main part lie in a chip's rectangle.
  static QRectF boxRect(const QRectF& chip);
  static QRectF mainRect(const QRectF& chip);
  // Draws a chip in `chip`, as the stacks of the map do too.
  static void paint(QPainter& painter, const QRectF& chip, const Inputs& inputs, const QWidget* look);
  static QString boxToolTip(const LinearIssue& issue, bool followed);
  static QString mainToolTip(const LinearIssue& issue);
  // The width the chip's content needs.
  static double naturalWidth(const Inputs& inputs);

  explicit ForgeTicketChip(Inputs inputs, QWidget* parent = nullptr);
  const Inputs& inputs() const { return inputs_; }
  // What a press at a point of the chip does; the inset takes none.
  void pressAt(QPointF point);
  QString toolTipAt(QPointF point) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Inputs inputs_;
};

class ForgeBoardFilterChip : public QAbstractButton {
  Q_OBJECT

 public:
  ForgeBoardFilterChip(QString title, QString icon, ColorPair tint, qint64 count, bool active,
                       QWidget* parent = nullptr);
  qint64 count() const { return count_; }
  bool active() const { return active_; }
  const QString& title() const { return title_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QString icon_;
  ColorPair tint_;
  qint64 count_;
  bool active_;
};
