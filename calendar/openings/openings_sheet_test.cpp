/*
 * Checks that an open sheet recolours its labels and pickers when the appearance turns dark, by
 * comparing label colours taken before and after the switch.
 */
#include "calendar/openings/openings_sheet.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "calendar/testing/appearance_switch.h"
#include "services/testing/openings_test_bed.h"

namespace {

TEST(OpeningsSheet, TheSheetFollowsTheAppearanceSwitchedWhileItIsOpen) {
  // Declared first, so it is destroyed last, after the sheet.
  AppearanceSwitch look;
  OpeningsTestBed bed;
  OpeningsSheet sheet(new OpeningsSheetModel(*bed.service, {}, QTimeZone("Europe/Paris")));
  sheet.show();
  const QHash<const QLabel*, QColor> light = AppearanceSwitch::labelColors(sheet);
  // An empty snapshot would let the loop below pass without comparing anything.
  ASSERT_FALSE(light.isEmpty());
  look.toDark();
  EXPECT_EQ(Theme::appearanceOf(&sheet), Appearance::dark);
  const QHash<const QLabel*, QColor> dark = AppearanceSwitch::labelColors(sheet);
  for (auto it = light.cbegin(); it != light.cend(); ++it)
    EXPECT_NE(dark.value(it.key()), it.value()) << it.key()->text().toStdString();
  // The pickers keep their accent, the dark one.
  for (const QComboBox* picker : sheet.findChildren<QComboBox*>())
    EXPECT_EQ(picker->palette().color(QPalette::ButtonText), Theme::primary.resolve(Appearance::dark));
}

}  // namespace
