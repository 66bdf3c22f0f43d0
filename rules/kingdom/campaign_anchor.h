#pragma once
// The container a campaign chapter counts its items in. An anchor of a kind
// this version does not know is kept exactly as read, so a file written by a
// newer version survives a read and a write unchanged.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"

namespace Campaigns {

class Anchor {
 public:
  enum class Type { linearProject, linearLabel, calendar, vaultList, manual, unknown };

  static Anchor linearProject(const QString& name) { return {Type::linearProject, {}, name}; }
  static Anchor linearLabel(const QString& id) { return {Type::linearLabel, {}, id}; }
  static Anchor calendar(const QString& id) { return {Type::calendar, {}, id}; }
  static Anchor vaultList(const QString& sourceRel) { return {Type::vaultList, {}, sourceRel}; }
  static Anchor manual() { return {Type::manual, {}, {}}; }
  static Anchor unknown(const QString& kind, const QString& value) { return {Type::unknown, kind, value}; }
  // The anchor a kind text names, compared exactly (case included): a known
  // kind takes the value (manual drops it), any other kind gives unknown.
  static Anchor fromKind(const QString& kind, const QString& value);

  Type type() const { return type_; }
  // "linearProject", "linearLabel", "calendar", "vaultList", "manual", or an
  // unknown anchor's own kind.
  QString kind() const;
  // The name, identifier or relative path; "" for a manual anchor.
  const QString& value() const { return value_; }
  bool isManual() const { return type_ == Type::manual; }

  // Same type and same payload: a project and a label named alike differ.
  bool operator==(const Anchor&) const = default;

 private:
  Anchor(Type type, QString unknownKind, QString value)
      : type_(type), unknownKind_(std::move(unknownKind)), value_(std::move(value)) {}

  Type type_;
  QString unknownKind_;  // only for `unknown`
  QString value_;
};

}  // namespace Campaigns

// {"kind": ..., "value": ...}; a missing or null value reads as "".
QJsonValue toJson(const Campaigns::Anchor& anchor);
template <>
Campaigns::Anchor fromJson<Campaigns::Anchor>(const QJsonValue& value, const QString& path);
