/*
 * Declares a plain value compared field by field, with free functions that turn it into JSON and
 * back.
 */
#pragma once
// One Linear project of a team.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"

struct LinearProject {
  QString id;
  QString name;

  bool operator==(const LinearProject&) const = default;
};

QJsonValue toJson(const LinearProject& project);
template <>
LinearProject fromJson<LinearProject>(const QJsonValue& value, const QString& path);
