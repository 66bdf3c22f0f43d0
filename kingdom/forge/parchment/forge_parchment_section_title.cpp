/*
 * Capitalises the text before the base class gets it, then spaces the letters.
 */
#include "kingdom/forge/parchment/forge_parchment_section_title.h"

#include "app/ui/theme.h"

ForgeParchmentSectionTitle::ForgeParchmentSectionTitle(const QString& text, QWidget* parent)
    : ThemedText(text.toUpper(), Theme::body(12, true), Theme::textDim, parent) {
  setTracking(0.8);
}
