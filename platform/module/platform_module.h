#pragma once
// The modules built beside the platform (the sound output, the keychain's
// calls through libsecret), each loaded at its first use so that a start
// which never needs them never loads the libraries beneath them.

#include <QString>

namespace PlatformModule {

struct Opened {
  void* entry = nullptr;  // the module's entry point; none when it failed
  QString openError;      // why the module did not open; empty when it did
};

// Opens the module at `path` and finds its entry point `entryName`. The
// module stays loaded once its entry is found (the libraries beneath it keep
// types and threads of their own); one without it is closed again. Its
// symbols stay its own: it uses the libraries the program already loaded.
Opened open(const QString& path, const char* entryName);

}  // namespace PlatformModule
