/*
 * Turns a caller-supplied Inputs value into a painted badge, its tooltip and a popup list of
 * workspaces. All that is shown derives from inputs_, which setInputs replaces as a whole. A pick
 * only runs the caller's callback, so the check mark moves once the caller hands in new inputs. A
 * click goes through openMenu, which builds the sections afresh from the inputs held at that
 * moment.
 */
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/mixed_color.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

const QString kStack = QStringLiteral("square.stack.3d.up.fill");

}  // namespace

KingdomTicketWorkspaceMenu::KingdomTicketWorkspaceMenu(Inputs inputs, QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, &KingdomTicketWorkspaceMenu::openMenu);
  setInputs(std::move(inputs));
}

void KingdomTicketWorkspaceMenu::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  // Before a workspace is chosen or named, the tooltip says so rather than
  // end on its colon.
  if (inputs_.workspaceName.isEmpty()) {
    setToolTip(Loc::text("Aucun espace de travail Linear choisi"));
    setAccessibleName(Loc::text("Choisir un espace de travail Linear"));
  } else {
    setToolTip(Format::format(Loc::text("Espace de travail Linear : %@"), {inputs_.workspaceName}));
    setAccessibleName(
        Format::format(Loc::text("Changer d'espace de travail Linear, actuellement %@"), {inputs_.workspaceName}));
  }
  // The size follows compactBadge, so it has to be fixed again whenever the inputs change.
  setFixedSize(sizeHint());
  updateGeometry();
  update();
}

QSize KingdomTicketWorkspaceMenu::sizeHint() const { return inputs_.compactBadge ? QSize(30, 22) : QSize(30, 30); }

QList<ChoiceList::Section> KingdomTicketWorkspaceMenu::menuSections() const {
  QList<ChoiceList::Section> sections{{}};
  if (inputs_.workspaces.isEmpty()) {
    sections[0].choices.append({Loc::text("Aucun espace de travail Linear"), {}, {}, false});
  } else {
    for (const LinearWorkspace& workspace : inputs_.workspaces) {
      // An optional without a value equals no id, so with nothing selected every row gets the
      // plain circle; a selected id missing from the list has the same effect.
      const bool selected = inputs_.selectedWorkspaceID == workspace.id;
      // Each row holds its own copies of the callback and the id, so its action does not depend on
      // inputs_ staying unchanged while a menu is open.
      sections[0].choices.append(
          {workspace.label(),
           [pick = inputs_.onSelectWorkspace, id = workspace.id] {
             if (pick) pick(id);
           },
           selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle")});
    }
    // Puts the add row in a section of its own. With no workspaces nothing is appended here, and
    // last() below is then the first section, under the disabled row.
    sections.append(ChoiceList::Section{});
  }
  sections.last().choices.append({Loc::text("Ajouter un espace de travail"),
                                  [connectWorkspace = inputs_.onConnectWorkspace] {
                                    if (connectWorkspace) connectWorkspace();
                                  },
                                  QStringLiteral("plus")});
  return sections;
}

ChoiceList* KingdomTicketWorkspaceMenu::openMenu() { return ChoiceList::popOver(this, menuSections()); }

void KingdomTicketWorkspaceMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool compact = inputs_.compactBadge;
  // The half-pixel inset keeps the 1-wide outline inside the widget: at 30 × 22 the frame runs
  // from 0.5 to 29.5 across and from 0.5 to 21.5 down.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = compact ? 7 : 9;
  QPainterPath shape;
  shape.addRoundedRect(frame, radius, radius);
  const QColor amber = Theme::color(Theme::amber, this);
  painter.fillPath(
      shape, compact ? fadedColor(amber, 0.94) : fadedColor(Theme::color(Theme::cardElevated, this), 0.92));
  painter.setPen(QPen(compact ? QColor(255, 255, 255, qRound(0.28 * 255)) : fadedColor(amber, 0.55), 1));
  painter.drawPath(shape);
  const double symbol = compact ? 10 : 14;
  // Centred by stepping back half the symbol from the middle: in the compact badge (15, 11) less 5
  // each way puts the corner at (10, 6).
  IconCatalogue::paint(painter, QRectF(frame.center() - QPointF(symbol / 2, symbol / 2), QSizeF(symbol, symbol)), kStack,
                       compact ? Theme::color(Theme::onAccentText, this) : amber);
}
