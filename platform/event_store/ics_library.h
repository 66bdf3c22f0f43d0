#pragma once
// libical keeps process-wide state (error numbers, zone tables): every use of
// it, by every store, goes through this one lock.

#include <QMutex>

namespace IcsLibrary {
QMutex& mutex();
}
