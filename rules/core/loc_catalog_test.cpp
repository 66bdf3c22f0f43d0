// Keeps the English table complete: every text key the sources look up with a
// literal key must have an entry in resources/i18n/en.json, with the same
// placeholders as the French. The failure lists the entries to add, ready to
// paste, so that a branch adding texts can mend its gap in one go.

#include "rules/core/testing/loc_catalog.h"

#include "rules/core/french_text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace LocCatalog;

// The checks read the sources and the table from this tree on disk, not from the compiled
// resources, so the tree must be present when the tests run.
QString root() { return KELVARA_SOURCE_ROOT; }
QString tablePath() { return root() + QStringLiteral("/resources/i18n/en.json"); }

// Each case is a small source text whose literal lookups must come back exactly, in the order they
// are written. Cases with an empty list guard against false finds, such as a member call
// w.localized or a name that merely ends in localized.
TEST(LocCatalogScan, FindsTheLookupFormsTheSourcesUse) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<std::pair<const char*, const char*>> expected;  // key, French
  };
  // In the wrapper case, tr uses its one argument as both key and French, while text takes them
  // separately. The wrappers' own inner calls pass variables, so they add nothing to the expected
  // list. In the last case the quote marks of u'|' must not be taken for the start of a longer
  // literal, or the lookup after them would be lost.
  const std::vector<Case> cases = {
      {"one-argument helper", R"(auto a = localized("Annuler");)", {{"Annuler", "Annuler"}}},
      {"keyed lookup", R"(Loc::string("menu.quit", "Quitter"))", {{"menu.quit", "Quitter"}}},
      {"text keyed by its French",
       R"(Loc::text("Linear déconnecté"))",
       {{"Linear déconnecté", "Linear déconnecté"}}},
      {"wrapped literals and joined pieces",
       R"(Loc::string(QStringLiteral("a.b"), QString::fromUtf8("Une " "phrase \"citée\"\n")))",
       {{"a.b", "Une phrase \"citée\"\n"}}},
      {"file-local wrappers",
       "QString tr(const char* french) { return Loc::string(french, french); }\n"
       "QString text(const QString& key, const char* french) { return Loc::string(key, "
       "QString::fromUtf8(french)); }\n"
       "x = tr(\"Toutes\"); y = text(\"k.t\", \"Titre\");",
       {{"Toutes", "Toutes"}, {"k.t", "Titre"}}},
      {"computed keys and comments are not literal lookups",
       "Loc::string(key, french); localized(name); // localized(\"Commentaire\")\n"
       "/* Loc::string(\"x\", \"y\") */ s = \"localized(\\\"dans une chaîne\\\")\";",
       {}},
      {"other names that end alike", R"(w.localized("A"); localizedName("B"); my_localized("C");)", {}},
      {"counted text, both forms",
       R"(Loc::plural("t.open", qint64(list.size()), "%lld tâche", "%lld tâches"))",
       {{"t.open.one", "%lld tâche"}, {"t.open.other", "%lld tâches"}}},
      {"prefixed character literals keep the scan in step",
       R"(auto p = key.split(u'|'); auto q = U'x'; a = localized("Combattre ⚔️");)",
       {{"Combattre ⚔️", "Combattre ⚔️"}}},
  };
  for (const Case& c : cases) {
    const std::vector<Lookup> found = scanSource(QString::fromUtf8(c.source), QStringLiteral("f.cpp"));
    // Stops the test on a wrong count, because the loop below indexes the expected list by the
    // position of each find.
    ASSERT_EQ(found.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].key, QString::fromUtf8(c.expected[i].first)) << c.name;
      EXPECT_EQ(found[i].french, QString::fromUtf8(c.expected[i].second)) << c.name;
    }
  }
}

TEST(LocCatalogScan, PlaceholdersCountedInEveryNotation) {
  // The result is sorted rather than in text order, so a translation may move its placeholders
  // around and still compare equal. The percent sign of "50 % près" is not a placeholder.
  EXPECT_EQ(placeholders(QStringLiteral("%@ a %1$@, %lld fois, %d, %1, {x} à 50 % près")),
            (QStringList{QStringLiteral("%1"), QStringLiteral("%1$@"), QStringLiteral("%@"),
                         QStringLiteral("%d"), QStringLiteral("%lld"), QStringLiteral("{x}")}));
}

