#include "social/onboarding/onboarding_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/quest/vocations.h"

namespace {

struct OnboardingViewTest : ::testing::Test {
  StoreTestBed bed;
  MemoryPreferences prefs;
  TovikStore character{bed.folders, bed.cloud, bed.scheduler, bed.clock};
  int finished = 0;
  OnboardingView view{prefs, bed.cloud, character, [this] { ++finished; }};

  QWidget* current() const {
    return view.findChild<QWidget*>(QStringLiteral("onboarding-step-%1").arg(int(view.model().step())));
  }
  QPushButton* buttonOf(const QString& text) const {
    for (QPushButton* b : current()->findChildren<QPushButton*>()) {
      if (b->text().contains(text)) return b;
    }
    return nullptr;
  }
  void click(const QString& text) {
    QPushButton* b = buttonOf(text);
    ASSERT_NE(b, nullptr) << text.toStdString();
    b->click();
  }
};

TEST_F(OnboardingViewTest, TheSixStepsLeadFromTheWelcomeToTheEnd) {
  click(QStringLiteral("Commencer"));
  ASSERT_EQ(view.model().step(), OnboardStep::mode);
  click(displayName(RPGMode::mythological));
  EXPECT_EQ(prefs.stringValue(QStringLiteral("rpg_mode")), QStringLiteral("mythological"));
  click(QStringLiteral("Retour"));
  click(QStringLiteral("Commencer"));
  EXPECT_TRUE(buttonOf(displayName(RPGMode::mythological))->isChecked());
  click(QStringLiteral("Continuer"));

  ASSERT_EQ(view.model().step(), OnboardStep::persona);
  EXPECT_FALSE(buttonOf(QStringLiteral("Continuer"))->isEnabled());
  auto* name = current()->findChild<QLineEdit*>(QStringLiteral("onboarding-name"));
  ASSERT_NE(name, nullptr);
  name->setFocus();
  name->setText(QString());
  name->insert(QStringLiteral("  Vaillance  "));
  EXPECT_FALSE(buttonOf(QStringLiteral("Continuer"))->isEnabled());  // no vocation yet
  click(QStringLiteral("La vaillante du foyer"));
  click(Vocations::display(VocationRole::bourrin, RPGMode::mythological).name);
  ASSERT_TRUE(buttonOf(QStringLiteral("Continuer"))->isEnabled());
  click(QStringLiteral("Continuer"));

  ASSERT_EQ(view.model().step(), OnboardStep::permissions);
  const auto record = bed.readRecordFile<TovikSyncPayload>(QString::fromLatin1(TovikStore::kFileName));
  EXPECT_EQ(record.name, QStringLiteral("Vaillance"));
  EXPECT_EQ(record.pronoun, QStringLiteral("héroïne"));
  click(QStringLiteral("Continuer"));
  ASSERT_EQ(view.model().step(), OnboardStep::demo);
  click(QStringLiteral("Continuer"));
  ASSERT_EQ(view.model().step(), OnboardStep::done);
  EXPECT_EQ(buttonOf(QStringLiteral("Retour")), nullptr);
  click(QStringLiteral("Entrer dans l'aventure"));
  EXPECT_EQ(finished, 1);
}

}  // namespace
