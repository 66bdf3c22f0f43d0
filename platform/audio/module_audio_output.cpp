#include "platform/audio/module_audio_output.h"

#include <dlfcn.h>

#include <QFile>

// Written by the build beside this library (platform/CMakeLists.txt).
const char* kelvaraAudioModulePath();

namespace {

// The module's one entry point (sink_audio_output.cpp).
using CreateOutput = AudioOutput* (*)();
constexpr char kCreateOutput[] = "kelvaraCreateAudioOutput";

}  // namespace

ModuleAudioOutput::ModuleAudioOutput(QString modulePath) : modulePath_(std::move(modulePath)) {}

// The module itself stays loaded: Qt Multimedia keeps plugins and threads
// of its own that outlive the output.
ModuleAudioOutput::~ModuleAudioOutput() = default;

QString ModuleAudioOutput::defaultModulePath() { return QString::fromUtf8(kelvaraAudioModulePath()); }

std::optional<QString> ModuleAudioOutput::play(QList<float> samples) {
  if (!output_) {
    if (auto failure = load()) return failure;
  }
  return output_->play(std::move(samples));
}

std::optional<QString> ModuleAudioOutput::load() {
  // RTLD_LOCAL: the module's symbols stay its own; it uses the Qt libraries
  // the app already loaded.
  void* module = dlopen(QFile::encodeName(modulePath_).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return QStringLiteral("le module audio ne se charge pas (%1)").arg(QString::fromLocal8Bit(dlerror()));
  const auto create = reinterpret_cast<CreateOutput>(dlsym(module, kCreateOutput));
  if (!create) {
    dlclose(module);
    return QStringLiteral("le module audio %1 n'a pas de sortie").arg(modulePath_);
  }
  output_.reset(create());
  return std::nullopt;
}
