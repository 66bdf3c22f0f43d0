#pragma once
// The empty-state line of the realm panels: a dim text on a soft card,
// stretched to the panel's width.

#include <QLabel>

class EmptyRealmMessage : public QLabel {
  Q_OBJECT

 public:
  explicit EmptyRealmMessage(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
