#include "kingdom/journey/kingdom_journey_tracker_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsEffect>
#include <QImage>

#include "app/ui/theme.h"
#include "platform/preferences/memory_preferences.h"

namespace {

using Model = KingdomJourneyTrackerModel;

Journey::Candidate ticket() {
  return {"ticket:ENG-1", WorldQuests::Realm::tickets, Journey::CandidateKind::ticketInProgress, "Corriger", {}, 30, 8};
}

QAbstractButton* trackerButton(QWidget& w, const char* name) {
  return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

TEST(KingdomJourneyTrackerView, ChipFoldsIntoTheButtonWhichTheNextCardKeeps) {
  MemoryPreferences prefs;
  QStringList calls;
  KingdomJourneyTrackerView view(prefs, {ticket(), false, {ticket()}, {}, std::nullopt},
                                 {.onAction = [&](const Journey::Candidate& c) { calls << c.id; }});
  EXPECT_EQ(view.objectName(), "journey-tracker");
  EXPECT_EQ(view.width(), KingdomJourneyTrackerView::kWidth);
  EXPECT_EQ(trackerButton(view, "journey-tracker-switch"), nullptr);
  trackerButton(view, "journey-tracker-action")->click();
  EXPECT_EQ(calls, QStringList({"ticket:ENG-1"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(view.size(), QSize(38, 38));  // no tick: the fold lands at once
  KingdomJourneyTrackerView again(prefs, {}, {});
  QAbstractButton* expand = trackerButton(again, "journey-tracker-expand");
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->toolTip(), "Voyage du jour : aucune quête suivie");
  expand->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(prefs.boolValue(Model::kCollapsedKey).value());
  EXPECT_NE(trackerButton(again, "journey-tracker-plan"), nullptr);
}

TEST(KingdomJourneyTrackerView, AppearanceSwitchRepaintsTheSameCard) {
  MemoryPreferences prefs;
  KingdomJourneyTrackerView view(prefs, {}, {});
  view.graphicsEffect()->setEnabled(false);  // the card's own paint, without its shadow
  auto centreOf = [&](Appearance appearance) {
    Theme::forceAppearance(&view, appearance);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    view.render(&image);
    return image.pixelColor(view.width() - 6, view.height() - 6);
  };
  const QColor light = centreOf(Appearance::light);
  QWidget* card = view.findChild<QAbstractButton*>("journey-tracker-plan");
  const QColor dark = centreOf(Appearance::dark);
  EXPECT_NE(light, dark);
  EXPECT_EQ(view.findChild<QAbstractButton*>("journey-tracker-plan"), card) << "nothing was rebuilt";
}

}  // namespace
