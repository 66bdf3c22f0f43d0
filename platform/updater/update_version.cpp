/*
 * Checks and orders dotted version numbers as text; no part is converted to an integer, so a long
 * one cannot overflow. compare does not check its input, which is why isNewer asks isValid about
 * both sides first.
 */
#include "platform/updater/update_version.h"

#include <QStringList>

namespace UpdateVersion {

namespace {

// Counted in characters, dots included.
constexpr qsizetype kLongestVersion = 64;

// A part without its leading zeros ("" for zero), so that the longer text is
// the larger number.
QStringView significant(QStringView part) {
  while (!part.isEmpty() && part.front() == u'0') part = part.mid(1);
  return part;
}

}  // namespace

bool isValid(const QString& version) {
  if (version.isEmpty() || version.size() > kLongestVersion) return false;
  // A dot needs a digit just before it and so does the end, which refuses ".1", "1..2" and "1.".
  bool lastWasDigit = false;
  for (const QChar c : version) {
    // Only ASCII digits pass; QChar::isDigit would also accept those of other scripts.
    if (c >= u'0' && c <= u'9') {
      lastWasDigit = true;
    } else if (c == u'.' && lastWasDigit) {
      lastWasDigit = false;
    } else {
      return false;
    }
  }
  return lastWasDigit;
}

int compare(const QString& a, const QString& b) {
  const QList<QStringView> left = QStringView(a).split(u'.');
  const QList<QStringView> right = QStringView(b).split(u'.');
  for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
    // A missing part counts as zero, so 1.4 equals 1.4.0.
    const QStringView x = i < left.size() ? significant(left[i]) : QStringView();
    const QStringView y = i < right.size() ? significant(right[i]) : QStringView();
    // More digits mean a larger number: for 1.10 against 1.9, sizes 2 and 1 decide. At equal size,
    // text order is number order.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

bool isNewer(const QString& candidate, const QString& current) {
  return isValid(candidate) && isValid(current) && compare(candidate, current) > 0;
}

}  // namespace UpdateVersion
