#include "tools/backend_standin/standin_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

const QString kMask = QStringLiteral("****");

bool isSecretHeader(const QByteArray& name) {
  static const QSet<QByteArray> secret = {"authorization", "proxy-authorization", "cookie",
                                          "x-signup-secret"};
  return secret.contains(name.toLower());
}

// A parameter or key that carries a secret: "code_verifier", "codeVerifier"
// and "code-verifier" alike.
bool isSecretName(QString name) {
  static const QSet<QString> secret = {
      QStringLiteral("code"),        QStringLiteral("codeverifier"), QStringLiteral("state"),
      QStringLiteral("accesstoken"), QStringLiteral("refreshtoken"), QStringLiteral("idtoken"),
      QStringLiteral("token"),       QStringLiteral("clientsecret"), QStringLiteral("apikey"),
      QStringLiteral("secret"),      QStringLiteral("signupsecret"), QStringLiteral("password"),
  };
  name.remove(u'_');
  name.remove(u'-');
  return secret.contains(name.toLower());
}

// "a=1&code=xyz" -> "a=1&code=****", each pair otherwise as sent.
QString maskedForm(const QString& form) {
  QStringList pairs = form.split(u'&');
  for (QString& pair : pairs) {
    const qsizetype equals = pair.indexOf(u'=');
    if (equals < 0) continue;
    QString name = pair.left(equals);
    name.replace(u'+', u' ');
    if (isSecretName(QUrl::fromPercentEncoding(name.toUtf8()))) pair = pair.left(equals + 1) + kMask;
  }
  return pairs.join(u'&');
}

// Whether anything was masked.
bool maskJson(QJsonValue& value) {
  bool masked = false;
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (isSecretName(it.key()) && it.value().isString()) {
        *it = kMask;
        masked = true;
      } else {
        QJsonValue inner = it.value();
        if (maskJson(inner)) {
          *it = inner;
          masked = true;
        }
      }
    }
    if (masked) value = object;
  } else if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
      QJsonValue inner = array.at(i);
      if (maskJson(inner)) {
        array.replace(i, inner);
        masked = true;
      }
    }
    if (masked) value = array;
  }
  return masked;
}

QString maskedBody(const StandinRequest& request) {
  const QByteArray type = request.header("content-type").value_or(QByteArray()).toLower();
  if (type.startsWith("application/x-www-form-urlencoded"))
    return maskedForm(QString::fromUtf8(request.body));
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
  if (error.error == QJsonParseError::NoError && (document.isObject() || document.isArray())) {
    QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    if (maskJson(value)) {
      const QJsonDocument masked =
          value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
      return QString::fromUtf8(masked.toJson(QJsonDocument::Compact));
    }
  }
  return QString::fromUtf8(request.body);
}

}  // namespace

std::optional<QByteArray> StandinRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

QString StandinRequest::maskedLine() const {
  QString line = QString::fromLatin1(method) + u' ' + path;
  if (!query.isEmpty()) line += u'?' + maskedForm(query);
  for (const auto& [name, value] : headers) {
    line += QStringLiteral(" | %1: %2")
                .arg(QString::fromLatin1(name), isSecretHeader(name) ? kMask : QString::fromUtf8(value));
  }
  if (!body.isEmpty()) line += QStringLiteral(" | body: ") + maskedBody(*this);
  return line;
}
