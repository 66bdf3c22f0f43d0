#pragma once
// Rule tables that carry their own French and English texts (the world boss's
// forms, rage messages and banners, the vigil's battle cries) show English
// when the current language begins with "en", French otherwise (with its
// no-break spaces, as Loc gives French).

#include <QString>

namespace Bilingual {

bool showsEnglish();  // Loc::currentLanguage() begins with "en"
QString text(const QString& french, const QString& english);

}  // namespace Bilingual
