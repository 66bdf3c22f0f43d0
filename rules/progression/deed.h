#pragma once
// A lifetime achievement of the character. Its id doubles as the id of the
// title the character may wear once the deed is unlocked.

#include <QString>

struct Deed {
  QString id;
  QString title;  // in the narrative mode the value was built for
  QString emoji;
  QString desc;

  bool operator==(const Deed&) const = default;
};
