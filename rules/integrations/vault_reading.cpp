/*
 * Turns the text of vault files into values by cutting it into lines and matching prefixes. The
 * caller supplies the text, the time zone and the current time, and no result depends on an
 * earlier call. Task lines go through VaultTasks::parseFile, while profiles, front matter and
 * event lines are read here. An event file passes through parseGamiTaskEvents to
 * parseGamiTaskLine, which asks rpLine for the message.
 */
#include "rules/integrations/vault_reading.h"

#include <QStringList>

#include "rules/calendar/vault_tasks.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace VaultReading {

namespace {

// No space after the colon: the title is trimmed once the marker is cut off, so "Tâche:Bain" reads
// like "Tâche: Bain".
const QString kTaskMarker = QStringLiteral("Tâche:");
// The spaces belong to the separator, so a bare "|" inside a field does not split it.
const QString kPartSeparator = QStringLiteral(" | ");

// The value after a prefix of a profile or front-matter line, trimmed.
QString valueAfter(const QString& line, qsizetype prefixLength) {
  return Text::trimWhitespaceAndNewlines(line.mid(prefixLength));
}

// Cuts by grapheme so that an accent stays with its letter: "éTé" gives "É" + "té". The piece must
// not be empty.
QString capitalizedWord(const QString& piece) {
  if (Text::graphemeCount(piece) == 1) return Text::uppercased(piece);
  const QString first = Text::prefixGraphemes(piece, 1);
  return Text::uppercased(first) + Text::lowercased(piece.mid(first.size()));
}

}  // namespace

QList<VaultProfile> profiles(const QString& contents) {
  QList<VaultProfile> out;
  std::optional<VaultProfile> section;
  // Runs at each new heading and once more after the loop, since no heading follows the last
  // section.
  const auto close = [&] {
    if (section && !section->id.isEmpty() && !section->name.isEmpty()) out.append(*section);
  };
  for (const QString& raw : contents.split(u'\n')) {
    const QString line = Text::trimSpacesAndTabs(raw);
    if (line.startsWith(QLatin1String("### "))) {
      close();
      // Opened even when the heading is empty, so that the "name:" below it does not overwrite the
      // previous profile's.
      section = VaultProfile{valueAfter(line, 4), {}, {}};
    } else if (!section) {
      continue;
    } else if (line.startsWith(QLatin1String("name:"))) {
      section->name = valueAfter(line, 5);
    } else if (line.startsWith(QLatin1String("role:"))) {
      section->role = valueAfter(line, 5);
    }
  }
  close();
  return out;
}

