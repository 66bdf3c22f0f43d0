#include "kingdom/shell/kingdom_realm_detail_view.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

TEST(KingdomRealmDetailView, TheGuildHallIsNeverSmallerThan860By580) {
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* hall = new QWidget;
  auto* detail = new KingdomRealmDetailView(hall);
  layout->addWidget(detail);
  host.resize(400, 300);
  host.show();
  EXPECT_GE(detail->width(), 860);
  EXPECT_GE(detail->height(), 580);
  EXPECT_EQ(detail->sizeHint(), QSize(980, 680)) << "with no size proposed";
  host.resize(1400, 900);
  layout->activate();
  EXPECT_EQ(detail->size(), QSize(1400, 900)) << "no maximum";
  EXPECT_EQ(hall->size(), detail->size()) << "the hall is the whole content";
}

}  // namespace
