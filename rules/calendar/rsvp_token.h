#pragma once
// The two identifiers of an invitation sent through the relay: its UID and its
// token. Randomness comes in as a draw of 64 random bits; the application
// passes the system's cryptographic source (QRandomGenerator::system()), tests
// a seeded generator.

#include <QString>
#include <functional>

namespace RSVPToken {

using Draw = std::function<quint64()>;

// "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789".
const QString& alphabet();

// `length` (at least 1) characters of the alphabet, each drawn uniformly.
QString newToken(int length, const Draw& draw);

// "olvo-" and a lower-case random (version 4) UUID: 41 characters.
QString newUID(const Draw& draw);

// 6 to 24 characters, every one from the alphabet.
bool isValidToken(const QString& text);

}  // namespace RSVPToken
