/*
 * Chooses between two given texts by asking Loc for the current language on each call, keeping
 * nothing itself.
 */
#include "rules/core/bilingual.h"

#include "rules/core/french_text.h"
#include "rules/core/loc.h"

namespace Bilingual {

bool showsEnglish() { return Loc::currentLanguage().startsWith(QLatin1String("en")); }

QString text(const QString& french, const QString& english) {
  return showsEnglish() ? english : FrenchText::withNoBreakSpaces(french);
}

}  // namespace Bilingual
