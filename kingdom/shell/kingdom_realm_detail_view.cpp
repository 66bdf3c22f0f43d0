#include "kingdom/shell/kingdom_realm_detail_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/theme.h"

KingdomRealmDetailView::KingdomRealmDetailView(QWidget* hall, QWidget* parent) : QWidget(parent), hall_(hall) {
  setObjectName(QStringLiteral("kingdom-realm-detail"));
  setMinimumSize(kMinimumSize);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(hall_);
}

void KingdomRealmDetailView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
