#include "data/invite_registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "data/testing/store_test_bed.h"

namespace {

const QString kFile = QString::fromLatin1(InviteRegistry::kFileName);

QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

// One record as a writer of the file would put it; `extra` is spliced in.
QByteArray recordJson(const char* uid, const char* token, const char* extra = "") {
  return QByteArray("{\"uid\":\"") + uid + "\",\"token\":\"" + token +
         "\",\"sentInvitees\":[{\"email\":\"ana@x.io\"}],\"sequence\":0,\"rsvp\":[]" + extra + "}";
}

QByteArray arrayOf(std::initializer_list<QByteArray> records) {
  QByteArray out = "[";
  for (const QByteArray& r : records) out += (out.size() > 1 ? "," : "") + r;
  return out + "]";
}

QStringList uids(const InviteRegistry& registry) {
  QStringList out;
  for (const InviteRecord& r : registry.allRecords()) out.append(r.uid);
  return out;
}

QString tokenOf(const InviteRegistry& registry, const char* uid) {
  for (const InviteRecord& r : registry.allRecords())
    if (r.uid == QLatin1String(uid)) return r.token;
  return QString();
}

RSVPEntry answer(const char* email, RSVPStatus status) {
  RSVPEntry e;
  e.email = QString::fromLatin1(email);
  e.status = status;
  return e;
}

struct InviteRegistryTest : ::testing::Test {
  StoreTestBed bed;
  std::unique_ptr<InviteRegistry> open() { return std::make_unique<InviteRegistry>(bed.folders, bed.clock); }
  void addInvite(InviteRegistry& registry, const char* uid, const char* event = nullptr) {
    registry.upsert(QString::fromLatin1(uid), QStringLiteral("tok"),
                    event ? std::optional<QString>(QString::fromLatin1(event)) : std::nullopt,
                    QStringLiteral("Revue"), QStringLiteral("Revue|2025-03-04T09:00:00Z"),
                    {{QStringLiteral("ana@x.io"), QStringLiteral("Ana")}}, 0);
  }
};

TEST_F(InviteRegistryTest, WithoutAFileItStartsEmptyAndTheFirstInvitationCreatesTheFile) {
  auto registry = open();
  EXPECT_TRUE(registry->allRecords().isEmpty());
  EXPECT_FALSE(registry->record(QStringLiteral("e1"), QStringLiteral("Revue|2025-03-04T09:00:00Z")));
  registry->applyRSVP(QStringLiteral("olvo-1"), {answer("ana@x.io", RSVPStatus::accepted)}, 1,
                      bed.clock.now());
  EXPECT_FALSE(QFileInfo::exists(registry->path()));

  addInvite(*registry, "olvo-1", "e1");
  EXPECT_EQ(registry->path(), bed.path(kFile));
  const QFileDevice::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  EXPECT_FALSE(QFileInfo(registry->path()).permissions() & others);
  EXPECT_EQ(uids(*open()), QStringList{QStringLiteral("olvo-1")});
  EXPECT_TRUE(registry->lastProblem().isEmpty());
}

TEST_F(InviteRegistryTest, ReadsWhatItCanAndKeepsAPartlyReadFileAsideBeforeTheNextSave) {
  const struct {
    const char* name;
    QByteArray file;
    QStringList loaded;
    const char* token;  // of the record "b" when loaded
    bool keptAside;
  } cases[] = {
      {"whole", arrayOf({recordJson("b", "first"), recordJson("a", "t")}), {"a", "b"}, "first", false},
      {"same uid twice, whole: the first stays",
       arrayOf({recordJson("b", "first"), recordJson("b", "second")}),
       {"b"},
       "first",
       false},
      {"a record without sentInvitees is dropped",
       arrayOf({recordJson("a", "t"), "{\"uid\":\"c\",\"token\":\"t\",\"sequence\":0,\"rsvp\":[]}",
                recordJson("b", "first")}),
       {"a", "b"},
       "first",
       true},
      {"same uid twice, record by record: the last stays",
       arrayOf({recordJson("b", "first"), "{\"uid\":\"c\"}", recordJson("b", "second")}),
       {"b"},
       "second",
       true},
      {"an unknown answer status drops its record",
       arrayOf({recordJson("a", "t"),
                "{\"uid\":\"b\",\"token\":\"t\",\"sentInvitees\":[],\"sequence\":0,"
                "\"rsvp\":[{\"email\":\"x@y.z\",\"status\":\"maybe\"}]}"}),
       {"a"},
       "",
       true},
      {"a fetch time with a fraction of a second loads",
       arrayOf({recordJson("b", "first", ",\"lastFetched\":\"2025-03-04T09:00:00.123456Z\"")}),
       {"b"},
       "first",
       false},
      {"an element that is not an object", arrayOf({recordJson("a", "t"), "3"}), {}, "", true},
      {"an object, not an array", recordJson("a", "t"), {}, "", true},
      {"not JSON", "[{\"uid\":", {}, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTestBed fresh;
    fresh.writeFile(kFile, c.file);
    auto registry = std::make_unique<InviteRegistry>(fresh.folders, fresh.clock);
    EXPECT_EQ(uids(*registry), c.loaded);
    if (c.loaded.contains(QStringLiteral("b"))) {
      EXPECT_EQ(tokenOf(*registry, "b"), QString::fromLatin1(c.token));
    }
    EXPECT_EQ(registry->lastProblem().isEmpty(), !c.keptAside) << registry->lastProblem().toStdString();
    // Loading never writes; the first save keeps what could not be read.
    EXPECT_EQ(fresh.readFile(kFile), c.file);
    EXPECT_TRUE(fresh.keptAside(kFile).isEmpty());
    registry->upsert(QStringLiteral("new"), QStringLiteral("t"), std::nullopt, QStringLiteral("x"),
                     QStringLiteral("x|2025-03-04T09:00:00Z"), {}, 0);
    const QStringList aside = fresh.keptAside(kFile);
    ASSERT_EQ(aside.size(), c.keptAside ? 1 : 0);
    if (c.keptAside) {
      EXPECT_EQ(fresh.readFile(aside.first()), c.file);
      EXPECT_TRUE(registry->lastProblem().contains(QStringLiteral("kept aside")));
    }
    registry->upsert(QStringLiteral("new"), QStringLiteral("t"), std::nullopt, QStringLiteral("y"),
                     QStringLiteral("y|2025-03-04T09:00:00Z"), {}, 0);
    EXPECT_EQ(fresh.keptAside(kFile).size(), aside.size()) << "kept aside once only";
    EXPECT_TRUE(registry->lastProblem().isEmpty());
  }
}

TEST_F(InviteRegistryTest, AFetchTimeWithAFractionIsCutToTheMillisecondAndWrittenInWholeSeconds) {
  bed.writeFile(kFile,
                arrayOf({recordJson("a", "t", ",\"lastFetched\":\"2025-03-04T10:00:00.123456+01:00\"")}));
  auto registry = open();
  ASSERT_EQ(registry->allRecords().size(), 1);
  EXPECT_EQ(registry->allRecords().first().lastFetched, at("2025-03-04T09:00:00.123Z"));
  addInvite(*registry, "b");
  EXPECT_TRUE(bed.readFile(kFile).contains("\"lastFetched\":\"2025-03-04T09:00:00Z\""));
}

TEST_F(InviteRegistryTest, FindsARecordByEventIdentifierThenByFallbackKeyInUidOrder) {
  auto registry = open();
  // Above U+FFFF a UTF-16 comparison would put this uid before "m\uFFFD".
  const QString high = QStringLiteral("m") + Text::fromScalar(U'\U0001F600');
  const QString replacement = QStringLiteral("m") + QChar(0xFFFD);
  for (const QString& uid : {high, replacement, QStringLiteral("z"), QStringLiteral("a")}) {
    const std::optional<QString> event =
        uid == QLatin1String("a") ? std::nullopt : std::optional<QString>(QStringLiteral("E"));
    registry->upsert(uid, QStringLiteral("t"), event, QStringLiteral("Revue"),
                     uid == QLatin1String("z") ? QStringLiteral("other") : QStringLiteral("key"), {}, 0);
  }
  const auto uidOf = [&](std::optional<QString> event, std::optional<QString> key) {
    const auto r = registry->record(event, key);
    return r ? r->uid : QStringLiteral("none");
  };
  EXPECT_EQ(uids(*registry), (QStringList{QStringLiteral("a"), replacement, high, QStringLiteral("z")}));
  EXPECT_EQ(uidOf(QStringLiteral("E"), std::nullopt), replacement);
  EXPECT_EQ(uidOf(QStringLiteral("e"), std::nullopt), QStringLiteral("none")) << "case-sensitive";
  EXPECT_EQ(uidOf(QStringLiteral("nothing"), QStringLiteral("key")), QStringLiteral("a"));
  EXPECT_EQ(uidOf(std::nullopt, QStringLiteral("other")), QStringLiteral("z"));
  EXPECT_EQ(uidOf(std::nullopt, std::nullopt), QStringLiteral("none"));
  EXPECT_EQ(uidOf(QStringLiteral("nothing"), QStringLiteral("nothing")), QStringLiteral("none"));
}

TEST_F(InviteRegistryTest, FetchedAnswersReplaceTheOldOnesAndTheSequenceOnlyGrows) {
  auto registry = open();
  addInvite(*registry, "olvo-1", "e1");
  registry->applyRSVP(QStringLiteral("olvo-1"),
                      {answer("ana@x.io", RSVPStatus::accepted), answer("bo@x.io", RSVPStatus::declined)}, 4,
                      at("2025-03-04T09:00:00Z"));
  registry->applyRSVP(QStringLiteral("olvo-1"), {answer("bo@x.io", RSVPStatus::tentative)}, 2,
                      at("2025-03-04T09:05:00Z"));
  InviteRecord r = *registry->record(QStringLiteral("e1"), std::nullopt);
  EXPECT_EQ(r.sequence, 4);
  EXPECT_EQ(r.rsvp, QList<RSVPEntry>{answer("bo@x.io", RSVPStatus::tentative)});
  EXPECT_EQ(r.lastFetched, at("2025-03-04T09:05:00Z"));

  registry->applyRSVP(QStringLiteral("olvo-1"), {}, 5, at("2025-03-04T09:10:00Z"));
  r = *registry->record(QStringLiteral("e1"), std::nullopt);
  EXPECT_TRUE(r.rsvp.isEmpty());
  EXPECT_EQ(r.sequence, 5);
  EXPECT_EQ(open()->allRecords(), QList<InviteRecord>{r});
}

TEST_F(InviteRegistryTest, ASecondSendingKeepsTheTokenTheAnswersAndWhatItDoesNotGive) {
  auto registry = open();
  addInvite(*registry, "olvo-1", "e1");
  registry->applyRSVP(QStringLiteral("olvo-1"), {answer("ana@x.io", RSVPStatus::accepted)}, 1,
                      at("2025-03-04T09:00:00Z"));
  registry->upsert(QStringLiteral("olvo-1"), QStringLiteral("other-token"), std::nullopt, QString(),
                   QStringLiteral("Revue|2025-03-05T09:00:00Z"), {{QStringLiteral("bo@x.io"), std::nullopt}},
                   3);
  const InviteRecord r = registry->allRecords().value(0);
  EXPECT_EQ(r.token, QStringLiteral("tok"));
  EXPECT_EQ(r.eventIdentifier, QStringLiteral("e1"));
  EXPECT_EQ(r.title, QStringLiteral("Revue"));
  EXPECT_EQ(r.fallbackKey, QStringLiteral("Revue|2025-03-05T09:00:00Z"));
  EXPECT_EQ(r.sentInvitees, (QList<SentInvitee>{{QStringLiteral("bo@x.io"), std::nullopt}}));
  EXPECT_EQ(r.sequence, 3);
  EXPECT_EQ(r.rsvp.size(), 1);
  EXPECT_EQ(r.lastFetched, at("2025-03-04T09:00:00Z"));

  registry->upsert(QStringLiteral("olvo-1"), QStringLiteral("t"), QStringLiteral("e2"),
                   QStringLiteral("Bilan"), QStringLiteral("k"), {}, 1);
  EXPECT_EQ(registry->allRecords().value(0).eventIdentifier, QStringLiteral("e2"));
  EXPECT_EQ(registry->allRecords().value(0).title, QStringLiteral("Bilan"));
}

TEST_F(InviteRegistryTest, SavedRecordsReadBackTheSame) {
  auto registry = open();
  registry->upsert(QStringLiteral("olvo-2"), QStringLiteral("t2"), std::nullopt, QString(),
                   QStringLiteral("|x"), {}, 0);
  addInvite(*registry, "olvo-1", "e1");
  RSVPEntry full = answer("Ana@X.io", RSVPStatus::tentative);
  full.name = QStringLiteral("Ana");
  full.comment = QStringLiteral("En retard, \"désolée\"");
  full.respondedAt = at("2025-03-03T18:30:00Z");
  registry->applyRSVP(QStringLiteral("olvo-1"), {full, answer("bo@x.io", RSVPStatus::needsAction)}, 2,
                      at("2025-03-04T09:00:00Z"));
  EXPECT_EQ(open()->allRecords(), registry->allRecords());

  // A fetch time with milliseconds comes back in whole seconds.
  registry->applyRSVP(QStringLiteral("olvo-2"), {}, 0, at("2025-03-04T09:00:00.999Z"));
  EXPECT_EQ(open()->record(std::nullopt, QStringLiteral("|x"))->lastFetched, at("2025-03-04T09:00:00Z"));
}

TEST_F(InviteRegistryTest, AFailedWriteKeepsTheRecordsInMemoryAndSaysSo) {
  auto registry = open();
  // A folder where the file goes: the rename over it fails.
  ASSERT_TRUE(QDir().mkpath(bed.path(kFile)));
  addInvite(*registry, "olvo-1", "e1");
  EXPECT_FALSE(registry->lastProblem().isEmpty());
  EXPECT_TRUE(registry->record(QStringLiteral("e1"), std::nullopt));

  ASSERT_TRUE(QDir(bed.path(kFile)).removeRecursively());
  addInvite(*registry, "olvo-2", "e2");
  EXPECT_TRUE(registry->lastProblem().isEmpty());
  EXPECT_EQ(uids(*open()), (QStringList{QStringLiteral("olvo-1"), QStringLiteral("olvo-2")}));
}

TEST(InviteRecord, FallbackKeyIsTheTitleAndTheStartInUtcWholeSeconds) {
  EXPECT_EQ(InviteRecord::fallbackKeyFor(
                QStringLiteral("Revue | équipe"),
                QDateTime(QDate(2025, 3, 4), QTime(10, 0, 5, 750), QTimeZone("Europe/Paris"))),
            QStringLiteral("Revue | équipe|2025-03-04T09:00:05Z"));
}

}  // namespace
