/*
 * Runs the real updater against a loopback feed and checks what the user would read and click. The
 * first two tests question the model alone; the last one drives the window through its widgets.
 * Each test serves its releases before it asks for a check, and a recording launcher notes what
 * would be started on the desktop.
 */
#include "app/updates/update_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/updates/testing/update_test_bed.h"
#include "platform/process_launcher/recording_process_launcher.h"

namespace {

using Action = UpdateWindowModel::Action;
using Button = UpdateWindowModel::Button;

QStringList titles(const QList<Button>& buttons) {
  QStringList out;
  for (const Button& button : buttons) out.append(button.title);
  return out;
}

// Follows one release from offer to verified file, then has the same updater meet a failing
// server. The steps build on each other, so their order matters.
TEST(UpdateWindow, EachStepOfTheUpdateSaysWhatItIsWithItsButtons) {
  UpdateTestBed bed;
  const StandinRelease release = bed.release(QStringLiteral("1.5"), QStringLiteral("<b>Plus</b> de quêtes"));
  bed.serve({release});
  RecordingProcessLauncher launcher;
  // With this program installed the model finds an opener, which the "Afficher le dossier" button
  // expected further down needs.
  launcher.install(QStringLiteral("xdg-open"), QStringLiteral("/usr/bin/xdg-open"));
  FeedUpdater& updater = bed.make();
  UpdateWindowModel model(updater, launcher);
  // make() starts the updater, but the bed has turned automatic checks off, so there is no prompt
  // yet.
  EXPECT_TRUE(model.title().isEmpty());
  EXPECT_TRUE(model.buttons().isEmpty());

  bed.check();
  EXPECT_EQ(model.title(), QStringLiteral("Une nouvelle version de Kelvara est disponible"));
  EXPECT_TRUE(model.message().startsWith(QStringLiteral("Kelvara 1.5 est prête à être téléchargée.")));
  // The tags come back untouched: notes are text to show, not markup to interpret.
  EXPECT_EQ(model.notes(), QStringLiteral("<b>Plus</b> de quêtes"));
  EXPECT_EQ(titles(model.buttons()),
            (QStringList{QStringLiteral("Plus tard"), QStringLiteral("Télécharger")}));
  EXPECT_TRUE(model.buttons().last().isDefault);

  // The task is held so that the "downloading" state can be examined before the event loop brings
  // the file; finish() comes after that.
  QCoro::Task<> downloading = updater.download();
  EXPECT_EQ(model.title(), QStringLiteral("Téléchargement de Kelvara 1.5…"));
  EXPECT_TRUE(model.showsProgress());
  EXPECT_EQ(titles(model.buttons()), QStringList{QStringLiteral("Annuler")});
  finish(std::move(downloading));

  EXPECT_EQ(model.title(), QStringLiteral("Kelvara 1.5 est téléchargée"));
  EXPECT_EQ(model.message(), QStringLiteral("Le fichier vérifié est dans ton dossier de téléchargements\u00A0: "
                                            "Kelvara-1.5.tar.gz. Installe-le comme tu as installé Kelvara."));
  EXPECT_EQ(titles(model.buttons()),
            (QStringList{QStringLiteral("Afficher le dossier"), QStringLiteral("Fermer")}));
  // Nothing was started by the download; the folder opens, never the file.
  EXPECT_TRUE(launcher.launches().isEmpty());
  model.perform(Action::showFolder);
  // The launch must carry the path that findProgram() gave and the download folder as its sole
  // argument, without the file's name.
  EXPECT_EQ(
      launcher.launches(),
      (QList<RecordingProcessLauncher::Launch>{{QStringLiteral("/usr/bin/xdg-open"), {bed.downloads()}}}));
  model.perform(Action::close);
  EXPECT_FALSE(model.prompt());

  // From here the feed's address answers 503, and that number has to reach the user in the
  // message.
  bed.standin.answer("GET", QStringLiteral("/appcast.xml"), StandinAnswer::text(503, "", "text/plain"));
  bed.check();
  EXPECT_EQ(model.title(), QStringLiteral("La recherche de mises à jour a échoué"));
  EXPECT_EQ(model.message(), QStringLiteral("Flux de mises à jour\u00A0: le serveur a répondu 503."));
  EXPECT_EQ(titles(model.buttons()), QStringList{QStringLiteral("OK")});
}

TEST(UpdateWindow, UpToDateAfterACheckTheUserAskedFor) {
  UpdateTestBed bed;
  // The feed offers 1.4 and make() builds an updater that runs 1.4 by default: equal is not newer,
  // so the answer is "à jour".
  bed.serve({bed.release(QStringLiteral("1.4"))});
  RecordingProcessLauncher launcher;
  FeedUpdater& updater = bed.make();
  UpdateWindowModel model(updater, launcher);
  bed.check();
  EXPECT_EQ(model.title(), QStringLiteral("Kelvara est à jour."));
  EXPECT_EQ(model.message(), QStringLiteral("Tu as la dernière version (1.4)."));
  EXPECT_EQ(titles(model.buttons()), QStringList{QStringLiteral("OK")});
}

TEST(UpdateWindow, TheWindowShowsThePromptAsPlainTextAndItsButtonsAct) {
  UpdateTestBed bed;
  bed.serve({bed.release(QStringLiteral("1.5"), QStringLiteral("<img src=x> & <b>gras</b>"))});
  RecordingProcessLauncher launcher;
  FeedUpdater& updater = bed.make();
  // The window exists before the check, so it can only appear through the promptChanged signal.
  UpdateWindow window(updater, launcher);
  EXPECT_FALSE(window.isVisible());
  bed.check();
  ASSERT_TRUE(window.isVisible());
  auto* notes = window.findChild<QPlainTextEdit*>(QStringLiteral("notes"));
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("<img src=x> & <b>gras</b>"));
  // Left to its default, a QLabel guesses the format and could render tags as rich text, so both
  // labels are checked for the plain setting.
  for (const char* name : {"title", "message"}) {
    const auto* label = window.findChild<QLabel*>(QLatin1String(name));
    ASSERT_TRUE(label) << name;
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
  }

  // Buttons are rebuilt at each prompt, so this pointer serves for the one click and must not be
  // used after it.
  auto* download = window.findChild<QPushButton*>(QStringLiteral("download"));
  ASSERT_TRUE(download);
  download->click();
  // A click leaves no task to wait on, unlike the direct call in the first test, so the prompt
  // itself is polled.
  until([&] { return updater.prompt() && updater.prompt()->kind == UpdatePrompt::Kind::downloaded; });
  EXPECT_TRUE(window.isVisible());
  // No opener on this desktop: no folder button.
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("showFolder")));
  // close() passes through closeEvent(), which dismisses the prompt; the updater and the window
  // must both end up with nothing to show.
  window.close();
  EXPECT_FALSE(updater.prompt());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(launcher.launches().isEmpty());
}

}  // namespace
