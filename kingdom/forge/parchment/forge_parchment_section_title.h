#pragma once
// The heading of a block of the parchment, in capitals ("PIÈCES JOINTES",
// accents kept) and slightly spaced letters.

#include "app/ui/themed_text.h"

class ForgeParchmentSectionTitle : public ThemedText {
  Q_OBJECT

 public:
  explicit ForgeParchmentSectionTitle(const QString& text, QWidget* parent = nullptr);
};
