#include "platform/audio/module_audio_output.h"

#include "platform/module/platform_module.h"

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
  const PlatformModule::Opened module = PlatformModule::open(modulePath_, kCreateOutput);
  if (!module.openError.isEmpty()) return QStringLiteral("le module audio ne se charge pas (%1)").arg(module.openError);
  if (!module.entry) return QStringLiteral("le module audio %1 n'a pas de sortie").arg(modulePath_);
  output_.reset(reinterpret_cast<CreateOutput>(module.entry)());
  return std::nullopt;
}
