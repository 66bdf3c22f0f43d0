/*
 * Exposes things a widget paints as accessible children, placed after its real child widgets. The
 * installed factory wraps a widget that is also a PaintedItems in a PaintedAccessible, which hands
 * out one PaintedThing per key. Those are registered with QAccessible and their ids kept in
 * painted_; paintedKeys() drops the ids of vanished keys whenever children are counted or looked
 * up. A PaintedThing stores only its key and searches the widget's current list for each answer,
 * so moved or renamed things need no update here.
 */
#include "app/ui/painted_accessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace {

// One painted thing, looked up afresh at each question: it says nothing once
// it is no longer painted.
class PaintedThing : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PaintedThing(QWidget* widget, PaintedItems* items, QString key)
      : widget_(widget), items_(items), key_(std::move(key)) {}

  bool isValid() const override { return painted().has_value(); }
  // No QObject stands behind a painted thing, so QAccessible cannot find its interface by object;
  // the id from registration serves instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(widget_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    const auto thing = painted();
    if (!thing) return {};
    if (kind == QAccessible::Name) return thing->name;
    if (kind == QAccessible::Description) return thing->description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const auto thing = painted();
    if (!thing) return {};
    // Rounds outwards so that the whole thing is covered: x 10.4 with width 5.2 becomes x 10 with
    // width 6.
    const QRect local = thing->rect.toAlignedRect();
    return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override {
    const auto thing = painted();
    // A thing that is gone also answers Button, as it has no item to take a role from.
    return thing && !thing->pressable ? thing->still : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !widget_ || !widget_->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the action base is a second base class, so its address differs from that
    // of the object, and a void pointer cannot be adjusted later.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override {
    const auto thing = painted();
    return thing && thing->pressable ? QStringList{pressAction()} : QStringList();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    // The check for validity comes first, as it also establishes that the widget behind items_
    // still lives.
    if (name == pressAction() && isValid()) items_->pressPainted(key_);
  }

 private:
  // Returns a copy, since the list it searches is a temporary. The first item with the key wins,
  // so keys must be unique within a widget.
  std::optional<PaintedItems::Item> painted() const {
    if (!widget_) return std::nullopt;
    for (const PaintedItems::Item& thing : items_->paintedItems())
      if (thing.key == key_) return thing;
    return std::nullopt;
  }

  QPointer<QWidget> widget_;
  PaintedItems* items_;  // the widget itself: asked only while widget_ lives
  QString key_;
};

}  // namespace

PaintedAccessible::PaintedAccessible(QWidget* widget, PaintedItems* items)
    : QAccessibleWidget(widget), items_(items) {}

PaintedAccessible::~PaintedAccessible() {
  // The registered interfaces are owned through their ids and would outlive this object otherwise.
  for (const QAccessible::Id id : std::as_const(painted_)) QAccessible::deleteAccessibleInterface(id);
}

void PaintedAccessible::install() {
  // A static local is initialised once, so calls from many widget constructors install a single
  // factory. The comma supplies a value, as installFactory() returns none.
  static const bool installed = (QAccessible::installFactory(&PaintedAccessible::factory), true);
  Q_UNUSED(installed);
}

QAccessibleInterface* PaintedAccessible::factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // PaintedItems is not a QObject, so the cross cast needs dynamic_cast. A null result leaves the
  // object to other factories.
  if (auto* items = dynamic_cast<PaintedItems*>(widget)) return new PaintedAccessible(widget, items);
  return nullptr;
}

QStringList PaintedAccessible::paintedKeys() const {
  QStringList keys;
  for (const PaintedItems::Item& thing : items_->paintedItems()) keys.append(thing.key);
  // What is no longer painted lets its interface go.
  for (auto it = painted_.begin(); it != painted_.end();) {
    if (keys.contains(it.key())) {
      ++it;
      continue;
    }
    // Deletes the interface itself, so a pointer to it must not be used after its key has left the
    // list.
    QAccessible::deleteAccessibleInterface(it.value());
    it = painted_.erase(it);
  }
  return keys;
}

QAccessibleInterface* PaintedAccessible::painted(const QString& key) const {
  if (const auto id = painted_.constFind(key); id != painted_.cend())
    return QAccessible::accessibleInterface(*id);
  auto* thing = new PaintedThing(widget(), items_, key);
  // Registration gives the interface its id and hands its ownership to QAccessible; later calls
  // with this key return the same pointer.
  painted_.insert(key, QAccessible::registerAccessibleInterface(thing));
  return thing;
}

int PaintedAccessible::childCount() const {
  return QAccessibleWidget::childCount() + int(paintedKeys().size());
}

QAccessibleInterface* PaintedAccessible::child(int index) const {
  const int widgets = QAccessibleWidget::childCount();
  if (index < widgets) return QAccessibleWidget::child(index);
  const QStringList keys = paintedKeys();
  // With two child widgets and three keys, index 3 is the second key and index 5 gives null.
  return index - widgets < keys.size() ? painted(keys.at(index - widgets)) : nullptr;
}

int PaintedAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const int widgets = QAccessibleWidget::childCount();
  const QStringList keys = paintedKeys();
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const auto id = painted_.constFind(keys.at(i));
    // Looks up without creating: a key with no stored id has never been handed out, so it cannot
    // be the child asked about.
    if (id != painted_.cend() && QAccessible::accessibleInterface(*id) == child) return widgets + int(i);
  }
  return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* PaintedAccessible::childAt(int x, int y) const {
  // The child widgets lie over the painting, and what is drawn last over the rest.
  for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
    QAccessibleInterface* widget = QAccessibleWidget::child(i);
    if (widget && !widget->state().invisible && widget->rect().contains(x, y)) return widget;
  }
  const QStringList keys = paintedKeys();
  // Keys are in drawing order, so walking backwards finds the topmost thing first. The point and
  // rect() are both in screen coordinates.
  for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
    QAccessibleInterface* thing = painted(*it);
    if (thing->rect().contains(x, y)) return thing;
  }
  return nullptr;
}
