#pragma once
// What the realm classifier looks for. A word matches as a plain substring of
// the folded search text, so "run" also matches inside a longer word.

#include <QStringList>

namespace KingdomRealmTable {

const QStringList& ticketWords();
const QStringList& deadlineWords();
const QStringList& workMeetingWords();
const QStringList& personalWords();
const QStringList& familyWords();

const QStringList& familyArchetypes();
const QStringList& familyBiomeKeys();
const QStringList& personalArchetypes();
const QStringList& personalBiomeKeys();

}  // namespace KingdomRealmTable