std::optional<QString> frontMatterListName(const QString& contents) {
  const QStringList lines = contents.split(u'\n');
  // split() gives one element even for empty text, so first() has a line to read.
  if (Text::trimWhitespaceAndNewlines(lines.first()) != QLatin1String("---")) return std::nullopt;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (Text::trimWhitespaceAndNewlines(line) == QLatin1String("---")) break;
    // The line is not trimmed here, so an indented "nom:" is not taken.
    if (!line.startsWith(QLatin1String("nom:"))) continue;
    const QString name = valueAfter(line, 4);
    // An empty name ends the search; a later "nom:" is not tried.
    if (name.isEmpty()) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

QString listTitle(const QString& sourceRel, const std::optional<QString>& contents) {
  if (contents) {
    if (auto name = frontMatterListName(*contents)) return *name;
  }
  QString stem = sourceRel.section(u'/', -1);
  const qsizetype dot = stem.lastIndexOf(u'.');
  // Only the last extension goes ("x.y.md" gives "x.y"), and a dot in first place is kept so the
  // stem does not become empty.
  if (dot > 0) stem.truncate(dot);
  stem.replace(u'_', u'-');
  QStringList words;
  for (const QString& piece : stem.split(u'-', Qt::SkipEmptyParts)) words.append(capitalizedWord(piece));
  return words.isEmpty() ? QStringLiteral("Liste") : words.join(u' ');
}

QString rewardKey(const QString& fileName, const VaultTask& task, const QTimeZone& zone) {
  // The zone decides the day: midnight on 14 March in Paris is still the 13th in UTC, which would
  // make another key.
  const QString day = task.due ? CalendarTime::dayKey(*task.due, zone) : QString();
  return fileName + u'|' + task.text + u'|' + day;
}

SideQuestTick::Trace traceOfTick(const QString& contents, const SideQuestTick& tick, const QTimeZone& zone) {
  const QDate tickDay = CalendarTime::localDate(tick.at, zone);
  const auto day = [&](const std::optional<QDateTime>& at) {
    return at ? std::optional<QDate>(CalendarTime::localDate(*at, zone)) : std::nullopt;
  };
  // Stays empty for a tick without a due date, which then equals the day of an undated line.
  const std::optional<QDate> wantedDay = day(tick.due);
  bool open = false;
  for (const VaultTask& task : VaultTasks::parseFile(contents, zone)) {
    if (!Text::canonicallyEqual(task.text, tick.title)) continue;
    const std::optional<QDate> due = day(task.due);
    const std::optional<QDate> completed = day(task.completed);
    // A done line without a completion date counts too. For a tick on the 14th, completion on the
    // 14th or 15th fits and the 12th does not.
    if (task.done && due == wantedDay &&
        (!completed || *completed == tickDay || *completed == tickDay.addDays(1))) {
      return SideQuestTick::Trace::ticked;
    }
    // A repeating line is not left done at the old date but shows up open at a later one. Both
    // dates are needed to tell.
    if (!task.done && task.recurrence && due && wantedDay && *due > *wantedDay)
      return SideQuestTick::Trace::ticked;
    // Only noted, not returned, because a later line may still prove the tick.
    if (!task.done && due == wantedDay) open = true;
  }
  return open ? SideQuestTick::Trace::open : SideQuestTick::Trace::gone;
}

std::optional<VaultActivityEvent> parseGamiTaskLine(const QString& line, const QString& expectedProfileID,
                                                    const QDateTime& now) {
  const QString trimmed = Text::trimWhitespaceAndNewlines(line);
  if (!trimmed.startsWith(QLatin1String("- "))) return std::nullopt;
  const QStringList parts = trimmed.mid(2).split(kPartSeparator);
  // Part 0 is the time, part 1 the profile, part 2 is ignored, and the marker is sought from part
  // 3 on.
  if (parts.size() < 4 || parts.at(1) != expectedProfileID) return std::nullopt;
  // Joined again so that a title holding the separator stays whole, as in "Vaisselle | faite".
  const QString tail = parts.mid(3).join(kPartSeparator);
  const qsizetype marker = tail.indexOf(kTaskMarker);
  if (marker < 0) return std::nullopt;
  const QString title = Text::trimWhitespaceAndNewlines(tail.mid(marker + kTaskMarker.size()));
  if (title.isEmpty()) return std::nullopt;

  const QString& time = parts.at(0);
  // The id uses the time as written, not as parsed, so a line with an unreadable time keeps its id
  // from one reading to the next although its createdAt follows `now`.
  return VaultActivityEvent{expectedProfileID + u'|' + time + u'|' + title,
                            expectedProfileID,
                            VaultActivityKind::taskCompleted,
                            title,
                            rpLine(title),
                            CalendarTime::parseIso8601(time).value_or(now)};
}

QList<VaultActivityEvent> parseGamiTaskEvents(const QString& contents, const QString& profileID,
                                              const QDateTime& now) {
  const QStringList lines = contents.split(u'\n', Qt::SkipEmptyParts);
  QList<VaultActivityEvent> out;
  // The window is counted before parsing, so lines that give no event use up places too. With 200
  // lines it starts at index 120; with fewer than 80 it starts at 0.
  for (qsizetype i = qMax<qsizetype>(0, lines.size() - kEventLines); i < lines.size(); ++i) {
    if (auto event = parseGamiTaskLine(lines.at(i), profileID, now)) out.append(*event);
  }
  return out;
}

QString rpLine(const QString& title) {
  struct Phrase {
    QStringList keywords;
    const char* key;
    const char* french;
  };
  // The order of this table decides, not the order of words in the title. Keywords are compared
  // with a folded title, so they must be written in lower case without accents.
  static const QList<Phrase> phrases = {
      {{QStringLiteral("biberon"), QStringLiteral("bain")},
       "vault.rpLine.home",
       "%@ terminé. Le foyer respire mieux."},
      {{QStringLiteral("vaisselle"), QStringLiteral("lave-vaisselle")},
       "vault.rpLine.dishes",
       "%@ nettoyé. +1 ordre dans la maison."},
      {{QStringLiteral("drap"), QStringLiteral("chambre")},
       "vault.rpLine.bedroom",
       "%@ rangé. Le camp gagne en confort."},
  };
  const QString folded = Text::fold(title);
  for (const Phrase& phrase : phrases) {
    for (const QString& keyword : phrase.keywords) {
      // Matches inside words too, so "draps" is found by "drap". The message gets the title as
      // typed, not the folded one.
      if (folded.contains(keyword)) return Format::format(Loc::string(phrase.key, phrase.french), {title});
    }
  }
  return Format::format(Loc::string("vault.rpLine.done", "%@ accompli. La quête avance."), {title});
}

}  // namespace VaultReading
