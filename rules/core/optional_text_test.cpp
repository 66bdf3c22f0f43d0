#include "rules/core/optional_text.h"

#include <gtest/gtest.h>

// Absent, present and empty, and present with a text, each read as
// std::optional<QString> reads it and back through toOptional(): a present
// text that was null must not turn absent (an event's empty location is
// still given).
TEST(OptionalText, TellsAbsentFromPresentAsStdOptionalDoes) {
  const struct {
    const char* name;
    std::optional<QString> given;
    bool present;
    QString text;
  } cases[] = {
      {"absent", std::nullopt, false, QString()},
      {"present, null", QString(), true, QStringLiteral("")},
      {"present, empty", QStringLiteral(""), true, QStringLiteral("")},
      {"present", QStringLiteral("Salle 2"), true, QStringLiteral("Salle 2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OptionalText text = c.given;
    EXPECT_EQ(text.has_value(), c.present);
    EXPECT_EQ(bool(text), c.present);
    EXPECT_EQ(text.toOptional().has_value(), c.present);
    if (c.present) {
      EXPECT_EQ(*text, c.text);
      EXPECT_FALSE(text->isNull());
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_EQ(text, std::nullopt);
      EXPECT_THROW((void)text.value(), std::bad_optional_access);
    }
    EXPECT_EQ(text.value_or("aucun"), c.present ? c.text : QStringLiteral("aucun"));
    EXPECT_EQ(OptionalText(text.toOptional()), text);
  }
  EXPECT_NE(OptionalText(QStringLiteral("")), OptionalText());
  OptionalText changed = QStringLiteral("a");
  changed.reset();
  EXPECT_FALSE(changed);
  changed.emplace(QString());
  EXPECT_TRUE(changed);
}
