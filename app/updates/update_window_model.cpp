/*
 * Translates the updater's current prompt into the window's texts and buttons, and a chosen action
 * into a call on the updater or the desktop's file manager. It keeps no state of its own: texts
 * and buttons are worked out from the prompt at each call, so they agree with each other as long
 * as the prompt does not change between calls. Without a prompt, texts and button list are empty.
 */
#include "app/updates/update_window_model.h"

#include <QFileInfo>

#include "app/ui/localized.h"
#include "rules/core/format.h"

namespace {

using Kind = UpdatePrompt::Kind;

// Fills the version into a translated pattern: "Kelvara %@ est téléchargée" with 1.5 gives
// "Kelvara 1.5 est téléchargée". An empty version reads as "?", so the sentence keeps no hole.
QString withVersion(const char* pattern, const QString& version) {
  return Format::format(localized(pattern), {version.isEmpty() ? QStringLiteral("?") : version});
}

}  // namespace

UpdateWindowModel::UpdateWindowModel(FeedUpdater& updater, ProcessLauncher& launcher)
    : updater_(updater), launcher_(launcher) {}

QString UpdateWindowModel::windowTitle() { return localized("Mise à jour de Kelvara"); }

QString UpdateWindowModel::title() const {
  if (!prompt()) return {};
  const QString& version = prompt()->version;
  switch (prompt()->kind) {
    case Kind::available:
      return localized("Une nouvelle version de Kelvara est disponible");
    case Kind::upToDate:
      return localized("Kelvara est à jour.");
    case Kind::checkFailed:
      return localized("La recherche de mises à jour a échoué");
    case Kind::downloading:
      return withVersion("Téléchargement de Kelvara %@…", version);
    case Kind::downloaded:
      return withVersion("Kelvara %@ est téléchargée", version);
    case Kind::downloadFailed:
      return localized("Le téléchargement a échoué");
  }
  return {};
}

QString UpdateWindowModel::message() const {
  if (!prompt()) return {};
  const UpdatePrompt& shown = *prompt();
  switch (shown.kind) {
    case Kind::available:
      return withVersion(
          "Kelvara %@ est prête à être téléchargée. Le fichier n'est gardé que si sa signature est celle de "
          "Kelvara ; tu l'installeras comme tu as installé Kelvara.",
          shown.version);
    case Kind::upToDate:
      return withVersion("Tu as la dernière version (%@).", shown.version);
    case Kind::downloading:
      return localized("Le fichier sera vérifié avant d'être rangé dans ton dossier de téléchargements.");
    case Kind::downloaded:
      // Only the file's name is shown: a path ending in Téléchargements/Kelvara-1.5.tar.gz reads
      // as Kelvara-1.5.tar.gz.
      return Format::format(localized("Le fichier vérifié est dans ton dossier de téléchargements : %@. "
                                      "Installe-le comme tu as installé Kelvara."),
                            {QFileInfo(shown.path).fileName()});
    // The error is shown as the updater worded it; the title tells which of the two steps failed.
    case Kind::checkFailed:
    case Kind::downloadFailed:
      return shown.error;
  }
  return {};
}

QString UpdateWindowModel::notes() const {
  return prompt() && prompt()->kind == Kind::available ? prompt()->notes : QString();
}

bool UpdateWindowModel::showsProgress() const { return prompt() && prompt()->kind == Kind::downloading; }

QList<UpdateWindowModel::Button> UpdateWindowModel::buttons() const {
  if (!prompt()) return {};
  switch (prompt()->kind) {
    case Kind::available:
      return {{Action::later, localized("Plus tard")}, {Action::download, localized("Télécharger"), true}};
    case Kind::downloading:
      return {{Action::cancel, localized("Annuler")}};
    case Kind::downloaded: {
      QList<Button> buttons;
      // The folder button depends on the desktop having an opener at this moment, so the list
      // holds either one or two buttons here.
      if (!opener().isEmpty()) buttons.append({Action::showFolder, localized("Afficher le dossier")});
      buttons.append({Action::close, localized("Fermer"), true});
      return buttons;
    }
    case Kind::upToDate:
    case Kind::checkFailed:
    case Kind::downloadFailed:
      break;
  }
  // These three outcomes leave nothing to choose, so a single default button dismisses them.
  return {{Action::close, localized("OK"), true}};
}

QString UpdateWindowModel::opener() const { return launcher_.findProgram(QStringLiteral("xdg-open")); }

void UpdateWindowModel::perform(Action action) {
  switch (action) {
    case Action::download:
      // download() returns a QCoro task, dropped here on purpose: the coroutine starts at once and
      // runs on without it. Its progress and outcome come back through the prompt.
      updater_.download();
      return;
    case Action::cancel:
      updater_.cancelDownload();
      return;
    case Action::showFolder:
      // The folder, never the file: the desktop could run a file it opens.
      if (prompt() && prompt()->kind == Kind::downloaded && !opener().isEmpty()) {
        // Both conditions are tested again because perform() can be called without the button, and
        // the opener is looked up afresh. absolutePath() drops the file name, so the program
        // receives the folder alone.
        launcher_.startDetached(opener(), {QFileInfo(prompt()->path).absolutePath()});
      }
      return;
    // "Plus tard" and "Fermer" differ only in their titles: both just dismiss the prompt.
    case Action::later:
    case Action::close:
      updater_.dismiss();
      return;
  }
}
