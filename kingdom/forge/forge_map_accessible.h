#pragma once
// What assistive tools learn of the things the forge paints rather than
// builds as widgets: the stacks' headers and chips and the people standing
// on the map are buttons named as their tooltips say ("Zoé, 3 tickets" for a
// person), which a press works as a click does, and the pin is a picture
// named after the followed ticket. They come after the view's child
// widgets, in the order they are drawn.

#include <QAccessibleWidget>
#include <QHash>

class KingdomTicketForgeMapView;

class ForgeMapAccessible : public QAccessibleWidget {
 public:
  explicit ForgeMapAccessible(KingdomTicketForgeMapView* view);
  ~ForgeMapAccessible() override;

  // The view's interface, for QAccessible::installFactory.
  static QAccessibleInterface* factory(const QString& className, QObject* object);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  KingdomTicketForgeMapView* view() const;
  // The keys of what is painted now, in drawing order.
  QStringList paintedKeys() const;
  QAccessibleInterface* painted(const QString& key) const;

  // One interface a painted thing, kept while it is painted.
  mutable QHash<QString, QAccessible::Id> painted_;
};
