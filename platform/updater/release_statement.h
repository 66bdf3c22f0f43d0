#pragma once
// What the maker signs for each release: a short text naming its version,
// its build and the SHA-256 of its file,
//
//   Kelvara release\n
//   version: 1.4\n
//   build: 27\n
//   sha256: (64 lower-case hexadecimal digits)\n
//
// signed with Ed25519 over these bytes exactly (UpdateSignature). A
// signature over the file alone would let a feed offer an old signed file
// under a newer version, and so bring back a release with known faults; this
// one holds only for the version and build it names.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/updater/appcast.h"

namespace ReleaseStatement {

// The signed text; `sha256` is the 32 raw bytes of the digest.
QByteArray text(const QString& version, const QString& build, const QByteArray& sha256);

// Whether the item's signature, by the key, covers its version, its build
// and the digest it announces.
bool isSigned(const AppcastItem& item, const QByteArray& publicKey);

// The item of greatest version among those the key signed (the first of
// equals); none for none. An item whose signature does not cover what it
// announces is never chosen, whatever version it claims.
std::optional<AppcastItem> newestSigned(const QList<AppcastItem>& items, const QByteArray& publicKey);

// The file's SHA-256, read in pieces; none when it cannot be read.
std::optional<QByteArray> fileSha256(const QString& path);

// Whether the file at `path` is the release the item announces: the
// statement of the item's version and build with the file's own digest is
// what the key signed. The digest the feed announced plays no part here.
bool coversFile(const AppcastItem& item, const QByteArray& publicKey, const QString& path);

}  // namespace ReleaseStatement
