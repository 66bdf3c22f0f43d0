/*
 * Turns each guild failure into the text the user reads and maps refused backend answers onto
 * those failures. Answers enter through fromAnswer(), which picks a case from the body's error
 * code or falls back to httpStatus(). Both build a GuildError, whose constructor renders the text
 * once and keeps it as what(); calling text() directly renders it again at that moment.
 */
#include "services/guild/guild_error.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "rules/core/format.h"
#include "rules/core/loc.h"

// The base class is built before the members, so text() reads detail before it is moved into
// detail_.
GuildError::GuildError(GuildErr err, QString detail)
    : std::runtime_error(text(err, detail).toStdString()), err_(err), detail_(std::move(detail)) {}

QString GuildError::text(GuildErr err, const QString& detail) {
  switch (err) {
    case GuildErr::server:
      return Format::format(Loc::text("Erreur serveur (%@)."), {detail});
    case GuildErr::notConfigured:
      return Loc::text("Backend non configuré.");
    case GuildErr::noSignupSecret:
      return Loc::text("Le secret d'inscription du serveur Kelvara n'est pas réglé — voir le README");
    case GuildErr::notMember:
      return Loc::text("Tu n'as pas encore rejoint de guilde.");
    case GuildErr::publicDomain:
      return Loc::text(
          "Une guilde est une entreprise : utilise ton adresse email professionnelle (pas Gmail, iCloud…).");
    case GuildErr::invalidEmail:
      return Loc::text("Cette adresse email n'a pas l'air valide.");
    case GuildErr::badCode:
      return Loc::text("Code invalide ou expiré — redemande un code.");
    case GuildErr::rateLimited:
      return Loc::text("Trop de tentatives — réessaie dans une heure.");
    case GuildErr::founderOnly:
      return Loc::text("Seul le fondateur de la guilde peut la renommer.");
  }
  return {};
}

GuildError GuildError::httpStatus(int status) {
  return GuildError(GuildErr::server, QStringLiteral("HTTP %1").arg(status));
}

GuildError GuildError::fromAnswer(const QByteArray& body, int status) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  const QJsonValue code =
      document.isObject() ? document.object().value(QStringLiteral("error")) : QJsonValue();
  // Covers a body that is not JSON, not an object, or whose error is missing or a number:
  // {"error": 7} with status 400 reads HTTP 400.
  if (!code.isString()) return httpStatus(status);
  static const std::pair<const char*, GuildErr> known[] = {{"public_domain", GuildErr::publicDomain},
                                                           {"invalid_email", GuildErr::invalidEmail},
                                                           {"bad_or_expired_code", GuildErr::badCode},
                                                           {"rate_limited", GuildErr::rateLimited},
                                                           {"founder_only", GuildErr::founderOnly}};
  const QString text = code.toString();
  for (const auto& [name, err] : known) {
    // The match is exact and case-sensitive; a known code carries no detail.
    if (text == QLatin1String(name)) return GuildError(err);
  }
  // An unknown code x becomes the detail: Erreur serveur (x).
  return GuildError(GuildErr::server, text);
}
