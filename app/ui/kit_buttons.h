#pragma once
// The kit's two text buttons, on the panels of `PanelButton`: the prominent
// one filled with a tint, its title bold (white unless told, the accent's
// own text colour over the accent), the whole faded to 40 % while disabled;
// and the plain one beside it ("Annuler"): its title in the text colour on a
// card outlined in the border colour. Both are as wide as their title and
// padded around it.

#include <QString>

#include "app/ui/color_pair.h"
#include "app/ui/panel_button.h"

namespace KitButtons {

inline constexpr ColorPair kWhite{0xFFFFFF, 0xFFFFFF};

PanelButton* filled(const QString& title, ColorPair tint, QWidget* parent, ColorPair text = kWhite);
PanelButton* plain(const QString& title, QWidget* parent);

}  // namespace KitButtons
