/*
 * Gives assistive tools an accessible object for each thing the map paints. `ForgeMapAccessible`
 * numbers its children with the real widgets first and the painted things after them, and creates
 * a `PaintedThing` when one is first asked for. That object holds just the view and a key, and
 * looks the rest up in `paintedThings` at each question. Qt's registry owns the objects;
 * `painted_` keeps their ids by key, and `paintedKeys` drops those whose thing has gone, so it
 * runs before children are counted or looked up.
 */
#include "kingdom/forge/forge_map_accessible.h"

#include <QPointer>
#include <QWindow>

#include "kingdom/forge/kingdom_ticket_forge_map_view.h"

namespace {

// One painted thing, looked up afresh at each question: it says nothing once
// it is no longer painted.
class PaintedThing : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PaintedThing(KingdomTicketForgeMapView* view, QString key) : view_(view), key_(std::move(key)) {}

  bool isValid() const override { return painted().has_value(); }
  // No QObject stands behind a painted thing, so Qt cannot find its interface from an object; it
  // is registered by hand in `ForgeMapAccessible::painted`.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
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
    // Rounded outwards, so the whole drawing is covered: x 10.5 with width 30 becomes 10 to 41, 31
    // wide. Only the corner is mapped to the screen; the size stays in the view's units.
    const QRect local = thing->rect.toAlignedRect();
    return QRect(view_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override {
    const auto thing = painted();
    // A thing that has gone also answers as a button; `isValid` is what tells that it is gone.
    return thing && !thing->pressable ? QAccessible::Graphic : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    // Speaks for the view alone.
    state.invisible = !view_ || !view_->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the action base lies at another address than the object's start, and a
    // `void*` cannot be adjusted afterwards.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override {
    const auto thing = painted();
    return thing && thing->pressable ? QStringList{pressAction()} : QStringList();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    // A press may arrive after the thing has gone. `isValid` covers that and a destroyed view, so
    // `view_` can be used here.
    if (name == pressAction() && isValid()) view_->pressPainted(key_);
  }

 private:
  std::optional<KingdomTicketForgeMapView::Painted> painted() const {
    if (!view_) return std::nullopt;
    // The first match wins, so the view's keys must differ from one another.
    for (const KingdomTicketForgeMapView::Painted& thing : view_->paintedThings())
      if (thing.key == key_) return thing;
    return std::nullopt;
  }

  // Becomes null when the view is destroyed, which an interface still held by Qt may outlast.
  QPointer<KingdomTicketForgeMapView> view_;
  QString key_;
};

}  // namespace

ForgeMapAccessible::ForgeMapAccessible(KingdomTicketForgeMapView* view) : QAccessibleWidget(view) {}

ForgeMapAccessible::~ForgeMapAccessible() {
  // Registered interfaces belong to Qt's registry, and deleting by id frees them as well.
  for (const QAccessible::Id id : std::as_const(painted_)) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* ForgeMapAccessible::factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<KingdomTicketForgeMapView*>(object)) return new ForgeMapAccessible(view);
  // Null lets Qt try its other factories for this object.
  return nullptr;
}

KingdomTicketForgeMapView* ForgeMapAccessible::view() const {
  // The constructor takes no other kind of widget, so the cast holds.
  return static_cast<KingdomTicketForgeMapView*>(widget());
}

QStringList ForgeMapAccessible::paintedKeys() const {
  QStringList keys;
  for (const KingdomTicketForgeMapView::Painted& thing : view()->paintedThings()) keys.append(thing.key);
  // What is no longer painted lets its interface go.
  for (auto it = painted_.begin(); it != painted_.end();) {
    if (keys.contains(it.key())) {
      ++it;
      continue;
    }
    // Frees the object, so pointers handed out earlier for this key end here.
    QAccessible::deleteAccessibleInterface(it.value());
    it = painted_.erase(it);
  }
  return keys;
}

QAccessibleInterface* ForgeMapAccessible::painted(const QString& key) const {
  // The same key gives the same object while it stays painted, which `indexOfChild` needs to
  // compare pointers.
  if (const auto id = painted_.constFind(key); id != painted_.cend()) return QAccessible::accessibleInterface(*id);
  auto* thing = new PaintedThing(view(), key);
  painted_.insert(key, QAccessible::registerAccessibleInterface(thing));
  return thing;
}

int ForgeMapAccessible::childCount() const {
  return QAccessibleWidget::childCount() + int(paintedKeys().size());
}

// With 2 widgets and 3 painted things, 0 and 1 are widgets, 2 to 4 are painted and 5 gives null.
QAccessibleInterface* ForgeMapAccessible::child(int index) const {
  const int widgets = QAccessibleWidget::childCount();
  if (index < widgets) return QAccessibleWidget::child(index);
  const QStringList keys = paintedKeys();
  return index - widgets < keys.size() ? painted(keys.at(index - widgets)) : nullptr;
}

int ForgeMapAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const int widgets = QAccessibleWidget::childCount();
  const QStringList keys = paintedKeys();
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const auto id = painted_.constFind(keys.at(i));
    // A key without an entry has had no interface made, so it cannot be the child asked about, and
    // none is created for the search.
    if (id != painted_.cend() && QAccessible::accessibleInterface(*id) == child) return widgets + int(i);
  }
  return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* ForgeMapAccessible::childAt(int x, int y) const {
  // The panels lie over the map, and what is drawn last over the rest.
  for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
    QAccessibleInterface* widget = QAccessibleWidget::child(i);
    // A hidden panel keeps its rectangle and would otherwise take the hit from what shows beneath
    // it.
    if (widget && !widget->state().invisible && widget->rect().contains(x, y)) return widget;
  }
  const QStringList keys = paintedKeys();
  // The keys are in drawing order, so going backwards finds the topmost thing first.
  for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
    QAccessibleInterface* thing = painted(*it);
    if (thing->rect().contains(x, y)) return thing;
  }
  return nullptr;
}
