#pragma once
// The quest card the living week opens beside its day thread. The card
// belongs to the app's calendar side, which the kingdom does not reach: the
// app hands the kingdom a factory, and the thread hands each card it asks
// for the wires back into its own state.

#include <QWidget>
#include <functional>

#include "rules/quest/quest.h"

namespace KingdomWeekQuestDetail {

struct Wiring {
  // The card's "Supprimer", for the shown occurrence: the thread closes the
  // card first, then deletes.
  std::function<void(const Quest&)> onDelete;
  // The card entered or left its form; its form holds unsaved changes or not.
  std::function<void(bool)> onEditingChanged;
  std::function<void(bool)> onDirtyChanged;
};

// The card of the quest in read mode, filled from the store; its saves
// reach the shown occurrence only. Null when the app has no card to give.
using Factory = std::function<QWidget*(const Quest& quest, Wiring wiring, QWidget* parent)>;

}  // namespace KingdomWeekQuestDetail