TEST(LocCatalogScan, ReportNamesMissingKeysAndPlaceholderMismatches) {
  // One lookup for each outcome: "Annuler" has no English, "n.x" has English with %d where the
  // French has %lld, and "ok" matches and must appear in neither list.
  const std::vector<Lookup> lookups = {
      {QStringLiteral("Annuler"), QStringLiteral("Annuler"), QStringLiteral("a.cpp"), 3},
      {QStringLiteral("n.x"), QStringLiteral("%lld quêtes"), QStringLiteral("b.cpp"), 9},
      {QStringLiteral("ok"), QStringLiteral("D'accord"), QStringLiteral("c.cpp"), 1}};
  const Table english{{QStringLiteral("n.x"), QStringLiteral("%d quests")},
                      {QStringLiteral("ok"), QStringLiteral("OK")}};
  // Without an allow-list argument, the check is used here for lookups alone.
  const Report report = check(lookups, english);
  ASSERT_EQ(report.missing.size(), 1u);
  EXPECT_EQ(report.missing[0].key, QStringLiteral("Annuler"));
  ASSERT_EQ(report.placeholderMismatches.size(), 1u);
  EXPECT_EQ(report.placeholderMismatches[0].key, QStringLiteral("n.x"));
  const QString text = report.describe();
  // The report gives the missing key as a table line with its English left blank, next to the file
  // and line where the lookup stands.
  EXPECT_TRUE(text.contains(QStringLiteral("\"Annuler\": \"\"")));
  EXPECT_TRUE(text.contains(QStringLiteral("a.cpp:3")));
  EXPECT_TRUE(text.contains(QStringLiteral("%lld")));
}

// A small tree of texts that reach the user through helpers, through
// tables of rows and built from pieces, checked against a small table: each
// case takes one thing away (an English entry, an allow-list entry) or adds
// one line, and the check must name what went wrong.
TEST(LocCatalogCheck, NamesEveryTextLeftWithoutEnglish) {
  // Holds the three ways a text can pass: a lookup through a helper, a row that pairs a key with
  // its French without any call, and a log line that only the allow-list excuses.
  const QString source = QStringLiteral(
      "QString localized(const char* french) { return Loc::string(french, french); }\n"
      "void notify() {\n"
      "  const QStringList pieces = key.split(u'|', Qt::SkipEmptyParts);\n"
      "  actions = {{\"COMBAT\", localized(\"Combattre ⚔️\")}, {\"DODGE\", localized(\"Esquiver "
      "🥷\")}};\n"
      "  demo = {{\"demo.m1.title\", \"Réveil nocturne\"}};\n"
      "  qWarning(\"Kelvara: fichier ignoré\");\n"
      "}\n");
  const Table english{{QStringLiteral("Combattre ⚔️"), QStringLiteral("Fight ⚔️")},
                      {QStringLiteral("Esquiver 🥷"), QStringLiteral("Dodge 🥷")},
                      {QStringLiteral("demo.m1.title"), QStringLiteral("Night waking")}};
  // An entry excuses texts by file and by their beginning: "Kelvara:" covers "Kelvara: fichier
  // ignoré" in f.cpp.
  const std::vector<Allowed> allowed{{"f.cpp", "Kelvara:", "log"}};
  // The untouched source has to pass first. The cases below expect a failing report, which would
  // prove nothing if the starting point already failed.
  ASSERT_TRUE(check(scan(source, QStringLiteral("f.cpp")), english, allowed).clean());

  struct Case {
    const char* name;
    const char* removedEntry;  // taken out of the table
    bool withoutAllowList;
    const char* addedLine;
    const char* named;  // a missing key or a loose text the report must hold
  };
  // An empty removedEntry or addedLine leaves that part as it was, so each case differs from the
  // passing state in one respect. Removing demo.m1.title is expected to name the French "Réveil
  // nocturne", not the key, since the row holds no lookup call.
  const Case cases[] = {
      {"a notification button's English removed", "Combattre ⚔️", false, "", "Combattre ⚔️"},
      {"a row's key without English", "demo.m1.title", false, "", "Réveil nocturne"},
      {"a log outside the allow-list", "", true, "", "Kelvara: fichier ignoré"},
      {"pieces glued around a value", "", false,
       "body = QStringLiteral(\"Réponse à « \") + title + QStringLiteral(\" » : décliné.\");",
       "Réponse à « "},
      {"a lookup of a text built from pieces", "", false,
       "toast = localized(QStringLiteral(\"Échec de l'envoi : \") + why);", "Échec de l'envoi : "},
      {"a French text handed to a helper that looks it up later", "", false,
       "throw Error::graphQL(QStringLiteral(\"Linear n'a pas confirmé le commentaire.\"));",
       "Linear n'a pas confirmé le commentaire."},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so an entry removed for one is back for the next.
    Table table = english;
    table.remove(QString::fromUtf8(c.removedEntry));
    const Report report = check(scan(source + QString::fromUtf8(c.addedLine), QStringLiteral("f.cpp")), table,
                                c.withoutAllowList ? std::vector<Allowed>{} : allowed);
    const QString named = QString::fromUtf8(c.named);
    // Which list holds the text depends on the case: a lookup without English is found by its key
    // among the missing, while a row, a log or a glued piece is found by its text among the
    // untranslated. Either one satisfies the test.
    const bool missing = std::any_of(report.missing.begin(), report.missing.end(),
                                     [&](const Lookup& l) { return l.key == named; });
    const bool loose = std::any_of(report.untranslated.begin(), report.untranslated.end(),
                                   [&](const Loose& l) { return l.text == named; });
    // Three separate expectations: the check fails, it fails because of the text this case is
    // about, and the printed report shows that text to whoever reads the failure.
    EXPECT_FALSE(report.clean()) << c.name;
    EXPECT_TRUE(missing || loose) << c.name << "\n" << report.describe().toStdString();
    EXPECT_TRUE(report.describe().contains(named)) << c.name;
  }
}

