#include "app/menu_bar_item.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>


namespace {
constexpr int kPanelWidth = 320;
}  // namespace

MenuBarItem::MenuBarItem(MenuBarModel& model, QMainWindow* mainWindow, bool tray,
                         std::function<QWidget*()> makePanel, QMenu* trayMenu, QObject* parent)
    : QObject(parent), model_(model), makePanel_(std::move(makePanel)), mainWindow_(mainWindow) {
  if (tray) {
    tray_ = new QSystemTrayIcon(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")), this);
    if (trayMenu) tray_->setContextMenu(trayMenu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger) togglePanel();
    });
    tray_->show();
  } else if (mainWindow_) {
    fallback_ = new QToolButton(mainWindow_->menuBar());
    fallback_->setObjectName(QStringLiteral("menu-bar-item"));
    fallback_->setAutoRaise(true);
    connect(fallback_, &QToolButton::clicked, this, &MenuBarItem::togglePanel);
    mainWindow_->menuBar()->setCornerWidget(fallback_, Qt::TopRightCorner);
  }
  connect(&model_, &MenuBarModel::changed, this, &MenuBarItem::refreshTitle);
  refreshTitle();
}

MenuBarItem::~MenuBarItem() { delete panel_; }

void MenuBarItem::refreshTitle() {
  const QString title = model_.barTitle();  // shown as written
  if (tray_) tray_->setToolTip(title);
  if (fallback_) {
    fallback_->setText(title);
    // The menu bar sizes its corner widget only when it lays itself out
    // (setting the widget again does): a longer title would be cut.
    if (mainWindow_) mainWindow_->menuBar()->setCornerWidget(fallback_, Qt::TopRightCorner);
  }
  if (panel_) panel_->setWindowTitle(title);
}

void MenuBarItem::hidePanel() {
  if (panel_) panel_->hide();
}

void MenuBarItem::togglePanel() {
  if (panel_ && panel_->isVisible()) {
    panel_->hide();
    return;
  }
  if (!panel_) {
    panel_ = makePanel_ ? makePanel_() : nullptr;
    if (!panel_) return;
    // A popup closes on Escape and on a click outside it; the click that
    // closed it does not reach what it landed on, so a click on the item
    // that opened it closes it rather than opening it again.
    panel_->setWindowFlags(Qt::Popup);
    panel_->setAttribute(Qt::WA_NoMouseReplay);
    panel_->setWindowTitle(model_.barTitle());
  }
  // As tall as the board's content is now.
  const int panelHeight = std::max(panel_->sizeHint().height(), 120);
  panel_->resize(kPanelWidth, panelHeight);
  // Hanging from where it was asked for: the pointer for the tray, the
  // button otherwise.
  QPoint anchor = QCursor::pos();
  if (fallback_) anchor = fallback_->mapToGlobal(QPoint(fallback_->width(), fallback_->height()));
  QRect frame(anchor.x() - kPanelWidth, anchor.y(), kPanelWidth, panelHeight);
  if (QScreen* screen = QGuiApplication::screenAt(anchor)) {
    const QRect area = screen->availableGeometry();
    frame.moveLeft(qBound(area.left(), frame.left(), area.right() - kPanelWidth));
    // Above a tray at the bottom, kept clear of the tray's strip (the icon
    // stays out of it, so a click on it is a click outside).
    if (frame.bottom() > area.bottom()) frame.moveBottom(qMin(anchor.y(), area.bottom()));
    frame.moveTop(qMax(area.top(), frame.top()));
  }
  panel_->setGeometry(frame);
  panel_->show();
  panel_->raise();
  panel_->activateWindow();
}
