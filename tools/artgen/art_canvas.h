#pragma once
// Renders one picture of the book. Drawing commands of a part, coordinates
// being integer expressions over the picture's variables ("20+step", "w/2"):
//   rect C x y w h        oval C x y w h        px C x y [x y …]
//   poly C x y x y …      line C width x y x y …
//   grid x y              then rows of legend characters, then "end"
//   use PART [dx dy] [mirror] [scale=N/D]         set VAR EXPR
//   if VAR VALUE[|VALUE…] … end        ifnot VAR VALUE … end
//   fill C                gradient C1 C2 x y w h   (dithered, top to bottom)
//   noise C percent x y w h [on=C2]    (only over pixels already drawn;
//                                       with on=, only over those of C2)
//   speckle C percent x y w h [on=C2]  (anywhere)
//   scatter PART count x y w h         (PART drawn at seeded spots)
//   stamp PICTURE x y w h              (another picture of the book, enlarged
//                                       without smoothing)
// A colour C is "#rrggbb", "none" (clears), or a key of the palette named by
// the variable "palette"; "{var}" in any argument is replaced by the
// variable's value first. The noise of a picture is seeded by the 64-bit
// FNV-1a of its name (the frames of an animation, of their base name), so
// every run gives the same pixels.
//
// Sprites are finished by a light pass (lit on the top and left of their
// silhouette, shaded on the bottom and right) and a one-pixel outline of a
// darkened neighbour colour; the variable finish=none skips both. Other
// variables of a picture: grid=N draws it on a grid of N × N image pixels
// (coordinates stay in image pixels), filter=snow or filter=ravaged recolours
// the finished picture.

#include <QImage>
#include <QString>
#include <optional>

#include "tools/artgen/art_book.h"

// The picture, or the error that stopped it ("file:line: …").
std::optional<QImage> renderArtPicture(const ArtBook& book, const ArtPicture& picture, QString* error);

quint64 artSeed(const QString& name);
