#include "app/main_window.h"

#include <QCloseEvent>
#include <QLayout>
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

QSize MainWindow::chrome() const {
  const QMargins decorations = windowDecorations(this);
  const QWidget* menus = menuWidget();  // none made here: menuBar() would add one
  const int menu = menus && !menus->isHidden() ? menus->sizeHint().height() : 0;
  return {decorations.left() + decorations.right(), decorations.top() + decorations.bottom() + menu};
}

void MainWindow::fitContentMinimum() {
  QWidget* content = centralWidget();
  if (!content) return;
  const QSize wanted = content->minimumSize();
  const QSize fit = WindowPlacement::fitMinimum(wanted, availableArea(this), chrome());
  if (fit == wanted) return;
  content->setMinimumSize(fit);
  // The window's own minimum follows now, not at the next layout pass: a
  // frame set meanwhile would be held to the old one.
  if (layout()) layout()->activate();
}

void MainWindow::restoreFrame() {
  fitContentMinimum();
  const auto area = availableArea(this);
  // Without a saved frame, centred on its screen, as a new window opens; in
  // both cases at the size the window will take once its content's minimum
  // applies, so that nothing of it ends past the screen's edge.
  const QMargins decorations = windowDecorations(this);
  const QSize minimum = minimumSizeHint().expandedTo(minimumSize()).grownBy(decorations);
  const QRect frame =
      WindowPlacement::openingFrame(savedFrame(preferences_, QString::fromLatin1(kAutosaveName)),
                                    size().grownBy(decorations), minimum, area);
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
  } else if (visible && isHidden()) {
    // Shown again: the screens may have changed while it was hidden.
    keepOnScreen();
  }
  QMainWindow::setVisible(visible);
}

void MainWindow::keepOnScreen() {
  fitContentMinimum();
  const QRect frame = WindowPlacement::clampToScreen(windowFrame(this), availableArea(this));
  if (frame != windowFrame(this)) setWindowFrame(this, frame);
}

bool MainWindow::event(QEvent* event) {
  // A content that asks for a larger minimum (the home after onboarding)
  // gets at most what the screen leaves it.
  if (event->type() == QEvent::LayoutRequest) fitContentMinimum();
  const bool handled = QMainWindow::event(event);
  if (pendingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
      !windowDecorations(this).isNull()) {
    fitContentMinimum();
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
