/*
 * Builds the bar's row once, then lets refresh() fill it from the forge's model. The menus work
 * the other way: each hands its label a function that reads the model when the choices are asked
 * for, and a pick calls the model directly. A pick does not redraw the bar by itself, so refresh()
 * must run after the model changes. The model is held by reference and must outlive the bar.
 */
#include "kingdom/forge/forge_top_bar.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/divider.h"
#include "app/ui/mixed_color.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

ForgeTopBar::ForgeTopBar(KingdomTicketForgeModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 7, 12, 7);
  row->setSpacing(10);
  row->addWidget(new SymbolView(QStringLiteral("hammer.fill"), 12, Theme::amber, this));
  workspace_ = new ThemedText({}, Theme::body(12, true), Theme::text, this);
  // A long name is cut on its one line rather than widening the bar past the forge.
  workspace_->setMaximumWidth(260);
  row->addWidget(workspace_);
  counts_ = new ThemedText({}, Theme::body(11), Theme::textDim, this);
  row->addWidget(counts_);
  const ForgeMenuLabel::Look look{10, Theme::text, Theme::body(11, true), 7, Theme::text};
  team_ = new ForgeMenuLabel(look, this);
  team_->setToolTip(Loc::text("Filtrer par équipe"));
  row->addWidget(team_);
  member_ = new ForgeMenuLabel(look, this);
  member_->setToolTip(Loc::text("Cibler les tickets d'un membre (ou de toute l'équipe)"));
  row->addWidget(member_);
  rule_ = new Divider(Qt::Vertical, 0.55, this);
  rule_->setFixedHeight(18);
  row->addWidget(rule_);
  // The pin and its identifier sit as one label: 6 apart.
  auto* pinned = new QWidget(this);
  auto* pinRow = new QHBoxLayout(pinned);
  pinRow->setContentsMargins(0, 0, 0, 0);
  pinRow->setSpacing(6);
  pin_ = new SymbolView(QStringLiteral("pin.fill"), 11, Theme::amber, pinned);
  pinRow->addWidget(pin_);
  pinned_ = new ThemedText({}, Theme::body(11, true), Theme::amber, pinned);
  pinRow->addWidget(pinned_);
  row->addWidget(pinned);
  // Comes last, since refresh() writes to the widgets made above.
  refresh();
}

void ForgeTopBar::refresh() {
  workspace_->setText(model_.workspaceName());
  // The team's size, its members without a ticket too: they do not walk the
  // forge, but "membres" says how many the team holds.
  const qint64 people = model_.memberCount(), issues = model_.visibleIssues().size();
  // The plural picks the wording and the format fills in the number: 2 people and 5 tickets read
  // "2 membres · 5 tickets".
  counts_->setText(Format::format(Loc::plural("forge.members", people, "%lld membre", "%lld membres"), {people}) +
                   QStringLiteral(" · ") +
                   Format::format(Loc::plural("forge.tickets", issues, "%lld ticket", "%lld tickets"), {issues}));

  // The functions below outlive this call, so they copy a pointer to the model and keep no
  // reference to a local.
  KingdomTicketForgeModel* model = &model_;
  const std::optional<QString>& team = model_.selectedTeamName();
  team_->set(QStringLiteral("person.3.fill"), team.value_or(Loc::text("Toutes")), [model] {
    // Read again when the menu asks, so the tick follows the model even if the bar has not been
    // refreshed since.
    const std::optional<QString> chosen = model->selectedTeamName();
    QList<ForgeMenuChoice> choices{{Loc::text("Toutes les équipes"), !chosen, [model] { model->selectTeam({}); }}};
    for (const QString& name : model->teamNames())
      choices.append({name, chosen == name, [model, name] { model->selectTeam(name); }});
    return choices;
  });

  const std::optional<KingdomLivePerson> selected = model_.selectedPerson();
  // The whole team wins over a selected person, who may still be set while everyone is targeted;
  // "Membres" is left for when there is neither.
  const QString target = model_.inboxShowsTeam() ? Loc::text("Toute l'équipe")
                         : selected              ? selected->name
                                                 : Loc::text("Membres");
  member_->set(QStringLiteral("person.crop.circle.fill"), target, [model] {
    const auto person = model->selectedPerson();
    const bool team = model->inboxShowsTeam();
    // With the team targeted no person's id is passed, so the tick falls on the team's entry
    // alone.
    return ForgeChoiceMenu::members(model->boardMemberChoices(), team,
                                    team || !person ? std::nullopt : std::optional<QString>(person->id),
                                    [model](const ForgeBoardScope& scope) { model->targetInbox(scope); });
  });

  const std::optional<LinearIssue> followed = model_.followedIssue();
  rule_->setVisible(followed.has_value());
  // Without a followed ticket the rule goes as well, so the row ends at the member menu.
  pinned_->parentWidget()->setVisible(followed.has_value());
  pinned_->setText(followed ? followed->identifier : QString());
  // Names and counts change the width the row needs, so the bar takes its new size at once.
  adjustSize();
}

QString ForgeTopBar::workspaceText() const { return workspace_->text(); }
QString ForgeTopBar::countsText() const { return counts_->text(); }
// isHidden() reports the bar's own choice to hide the label. isVisible() would also be false while
// the bar itself is not on screen.
QString ForgeTopBar::pinnedText() const { return pinned_->parentWidget()->isHidden() ? QString() : pinned_->text(); }

void ForgeTopBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The pen is 1 wide and centred on the path; half a pixel of inset keeps the outline whole
  // inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  painter.fillPath(shape, fadedColor(Theme::color(Theme::cardElevated, this), 0.92));
  painter.setPen(QPen(fadedColor(Theme::color(Theme::border, this), 0.45), 1));
  painter.drawPath(shape);
}
