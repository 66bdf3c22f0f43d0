#pragma once
// The bundled pixel face redrawn for one pixel size, every edge on a whole
// pixel.
//
// The face is a pixel design in outlines: its cells are 88.5 units wide and
// 85.33 high (of 1000 to the em), and its bold weight is each shape grown by
// 38.5 units to the right and 51 up. The growth leaves 34 units between the
// stem of an "i" and its dot, 49 between two columns: at a title's 14 pixels
// that is half a pixel, and whether a pixel's centre falls in the gap decides
// whether the dot is drawn apart or the "i" reads as an "l". Where the
// centres fall changes from one size to the next, so no list of sizes keeps
// every letter whole. The accents are drawn on half cells: under about 23
// pixels a half cell is less than a pixel, and put on the nearest pixels a
// circumflex turns into a dot ("Maitre") and "â" reads as "á".
//
// The fitted face puts each cell's edges on whole pixels (a cell smaller than
// a pixel takes one), and the growth takes what it would take at that size
// as long as a pixel stays free before the next cell: a gap of the design is
// always at least a pixel wide, a stroke at least a pixel thick. A mark above
// a letter whose cells are under a pixel is drawn again a pixel for each of
// its cells, its strokes as thick as the design makes them, below the line's
// ascent; the marks of a letter keep a pixel from the letters beside it, the
// letter widened where they are wider than it. Advances are whole pixels.
// Drawn unsmoothed at that pixel size, the face shows each letter as its
// design has it; at another size it is only a close copy.
//
// The app's faces are fitted when it is built (tools/pixelfaces writes them
// into pixel_face_files.h's table): fitting them all takes some 40 ms that a
// start would spend while its first screen waits for its titles' faces.

#include <QByteArray>
#include <QString>

namespace PixelFaceGrid {

// The sizes the face is fitted to: those at which its strokes fall on whole
// pixels closely enough to be drawn without smoothing and stay legible ("6"
// and "8", "2026" and "2028" apart).
inline constexpr int kCrispSizes[] = {11, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64};

// The family the face fitted to `pixelSize` is named.
QString fittedFamily(int pixelSize);

// The TrueType file `font` fitted to `pixelSize` and named `family`, or an
// empty array when the file is not a TrueType font this can read. Like
// withoutLigatures, it draws each letter on its own.
QByteArray fitted(const QByteArray& font, int pixelSize, const QString& family);

// The TrueType file `font` without its substitutions: the face's ligatures
// ("fi", "fl") are pixel cells of their own that read as one odd letter.
// Empty when the file is not a TrueType font this can read.
QByteArray withoutLigatures(const QByteArray& font);

}  // namespace PixelFaceGrid
