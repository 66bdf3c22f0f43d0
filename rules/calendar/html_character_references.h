#pragma once
// Character references of HTML text: "&eacute;", "&#233;", "&#xE9;".

#include <QString>
#include <QStringView>

namespace HtmlCharacterReferences {

// The text with every reference ended by ";" replaced by its character: the
// named references of HTML 4 and "&apos;", and numeric ones (a number that
// names no character, a surrogate or zero gives U+FFFD). Anything else, an
// unknown name or a reference without its ";", stays as written.
QString decoded(QStringView text);

}  // namespace HtmlCharacterReferences
