// Precompiled into every test binary, on top of core.h (and gui.h for the
// screens' tests). <QTest> comes before the rules' headers (rules.h): its
// toString overloads and the rules' generic toString clash when the rules'
// comes first.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
