#include "app/kept_aside_notices.h"

#include <QFileInfo>

#include "app/ui/localized.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// A file read in part, up to damage: which settings were kept of it, and
// which left out.
QString damagedMessage(const KeptAside& copy, const QString& name) {
  QStringList sentences{Format::format(
      Loc::string("app.keptAside.readDamaged", "Kelvara n'a pu lire qu'une partie de « %@ », abîmé."),
      {name})};
  if (copy.kept.isEmpty()) {
    sentences << Loc::string("app.keptAside.noSettingKept", "Aucun de vos réglages n'a pu y être lu.");
  } else {
    sentences << Format::format(Loc::string("app.keptAside.settingsRead", "Réglages gardés : %@."),
                                {copy.kept.join(QStringLiteral(", "))});
  }
  if (copy.othersKept > 0) {
    sentences << Format::format(Loc::plural("app.keptAside.othersKept", copy.othersKept,
                                            "%lld autre valeur gardée.", "%lld autres valeurs gardées."),
                                {qint64(copy.othersKept)});
  }
  if (!copy.leftOut.isEmpty()) {
    sentences << Format::format(
        Loc::string("app.keptAside.settingsLeftOut", "Réglages laissés de côté : %@."),
        {copy.leftOut.join(QStringLiteral(", "))});
  }
  sentences << Loc::string("app.keptAside.keptWhole", "Le fichier entier est conservé tel quel ici :");
  return sentences.join(u' ');
}

}  // namespace

KeptAsideNotices::KeptAsideNotices(QObject* parent) : QObject(parent) {}

void KeptAsideNotices::take(const QList<KeptAside>& copies) {
  const bool wasEmpty = waiting_.isEmpty();
  for (const KeptAside& copy : copies) {
    if (taken_.contains(copy.keptAs)) continue;
    taken_.insert(copy.keptAs);
    waiting_.append(copy);
  }
  if (wasEmpty && !waiting_.isEmpty()) emit changed();
}

std::optional<KeptAside> KeptAsideNotices::current() const {
  if (waiting_.isEmpty()) return std::nullopt;
  return waiting_.first();
}

void KeptAsideNotices::dismiss() {
  if (waiting_.isEmpty()) return;
  waiting_.removeFirst();
  emit changed();
}

QString KeptAsideNotices::title(const KeptAside& copy) {
  if (copy.read && copy.damaged) return localized("Fichier abîmé mis de côté");
  if (copy.read) return localized("Fichier trop volumineux mis de côté");
  return localized("Fichier illisible mis de côté");
}

QString KeptAsideNotices::message(const KeptAside& copy) {
  const QString name = QFileInfo(copy.file).fileName();
  if (!copy.read) {
    return Format::format(
        Loc::string("app.keptAside.message",
                    "Kelvara n'a pas pu lire « %@ » : il a été mis de côté et conservé tel quel ici :"),
        {name});
  }
  if (copy.damaged) return damagedMessage(copy, name);
  QStringList sentences{Format::format(
      Loc::string("app.keptAside.readTooLarge", "Kelvara a lu « %@ », trop volumineux pour être gardé entier."),
      {name})};
  if (copy.leftOut.isEmpty()) {
    sentences << Loc::string("app.keptAside.settingsKept", "Tous vos réglages sont gardés.");
  } else {
    sentences << Format::format(Loc::string("app.keptAside.settingsLeftOut", "Réglages laissés de côté : %@."),
                                {copy.leftOut.join(QStringLiteral(", "))});
  }
  if (copy.othersLeftOut > 0) {
    sentences << Format::format(Loc::plural("app.keptAside.othersLeftOut", copy.othersLeftOut,
                                            "%lld autre valeur laissée de côté.",
                                            "%lld autres valeurs laissées de côté."),
                                {qint64(copy.othersLeftOut)});
  }
  sentences << Loc::string("app.keptAside.keptWhole", "Le fichier entier est conservé tel quel ici :");
  return sentences.join(u' ');
}

QString KeptAsideNotices::closeLabel() { return localized("OK"); }
