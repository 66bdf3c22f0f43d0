#pragma once
// ClickGuard for a surface built of widgets. A button, or an entry of a menu
// that drops from the surface, that completes something with one click is
// marked with the item it completes. The surface's guard follows the
// pointer over the surface and its menus, and what comes under it, and lets
// a press through to a marked control only when ClickGuard admits it: not
// while the control is new under a pointer that has not moved (the second
// click of a double click on a list that closed up, a card that came in its
// place, a menu that opened over the pointer), nor while its item's
// completion is under way. A refused press and its release reach nothing.
// And the second click of a double click on a marked control reaches
// nothing either, wherever it lands in the window: the surface folding on
// the first click leaves something else of the window under the pointer.
//
// The surface runs each completion through complete(), which holds the item
// until the completion ends, whichever control or key started it.
//
// What lies under the pointer is looked up again once the event loop has
// run the layouts after anything of the surface was shown, hidden, moved or
// resized, at once when a menu of the surface opens, and before a press.
// Time comes from the clock given; the guard schedules nothing.

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/click_guard.h"

class QMenu;
class QWidget;

class ControlClickGuard : public QObject {
  Q_OBJECT

 public:
  // Watches `surface` (and the menus whose parents lie in it) for as long as
  // it lives; it owns the guard.
  ControlClickGuard(QWidget* surface, const Clock& clock);

  // `control`, a widget or a menu's action, completes `item` ("" unmarks).
  static void mark(QObject* control, const QString& item);
  static QString markOf(const QObject* control);

  // Runs `completion` unless a completion of `item` is under way; the item
  // takes no click until it ends.
  QCoro::Task<> complete(QString item, std::function<QCoro::Task<>()> completion);
  bool holds(const QString& item) const { return guard_.holds(item); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongs(const QWidget* widget) const;
  // The item of the marked control that `widget`, or the entry of the menu
  // it is, stands for at `global`: "" for none.
  QString itemOf(QWidget* widget, const QPointF& global) const;
  // The item under the pointer at `global`, the surface's open menus first.
  QString itemAt(const QPointF& global) const;
  void lookAgainLater();
  void lookAgain();
  bool pointerEvent(QWidget* widget, QEvent* event);
  // The second click of the double click whose first completed something,
  // wherever in the window it lands, and its release, are taken.
  bool takesSecondClick(QWidget* widget, QEvent* event);

  QWidget* surface_;
  ClickGuard guard_;
  QList<QPointer<QMenu>> menus_;  // open, the latest last
  bool lookPending_ = false;
  // The widget whose press was refused: its release goes too.
  QPointer<QWidget> refused_;
  // Where a marked control last took a press: its double click's second
  // click may come there while the surface folds away from under it.
  std::optional<QPointF> secondClickOf_;
};
