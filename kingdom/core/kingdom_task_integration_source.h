#pragma once
// A linked task service the household task map offers as a source.

#include <QString>

struct KingdomTaskIntegrationSource {
  QString id;  // the provider's identifier
  QString title;

  bool operator==(const KingdomTaskIntegrationSource&) const = default;
};
