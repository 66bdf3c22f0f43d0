#pragma once
// How colleagues recognise each other without seeing an address: an identity
// key is the SHA-256 of the address's UTF-8, trimmed of white space and line
// breaks and lower-cased without a locale, in 64 lowercase hexadecimal
// digits. Members publish theirs; the directory matches the addresses the
// kingdom knows against them.

#include <QString>
#include <QStringList>

namespace GuildIdentity {

inline constexpr int maxKeys = 8;

// Trimmed and lower-cased; empty when nothing is left.
QString normalizedAddress(const QString& address);
// The key of an address; empty for a blank one.
QString key(const QString& address);
// The keys of the candidates in their order, blanks and repeats skipped, at
// most maxKeys.
QStringList keys(const QStringList& candidates);
// A member name trimmed and folded (case and accents off, no locale); empty
// when blank. Two members wearing one pseudonym key cannot be told apart.
QString pseudonymKey(const QString& name);

}  // namespace GuildIdentity
