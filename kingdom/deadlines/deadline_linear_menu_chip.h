#pragma once
// The label of one of a ticket's Linear menus: a symbol, a title on one line
// and a small chevron, on a rounded chip. Pressing it drops its menu down.

#include <QAbstractButton>
#include <QString>

class QMenu;

class DeadlineLinearMenuChip : public QAbstractButton {
  Q_OBJECT

 public:
  DeadlineLinearMenuChip(QString title, QString systemImage, QWidget* parent = nullptr);

  const QString& title() const { return title_; }
  const QString& systemImage() const { return systemImage_; }
  // Dropped down under the chip when it is pressed; not owned.
  void setMenu(QMenu* menu) { menu_ = menu; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QString systemImage_;
  QMenu* menu_ = nullptr;
};
