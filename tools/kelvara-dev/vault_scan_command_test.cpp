// vault-scan on the fixture vault, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Runs the tool as a child process and returns what it printed on standard output as a JSON
// object. The write channel is closed at once, so a read of standard input meets end of file
// instead of waiting. The checks are EXPECT because the helper returns a value, which ASSERT does
// not allow. Output that is not a JSON object becomes an empty object, and the comparisons in the
// caller then fail.
QJsonObject scan(const QStringList& arguments, int expectedStatus = 0) {
  QProcess process;
  process.start(KELVARA_DEV_PATH, QStringList{QStringLiteral("vault-scan")} + arguments);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), expectedStatus) << process.readAllStandardError().constData();
  return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Keeps order and length: an item without the key adds an empty string, while a value that is not
// an array gives an empty list.
QStringList values(const QJsonValue& list, const char* key) {
  QStringList out;
  for (const QJsonValue& item : list.toArray())
    out.append(item.toObject().value(QLatin1String(key)).toString());
  return out;
}

TEST(VaultScanCommand, ReadsTheFixtureVault) {
  // 08:00+01:00 is 07:00 UTC and still 14 March in Paris, the day that the due dates below are
  // measured against.
  const QJsonObject result = scan({QStringLiteral("--root"), KELVARA_VAULT_FIXTURE,
                                   QStringLiteral("--now"), QStringLiteral("2025-03-14T08:00:00+01:00"),
                                   QStringLiteral("--tz"), QStringLiteral("Europe/Paris")});
  // Overdue and today's tasks, earliest first; undated ones only from the
  // lists; nothing due tomorrow; Tom's bath is Léa's (same text, same day).
  EXPECT_EQ(values(result.value(QLatin1String("quests")), "title"),
            QStringList({"Acheter des vis", "Sortir les poubelles", "Lire un livre",
                         "Vider le lave-vaisselle", "Préparer les cartables", "Changer les draps | housse",
                         "Bain", "Ranger la chambre", "Réparer l'étagère", "Lait"}));
  // mid(2, 1) picks the third quest, "Lire un livre", to pin the file it was read from.
  EXPECT_EQ(values(result.value(QLatin1String("quests")), "sourceRel").mid(2, 1),
            QStringList({"01 - Enfants/Léa/Tâches récurrentes.md"}));
  // Index 3 is "Vider le lave-vaisselle" in the title list above. The whole object is compared, so
  // an added or dropped field fails too. Its id joins the bare file name, the title and the due
  // date with "|", whereas sourceRel keeps the folder.
  const QJsonObject chores = result.value(QLatin1String("quests")).toArray().at(3).toObject();
  EXPECT_EQ(chores, (QJsonObject{{"id", "Tâches récurrentes.md|Vider le lave-vaisselle|2025-03-14"},
                                 {"title", "Vider le lave-vaisselle"},
                                 {"due", "2025-03-14"},
                                 {"xp", 20},
                                 {"gold", 10},
                                 {"sourceRel", "02 - Maison/Tâches récurrentes.md"},
                                 {"star", 20}}));
  // A missing key would read as undefined, which differs from the number 0, so this also proves
  // that the key is there.
  EXPECT_EQ(result.value(QLatin1String("pending")), QJsonValue(0));
  EXPECT_EQ(values(result.value(QLatin1String("profiles")), "id"), QStringList({"papa", "lea", "tom"}));
  EXPECT_EQ(values(result.value(QLatin1String("taskLists")), "title"),
            QStringList({"Atelier du samedi", "Courses De La Semaine"}));
  EXPECT_EQ(values(result.value(QLatin1String("listItems")), "title"),
            QStringList({"Réparer l'étagère", "Acheter des vis", "Lait"}));
  const QJsonArray events = result.value(QLatin1String("activityEvents")).toArray();
  EXPECT_EQ(values(events, "title"), QStringList({"Bain du soir", "Ranger la chambre", "Vaisselle"}));
  // Compared as text, so the milliseconds and the closing Z belong to the expected format.
  EXPECT_EQ(events.at(1).toObject().value(QLatin1String("createdAt")),
            QJsonValue("2025-03-13T18:00:00.500Z"));
  EXPECT_EQ(events.at(1).toObject().value(QLatin1String("kind")), QJsonValue("taskCompleted"));
}

// The first call names a root that does not exist, the second gives a date with neither time nor
// offset. The returned object is ignored, since the check is the exit status inside scan.
TEST(VaultScanCommand, RefusesBadOptions) {
  scan({QStringLiteral("--root"), QStringLiteral("/nonexistent/vault"), QStringLiteral("--now"),
        QStringLiteral("2025-03-14T08:00:00+01:00"), QStringLiteral("--tz"), QStringLiteral("Europe/Paris")},
       1);
  scan({QStringLiteral("--root"), KELVARA_VAULT_FIXTURE, QStringLiteral("--now"),
        QStringLiteral("2025-03-14"), QStringLiteral("--tz"), QStringLiteral("Europe/Paris")},
       1);
}

}  // namespace