TEST(LocCatalogTable, IsValidJsonWithOneEntryPerKey) {
  QFile file(tablePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << tablePath().toStdString();
  const QByteArray raw = file.readAll();
  QJsonParseError error;
  // Parsing comes first with a fatal assertion, so a syntax error is reported with its offset
  // instead of as a flood of missing entries.
  const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError)
      << "resources/i18n/en.json is not valid JSON at offset " << error.offset << ": "
      << error.errorString().toStdString();
  ASSERT_TRUE(document.isObject());
  // Searched in the raw text because a QJsonObject holds one value per key, so a repeated key can
  // no longer be seen once the document is parsed.
  const QStringList duplicates = duplicateKeys(QString::fromUtf8(raw));
  EXPECT_TRUE(duplicates.isEmpty())
      << "resources/i18n/en.json names these keys more than once (keep one):\n  "
      << duplicates.join(QStringLiteral("\n  ")).toStdString();
  // A blank English text must not get in: the lookup returns whatever string the table holds,
  // without falling back to French, so the user would see nothing.
  const QJsonObject entries = document.object();
  for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
    EXPECT_TRUE(it->isString() && !it->toString().trimmed().isEmpty())
        << "empty English for " << it.key().toStdString();
}

TEST(LocCatalogTable, EveryKeyTheSourcesLookUpHasEnglishWithTheSamePlaceholders) {
  // Covers lookups, loose texts and placeholders in one pass over the whole tree; the report
  // itself is the failure message.
  const Report report = check(scanFiles(root()), loadTable(tablePath()), allowedLoose());
  EXPECT_TRUE(report.clean()) << report.describe().toStdString();
}

// Every French text the sources show, as the user reads it: French
// typography (no-break spaces, a space before the colon, "À" with its
// accent) and French words where French has them.
TEST(LocCatalogTable, EveryFrenchTextTheSourcesShowKeepsFrenchTypography) {
  const Scan scan = scanFiles(root());
  // Each item is the text, a tab, then its file. The rules look only at the part before the first
  // tab, so a file name cannot trigger one, yet the failure still shows where the text is.
  QStringList texts;
  for (const Lookup& lookup : scan.lookups)
    if (!lookup.french.isEmpty()) texts << FrenchText::withNoBreakSpaces(lookup.french) + u'\t' + lookup.file;
  for (const Loose& loose : scan.loose) {
    // An entry whose file ends in "/" covers the whole directory below it, any other must match
    // the file exactly; the text matches by its beginning. An entry for "rules/", for example,
    // would reach rules/core/loc.cpp.
    const bool allowed = std::any_of(allowedLoose().begin(), allowedLoose().end(), [&](const Allowed& a) {
      const QString file = QString::fromUtf8(a.file);
      return (loose.file == file || (file.endsWith(u'/') && loose.file.startsWith(file))) &&
             loose.text.startsWith(QString::fromUtf8(a.text));
    });
    // Looked up later (the check above makes sure): shown as Loc gives it.
    if (!allowed) texts << FrenchText::withNoBreakSpaces(loose.text) + u'\t' + loose.file;
  }
  // The texts have already been through withNoBreakSpaces, so "Prêt ?" no longer holds a plain
  // space and passes the first rule; a match means a space the conversion did not reach. The colon
  // rule needs a letter before the colon and a blank or the end after it: "Échec: x" is caught,
  // "12:30" is not.
  const struct {
    const char* fault;
    QRegularExpression pattern;
  } rules[] = {
      {"a plain space before a tall sign or inside « »", QRegularExpression(QStringLiteral(" [:;!?»]|« "))},
      {"no space before a colon", QRegularExpression(QStringLiteral("\\p{L}:(\\s|$)"),
                                                      QRegularExpression::UseUnicodePropertiesOption)},
      {"\"A\" for \"À\"", QRegularExpression(QStringLiteral("(^|[\\s«(—·])A\\s"))},
      {"an English word French has its own for",
       QRegularExpression(QStringLiteral("\\b(dashboard|workspaces?|lobby)\\b"),
                          QRegularExpression::CaseInsensitiveOption)},
      {"\"év\u00E8nement\" beside the \"événement\" of the rest",
       QRegularExpression(QStringLiteral("év\u00E8nement"), QRegularExpression::CaseInsensitiveOption)},
      {"a time written 12h30 beside the 12:30 of the rest", QRegularExpression(QStringLiteral("'h'mm|%1h%2"))},
  };
  // Collects every offending text before reporting, and the expectation is not fatal, so one run
  // lists the faults of all the rules.
  for (const auto& rule : rules) {
    QStringList found;
    for (const QString& text : texts)
      if (rule.pattern.match(text.section(u'\t', 0, 0)).hasMatch()) found << text;
    EXPECT_TRUE(found.isEmpty()) << rule.fault << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
  }
}

}  // namespace
