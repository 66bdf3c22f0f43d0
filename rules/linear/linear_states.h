#pragma once
// A Linear workflow state told as a role-play stage: the badge of a ticket
// (glyph and tint), the glyph of a state in the move menu, the two tests that
// decide what follows a move (a review state, a state of work in progress)
// and the order of the move menu.
//
// State types are compared as written ("backlog", "unstarted", "started",
// "completed", "canceled"); names lower-cased, locale-free, by substring.

#include <QList>
#include <QString>
#include <optional>

#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_workflow_state.h"

namespace LinearStates {

// The theme colour a stage is drawn in.
enum class Tint { textFaint, amber, primary, primaryBright };

struct Badge {
  QString glyph;
  Tint tint = Tint::amber;
  bool operator==(const Badge&) const = default;
};

// The ticket's badge: by its state type when it has one of the five, else by
// its name.
Badge badge(const LinearIssue& issue);
// The glyph of a state in the move menu.
QString menuGlyph(const std::optional<QString>& name, const std::optional<QString>& type);
// The name holds "review", "revue" or "validation"; the type is not looked at.
bool isReview(const std::optional<QString>& name, const std::optional<QString>& type);
// Work in progress: type "started", a name holding "progress", "cours",
// "started" or "développement", and not a review name.
bool isProductive(const std::optional<QString>& name, const std::optional<QString>& type);
// Without the states named exactly "duplicate", by position (none counts as
// 0), equal positions in their order.
QList<LinearWorkflowState> sortedStates(const QList<LinearWorkflowState>& states);
// The states a ticket's move menu offers, in the order people walk them:
// without those named "duplicate", ranked by the lower-cased name among
// backlog, todo, in progress, in review, done, canceled, cancelled (whole
// names, so "To Do" is unlisted), other names after them; equal ranks by
// position (none counts as 0), then in their given order.
QList<LinearWorkflowState> preferredStates(const QList<LinearWorkflowState>& states);
// A state's menu entry: "Accepter" for type exactly "completed", "Annuler"
// for exactly "canceled" (both localised), else the state's name as it stands.
QString buttonTitle(const LinearWorkflowState& state);

// The row's subtitle: the state name, the assignee and "P<n>" from priority
// 1, those present, joined by " · ".
QString subtitle(const LinearIssue& issue);

}  // namespace LinearStates
