#include "app/main_window.h"

#include <gtest/gtest.h>

#include "platform/preferences/memory_preferences.h"

namespace {

TEST(MainWindow, SavedFramesReadBackOrNotAtAll) {
  MemoryPreferences prefs;
  const QString key = MainWindow::frameKey(QStringLiteral("OlvoMainWindow"));
  EXPECT_EQ(key, QStringLiteral("windowFrame.OlvoMainWindow"));
  EXPECT_FALSE(MainWindow::savedFrame(prefs, QStringLiteral("OlvoMainWindow")).has_value());
  const struct {
    QVariant stored;
    std::optional<QRect> frame;
  } cases[] = {
      {QVariantList{qint64(10), qint64(20), qint64(1320), qint64(840)}, QRect(10, 20, 1320, 840)},
      {QVariantList{qint64(10), qint64(20), qint64(1320)}, std::nullopt},
      {QVariantList{qint64(10), qint64(20), qint64(0), qint64(840)}, std::nullopt},
      {QVariantList{QStringLiteral("10"), qint64(20), qint64(1320), qint64(840)}, std::nullopt},
      {QStringLiteral("10 20 1320 840"), std::nullopt},
  };
  for (const auto& c : cases) {
    prefs.set(key, c.stored);
    EXPECT_EQ(MainWindow::savedFrame(prefs, QStringLiteral("OlvoMainWindow")), c.frame);
  }
}

}  // namespace
