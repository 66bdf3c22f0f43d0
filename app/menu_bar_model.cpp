#include "app/menu_bar_model.h"

MenuBarModel::MenuBarModel(QuestStore& store, QObject* parent) : QObject(parent), store_(store) {}

QString MenuBarModel::barTitle() const { return QStringLiteral("Kelvara"); }

void MenuBarModel::start() {
  ++startCount_;
  emit changed();
}
