#pragma once
// The rules of the new-faction sheet without widget code: the emblems on
// offer, the one chosen at first, when the name may be saved, and the hint
// telling how many calendars the faction will capture.
//
// The sheet stores nothing: it hands the name as typed and the emblem to its
// presenter, and the quest store trims the name when it saves the set.

#include <QString>
#include <QStringList>

namespace NewFaction {

// The twelve emblems, in the order the sheet shows them; the only ones the
// user can pick.
const QStringList& emblems();
// The emblem selected when the sheet opens: "⚔️" (U+2694 U+FE0F).
QString defaultEmblem();

// True when the name holds more than white space (spaces, tabs and the other
// horizontal spaces; line ends are not white space here).
bool canSave(const QString& name);

// "Capture les 2 calendriers actuellement visibles." in the current language;
// 0 and 1 take the singular.
QString hint(qint64 visibleCount);

}  // namespace NewFaction
