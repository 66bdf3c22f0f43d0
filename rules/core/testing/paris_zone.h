#pragma once
// The zone the tests keep their days in, defined once: test files compiled
// together in one translation unit then share it instead of each declaring
// a kParis of its own.

#include <QTimeZone>

inline const QTimeZone kParis("Europe/Paris");
