#pragma once
// printf-style templates of the text tables: "%@", "%d", "%lld", "%%" and the
// positional "%1$@" / "%2$d". Inserted text is never scanned again.

#include <QList>
#include <QString>
#include <variant>

namespace Format {

using Arg = std::variant<QString, qint64>;

// Unknown or missing placeholders are left as written.
QString format(const QString& pattern, const QList<Arg>& args);

}  // namespace Format
