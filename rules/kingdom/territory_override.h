#pragma once
// The user's move of one quest, or of every quest of a calendar, into a realm.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"

struct TerritoryOverride {
  struct Scope {
    enum class Type { quest, calendar, unknown };

    Type type = Type::quest;
    QString unknownKind;  // the stored kind of an unknown scope; empty otherwise
    QString value;        // the quest's or the calendar's identifier

    static Scope quest(const QString& questID) { return {Type::quest, QString(), questID}; }
    static Scope calendar(const QString& calendarID) { return {Type::calendar, QString(), calendarID}; }
    // A kind this version does not know, read from a file: kept as it was
    // through every rewrite, and never matching anything.
    static Scope unknown(const QString& kind, const QString& id) { return {Type::unknown, kind, id}; }

    // "quest", "calendar", or the unknown scope's own kind.
    QString kind() const;

    // The same case and canonically equal strings.
    friend bool operator==(const Scope& a, const Scope& b);
  };

  Scope scope;
  QString realm;  // a realm's name as chosen, not validated here

  QString id() const { return scope.kind() + QLatin1Char(':') + scope.value; }

  bool operator==(const TerritoryOverride&) const = default;
};

// {"kind": ..., "id": ...}: "quest" and "calendar" (exactly, case-sensitive)
// give their scopes; any other kind an unknown scope.
QJsonValue toJson(const TerritoryOverride::Scope& scope);
template <>
TerritoryOverride::Scope fromJson<TerritoryOverride::Scope>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const TerritoryOverride& territoryOverride);
template <>
TerritoryOverride fromJson<TerritoryOverride>(const QJsonValue& value, const QString& path);
