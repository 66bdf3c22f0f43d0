/*
 * Reduces addresses to SHA-256 keys and names to folded forms, normalising first so that spellings
 * differing in case or outer spaces give one result.
 */
#include "services/guild/guild_identity.h"

#include <QCryptographicHash>

#include "rules/core/text.h"

namespace GuildIdentity {

QString normalizedAddress(const QString& address) {
  return Text::lowercased(Text::trimWhitespaceAndNewlines(address));
}

QString key(const QString& address) {
  const QString normalized = normalizedAddress(address);
  if (normalized.isEmpty()) return {};
  return QString::fromLatin1(
      QCryptographicHash::hash(normalized.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QStringList keys(const QStringList& candidates) {
  QStringList out;
  for (const QString& candidate : candidates) {
    // The cap counts kept keys, so blanks and repeats use up no place; candidates after the eighth
    // key are not hashed.
    if (out.size() >= maxKeys) break;
    const QString k = key(candidate);
    if (!k.isEmpty() && !out.contains(k)) out.append(k);
  }
  return out;
}

QString pseudonymKey(const QString& name) { return Text::fold(Text::trimWhitespaceAndNewlines(name)); }

}  // namespace GuildIdentity
