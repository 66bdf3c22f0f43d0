#pragma once
// What painting the week grid keeps from one frame to the next, so that a
// repaint neither shapes text nor rasterises cards and sprites again: the
// fonts, lines of text already elided and laid out, pictures already drawn at
// their place in the pixel grid, and the static layer under the grid.
//
// Lines, titles and sprites are kept by their full value (text, face,
// widths; image, size, colour), so they stay right across every change of
// content or width and are only dropped when too many have piled up: a
// title that did not change is not shaped again when the week comes back
// from a sync or the window is resized. Pictures are kept by a name the caller
// picks, which is only good until the caller clears them (on a change of
// content, width, title mode or appearance).
//
// The raster engine hands any fill or blend of more than a few dozen rows of
// spans to its thread pool; for the grid's small cards and thin strips the
// wake-ups cost far more than the pixels, so everything here is drawn in
// bands short enough to stay on the painting thread, except on the
// interface thread, whose blends the engine never splits (see WorkerPool).

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/title_text.h"

class QPainter;

class WeekPaintCache {
 public:
  // The faces the grid writes with, each one size of one font.
  enum class Face {
    hourLabel,    // body 9 bold: hour labels, compact titles, chips
    title,        // body 10 bold
    name,         // body 8
    time,         // body 9
    small,        // body 8 bold: the now line, zone labels, scrubber pills
    zoneCaption,  // body 7 bold
    weekday,      // body 10 bold
    dayNumber,    // display 15
    count,        // body 12
    countBold,    // body 12 bold
  };

  using Draw = std::function<void(QPainter&, const QRectF&)>;

  WeekPaintCache();
  // A cache of its own with the faces of `other`, for painting on another
  // thread (each thread loads its own copy of every font).
  static WeekPaintCache withFacesOf(const WeekPaintCache& other);

  const QFont& font(Face face) const;
  double lineHeight(Face face) const;
  double advance(const QString& text, Face face);

  // One line of text in the box, vertically centred and aligned left, right
  // or centred as `align` says; elided at the right to the box's width when
  // `elide`. Looks exactly like QPainter::drawText(box, align, text) with the
  // same font, including its clipping of a line larger than the box.
  void drawText(QPainter& p, const QRectF& box, const QString& text, Face face, Qt::Alignment align,
                bool elide = false);

  // `text` in lines as TitleText::lines breaks it in the face, kept by its
  // text, face, widths and count of lines.
  const QStringList& titleLines(const QString& text, Face face, double firstWidth, double width,
                                int maxLines);
  // One of those lines drawn as TitleText::drawLine draws it, laid out once.
  void drawTitleLine(QPainter& p, const QPointF& topLeft, const QString& line, Face face);

  // A drawing whose rows farther than `edge` points from its top and bottom
  // are all alike, such as a card with rounded corners: a copy shortened to
  // a few points more than two edges is rasterised at the same sub-pixel
  // offsets and its middle row repeated, which gives the pixels of the
  // whole height for the cost of a short one.
  struct Stretched {
    double edge = 0;
    Draw draw;
    // A name for the drawing from everything it draws, such as a card's
    // colours and outline: its picture at each size and sub-pixel offset
    // is then kept across clear() until a second clear() finds it unused,
    // so cards alike in every block, or the same after a change of
    // content, are rasterised once. Empty: drawn for each picture.
    QString key = {};
    // Whether its columns farther than `edge` from its sides are all alike
    // too, as a card's are: then a narrow copy is rasterised and its middle
    // column repeated as well.
    bool columnsAlike = false;
  };

  // Draws what `draw` paints into `rect` through a picture kept under `key`
  // until clear(): the picture is rasterised once at the rect's sub-pixel
  // offset, so blitting it puts every pixel where drawing directly would.
  // The painter's opacity applies to the picture as a whole; `draw` starts
  // with an antialiased painter at full opacity, on top of `base` if given.
  void drawRasterised(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw,
                      const Stretched* base = nullptr);

  // The same for a drawing whose `key` names everything it draws (its
  // texts, colours and size): kept across clear() until a second clear()
  // finds it unused, so that after a change of content only what changed
  // is drawn again, and what is no longer shown goes.
  void drawKept(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw,
                const Stretched* base = nullptr);

  // The same for a small drawing whose place in the picture it is drawn on
  // may fall between 64ths of a pixel, such as the grip centred on a block
  // of any width: kept by the part of a device pixel it falls on to the
  // last bit and rasterised there, so its pixels are those of drawing it in
  // place. Over whatever lies under it, as long as it is one layer of
  // colour drawn at full opacity and without clip.
  void drawKeptInPlace(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw);

