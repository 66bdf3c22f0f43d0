/*
 * Checks how the window's frame is stored, read back and fitted to the screen. Saved frames reach
 * the window through the preferences, written before it is built, because its first show restores
 * them. Events are processed after each show and before the frame is measured, since the window
 * may still correct it when move and resize events arrive.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "app/root_view.h"
#include "app/window_placement.h"
#include "platform/preferences/memory_preferences.h"

namespace {

TEST(MainWindow, SavedFramesReadBackOrNotAtAll) {
  MemoryPreferences prefs;
  const QString key = MainWindow::frameKey(QStringLiteral("OlvoMainWindow"));
  EXPECT_EQ(key, QStringLiteral("windowFrame.OlvoMainWindow"));
  EXPECT_FALSE(MainWindow::savedFrame(prefs, QStringLiteral("OlvoMainWindow")).has_value());
  // Four whole numbers with a positive width and height make a frame. Three numbers, a zero width,
  // one number stored as text and a whole frame in one string must each give nothing, not a partly
  // repaired frame.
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

TEST(MainWindow, TheSavedFrameComesBackTitleBarIncluded) {
  MemoryPreferences prefs;
  const QString key = MainWindow::frameKey(QString::fromLatin1(MainWindow::kAutosaveName));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Placed 40 and 30 inside the area, 500 × 400 ends 540 and 430 from its corner: on an 800 × 600
  // screen clamping changes nothing, so the comparison below can be exact.
  const QRect saved(area.x() + 40, area.y() + 30, 500, 400);
  prefs.set(
      key, QVariantList{qint64(saved.x()), qint64(saved.y()), qint64(saved.width()), qint64(saved.height())});
  {
    MainWindow window(prefs, new QWidget);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowFrame(&window), saved);
    EXPECT_GE(window.geometry().top(), saved.top());  // the client area lies under the title bar
    window.close();
  }
  // Closing saved the same frame: a second launch opens where the first was.
  EXPECT_EQ(MainWindow::savedFrame(prefs, QString::fromLatin1(MainWindow::kAutosaveName)), saved);
}

// The home asks for more room than the test screen has (800 × 600): the
// window still opens, and shows again, wholly on it, with or without a
// frame saved off its edges.
TEST(MainWindow, OpensAndShowsAgainWhollyOnItsScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // On a screen wide enough for the home's minimum, shrinking its width would not be exercised, so
  // the test stops.
  ASSERT_LT(area.width(), WindowPlacement::kHomeMinimum.width());
  const struct {
    const char* name;
    std::optional<QRect> saved;
  } cases[] = {
      {"first launch", std::nullopt},
      {"saved past the edges", QRect(area.right() - 100, area.bottom() - 50, 1320, 840)},
  };
  for (const auto& c : cases) {
    MemoryPreferences prefs;
    if (c.saved) {
      prefs.set(MainWindow::frameKey(QString::fromLatin1(MainWindow::kAutosaveName)),
                QVariantList{qint64(c.saved->x()), qint64(c.saved->y()), qint64(c.saved->width()),
                             qint64(c.saved->height())});
    }
    auto* home = new QWidget;
    home->setMinimumSize(WindowPlacement::kHomeMinimum);
    MainWindow window(prefs, home);
    // A menu gives the menu bar a height, which chrome() counts against the room left to the
    // content.
    window.menuBar()->addMenu(QStringLiteral("Kelvara"));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(windowFrame(&window))) << c.name;
    // Hidden, moved off the screen meanwhile, shown again.
    window.hide();
    // Put 200 pixels past the right edge; the second show goes through keepOnScreen, as the saved
    // frame is restored only once.
    window.move(area.right() + 200, area.top());
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(windowFrame(&window))) << c.name << " shown again";
  }
}

}  // namespace
