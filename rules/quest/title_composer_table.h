#pragma once
// The word lists and generic templates of the quest title composer.

#include <QList>

namespace TitleComposerTable {

// Words that are never a subject (compared normalized).
const QList<const char*>& stop();
// Words too vague to name a quest (compared normalized).
const QList<const char*>& weakSubjects();
// Generic subject templates (French), each holding "{x}" once.
const QList<const char*>& subjectTemplates();
// First words dropped as a leading article (compared normalized).
const QList<const char*>& leadingArticles();

}  // namespace TitleComposerTable
