#pragma once
// The settings the app itself reads and writes in its preferences, by the
// names its features give them: the features' own families of names
// ("calendar.", "kingdom.", "worldboss."…) and the few names of their own.
// A preferences file too large to keep whole keeps these first
// (ValueFile::load): the user's calendar folder must never give way to
// values the app does not even read.

#include <QString>

namespace KnownSettings {

bool isKnown(const QString& key);

}  // namespace KnownSettings
