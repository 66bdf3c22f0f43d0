#pragma once
// What the Linear planner and review sheets share: the raised background,
// the header (a glyph on a tinted square, the sheet's title, the ticket's
// identifier and state) and the ticket's title, wrapping.

#include <QString>

#include "app/ui/theme.h"

class QLabel;
class QVBoxLayout;
class QWidget;
struct LinearIssue;
struct LinearWorkflowState;

namespace LinearSheet {

constexpr int kWidth = 390;

QLabel* label(const QString& text, const QFont& font, ColorPair color, QWidget* parent);
// The header row and the title under it, added to `column`.
void addHeader(QVBoxLayout* column, const QString& glyph, ColorPair tint, const QString& title,
               const LinearIssue& issue, const LinearWorkflowState& state, QWidget* parent);
// The column's margins and spacing, the sheet's width.
QVBoxLayout* column(QWidget* sheet);
void paintBackground(QWidget& sheet);

}  // namespace LinearSheet
