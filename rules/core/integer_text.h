#pragma once
// Integers written in text, read the way Swift's Int(String) reads them: an
// optional "+" or "-", then one or more ASCII digits, nothing else, within the
// signed 64-bit range. No spaces, no other digits, no overflow.

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace IntegerText {

std::optional<qint64> parse(QStringView text);

}  // namespace IntegerText
