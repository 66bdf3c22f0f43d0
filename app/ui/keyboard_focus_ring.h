#pragma once
// Where the keyboard is on a painted screen, shown and made to act. Within
// a root widget (and the overlays of its window), the element the keyboard
// reached by Tab or Shift+Tab wears a ring in the accent colour, drawn over
// it, until the keyboard leaves it or a click takes over. Return, Enter and
// Space press the element the keyboard is on as a click would: a button
// clicks, any other element takes a left click at its middle.
//
// A widget that paints its pressable things (PaintedItems) is walked thing
// by thing: Tab goes to its next pressable thing before leaving it, the ring
// goes round that thing, and the keys press it through pressPainted(). A
// field keeps its own keys; a widget that is a whole screen (marked
// screenWide) takes the keyboard for its own keys, without a ring.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

class KeyboardFocusRing : public QObject {
  Q_OBJECT

 public:
  static constexpr int kRingWidth = 3;
  static constexpr int kRingOutset = 5;
  static constexpr qreal kRadius = 9;

  // Watches the keyboard within `root` for as long as `root` lives.
  explicit KeyboardFocusRing(QWidget* root);
  ~KeyboardFocusRing() override;

  // A screen that takes the keyboard as a whole (its arrows, its Escape):
  // no ring round it, and Return and Space stay its own.
  static void markScreenWide(QWidget* widget);
  // The ring goes round `area` of the widget (in its own coordinates)
  // rather than round all of it: a figure whose widget leaves room about it
  // for what it shows on a hover.
  static void setRingArea(QWidget* widget, const QRect& area);

  // What wears the ring now, if anything: the widget, the painted thing of
  // it (empty for the whole widget), and the ring's frame in the window.
  QWidget* ringed() const { return ringed_; }
  const QString& ringedItem() const { return item_; }
  QRect ringFrame() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Ring;
  bool inScope(const QWidget* widget) const;
  void ring(QWidget* widget, QString item);
  void unring();
  // A pop-up takes the keyboard from what wears the ring: kept in mind for
  // when the pop-up gives it back.
  void keepAway();
  void place();
  // Tab within a widget's painted things: true when it moved there.
  bool stepPainted(bool forward);
  bool press(QWidget* widget);

  QWidget* root_;
  QPointer<QWidget> ringed_;
  QString item_;
  QPointer<QWidget> awayFrom_;
  QString awayItem_;
  QPointer<Ring> view_;
  bool pressing_ = false;  // a press of the keys' own, not the hand's
};
