/*
 * Runs one table of shortcuts through the key names twice, in English before any translation is
 * loaded and then in French, and finally puts English back. The order matters because translators
 * belong to the whole application. It needs Qt's French translations installed.
 */
#include "app/ui/key_names.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

TEST(KeyNames, KeysAreNamedInTheAppsLanguageTheWayThisDesktopWritesThem) {
  struct Case {
    QKeySequence keys;
    const char* english;
    const char* french;
    QStringList frenchParts;
  } cases[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Left), "Ctrl+Left", "Ctrl+Gauche", {"Ctrl", "Gauche"}},
      {QKeySequence(Qt::ALT | Qt::Key_Space), "Alt+Space", "Alt+Espace", {"Alt", "Espace"}},
      {QKeySequence(Qt::Key_Backspace), "Backspace", "Retour arrière", {"Retour arrière"}},
      {QKeySequence(Qt::Key_Delete), "Del", "Suppr", {"Suppr"}},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), "Ctrl+Shift+N", "Ctrl+Maj+N", {"Ctrl", "Maj", "N"}},
  };
  // Holds only while no earlier test has left a translator installed.
  for (const Case& c : cases) EXPECT_EQ(KeyNames::of(c.keys), QString::fromUtf8(c.english));

  // The translators become children of the application, which is how the clean-up below finds
  // them.
  ASSERT_TRUE(KeyNames::loadQtTranslations(*QCoreApplication::instance(), QStringLiteral("fr")));
  for (const Case& c : cases) {
    EXPECT_EQ(KeyNames::of(c.keys), QString::fromUtf8(c.french));
    EXPECT_EQ(KeyNames::parts(c.keys), c.frenchParts);
    EXPECT_FALSE(KeyNames::of(c.keys).contains(QChar(0x2325)) ||
                 KeyNames::of(c.keys).contains(QChar(0x232B)));
  }
  // Back to English for the other tests of this process.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
    QCoreApplication::removeTranslator(t);
  // Names are looked up at each call, so removing the translators is enough to change them back.
  EXPECT_EQ(KeyNames::of(QKeySequence(Qt::CTRL | Qt::Key_Left)), QStringLiteral("Ctrl+Left"));
  EXPECT_FALSE(KeyNames::loadQtTranslations(*QCoreApplication::instance(), QStringLiteral("xx")));
}
