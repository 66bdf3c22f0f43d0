#pragma once
// What tells this build of the program from every other: the identifier
// the linker writes into the executable (a digest of its code and data),
// read from the running program itself. What the app keeps between runs
// that only this very build can be trusted to read again (a window forged
// by its rules) is keyed by it.

#include <QByteArray>

namespace BuildIdentity {

// The running executable's build identifier; empty when it carries none.
QByteArray ofThisProgram();

}  // namespace BuildIdentity
