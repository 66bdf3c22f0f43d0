/*
 * Keeps the composer's word lists and French templates as UTF-8 literals, each list built on first
 * use and returned by reference. Words to be compared are stored in lower case without accents,
 * such as "reunion" and "tache", because an entry like "Réunion" would never equal a normalized
 * word.
 */
#include "rules/quest/title_composer_table.h"

namespace TitleComposerTable {

const QList<const char*>& stop() {
  static const QList<const char*> words = {
      "le",   "la", "les",  "un",   "une",  "des", "de",  "du",   "d",    "l",   "a",    "au",  "aux",
      "et",   "ou", "avec", "chez", "pour", "par", "sur", "sous", "dans", "en",  "vers", "rdv", "rendez",
      "vous", "mr", "mme",  "dr",   "the",  "my",  "at",  "to",   "of",   "and", "with", "for"};
  return words;
}

const QList<const char*>& weakSubjects() {
  static const QList<const char*> words = {
      "produit", "point",   "client",  "projet",  "dossier", "suivi", "sujet",   "sync",   "call",
      "meeting", "reunion", "reu",     "truc",    "chose",   "brief", "debrief", "divers", "appel",
      "visio",   "atelier", "session", "tache",   "todo",    "note",  "info",    "infos",  "update",
      "review",  "demo",    "ticket",  "bug",     "compte",  "rendu", "equipe",  "team",   "perso",
      "boulot",  "travail", "taf",     "courses", "course"};
  return words;
}

// Translations are keyed by position, so inserting or reordering entries here would pair them with
// the wrong texts.
const QList<const char*>& subjectTemplates() {
  static const QList<const char*> templates = {
      "Le Donjon {x}",    "L'Épreuve dite {x}", "La Quête de {x}",        "{x} : le Duel",
      "Le Sortilège {x}", "La Légende de {x}",  "{x}, l'Heure du Destin", "Le Pacte {x}"};
  return templates;
}

// These are articles followed by a space; the elided "L'" has none, and stripLeadingArticle tests
// for it separately.
const QList<const char*>& leadingArticles() {
  static const QList<const char*> words = {"le", "la", "les", "un", "une", "des", "the"};
  return words;
}

}  // namespace TitleComposerTable
