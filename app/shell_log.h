#pragma once
// The app shell's log: the plain French lines of its features ("Ménagerie:
// play ignoré (mode OFF)", "PeonVoice: audio indisponible (…)").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(shellLog)
