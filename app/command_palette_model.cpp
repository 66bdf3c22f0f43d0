/*
 * Builds the palette's rows afresh on each request and narrows them by the query, so no row list
 * is cached and only the query, the selection flag and the highlight position are kept. The
 * arrows, the grouping and the lookup for Return all go through filtered(), which starts from
 * allRows(). Their indices therefore count positions in the filtered list, not in the full one. A
 * row only carries its effect as data; nothing here runs it.
 */
#include "app/command_palette_model.h"

#include "app/ui/key_names.h"
#include "app/ui/localized.h"
#include "rules/core/text.h"

namespace {

using K = MenuCommand::Kind;

// The group and title are localised here, so filtering and grouping work on the text the user
// sees. The icon is a plain symbol name and stays untranslated.
PaletteRow row(const char* group, const char* title, const char* icon, std::optional<QString> hint,
               std::variant<MenuCommand, QString> effect) {
  return {localized(group), localized(title), QString::fromLatin1(icon), std::move(hint), std::move(effect)};
}

QString folded(const QString& text) { return Text::fold(text); }

}  // namespace

// The order here is the display order and fixes the indices. The two selection rows go in after
// the first, so "Partager la carte du jour…" moves from index 1 to index 3 when a quest is
// selected.
QList<PaletteRow> CommandPaletteModel::allRows(bool hasSelection) {
  QList<PaletteRow> rows;
  rows << row("Quête", "Forger une quête…", "plus.circle", QStringLiteral("N"),
              MenuCommand::plain(K::forgeQuest));
  if (hasSelection) {
    rows << row("Quête", "Éditer la quête", "pencil", std::nullopt, MenuCommand::plain(K::editSelected));
    rows << row("Quête", "Bannir la quête", "trash", KeyNames::of(QKeySequence(Qt::Key_Delete)),
                MenuCommand::plain(K::banishSelected));
  }
  rows << row("Quête", "Partager la carte du jour…", "square.and.arrow.up", std::nullopt,
              MenuCommand::plain(K::shareCard));
  rows << row("Quête", "Convoquer un allié…", "person.2", std::nullopt, MenuCommand::plain(K::convokeAlly));
  rows << row("Quête", "Lever une faction…", "flag", std::nullopt, MenuCommand::plain(K::newFaction));
  rows << row("Navigation", "Revenir à aujourd'hui", "smallcircle.filled.circle", QStringLiteral("T"),
              MenuCommand::plain(K::today));
  rows << row("Navigation", "Chapitre précédent", "chevron.left", QStringLiteral("\u2190"),
              MenuCommand::plain(K::prevPage));
  rows << row("Navigation", "Chapitre suivant", "chevron.right", QStringLiteral("\u2192"),
              MenuCommand::plain(K::nextPage));
  // The hint comes from viewModeKey instead of a literal, so it follows that function if the key
  // changes. The agenda row below shows no hint.
  rows << row("Affichage", "Vue Jour", "calendar.day.timeline.left", viewModeKey(CalViewMode::day).toUpper(),
              MenuCommand::setMode(CalViewMode::day));
  rows << row("Affichage", "Vue Semaine", "calendar", viewModeKey(CalViewMode::week).toUpper(),
              MenuCommand::setMode(CalViewMode::week));
  rows << row("Affichage", "Vue Mois", "calendar", viewModeKey(CalViewMode::month).toUpper(),
              MenuCommand::setMode(CalViewMode::month));
  rows << row("Affichage", "Vue Agenda", "list.bullet", std::nullopt,
              MenuCommand::setMode(CalViewMode::agenda));
  rows << row("Affichage", "Barre latérale", "sidebar.left", std::nullopt,
              MenuCommand::plain(K::toggleSidebar));
  rows << row("Affichage", "Panneau du héros", "sidebar.right", QStringLiteral("\\"),
              MenuCommand::plain(K::toggleInspector));
  rows << row("Affichage", "Fouiller les chroniques…", "magnifyingglass", std::nullopt,
              MenuCommand::plain(K::searchChronicles));
  rows << row("Affichage", "Présage du jour", "cloud.sun", std::nullopt, MenuCommand::plain(K::omen));
  // The three appearance rows fill the QString side of the variant. That text is a raw value and
  // is not localised, unlike the title next to it.
  rows << row("Apparence", "Apparence : Système", "circle.lefthalf.filled", std::nullopt,
              QStringLiteral("system"));
  rows << row("Apparence", "Apparence : Clair", "sun.max", std::nullopt, QStringLiteral("light"));
  rows << row("Apparence", "Apparence : Sombre", "moon", std::nullopt, QStringLiteral("dark"));
  // The settings window, under the app menu's name and with its shortcut.
  rows << row("Kelvara", "Réglages…", "gearshape", KeyNames::of(QKeySequence(Qt::CTRL | Qt::Key_Comma)),
              MenuCommand::plain(K::openSettings));
  return rows;
}

void CommandPaletteModel::setQuery(const QString& query) {
  // The raw texts are compared: setting the same query again keeps the highlight, while going from
  // "vue" to "vue " resets it although the same rows match.
  if (query == query_) return;
  query_ = query;
  selected_ = 0;
}

QList<PaletteRow> CommandPaletteModel::filtered() const {
  const QList<PaletteRow> rows = allRows(hasSelection_);
  // The needle is folded like the titles and groups, which is why "QUETE" finds "Quête".
  const QString needle = folded(Text::trimSpacesAndTabs(query_));
  if (needle.isEmpty()) return rows;
  QList<PaletteRow> out;
  for (const PaletteRow& r : rows) {
    // One test covers title and group, so a row matching on both, as with "apparence", is added
    // once.
    if (folded(r.title).contains(needle) || folded(r.group).contains(needle)) out.append(r);
  }
  return out;
}

QList<QPair<QString, QList<int>>> CommandPaletteModel::grouped() const {
  QList<QPair<QString, QList<int>>> out;
  const QList<PaletteRow> rows = filtered();
  for (int i = 0; i < rows.size(); ++i) {
    // Looks through all groups so far, not just the last, so a group stays in one piece even if
    // its rows are apart. For "vue" the result is "Affichage" with 0, 1, 2, 3, whatever places
    // those rows have in allRows().
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& g) { return g.first == rows[i].group; });
    if (it == out.end()) {
      out.append({rows[i].group, {i}});
    } else {
      it->second.append(i);
    }
  }
  return out;
}

void CommandPaletteModel::moveDown() {
  const int count = int(filtered().size());
  // With no rows the upper bound below would be -1 and the highlight would become -1.
  if (count == 0) return;
  // The outer qMin also pulls back a highlight that was past the end: with 19 rows, 20 becomes 21
  // and then 18.
  selected_ = qMin(qMax(selected_ + 1, 0), count - 1);
}

void CommandPaletteModel::moveUp() {
  const int count = int(filtered().size());
  if (count == 0) return;
  selected_ = qMin(qMax(selected_ - 1, 0), count - 1);
}

std::optional<PaletteRow> CommandPaletteModel::selectedRow() const {
  const QList<PaletteRow> rows = filtered();
  // hover() stores its index unchecked and the list can shrink under the highlight, so the range
  // is tested at each lookup.
  if (selected_ < 0 || selected_ >= rows.size()) return std::nullopt;
  return rows[selected_];
}
