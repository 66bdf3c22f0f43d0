#include "platform/module/platform_module.h"

#include <dlfcn.h>

#include <QFile>

namespace PlatformModule {

Opened open(const QString& path, const char* entryName) {
  Opened out;
  void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    out.openError = QString::fromLocal8Bit(dlerror());
    return out;
  }
  out.entry = dlsym(module, entryName);
  if (!out.entry) dlclose(module);
  return out;
}

}  // namespace PlatformModule
