#pragma once
// The stand-in for a screen whose own work has not landed yet: the shared
// window background and nothing else.

#include <QWidget>

class PlaceholderView : public QWidget {
  Q_OBJECT

 public:
  explicit PlaceholderView(const QString& accessibleName, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The shared window background: a vertical gradient from `raised` to `base`.
void paintWindowBackground(QWidget* widget);
