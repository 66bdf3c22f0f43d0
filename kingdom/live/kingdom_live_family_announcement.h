#pragma once
// A free-standing bubble of the live map: the household's latest news, or a
// meeting of the calendar. Identified by `id`.

#include <QString>

#include "app/ui/color_pair.h"

struct KingdomLiveFamilyAnnouncement {
  QString id;
  QString message;
  ColorPair tint;

  bool operator==(const KingdomLiveFamilyAnnouncement&) const = default;
};
