// Precompiled into every test binary, on top of core.h (and gui.h for the
// screens' tests). Not <QTest>: whether its toString overloads and the rules'
// generic toString clash depends on which comes first, so the few tests that
// use it keep including it where they do.
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