  // Appends a number, or a length to its last bit, to a key: four code
  // units, read by nobody, quicker to make than digits for each block of
  // each frame.
  static void appendKey(QString& key, quint64 value);
  static void appendKey(QString& key, double length);

  // The same for a drawing that depends on nothing but `key` (kept across
  // clear()), such as a sprite of a given size and colour.
  void drawLasting(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw);

  // The static layer under a whole widget of `size` points (backgrounds,
  // rules, labels), which `draw` must fill opaquely: one picture, kept while
  // `key` stays the same and apart from the others, so a change of content
  // does not redraw it. Only the exposed part is blitted, and rasterised
  // the first time it is exposed: a resize draws the rows on screen, not
  // the whole day.
  void drawBackdrop(QPainter& p, const QSizeF& size, const QString& key, const QRect& exposed,
                    const Draw& draw);

  // The name drawKept() keeps a picture of `key` drawn at `rect` under,
  // through a painter with the `device` transform; none when it draws such
  // a picture directly instead.
  static std::optional<QString> keptName(const QTransform& device, const QRectF& rect, const QString& key);
  // The same for drawKeptInPlace().
  static std::optional<QString> inPlaceName(const QTransform& device, const QRectF& rect, const QString& key);
  // Whether the picture of that name is kept; found, it counts as drawn.
  bool holdsKept(const QString& name);

  // The pictures kept by what they draw (drawKept's, drawLasting's and the
  // cards' pieces), handed from a cache that drew them on another thread to
  // the one that shows them, which keeps them as if it had drawn them.
  struct Drawn {
    QHash<QString, QImage> kept, lasting, bases;
  };
  Drawn takeDrawn();
  void adopt(const Drawn& drawn);

  // Forgets the pictures kept under the caller's names, and those kept by
  // what they draw that were not drawn since the clear() before.
  void clear();
  // Forgets the pictures kept by what they draw that were not drawn since
  // the last clear(): once a whole page has been painted after a change,
  // those are of blocks no longer shown.
  void settle();
  // Forgets every picture of the page, even those kept by what they draw,
  // and its laid-out titles: for a page left, whose blocks do not come back
  // with the next change.
  void clearPage();

  // fillRect in bands that meet on whole device rows, so the pixels are
  // those of one fill; one fill where the engine blends it all on the
  // painting thread.
  static void fillRows(QPainter& p, const QRectF& rect, const QColor& color);

 private:
  struct NoFaces {};
  explicit WeekPaintCache(NoFaces) {}
  struct Line {
    QStaticText text;
    double advance = 0;
  };
  const Line& line(const QString& text, Face face, double elideWidth);
  const TitleText::LaidLine& laidLine(const QString& line, Face face);
  // Pictures by key: those asked for since the last clear(), and those of
  // before it, which a second clear() drops unless asked for meanwhile.
  struct Shelf {
    QHash<QString, QImage> now;
    QHash<QString, QImage> before;
    const QImage* find(const QString& key);
    const QImage& put(const QString& key, const QImage& picture);
    void age();
  };
  void draw(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw, const Stretched* base,
            Shelf& into, bool inPlace = false);
  // The picture of a base at a size, offset and scale (its piece kept when
  // named), put at the top-left corner of the canvas of `level`; gives the
  // picture's size in device pixels.
  QSize putBase(int level, const QSizeF& size, QPoint fraction, double scale, const Stretched& base);
  // The canvas pictures are drawn on at a level of nesting, at least
  // `pixels` large.
  QImage& canvas(int level, QSize pixels);

  QList<QFont> fonts_;
  mutable QList<double> lineHeights_;  // -1 until measured
  QHash<QString, Line> lines_;
  QHash<QString, QStringList> titles_;
  QHash<QString, std::shared_ptr<const TitleText::LaidLine>> laidLines_;
  Shelf pictures_;
  Shelf kept_;
  Shelf lasting_;
  Shelf bases_;
  std::deque<QImage> canvases_;
  int depth_ = 0;
  QImage backdrop_;
  QString backdropKey_;
  // Bytes a resize leaves as they come, where std::allocator clears them.
  template <typename T>
  struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = UnsetAllocator<U>;
    };
    template <typename U>
    void construct(U* at) noexcept {
      ::new (static_cast<void*>(at)) U;
    }
  };
  // The backdrop's pixels, kept from one size to the next so that a resize
  // does not map fresh pages for it; and its rows already rasterised. A row
  // is filled and drawn before it is first shown: the pixels are not cleared
  // when allocated, and the pages of rows no one scrolled to are not touched
  // before the first frame.
  std::vector<uchar, UnsetAllocator<uchar>> backdropPixels_;
  std::vector<bool> backdropRows_;
};
