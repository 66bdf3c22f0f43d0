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
  const auto area = availableArea(this);
  // Without a saved frame, centred on its screen, as a new window opens.
  const auto saved = savedFrame(preferences_, QString::fromLatin1(kAutosaveName));
  const QRect frame =
      saved ? WindowPlacement::clampToScreen(*saved, area) : WindowPlacement::centred(size(), area);
  setWindowFrame(this, frame);
  // The decorations are known only once the window manager has framed the
  // window: the size is set again then, so the frame is the one saved.
  pendingFrame_ = frame;
}

void MainWindow::setVisible(bool visible) {
  // Before the first show, while the window does not exist yet, so that its
  // position counts the title bar from the start.
  if (visible && !restored_) {
    restored_ = true;
    restoreFrame();
  }
  QMainWindow::setVisible(visible);
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (pendingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
      !windowDecorations(this).isNull()) {
    const QRect frame = WindowPlacement::clampToScreen(*pendingFrame_, availableArea(this));
    pendingFrame_.reset();
    if (frame != windowFrame(this)) setWindowFrame(this, frame);
  }
  return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  saveFrame();
  QMainWindow::closeEvent(event);
}
