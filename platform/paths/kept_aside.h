#pragma once
// A file the app could not read, moved out of the way (Files::keepAside) so
// that no write replaces what the user had: where it was, and where it is
// kept now, beside it.

#include <QString>
#include <QStringList>

struct KeptAside {
  QString file;
  QString keptAs;
  // A file too large to keep whole, or damaged, that was read all the same:
  // what it held is in use but for the values left out, `leftOut` naming
  // those of the settings the app knows, `othersLeftOut` counting the rest.
  bool read = false;
  QStringList leftOut;
  qsizetype othersLeftOut = 0;
  // Read only in part, up to damage: `kept` names the settings the app knows
  // that were read, `othersKept` counts the rest.
  bool damaged = false;
  QStringList kept;
  qsizetype othersKept = 0;
  bool operator==(const KeptAside&) const = default;
};
