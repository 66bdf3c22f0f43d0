/*
 * Turns one reminder into a column of widgets: a header, the title, a line for each row that has a
 * value, then the notes and the link when the reminder has them. The static functions choose the
 * texts and `rows` gathers them without touching a widget. The constructor lays them out once from
 * the panel's own copy of the reminder, so showing another reminder or time zone takes a new
 * panel.
 */
#include "kingdom/reminders/reminder_detail_panel.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

#include "app/ui/kit_buttons.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/reminders/reminder_date_text.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// Outside text, shown as written and selectable, cut after `lines` lines.
QLabel* selectableText(const QString& text, const QFont& font, ColorPair color, int lines, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Without this, QLabel would guess the format, and a note holding markup would be rendered
  // instead of shown letter by letter.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Theme::color(color, parent));
  label->setPalette(palette);
  // An upper limit only, so shorter text stays shorter. With a line spacing of 13, two lines allow
  // 26 pixels and the rest is clipped.
  label->setMaximumHeight(QFontMetrics(font).lineSpacing() * lines);
  return label;
}

}  // namespace

// Gives a text even without a due date, which is why `rows` has a due line for every reminder.
QString ReminderDetailPanel::dueText(const SideQuest& reminder, const QTimeZone& zone) {
  if (!reminder.due) return Loc::text("Sans date");
  return reminder.dueHasTime ? ReminderDateText::withTime(*reminder.due, zone)
                             : ReminderDateText::dateOnly(*reminder.due, zone);
}

QString ReminderDetailPanel::priorityText(SideQuests::Priority priority) {
  switch (priority) {
    case SideQuests::Priority::basse:
      return Loc::text("Basse");
    case SideQuests::Priority::moyenne:
      return Loc::text("Moyenne");
    case SideQuests::Priority::haute:
      return Loc::text("Haute");
  }
  return {};
}

QList<ReminderDetailPanel::Row> ReminderDetailPanel::rows(const SideQuest& r, const QTimeZone& zone) {
  QList<Row> out;
  // Drops a row only when there is no value at all; an empty string still makes a row. The label
  // is the key handed to the translation, not the final text.
  auto add = [&out](const char* label, const char* symbol, const std::optional<QString>& value) {
    if (value) out.append({Loc::text(label), QString::fromUtf8(symbol), *value});
  };
  // Passes a missing instant on as a missing value, so `add` leaves the row out. Unlike the due
  // date, these instants are shown with their time in every case.
  auto dated = [&zone](const std::optional<QDateTime>& instant) -> std::optional<QString> {
    if (!instant) return std::nullopt;
    return ReminderDateText::withTime(*instant, zone);
  };
  add("Liste", "list.bullet.rectangle", r.listTitle);
  add("Échéance", "calendar", dueText(r, zone));
  add("Début", "play.circle", dated(r.start));
  add("Lieu", "mappin.and.ellipse", r.location);
  add("Priorité", "flag.fill", priorityText(r.priority));
  // A count of 0 becomes no value and so no row, while 3 goes through the translated number
  // pattern.
  add("Alertes", "bell.badge",
      r.alarmCount > 0 ? std::optional(Format::format(Loc::text("%lld"), {r.alarmCount})) : std::nullopt);
  // Only the fact of repeating is told, not how many rules there are; a reminder without rules
  // gets no row rather than a "no".
  add("Répétition", "repeat", r.recurrenceRuleCount > 0 ? std::optional(Loc::text("Oui")) : std::nullopt);
  add("Créé", "plus.circle", dated(r.createdAt));
  add("Modifié", "clock.arrow.circlepath", dated(r.modifiedAt));
  return out;
}

// The parameter is moved into `reminder_` before the body runs, so the body must read the member.
ReminderDetailPanel::ReminderDetailPanel(SideQuest reminder, const ReminderTextContext& context,
                                         UrlOpener& opener, QWidget* parent)
    : PanelBox({Theme::cardPressed, 0.74, Theme::primary, 0.28, 1, false, 10}, parent), reminder_(std::move(reminder)) {
  QVBoxLayout* column = this->column();
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(9);
  keepPanelPicture();

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new SymbolView(QStringLiteral("doc.text.magnifyingglass"), 12, Theme::primaryBright, this));
  header->addWidget(new ThemedText(Loc::text("Détails").toUpper(), Theme::body(11, true), Theme::textDim, this));
  header->addStretch(1);
  column->addLayout(header);

  const QuestDisplayTitle titles = reminder_.questDisplayTitle(context.mode, context.now, context.zone);
  auto* title = new ThemedText(titles.realName, Theme::body(13, true), Theme::text, this);
  title->setWordWrap(true);
  // Ignoring the width hint keeps a long title from widening the panel; it wraps in the width it
  // is given, up to three lines.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title->setMaximumLines(3);
  column->addWidget(title);

  auto* rowsColumn = new QVBoxLayout;
  rowsColumn->setSpacing(6);
  for (const Row& row : rows(reminder_, context.zone)) {
    auto* line = new QHBoxLayout;
    line->setSpacing(7);
    auto* symbolBox = new QWidget(this);
    // Fixed widths line the values up from row to row: 14 for the symbol, 54 for the label and two
    // gaps of 7 put each value 82 pixels in. Inside the box, margins of 2 leave 10 for the symbol.
    symbolBox->setFixedWidth(14);
    auto* symbolLayout = new QHBoxLayout(symbolBox);
    symbolLayout->setContentsMargins(2, 0, 2, 0);
    symbolLayout->addWidget(new SymbolView(row.symbol, 10, Theme::textFaint, symbolBox));
    line->addWidget(symbolBox, 0, Qt::AlignTop);
    auto* label = new ThemedText(row.label, Theme::body(10, true), Theme::textFaint, this);
    label->setFixedWidth(54);
    // Top alignment keeps the label beside the first line when the value wraps onto a second.
    line->addWidget(label, 0, Qt::AlignTop);
    line->addWidget(selectableText(row.value, Theme::body(10), Theme::textDim, 2, this), 1);
    rowsColumn->addLayout(line);
  }
  column->addLayout(rowsColumn);

  if (reminder_.notes) {
    auto* notes = new QVBoxLayout;
    notes->setSpacing(4);
    auto* notesHeader = new QHBoxLayout;
    notesHeader->setSpacing(4);
    notesHeader->addWidget(new SymbolView(QStringLiteral("note.text"), 10, Theme::textFaint, this));
    notesHeader->addWidget(new ThemedText(Loc::text("Notes"), Theme::body(10, true), Theme::textFaint, this));
    notesHeader->addStretch(1);
    notes->addLayout(notesHeader);
    notes->addWidget(selectableText(*reminder_.notes, Theme::body(11), Theme::textDim, 6, this));
    column->addLayout(notes);
  }

  if (reminder_.url) {
    PanelButton* link =
        KitButtons::withSymbol(KitButtons::link(Loc::text("Ouvrir le lien"), Theme::primary, this, 11, true),
                               QStringLiteral("arrow.up.right.square"), Theme::primary);
    link->setObjectName(QStringLiteral("reminder-open-link"));
    // The address is copied into the handler but the opener is held by reference, so the opener
    // must outlive the panel. With `this` as context, the connection ends with the panel.
    connect(link, &QAbstractButton::clicked, this, [&opener, url = *reminder_.url] { opener.open(url); });
    link_ = link;
    column->addWidget(link, 0, Qt::AlignLeft);
  }
}
