#pragma once
// What assistive tools learn of the things a widget paints rather than
// builds as widgets. A widget that paints such things also derives from
// `PaintedItems` and lists them, in the order it draws them, each named as
// a label on screen would name it; a pressable one is a button that a press
// works as a click does, the others are pictures, texts or headings. They come after the
// widget's child widgets. `PaintedAccessible::install()` once, from the
// widget's constructor, and every such widget is described so.

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

class PaintedItems {
 public:
  struct Item {
    QString key;  // the same while the thing is painted
    QRectF rect;  // in the widget's coordinates
    QString name;
    QString description;
    bool pressable = true;
    // What it is to an assistive tool when it takes no press: a picture,
    // unless it is a text or a heading.
    QAccessible::Role still = QAccessible::Graphic;
  };

  virtual ~PaintedItems() = default;
  virtual QList<Item> paintedItems() = 0;
  // A press on a painted thing, as a click on it.
  virtual void pressPainted(const QString& key) { Q_UNUSED(key); }
};

class PaintedAccessible : public QAccessibleWidget {
 public:
  PaintedAccessible(QWidget* widget, PaintedItems* items);
  ~PaintedAccessible() override;

  // Describes every widget that derives from PaintedItems; once is enough.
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

  PaintedItems* items_;
  // One interface a painted thing, kept while it is painted.
  mutable QHash<QString, QAccessible::Id> painted_;
};
