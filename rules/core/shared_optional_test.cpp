#include "rules/core/shared_optional.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// A copy keeps the value it was made with, whatever the one it came from
// is given afterwards.
TEST(SharedOptional, CopiesKeepTheirValueWhenTheSourceChanges) {
  SharedOptional<QString> original(QStringLiteral("a"));
  const SharedOptional<QString> copied = original;
  original = QStringLiteral("b");
  EXPECT_EQ(*copied, QStringLiteral("a"));
  EXPECT_EQ(*original, QStringLiteral("b"));
  original.reset();
  EXPECT_FALSE(original.has_value());
  EXPECT_EQ(copied.toOptional(), std::optional(QStringLiteral("a")));
}

// Equality is the values', as for std::optional: two values made apart are
// equal when they hold the same, whether or not they share it.
TEST(SharedOptional, ComparesValues) {
  using Item = SharedOptional<QString>;
  const Item shared(QStringLiteral("a"));
  const struct {
    Item left;
    Item right;
    bool equal;
  } cases[] = {
      {Item(), Item(std::nullopt), true},
      {Item(QStringLiteral("a")), Item(std::optional(QStringLiteral("a"))), true},
      {shared, shared, true},
      {Item(QStringLiteral("a")), Item(QStringLiteral("b")), false},
      {Item(QStringLiteral("a")), Item(), false},
      {Item(), Item(QString()), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.left == c.right, c.equal)
        << c.left.toOptional().value_or(QStringLiteral("(none)")).toStdString() << " / "
        << c.right.toOptional().value_or(QStringLiteral("(none)")).toStdString();
    EXPECT_EQ(c.right == c.left, c.equal);
  }
}

}  // namespace
