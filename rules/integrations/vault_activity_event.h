#pragma once
// Something that happened in the household: a task a family member
// completed in the companion app, or a line that left a list.

#include <QDateTime>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"

enum class VaultActivityKind { taskCompleted, listItemRemoved };

template <>
struct EnumTable<VaultActivityKind> {
  static constexpr EnumCase<VaultActivityKind> cases[] = {
      {VaultActivityKind::taskCompleted, "taskCompleted"},
      {VaultActivityKind::listItemRemoved, "listItemRemoved"}};
};

struct VaultActivityEvent {
  QString id;
  std::optional<QString> profileID;
  VaultActivityKind kind = VaultActivityKind::taskCompleted;
  QString title;
  QString message;
  QDateTime createdAt;
  bool operator==(const VaultActivityEvent&) const = default;
};
