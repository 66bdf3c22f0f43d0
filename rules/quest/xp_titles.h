#pragma once
// The title thresholds of every narrative mode: eight (minimum level, French
// title) pairs in ascending order, the same minimums in every mode.

#include <QList>
#include <QString>

#include "rules/quest/rpg_mode.h"

namespace XpTitles {

struct Threshold {
  qint64 minLevel;
  QString french;
};

const QList<Threshold>& thresholds(RPGMode mode);

}  // namespace XpTitles
