#include "calendar/controls/rolling_text.h"

#include <gtest/gtest.h>

namespace {

// The characters that change roll up, the old one leaving as the new one
// comes from below; the others stand still.
TEST(RollingText, OnlyTheCharactersThatChangeRoll) {
  using G = RollingText::Glyph;
  EXPECT_EQ(RollingText::glyphs("15h00", "16h00", 0.25), (QList<G>{{"1", 0, false, 0, 1},
                                                                   {"5", 1, true, -0.25, 0.75},
                                                                   {"6", 1, false, 0.75, 0.25},
                                                                   {"h", 2, false, 0, 1},
                                                                   {"0", 3, false, 0, 1},
                                                                   {"0", 4, false, 0, 1}}));
  // A longer text brings its extra characters up from below alone.
  EXPECT_EQ(RollingText::glyphs("9", "10", 0.5),
            (QList<G>{{"9", 0, true, -0.5, 0.5}, {"1", 0, false, 0.5, 0.5}, {"0", 1, false, 0.5, 0.5}}));
  // An accent stays with its letter.
  EXPECT_EQ(RollingText::glyphs(QString::fromUtf8("e\u0301t"), "et", 1).size(), 3);
}

}  // namespace
