/*
 * Paints the window background, shared as a free function so that other widgets can use it, and a
 * named but otherwise empty screen on top of it.
 */
#include "app/placeholder_view.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/ui/theme.h"

void paintWindowBackground(QWidget* widget) {
  // The painter is opened on the widget itself, so call this only from that widget's paintEvent().
  QPainter p(widget);
  QLinearGradient gradient(0, 0, 0, widget->height());
  gradient.setColorAt(0, Theme::color(Theme::raised, widget));
  gradient.setColorAt(1, Theme::color(Theme::base, widget));
  p.fillRect(widget->rect(), gradient);
}

PlaceholderView::PlaceholderView(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
  setAccessibleName(accessibleName);
}

void PlaceholderView::paintEvent(QPaintEvent*) { paintWindowBackground(this); }
