#pragma once
// What assistive tools learn of the things a widget paints: its accessible
// children that are no widget, in order, by name.

#include <QAccessible>
#include <QList>
#include <QStringList>
#include <QWidget>

struct PaintedThings {
  explicit PaintedThings(QWidget* widget) : widget(widget) {}

  QList<QAccessibleInterface*> all() const {
    QList<QAccessibleInterface*> things;
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(widget);
    if (!parent) return things;
    for (int i = 0; i < parent->childCount(); ++i) {
      QAccessibleInterface* child = parent->child(i);
      if (child && !child->object()) things.append(child);
    }
    return things;
  }
  QStringList names() const {
    QStringList names;
    for (QAccessibleInterface* thing : all()) names.append(thing->text(QAccessible::Name));
    return names;
  }
  // The first thing of that name; null when none is painted.
  QAccessibleInterface* named(const QString& name) const {
    for (QAccessibleInterface* thing : all())
      if (thing->text(QAccessible::Name) == name) return thing;
    return nullptr;
  }
  void press(const QString& name) const {
    if (QAccessibleInterface* thing = named(name))
      thing->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }

  QWidget* widget;
};
