#include "app/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "app/root_view.h"
#include "app/ui/overlay_host.h"
#include "app/window_placement.h"

MainWindow::MainWindow(Preferences& preferences, QWidget* content, QWidget* parent)
    : QMainWindow(parent), preferences_(preferences) {
  setObjectName(QStringLiteral("week"));
  setWindowTitle(QStringLiteral("Kelvara"));
  setCentralWidget(content);
  overlays_ = new OverlayHost(content);
  // The default size when no frame was saved.
  resize(OnboardingWindowSizing::kOnboardingSize);
}

QString MainWindow::frameKey(const QString& autosaveName) {
  return QStringLiteral("windowFrame.") + autosaveName;
}

std::optional<QRect> MainWindow::savedFrame(const Preferences& preferences, const QString& autosaveName) {
  const auto list = preferences.listValue(frameKey(autosaveName));
  if (!list || list->size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    if ((*list)[i].typeId() != QMetaType::LongLong) return std::nullopt;
    v[i] = int(qBound(qint64(-100000), (*list)[i].toLongLong(), qint64(100000)));
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return QRect(v[0], v[1], v[2], v[3]);
}

void MainWindow::saveFrame() {
  const QRect f = windowFrame(this);
  preferences_.set(frameKey(QString::fromLatin1(kAutosaveName)),
                   QVariantList{qint64(f.x()), qint64(f.y()), qint64(f.width()), qint64(f.height())});
}

void MainWindow::restoreFrame() {
  if (const auto saved = savedFrame(preferences_, QString::fromLatin1(kAutosaveName))) {
    setWindowFrame(this, *saved);
  } else if (const auto area = availableArea(this)) {
    // Centred on its screen, as a new window opens.
    QRect frame = windowFrame(this);
    frame.moveCenter(area->center());
    setWindowFrame(this, frame);
  }
  const QRect clamped = WindowPlacement::clampToScreen(windowFrame(this), availableArea(this));
  if (clamped != windowFrame(this)) setWindowFrame(this, clamped);
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!restored_) {
    restored_ = true;
    restoreFrame();
  }
  QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  saveFrame();
  QMainWindow::closeEvent(event);
}
