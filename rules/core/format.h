#pragma once
// printf-style templates of the text tables: "%@", "%d", "%lld", "%%" and the
// positional "%1$@" / "%2$d". Inserted text is never scanned again.

#include <QList>
#include <QString>
#include <variant>

namespace Format {

using Arg = std::variant<QString, qint64>;

// Sequential placeholders take the arguments in order; "%2$@" takes the second
// whatever came before. Each argument is written in its own form (a number in
// decimal, a text as is) whichever placeholder names it. Unknown placeholders
// and those without an argument are left as written.
QString format(const QString& pattern, const QList<Arg>& args);

}  // namespace Format
