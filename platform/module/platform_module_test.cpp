#include "platform/module/platform_module.h"

#include <gtest/gtest.h>

#include "platform/audio/module_audio_output.h"
#include "platform/keychain/secret_service_keychain.h"

namespace {

// Over the modules the build made: each opens and has its own entry, not
// the other's; a missing file says why it did not open.
TEST(PlatformModule, FindsAModulesOwnEntryAndSaysWhyOneIsMissing) {
  const QString sound = ModuleAudioOutput::defaultModulePath();
  const QString secrets = SecretServiceKeychain::defaultModulePath();
  struct Case {
    QString path;
    const char* entry;
    bool found;
    bool opened;
  };
  for (const Case& c : {Case{sound, "kelvaraCreateAudioOutput", true, true},
                        Case{secrets, "kelvaraCreateSecretServiceKeychain", true, true},
                        Case{sound, "kelvaraCreateSecretServiceKeychain", false, true},
                        Case{secrets + ".missing", "kelvaraCreateSecretServiceKeychain", false, false}}) {
    const PlatformModule::Opened module = PlatformModule::open(c.path, c.entry);
    EXPECT_EQ(module.entry != nullptr, c.found) << c.path.toStdString() << " " << c.entry;
    EXPECT_EQ(module.openError.isEmpty(), c.opened) << c.path.toStdString() << " " << module.openError.toStdString();
  }
}

}  // namespace
