#include "app/menu_bar_model.h"

MenuBarModel::MenuBarModel(QuestStore& store, QObject* parent) : QObject(parent), store_(store) {}

QString MenuBarModel::barTitle() const { return QStringLiteral("Kelvara"); }

void MenuBarModel::start() {
  ++startCount_;
  // The window of 120 days around today, replaced once today comes within 35
  // days of either end.
  store_.ensureWindow(store_.clock().now(), 120, 35);
  emit changed();
}
