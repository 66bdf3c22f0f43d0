#pragma once
// A store of typed values under text keys: what the preferences and the
// key-value store have in common. Values are kept in the stored forms of
// StoredValue; the typed getters give absent both when the key is missing and
// when it holds another kind of value (a bool getter on a text is absent).

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <optional>

class ValueStore : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual std::optional<QVariant> value(const QString& key) const = 0;
  // False, with nothing changed, when the value cannot be stored
  // (StoredValue::normalized). Storing a value equal to the current one
  // changes nothing and signals nothing.
  virtual bool set(const QString& key, const QVariant& value) = 0;
  virtual void remove(const QString& key) = 0;
  virtual QStringList keys() const = 0;  // sorted

  std::optional<bool> boolValue(const QString& key) const;
  std::optional<qint64> integerValue(const QString& key) const;
  std::optional<double> doubleValue(const QString& key) const;  // an integer reads as a double too
  std::optional<QString> stringValue(const QString& key) const;
  std::optional<QStringList> stringListValue(const QString& key) const;  // a list of texts only
  std::optional<QVariantList> listValue(const QString& key) const;
  std::optional<QVariantMap> mapValue(const QString& key) const;
  std::optional<QByteArray> dataValue(const QString& key) const;
  std::optional<QDateTime> dateValue(const QString& key) const;

 signals:
  // The store could not be written to disk; the values stay in memory and the
  // next change tries again.
  void writeFailed(const QString& message);
};
