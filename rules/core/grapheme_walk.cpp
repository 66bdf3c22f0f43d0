/*
 * Decides whether a text can be walked one code point at a time, by asking ICU for the
 * cluster-break class of each and stopping at the first that might join a neighbour.
 */
#include "rules/core/grapheme_walk.h"

#include <unicode/uchar.h>

namespace Text {

bool scalarsAreClusters(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    // Nothing below U+0300 joins a cluster (CR LF is handled by the walkers).
    if (unit.unicode() < 0x300) continue;
    char32_t c = unit.unicode();
    if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(unit, text.at(i + 1));
      ++i;
    }
    // A false here costs only time, as the segmenter then decides; a wrong true would split a
    // cluster.
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
      case U_GCB_EXTEND:
      case U_GCB_ZWJ:
      case U_GCB_SPACING_MARK:
      case U_GCB_PREPEND:
      case U_GCB_L:
      case U_GCB_V:
      case U_GCB_T:
      case U_GCB_LV:
      case U_GCB_LVT:
      case U_GCB_REGIONAL_INDICATOR:
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace Text
