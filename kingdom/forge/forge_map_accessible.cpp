#include "kingdom/forge/forge_map_accessible.h"

#include <QPointer>
#include <QWindow>

#include "kingdom/forge/forge_followed_ticket_marker.h"
#include "kingdom/forge/forge_person_marker.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"

namespace {

// The keys of the painted things: a person's is their id after a prefix the
// pin's lacks.
const QString kPinKey = QStringLiteral("pin");
const QString kPersonPrefix = QStringLiteral("person:");

// One painted thing, looked up afresh at each question: it says nothing once
// it is no longer painted.
class PaintedThing : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PaintedThing(KingdomTicketForgeMapView* view, const QString& key)
      : view_(view), pin_(key == kPinKey), personID_(pin_ ? QString() : key.mid(kPersonPrefix.size())) {}

  bool isValid() const override { return bounds().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name && kind != QAccessible::Description) return {};
    if (isPin()) {
      const auto pin = view_ ? ForgeFollowedTicketMarker::of(view_->model()) : std::nullopt;
      if (!pin) return {};
      return kind == QAccessible::Name ? pin->accessibleName() : pin->tooltip();
    }
    const auto marker = this->marker();
    if (!marker) return {};
    return kind == QAccessible::Name ? marker->accessibleName() : marker->toolTip();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const auto painted = bounds();
    if (!painted) return {};
    const QRect local = painted->toAlignedRect();
    return QRect(view_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return isPin() ? QAccessible::Graphic : QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !view_ || !view_->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && !isPin()) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    // As a click on the marker: the person becomes the target.
    if (name == pressAction() && marker()) view_->model().targetInbox(ForgeBoardScope::person(personID_));
  }

 private:
  bool isPin() const { return pin_; }

  std::optional<ForgePersonMarker> marker() const {
    if (!view_) return std::nullopt;
    const KingdomTicketForgeModel& model = view_->model();
    const std::optional<KingdomLivePerson> selected = model.selectedPerson();
    for (const KingdomLivePerson& person : model.visiblePeople())
      if (person.id == personID_) return ForgePersonMarker{person, selected && selected->id == personID_};
    return std::nullopt;
  }

  // Where it is drawn now, in the view.
  std::optional<QRectF> bounds() const {
    if (!view_) return std::nullopt;
    if (isPin()) {
      const auto at = view_->shownPin();
      const auto pin = ForgeFollowedTicketMarker::of(view_->model());
      if (!at || !pin) return std::nullopt;
      return KingdomTicketForgeMapView::pinBounds(*at, pin->issue.identifier);
    }
    const auto marker = this->marker();
    const auto at = view_->personPoint(personID_);
    if (!marker || !at) return std::nullopt;
    return marker->frame(*at).united(marker->badge(*at));
  }

  QPointer<KingdomTicketForgeMapView> view_;
  bool pin_;
  QString personID_;
};

}  // namespace

ForgeMapAccessible::ForgeMapAccessible(KingdomTicketForgeMapView* view) : QAccessibleWidget(view) {}

ForgeMapAccessible::~ForgeMapAccessible() {
  for (const QAccessible::Id id : std::as_const(painted_)) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* ForgeMapAccessible::factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<KingdomTicketForgeMapView*>(object)) return new ForgeMapAccessible(view);
  return nullptr;
}

KingdomTicketForgeMapView* ForgeMapAccessible::view() const {
  return static_cast<KingdomTicketForgeMapView*>(widget());
}

QStringList ForgeMapAccessible::paintedKeys() const {
  QStringList keys;
  KingdomTicketForgeMapView* view = this->view();
  if (view->shownPin() && ForgeFollowedTicketMarker::of(view->model())) keys.append(kPinKey);
  for (const KingdomLivePerson& person : view->model().visiblePeople())
    if (view->personPoint(person.id)) keys.append(kPersonPrefix + person.id);
  // What is no longer painted lets its interface go.
  for (auto it = painted_.begin(); it != painted_.end();) {
    if (keys.contains(it.key())) {
      ++it;
      continue;
    }
    QAccessible::deleteAccessibleInterface(it.value());
    it = painted_.erase(it);
  }
  return keys;
}

QAccessibleInterface* ForgeMapAccessible::painted(const QString& key) const {
  if (const auto id = painted_.constFind(key); id != painted_.cend()) return QAccessible::accessibleInterface(*id);
  auto* thing = new PaintedThing(view(), key);
  painted_.insert(key, QAccessible::registerAccessibleInterface(thing));
  return thing;
}

int ForgeMapAccessible::childCount() const {
  return QAccessibleWidget::childCount() + int(paintedKeys().size());
}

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
    if (id != painted_.cend() && QAccessible::accessibleInterface(*id) == child) return widgets + int(i);
  }
  return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* ForgeMapAccessible::childAt(int x, int y) const {
  // The panels lie over the map, and what is drawn last over the rest.
  for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
    QAccessibleInterface* widget = QAccessibleWidget::child(i);
    if (widget && !widget->state().invisible && widget->rect().contains(x, y)) return widget;
  }
  const QStringList keys = paintedKeys();
  for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
    QAccessibleInterface* thing = painted(*it);
    if (thing->rect().contains(x, y)) return thing;
  }
  return nullptr;
}
