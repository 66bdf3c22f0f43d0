#pragma once
// A family member of the household vault's "famille.md".

#include <QString>

struct VaultProfile {
  QString id;    // the section's heading
  QString name;  // its "name:" value; also a child's folder name
  QString role;  // its "role:" value or empty; "enfant" marks a child

  bool isChild() const { return role == QLatin1String("enfant"); }
  bool operator==(const VaultProfile&) const = default;
};
