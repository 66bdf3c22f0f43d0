#pragma once
// What assistive tools learn of the things a kingdom screen paints rather
// than builds as widgets: each is named as the screen says, a button works
// as a click on it does, and they come after the widget's own children, in
// the order they are drawn. A widget shows them by deriving from
// `PaintedSurface` too; the one factory serves every such widget.

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

struct PaintedThing {
  QString key;  // the same while the thing is painted
  QRectF rect;  // in the widget's coordinates
  QString name;
  QString description;
  bool pressable = true;
  // What it is to an assistive tool when it takes no press.
  QAccessible::Role still = QAccessible::Graphic;
};

class PaintedSurface {
 public:
  virtual ~PaintedSurface() = default;
  // What is painted now, in drawing order.
  virtual QList<PaintedThing> paintedThings() = 0;
  // A press on a painted thing, as a click on it.
  virtual void pressPainted(const QString& key) = 0;
};

class PaintedAccessible : public QAccessibleWidget {
 public:
  PaintedAccessible(QWidget* widget, PaintedSurface* surface);
  ~PaintedAccessible() override;

  // Installs the factory once; each widget deriving from PaintedSurface gets
  // its interface from it.
  static void install();

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  static QAccessibleInterface* factory(const QString& className, QObject* object);
  // The keys of what is painted now, in drawing order.
  QStringList paintedKeys() const;
  QAccessibleInterface* painted(const QString& key) const;

  PaintedSurface* surface_;
  // One interface a painted thing, kept while it is painted.
  mutable QHash<QString, QAccessible::Id> painted_;
};
