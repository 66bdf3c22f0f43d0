#pragma once
// The kit's text buttons, on the panels of `PanelButton`: the prominent
// one filled with a tint, its title bold (white unless told, the accent's
// own text colour over the accent), the whole faded to 40 % while disabled;
// the plain one beside it ("Annuler"): its title in the text colour on a
// card outlined in the border colour; and the link, its title alone in a
// tint ("Ouvrir le lien", "Changer d'adresse"). Each is as wide as its
// title and padded around it, and may show a symbol before it.

#include <QString>

#include "app/ui/color_pair.h"
#include "app/ui/panel_button.h"

namespace KitButtons {

inline constexpr ColorPair kWhite{0xFFFFFF, 0xFFFFFF};

PanelButton* filled(const QString& title, ColorPair tint, QWidget* parent, ColorPair text = kWhite);
PanelButton* plain(const QString& title, QWidget* parent);
// Its title at `size` points; disabled, it fades to 40 %.
PanelButton* link(const QString& title, ColorPair tint, QWidget* parent, int size = 13, bool bold = false);
// A new title for one of these buttons, shown and named.
void setTitle(PanelButton* button, const QString& title);
// Puts `symbol` before the button's title, in `color`; returns the button.
PanelButton* withSymbol(PanelButton* button, const QString& symbol, ColorPair color);

}  // namespace KitButtons
