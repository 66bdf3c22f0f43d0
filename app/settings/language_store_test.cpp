#include "app/settings/language_store.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include "app/settings/testing/language_guard.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/loc.h"

namespace {

const QString kKey = QStringLiteral("app_language");

// A store over memory stores on a desktop speaking `system`; the language
// of the texts and the default locale are put back afterwards.
struct LanguageStoreTest : ::testing::Test {
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  QStringList system{QStringLiteral("fr-FR"), QStringLiteral("fr")};
  int relaunches = 0;
  LanguageGuard guard;

  std::unique_ptr<LanguageStore> open() {
    return std::make_unique<LanguageStore>(
        prefs, cloud, LanguageStore::Environment{[this] { return system; }, [this] { ++relaunches; }});
  }
};

TEST_F(LanguageStoreTest, TheChoiceAtStartComesFromHereThenTheSharedStoreThenTheDesktop) {
  const struct {
    std::optional<QString> local;
    std::optional<QString> shared;
    QStringList system;
    AppLanguage preference;
    QString effective;
  } cases[] = {
      {std::nullopt,
       std::nullopt,
       {QStringLiteral("de-DE"), QStringLiteral("de")},
       AppLanguage::system,
       "fr"},
      {std::nullopt,
       std::nullopt,
       {QStringLiteral("en-GB"), QStringLiteral("en")},
       AppLanguage::system,
       "en"},
      {std::nullopt, std::nullopt, {}, AppLanguage::system, "fr"},
      {QStringLiteral("de"), std::nullopt, {QStringLiteral("fr-FR")}, AppLanguage::system, "fr"},
      {QStringLiteral("en"), QStringLiteral("fr"), {QStringLiteral("fr-FR")}, AppLanguage::en, "en"},
      {std::nullopt, QStringLiteral("en"), {QStringLiteral("fr-FR")}, AppLanguage::en, "en"},
      // An unknown local text does not fall back to the shared one.
      {QStringLiteral("EN"), QStringLiteral("en"), {QStringLiteral("fr-FR")}, AppLanguage::system, "fr"},
  };
  for (const auto& c : cases) {
    prefs.remove(kKey);
    cloud.removeFromOutside(kKey);
    if (c.local) prefs.set(kKey, *c.local);
    if (c.shared) cloud.putFromOutside(kKey, *c.shared);
    system = c.system;
    auto store = open();
    EXPECT_EQ(store->preference(), c.preference) << c.system.join(',').toStdString();
    EXPECT_EQ(store->effectiveCode(), c.effective);
    EXPECT_EQ(Loc::appLanguage(), std::optional<QString>(c.effective));
    EXPECT_EQ(QLocale().name().left(2), c.effective);
    // A value read from the shared store is not written here.
    EXPECT_EQ(prefs.stringValue(kKey), c.local);
  }
}

TEST_F(LanguageStoreTest, ChoosingAnotherLanguageStoresSharesAppliesAndRelaunches) {
  auto store = open();
  cloud.clearLog();
  store->set(AppLanguage::en);
  EXPECT_EQ(prefs.stringValue(kKey), QStringLiteral("en"));
  EXPECT_EQ(cloud.stringValue(kKey), QStringLiteral("en"));
  EXPECT_EQ(cloud.log(), (QStringList{QStringLiteral("set app_language"), QStringLiteral("synchronize")}));
  EXPECT_EQ(Loc::appLanguage(), std::optional<QString>(QStringLiteral("en")));
  EXPECT_EQ(relaunches, 1);

  // Back to the desktop's French: the shown language changes again.
  store->set(AppLanguage::system);
  EXPECT_EQ(prefs.stringValue(kKey), QStringLiteral("system"));
  EXPECT_EQ(Loc::appLanguage(), std::optional<QString>(QStringLiteral("fr")));
  EXPECT_EQ(relaunches, 2);

  // French by name on a French desktop: stored, nothing to rebuild.
  store->set(AppLanguage::fr);
  EXPECT_EQ(prefs.stringValue(kKey), QStringLiteral("fr"));
  EXPECT_EQ(relaunches, 2);

  // The same choice again writes nothing anywhere.
  cloud.clearLog();
  QSignalSpy written(&prefs, &Preferences::changed);
  store->set(AppLanguage::fr);
  EXPECT_TRUE(cloud.log().isEmpty());
  EXPECT_EQ(written.count(), 0);
  EXPECT_EQ(relaunches, 2);
}

TEST(LanguageStoreLabels, PickerTexts) {
  EXPECT_EQ(LanguageStore::label(AppLanguage::system), QStringLiteral("Automatique (appareil)"));
  EXPECT_EQ(LanguageStore::label(AppLanguage::fr), QStringLiteral("Français"));
  EXPECT_EQ(LanguageStore::label(AppLanguage::en), QStringLiteral("English"));
}

}  // namespace
