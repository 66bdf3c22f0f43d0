#pragma once
// Texts of the screens: the French text is its own lookup key.

#include <QString>

#include "rules/core/loc.h"

inline QString localized(const QString& french) { return Loc::string(french, french); }
inline QString localized(const char* french) { return localized(QString::fromUtf8(french)); }
