#include "rules/kingdom/kingdom_task_zone.h"

#include <gtest/gtest.h>

#include "rules/core/text.h"

namespace {

VaultSideQuest task(const char* title, const char* path) {
  VaultSideQuest quest;
  quest.id = QStringLiteral("t");
  quest.title = QString::fromUtf8(title);
  quest.sourceRel = QString::fromUtf8(path);
  return quest;
}

TEST(KingdomTaskZone, ClassifiesByTheFirstKeywordInZoneOrder) {
  const struct {
    const char* title;
    const char* path;
    KingdomTaskZone zone;
  } cases[] = {
      {"Acheter du pain", "notes.md", KingdomTaskZone::errands},
      {"Payer la facture", "notes.md", KingdomTaskZone::admin},
      {"Bain des enfants", "notes.md", KingdomTaskZone::routine},
      {"Réviser le contrôle", "notes.md", KingdomTaskZone::focus},
      {"Ménage du salon", "notes.md", KingdomTaskZone::home},
      {"Appeler Paul", "notes.md", KingdomTaskZone::board},
      // Substrings count, word boundaries do not.
      {"besoin", "notes.md", KingdomTaskZone::routine},
      {"délire", "notes.md", KingdomTaskZone::focus},
      {"e-mail", "notes.md", KingdomTaskZone::admin},
      {"président", "notes.md", KingdomTaskZone::routine},
      // Errands are tested before routines.
      {"Courses pour l'école", "notes.md", KingdomTaskZone::errands},
      {"ÉCOLE", "notes.md", KingdomTaskZone::routine},
      // The path counts as much as the title.
      {"Pain", "02 - Maison/Listes/Courses.md", KingdomTaskZone::errands},
      {"Arroser", "02 - Maison/Plantes.md", KingdomTaskZone::home},
      {"Tenue", "01 - Enfants/Léa/Tâches récurrentes.md", KingdomTaskZone::routine},
      {"  \n", "", KingdomTaskZone::board},
      {"", "", KingdomTaskZone::board},
  };
  const auto folded = [](const char* text) {
    return Text::fold(Text::trimWhitespaceAndNewlines(QString::fromUtf8(text)));
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomTaskZones::classify(task(c.title, c.path)), c.zone) << c.title << " | " << c.path;
    // Folded apart, the title and the path land in the same zone.
    EXPECT_EQ(KingdomTaskZones::classifyFolded(folded(c.title), folded(c.path)), c.zone) << c.title;
  }
}

TEST(KingdomTaskZone, RawValuesMatchExactlyInCaseOrder) {
  EXPECT_EQ(
      allCases<KingdomTaskZone>(),
      (QList<KingdomTaskZone>{KingdomTaskZone::home, KingdomTaskZone::errands, KingdomTaskZone::admin,
                              KingdomTaskZone::routine, KingdomTaskZone::focus, KingdomTaskZone::board}));
  EXPECT_EQ(fromString<KingdomTaskZone>(QStringLiteral("home")), KingdomTaskZone::home);
  EXPECT_EQ(fromString<KingdomTaskZone>(QStringLiteral("Home")), std::nullopt);
  EXPECT_EQ(fromString<KingdomTaskZone>(QStringLiteral(" home")), std::nullopt);
}

}  // namespace
