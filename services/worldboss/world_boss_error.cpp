/*
 * Gives each failure its text for the user and turns a refused answer's body into the matching
 * failure. error() picks the case, and the constructor has text() build the message that what()
 * returns.
 */
#include "services/worldboss/world_boss_error.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "rules/core/format.h"
#include "rules/core/loc.h"

// The base is initialised first, so the text is built from detail before it is moved into the
// member. what() therefore keeps the language in use at construction.
WorldBossError::WorldBossError(WorldBossErr err, QString detail)
    : std::runtime_error(text(err, detail).toStdString()), err_(err), detail_(std::move(detail)) {}

QString WorldBossError::text(WorldBossErr err, const QString& detail) {
  switch (err) {
    case WorldBossErr::server:
      return Format::format(Loc::text("Erreur serveur (%@)."), {detail});
    case WorldBossErr::notConfigured:
      return Loc::text("Backend non configuré.");
    case WorldBossErr::noSignupSecret:
      return Loc::text("Le secret d'inscription du serveur Kelvara n'est pas réglé — voir le README");
    case WorldBossErr::notEnlisted:
      return Loc::text("Tu n'as pas encore hissé ta bannière.");
    case WorldBossErr::invalidPseudo:
      return Loc::text("Choisis un pseudo d'au moins 2 caractères.");
    case WorldBossErr::rateLimited:
      return Loc::text("Trop de tentatives — réessaie dans une heure.");
  }
  // Met only by a value outside the enumerators, as each of them returns above.
  return {};
}

WorldBossError WorldBossError::error(const QByteArray& body, int status) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  const QJsonValue code =
      document.isObject() ? document.object().value(QStringLiteral("error")) : QJsonValue();
  // An unparsable body, an array, a missing code and a number such as 7 all end here.
  if (!code.isString()) return WorldBossError(WorldBossErr::server, QStringLiteral("HTTP %1").arg(status));
  const QString text = code.toString();
  if (text == QLatin1String("invalid_pseudo") || text == QLatin1String("invalid_tovik_name"))
    return WorldBossError(WorldBossErr::invalidPseudo);
  if (text == QLatin1String("rate_limited")) return WorldBossError(WorldBossErr::rateLimited);
  return WorldBossError(WorldBossErr::server, text);
}
