#include "app/updates/feed_updater.h"

#include <gtest/gtest.h>

#include <QFile>
#include <stop_token>

#include "app/updates/testing/update_test_bed.h"
#include "platform/paths/files.h"
#include "platform/updater/update_signature.h"
#include "tools/backend_standin/standin_script.h"

namespace {

using Kind = UpdatePrompt::Kind;
using Trigger = Updater::CheckTrigger;

TEST(FeedUpdater, OnlyANewerVersionIsOfferedAndUpToDateIsSaidOnlyToTheUserWhoAsked) {
  struct Case {
    const char* what;
    QStringList versions;
    const char* current;
    Trigger trigger;
    // Empty when the check should leave no prompt at all.
    std::optional<UpdatePrompt> prompt;
  };
  // 1.10 over 1.9 shows that the parts are compared as numbers, since as text "1.10" would come
  // first. The two cases with the same version differ only in who asked: the user is told, the
  // daily check stays silent.
  const Case cases[] = {
      {"1.10 over 1.9", {"1.10"}, "1.9", Trigger::user, UpdatePrompt{Kind::available, "1.10", "Notes 1.10"}},
      {"the newest of several",
       {"1.3", "1.5", "1.2"},
       "1.4",
       Trigger::scheduled,
       UpdatePrompt{Kind::available, "1.5", "Notes 1.5"}},
      {"the same version, asked", {"1.4"}, "1.4", Trigger::user, UpdatePrompt{Kind::upToDate, "1.4"}},
      {"the same version, daily", {"1.4"}, "1.4", Trigger::scheduled, std::nullopt},
      {"an older version, asked", {"1.3"}, "1.4", Trigger::user, UpdatePrompt{Kind::upToDate, "1.4"}},
      {"an empty feed, asked", {}, "1.4", Trigger::user, UpdatePrompt{Kind::upToDate, "1.4"}},
  };
  for (const Case& c : cases) {
    UpdateTestBed bed;
    QList<StandinRelease> releases;
    for (const QString& version : c.versions) releases.append(bed.release(version, "Notes " + version));
    bed.serve(releases);
    // Set before make(), because in the scheduled cases nothing else in this test starts the
    // check.
    if (c.trigger == Trigger::scheduled) bed.prefs.set(QLatin1String(Updater::kAutomaticChecksKey), true);
    FeedUpdater& updater = bed.make(QString::fromLatin1(c.current));
    if (c.trigger == Trigger::user) updater.checkForUpdates();
    // The check is already under way here, before any waiting.
    EXPECT_FALSE(updater.canCheckForUpdates()) << c.what;
    until([&] { return updater.canCheckForUpdates(); });
    EXPECT_EQ(updater.prompt(), c.prompt) << c.what;
    // One request: the feed was read once, and finding a newer version does not fetch its file.
    EXPECT_EQ(bed.standin.log().size(), 1) << c.what;
  }
}

TEST(FeedUpdater, AFailedCheckNamesWhatFailedToTheUserAndOnlyLogsADailyOne) {
  struct Case {
    const char* what;
    StandinAnswer answer;
    const char* error;
  };
  // One case for each way a check can fail: a status other than 200, a body that cannot be read as
  // a feed, and one a single byte over the limit.
  const Case cases[] = {
      {"not found", StandinAnswer::text(404, "absent", "text/plain"),
       "Flux de mises à jour\u00A0: le serveur a répondu 404."},
      {"not a feed", StandinAnswer::text(200, "<html><body>", "text/html"),
       "Flux de mises à jour\u00A0: document illisible."},
      {"too large", StandinAnswer::text(200, QByteArray(FeedUpdater::kLargestFeed + 1, ' '), "text/xml"),
       "Flux de mises à jour\u00A0: Réponse trop volumineuse."},
  };
  for (const Case& c : cases) {
    UpdateTestBed bed;
    bed.standin.answer("GET", QStringLiteral("/appcast.xml"), c.answer);
    FeedUpdater& updater = bed.make();
    bed.check();
    EXPECT_EQ(updater.prompt(), (UpdatePrompt{Kind::checkFailed, {}, {}, {}, QString::fromUtf8(c.error)}))
        << c.what;

    // Closes the user's failure prompt, so that the test for no prompt below can only speak of the
    // daily check.
    updater.dismiss();
    bed.prefs.set(QLatin1String(Updater::kAutomaticChecksKey), true);
    // A day later the scheduled check is due and meets the same bad answer.
    bed.scheduler.advance(std::chrono::hours(24));
    EXPECT_FALSE(updater.canCheckForUpdates()) << c.what;
    until([&] { return updater.canCheckForUpdates(); });
    EXPECT_FALSE(updater.prompt()) << c.what;
    // Two requests, the user's and the daily one: the silence above comes from a check that did
    // run.
    EXPECT_EQ(bed.standin.log().size(), 2) << c.what;
  }
}

TEST(FeedUpdater, AVerifiedDownloadLandsInTheDownloadFolderNotExecutableAndNothingIsStarted) {
  UpdateTestBed bed;
  const StandinRelease release = bed.release(QStringLiteral("1.5"));
  bed.serve({release});
  FeedUpdater& updater = bed.make();
  bed.check();
  // Fatal, because a download without an offer would return at once and the rest would test
  // nothing.
  ASSERT_EQ(updater.prompt()->kind, Kind::available);

  // The coroutine runs up to its first wait during this call, so the downloading prompt and the
  // busy state can be seen before any answer arrives. The task is kept so that finish() can wait
  // for it.
  QCoro::Task<> downloading = updater.download();
  EXPECT_EQ(updater.prompt()->kind, Kind::downloading);
  EXPECT_FALSE(updater.canCheckForUpdates());
  finish(std::move(downloading));

  const QString kept = bed.downloads() + QStringLiteral("/Kelvara-1.5.tar.gz");
  EXPECT_EQ(updater.prompt(), (UpdatePrompt{Kind::downloaded, "1.5", {}, kept}));
  EXPECT_TRUE(updater.canCheckForUpdates());
  // The kept file stands alone in the download folder, and the work folder is empty: no temporary
  // or partial file remains in either.
  EXPECT_EQ(UpdateTestBed::filesIn(bed.downloads()), QStringList{QStringLiteral("Kelvara-1.5.tar.gz")});
  EXPECT_TRUE(UpdateTestBed::filesIn(bed.work()).isEmpty());
  const QFile::Permissions executable = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
  EXPECT_FALSE(QFile::permissions(kept) & executable);
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes are those of the release, unchanged by the temporary file and the move.
  EXPECT_EQ(file.readAll(), release.file);
}

TEST(FeedUpdater, AWrongLengthOrSignatureLeavesNothingAndSaysSo) {
  struct Case {
    const char* what;
    // Changes the release before it is served, so the feed or the file differs from what was
    // signed.
    std::function<void(StandinRelease&)> spoil;
    const char* error;
  };
  // The file is 5,011 bytes long. Announced as 6,000, it arrives whole and fails the length test;
  // announced as 5,000, it passes the transport's limit and is stopped there, hence the other
  // message.
  const Case cases[] = {
      {"shorter than announced", [](StandinRelease& r) { r.announcedLength = 6000; },
       "Le fichier reçu ne fait pas la taille annoncée (5011 octets au lieu de 6000)\u00A0: il a été supprimé."},
      {"longer than announced", [](StandinRelease& r) { r.announcedLength = 5000; },
       "Téléchargement\u00A0: Réponse trop volumineuse."},
      {"one byte flipped on the way",
       [](StandinRelease& r) {
         // Only the bytes sent differ; the feed still describes the good file. Flipping a bit
         // keeps the length, so the signature alone can tell.
         r.served = r.file;
         (*r.served)[40] = char(r.file[40] ^ 0x01);
       },
       "La signature du fichier ne correspond pas à la clé de Kelvara\u00A0: il a été supprimé."},
  };
  for (const Case& c : cases) {
    UpdateTestBed bed;
    StandinRelease release = bed.release(QStringLiteral("1.5"));
    c.spoil(release);
    bed.serve({release});
    FeedUpdater& updater = bed.make();
    bed.check();
    // The check still offers the version: these differences appear only with the file itself.
    ASSERT_EQ(updater.prompt()->kind, Kind::available) << c.what;
    finish(updater.download());
    EXPECT_EQ(updater.prompt(),
              (UpdatePrompt{Kind::downloadFailed, "1.5", {}, {}, QString::fromUtf8(c.error)}))
        << c.what;
    EXPECT_TRUE(UpdateTestBed::filesIn(bed.downloads()).isEmpty()) << c.what;
    EXPECT_TRUE(UpdateTestBed::filesIn(bed.work()).isEmpty()) << c.what;
    // A failed download leaves the updater free for another check.
    EXPECT_TRUE(updater.canCheckForUpdates()) << c.what;
  }
}

// A feed in other hands (a taken-over host, a mirror, a proxy) can serve
// every file the maker ever signed; it cannot make the key sign a version.
TEST(FeedUpdater, AnItemWhoseSignatureDoesNotCoverWhatItAnnouncesIsNeverOffered) {
  struct Case {
    const char* what;
    // Receives the bed as well, because the first case needs a second release made and signed
    // there.
    std::function<void(StandinRelease&, const UpdateTestBed&)> tamper;
  };
  // Each case breaks one link between the signature and what the item claims: its version, its
  // build, its file or the key. In the first the 1.2 file and its signature belong together, and
  // only the version 9.0 they are announced under is wrong.
  const Case cases[] = {
      {"an old signed release offered as a higher version",
       [](StandinRelease& r, const UpdateTestBed& bed) {
         r.signature = bed.signature(bed.release(QStringLiteral("1.2")));
         r.file = bed.release(QStringLiteral("1.2")).file;
       }},
      {"a signed release under another build",
       [](StandinRelease& r, const UpdateTestBed&) { r.build = "28"; }},
      {"another file under the signed version",
       [](StandinRelease& r, const UpdateTestBed&) { r.file[40] = char(r.file[40] ^ 0x01); }},
      {"signed by another key",
       [](StandinRelease& r, const UpdateTestBed&) { r.signature = TestSigningKey().sign(r.file); }},
  };
  for (const Case& c : cases) {
    // Alone, the tampered item must lead to nothing; beside a good one, it must not hide it.
    for (const bool withHonestRelease : {false, true}) {
      UpdateTestBed bed;
      // 9.0 is above both 1.4 and 1.5, so it would be the one offered if it were accepted.
      StandinRelease tampered = bed.release(QStringLiteral("9.0"));
      c.tamper(tampered, bed);
      QList<StandinRelease> releases{tampered};
      if (withHonestRelease) releases.append(bed.release(QStringLiteral("1.5")));
      bed.serve(releases);
      FeedUpdater& updater = bed.make(QStringLiteral("1.4"));
      bed.check();
      // The honest release under it is offered, else nothing is.
      const UpdatePrompt expected =
          withHonestRelease ? UpdatePrompt{Kind::available, "1.5"} : UpdatePrompt{Kind::upToDate, "1.4"};
      EXPECT_EQ(updater.prompt(), expected) << c.what << (withHonestRelease ? ", beside 1.5" : "");
      // Called in both cases: with nothing offered, download() returns without a request, so the
      // log stays at the feed's one entry. With 1.5 offered, the file makes it two.
      finish(updater.download());
      EXPECT_EQ(bed.standin.log().size(), withHonestRelease ? 2 : 1) << c.what;
      if (withHonestRelease) {
        EXPECT_EQ(updater.prompt()->kind, Kind::downloaded) << c.what;
      }
    }
  }
}

TEST(FeedUpdater, FeedAndDownloadFollowHttpsRedirects) {
  UpdateTestBed bed(true);
  // A second bed, used only for its server: the mirror that holds the file.
  UpdateTestBed mirror(true);
  const StandinRelease release = bed.release(QStringLiteral("1.5"));
  // The mirror has the file under the path the feed gives, and nothing else is scripted on it
  // here.
  mirror.standin.answer("GET", release.path(), StandinAnswer::text(200, release.file, "application/gzip"));
  // The feed moved, and its file lives on a mirror.
  StandinUpdateFeed::serve(bed.standin, QStringLiteral("/moved.xml"), {release});
  QUrl moved = bed.standin.root();
  moved.setPath(QStringLiteral("/moved.xml"));
  QUrl mirrored = mirror.standin.root();
  mirrored.setPath(release.path());
  // Two redirects of different kinds: the feed moves to another path on the same server, the file
  // to another server.
  bed.standin.answer("GET", QStringLiteral("/appcast.xml"), StandinAnswer::redirect(301, moved));
  bed.standin.answer("GET", release.path(), StandinAnswer::redirect(302, mirrored));

  FeedUpdater& updater = bed.make();
  bed.check();
  ASSERT_EQ(updater.prompt()->kind, Kind::available);
  finish(updater.download());
  EXPECT_EQ(updater.prompt()->kind, Kind::downloaded);
  // The file came from the mirror, in a single request.
  EXPECT_EQ(mirror.standin.log().size(), 1);
}

TEST(FeedUpdater, ACancelledDownloadLeavesNothing) {
  UpdateTestBed bed;
  const StandinRelease release = bed.release(QStringLiteral("1.5"));
  bed.serve({release});
  // Replaces the file's answer set by serve(): the request arrives but gets no reply, so the
  // download stays open until it is cancelled.
  bed.standin.answer("GET", release.path(), StandinAnswer::none());
  FeedUpdater& updater = bed.make();
  bed.check();
  QCoro::Task<> downloading = updater.download();
  // The feed is the first request and the file the second, so the cancel below meets a transfer
  // already under way.
  until([&] { return bed.standin.log().size() == 2; });
  updater.dismiss();  // not while it runs
  EXPECT_EQ(updater.prompt()->kind, Kind::downloading);
  updater.cancelDownload();
  finish(std::move(downloading));
  // A cancel closes the prompt; it is not shown as a failed download.
  EXPECT_FALSE(updater.prompt());
  EXPECT_TRUE(updater.canCheckForUpdates());
  EXPECT_TRUE(UpdateTestBed::filesIn(bed.downloads()).isEmpty());
  EXPECT_TRUE(UpdateTestBed::filesIn(bed.work()).isEmpty());
}

// A download a kill cut short once stayed in the work folder for good; one
// still under way (a second instance's) stays.
TEST(FeedUpdater, AStartRemovesTheDownloadsAKillCutShort) {
  UpdateTestBed bed;
  // The files are laid down before any updater exists, so the test makes the folder itself.
  ASSERT_TRUE(Files::ensurePrivateDir(bed.work()).ok());
  QStringList downloads;
  for (const char* which : {"killed", "wanted"}) {
    // Both words have six letters and fill the place of the six X, giving names of the form
    // QTemporaryFile makes from the template.
    const QString name = QLatin1String(FeedUpdater::kDownloadTemplate)
                             .toString()
                             .replace(QStringLiteral("XXXXXX"), QLatin1String(which));
    const QString path = bed.work() + u'/' + name;
    ASSERT_TRUE(Files::writeAtomically(path, "part").ok());
    downloads.append(path);
  }
  // Opened and held as a running download holds its file; the other one is left with no holder.
  QFile underWay(downloads[1]);
  ASSERT_TRUE(underWay.open(QIODevice::ReadWrite));
  ASSERT_TRUE(Files::holdTemporary(int(underWay.handle())));
  // Making the updater is enough, as its constructor does the cleaning.
  bed.make();
  EXPECT_FALSE(QFile::exists(downloads[0]));
  EXPECT_TRUE(QFile::exists(downloads[1]));
}

TEST(FeedUpdater, TheStandinsDemonstrationUpdateVerifiesWithItsKey) {
  UpdateTestBed bed;
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  QUrl feed = bed.standin.root();
  feed.setPath(QStringLiteral("/updates/appcast.xml"));
  // Version 1.0 is running here, below the 99.0 of the script's feed, so the update is offered.
  const UpdateBuildSettings settings{
      feed, *UpdateSignature::publicKeyFromBase64(QString::fromLatin1(StandinUpdateFeed::kDemoPublicKey)),
      QStringLiteral("1.0"), std::nullopt};
  // Built directly, with the script's feed and key in its settings. It is declared after the bed
  // and so destroyed before it, which matters because it keeps a reference to the bed's transport.
  FeedUpdater updater(Updater::Services{bed.prefs, bed.clock, bed.scheduler}, bed.transport, settings,
                      FeedUpdater::Folders{bed.downloads(), bed.work()});
  updater.start();
  bed.scheduler.runDue();
  updater.checkForUpdates();
  until([&] { return updater.canCheckForUpdates(); });
  ASSERT_EQ(updater.prompt()->kind, Kind::available);
  EXPECT_EQ(updater.prompt()->version, QStringLiteral("99.0"));
  // Reaching the downloaded state means that the length and the signature of the script's file
  // both passed.
  finish(updater.download());
  EXPECT_EQ(updater.prompt()->kind, Kind::downloaded);
  EXPECT_EQ(UpdateTestBed::filesIn(bed.downloads()), QStringList{QStringLiteral("Kelvara-99.0.tar.gz")});
}

TEST(FeedUpdater, ABuildWithoutFeedOrKeyChecksNothing) {
  // Complete settings, from which each variant below changes a single field.
  UpdateBuildSettings settings{QUrl(QStringLiteral("https://example.org/appcast.xml")), QByteArray(32, 'k'),
                               QStringLiteral("1.4"), std::nullopt};
  // The starting point does count as having a feed, so each refusal below is due to the one field
  // changed.
  EXPECT_TRUE(settings.hasFeed());
  UpdateBuildSettings noFeed = settings;
  noFeed.feed = QUrl();
  // The address is whole, but its scheme is not https.
  UpdateBuildSettings plainHttp = settings;
  plainHttp.feed = QUrl(QStringLiteral("http://example.org/appcast.xml"));
  UpdateBuildSettings noKey = settings;
  noKey.publicKey.clear();
  UpdateBuildSettings noVersion = settings;
  noVersion.version.reset();
  // The constructor passes hasFeed() to the base class, so this answer is what an updater with
  // such settings starts from.
  for (const UpdateBuildSettings& off : {noFeed, plainHttp, noKey, noVersion}) EXPECT_FALSE(off.hasFeed());
}

}  // namespace
