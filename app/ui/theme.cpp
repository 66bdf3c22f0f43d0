#include "app/ui/theme.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include "app/ui/pixel_face_files.h"
#include "app/ui/pixel_face_grid.h"
#include "platform/threads/worker_pool.h"

namespace Theme {
namespace {

// The bundled files, in the order they are registered.
constexpr const char* kFontFiles[] = {"PixelifySans_700Bold", "PixelifySans_400Regular", "Nunito_400Regular",
                                      "Nunito_700Bold", "Nunito_800ExtraBold"};

struct Face {
  const char* family;
  QFont::Weight weight;
};

// The faces asked for by name, as family and weight.
const QHash<QString, Face>& faces() {
  static const QHash<QString, Face> table = {
      {QStringLiteral("PixelifySans-Bold"), {"Pixelify Sans", QFont::Bold}},
      {QStringLiteral("Nunito-Regular"), {"Nunito", QFont::Normal}},
      {QStringLiteral("Nunito-Bold"), {"Nunito", QFont::Bold}},
      {QStringLiteral("Nunito-ExtraBold"), {"Nunito", QFont::ExtraBold}},
  };
  return table;
}

std::once_flag registration;
// The pool reads them once: the app asks again in its own order of start.
std::once_flag readSoon;

// The families of the pixel face fitted to each crisp size, by size; written
// once, while the files register.
QHash<int, QString>& fittedFamilies() {
  static QHash<int, QString> families;
  return families;
}

void registerFontFiles() {
  const std::span<const PixelFaceFiles::File> made = PixelFaceFiles::all();
  for (const char* name : kFontFiles) {
    // The pixel face as the build made it: without its ligatures, which read
    // as one odd letter ("fi").
    const auto built = std::find_if(made.begin(), made.end(), [name](const PixelFaceFiles::File& f) {
      return f.pixelSize == 0 && qstrcmp(f.name, name) == 0;
    });
    if (built != made.end()) {
      QFontDatabase::addApplicationFontFromData(built->bytes());
      continue;
    }
    const QString file = QString::fromLatin1(name) + QStringLiteral(".ttf");
    for (const QString& path :
         {QStringLiteral(":/kelvara/fonts/") + file, QStringLiteral(":/kelvara/") + file}) {
      QFile font(path);
      if (!font.open(QIODevice::ReadOnly)) continue;
      QFontDatabase::addApplicationFontFromData(font.readAll());
      break;
    }
  }
  for (const PixelFaceFiles::File& f : made) {
    if (f.pixelSize == 0) continue;
    const int id = QFontDatabase::addApplicationFontFromData(f.bytes());
    if (id >= 0) fittedFamilies().insert(f.pixelSize, QFontDatabase::applicationFontFamilies(id).value(0));
  }
}

// The family of the pixel face fitted to a crisp size; empty when it could
// not be registered.
QString fittedPixelFace(int size) {
  registerFontsIfNeeded();
  return fittedFamilies().value(size);
}

// The colour emoji face is the first fallback after the text face. Qt 6.4
// still takes a character that a black-and-white face also has ("⚔", "🏳")
// from the first such face fontconfig lists, so the titles set their emoji
// in the emoji face themselves (TitleText).
constexpr const char* kEmojiFamily = "Noto Color Emoji";

QFont sized(QFont font, qreal size) {
  font.setPixelSize(qMax(1, qRound(size)));
  font.setFamilies({font.family(), QString::fromLatin1(kEmojiFamily)});
  return font;
}

QFont systemFallback(qreal size, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setWeight(weight);
  return sized(font, size);
}

// The named face at that size, or nothing when the font database would
// substitute another family or weight for it. Whether it does is the same
// at every size of these scalable faces: it is asked once per face, since
// asking loads the face at that size (a start asks for dozens of sizes,
// some never drawn).
std::optional<QFont> namedFace(const QString& postScriptName, qreal size) {
  const auto it = faces().constFind(postScriptName);
  if (it == faces().constEnd()) return std::nullopt;
  QFont font(QString::fromLatin1(it->family));
  font.setWeight(it->weight);
  font = sized(font, size);
  // Asked from any thread, as the font database may be.
  static QMutex lock;
  static QHash<QString, bool> found;
  bool given = false;
  {
    const QMutexLocker locker(&lock);
    auto known = found.constFind(postScriptName);
    if (known == found.constEnd()) {
      const QFontInfo info(font);
      known = found.insert(postScriptName,
                           info.family().compare(QLatin1String(it->family), Qt::CaseInsensitive) == 0 &&
                               info.weight() == it->weight);
    }
    given = *known;
  }
  if (!given) return std::nullopt;
  return font;
}

}  // namespace

ColorPair rarityColor(Rarity rarity) {
  switch (rarity) {
    case Rarity::common:
      return {0x5A6470, 0x9AA3B0};
    case Rarity::rare:
      return {0x2A5FAE, 0x7AA0E6};
    case Rarity::epic:
      return {0x6A3FAE, 0xA98FE6};
    case Rarity::legendary:
      return {0xA8761F, 0xE8C25E};
  }
  return {0x5A6470, 0x9AA3B0};
}

namespace {
constexpr const char* kForcedAppearance = "kelvaraForcedAppearance";
}  // namespace

Appearance appearanceOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant forced = w->property(kForcedAppearance);
    if (forced.isValid()) return Appearance(forced.toInt());
  }
  // The window's palette: inner widgets may clear their own window colour.
  const QPalette pal = widget ? widget->window()->palette() : QApplication::palette();
  return pal.color(QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
}

void forceAppearance(QWidget* widget, Appearance appearance) {
  widget->setProperty(kForcedAppearance, int(appearance));
  widget->setPalette(palette(appearance));
}

QColor color(ColorPair pair, const QWidget* widget) { return pair.resolve(appearanceOf(widget)); }

QPalette palette(Appearance a) {
  QPalette p;
  const auto set = [&](QPalette::ColorRole role, ColorPair pair) { p.setColor(role, pair.resolve(a)); };
  set(QPalette::Window, base);
  set(QPalette::WindowText, text);
  set(QPalette::Base, cardElevated);
  set(QPalette::AlternateBase, card);
  set(QPalette::ToolTipBase, cardElevated);
  set(QPalette::ToolTipText, text);
  set(QPalette::PlaceholderText, textFaint);
  set(QPalette::Text, text);
  set(QPalette::Button, cardElevated);
  set(QPalette::ButtonText, text);
  set(QPalette::BrightText, onAccentText);
  set(QPalette::Light, cardElevated);
  set(QPalette::Midlight, card);
  set(QPalette::Mid, textFaint);
  set(QPalette::Dark, border);
  set(QPalette::Shadow, cardPressed);
  set(QPalette::Highlight, primary);
  set(QPalette::HighlightedText, onAccentText);
  set(QPalette::Link, primaryBright);
  set(QPalette::LinkVisited, primary);
  p.setColor(QPalette::Disabled, QPalette::Text, textFaint.resolve(a));
  p.setColor(QPalette::Disabled, QPalette::WindowText, textFaint.resolve(a));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, textFaint.resolve(a));
  return p;
}

void registerFontsIfNeeded() {
  // Once, also when it found nothing. A caller that comes while the pool
  // registers them waits for that registration, which is running.
  std::call_once(registration, registerFontFiles);
}

void registerFontsSoon() {
  // Asked again, a second task would only hold a thread of the pool while
  // the first registers them, when the start's first read wants it.
  std::call_once(readSoon, [] {
    WorkerPool::start([] {
      registerFontsIfNeeded();
      // The font database read from fontconfig, and whether it gives the
      // bundled faces asked for by name, found here rather than by the first
      // screen's first texts.
      QFontDatabase::families();
      for (auto it = faces().constBegin(); it != faces().constEnd(); ++it) namedFace(it.key(), 12);
    });
  });
}

bool hasFace(const QString& postScriptName) {
  registerFontsIfNeeded();
  return namedFace(postScriptName, 12).has_value();
}

qreal pixelFaceSize(qreal size) {
  // The nearest crisp size, the larger on a tie.
  qreal best = PixelFaceGrid::kCrispSizes[0];
  for (const qreal crisp : PixelFaceGrid::kCrispSizes)
    if (std::abs(crisp - size) <= std::abs(best - size)) best = crisp;
  return best;
}

QFont display(qreal size) {
  registerFontsIfNeeded();
  const qreal crisp = pixelFaceSize(size);
  // The face fitted to that size keeps every gap of its letters (the dot of
  // an "i" above its stem), which the face itself loses at some sizes.
  std::optional<QFont> face;
  if (const QString fitted = fittedPixelFace(int(crisp)); !fitted.isEmpty()) {
    face = sized(QFont(fitted), crisp);
    face->setWeight(QFont::Bold);
    // Its kerning, measured on the design's outlines, would bring the fitted
    // letters into contact.
    face->setKerning(false);
  } else {
    face = namedFace(QStringLiteral("PixelifySans-Bold"), crisp);
  }
  if (face) {
    // Smoothing turns the pixel face's squares into grey smudges.
    face->setStyleStrategy(QFont::StyleStrategy(face->styleStrategy() | QFont::NoAntialias));
    face->setHintingPreference(QFont::PreferNoHinting);
    return *face;
  }
  return systemFallback(size, QFont::ExtraBold);
}

QFont body(qreal size, bool bold) {
  registerFontsIfNeeded();
  const QString name = bold ? QStringLiteral("Nunito-Bold") : QStringLiteral("Nunito-Regular");
  return namedFace(name, size).value_or(systemFallback(size, bold ? QFont::Bold : QFont::Normal));
}

QFont num(qreal size) {
  registerFontsIfNeeded();
  return namedFace(QStringLiteral("Nunito-ExtraBold"), size).value_or(systemFallback(size, QFont::ExtraBold));
}

namespace {

QColor withAlpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

QColor hourRule(Appearance appearance) {
  return appearance == Appearance::dark ? withAlpha(textFaint.resolve(appearance), 0.45)
                                        : withAlpha(border.resolve(appearance), 0.14);
}

QColor columnEdge(Appearance appearance) {
  return appearance == Appearance::dark ? withAlpha(textFaint.resolve(appearance), 0.32)
                                        : withAlpha(border.resolve(appearance), 0.12);
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor& top, const QColor& under) {
  const double a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                          float(top.greenF() * a + under.greenF() * (1 - a)),
                          float(top.blueF() * a + under.blueF() * (1 - a)));
}

}  // namespace Theme

ColorPair Theme::spanColor(SpanColorRole role) {
  switch (role) {
    case SpanColorRole::temporal:
      return {0xA65200, 0xFFA94D};
    case SpanColorRole::duration:
      return {0x535D72, 0xA0A8BC};
    case SpanColorRole::location:
      return {0x00717A, 0x4FD1C5};
    case SpanColorRole::person:
      return {0x1F57C4, 0x6FA8FF};
    case SpanColorRole::reminder:
      return {0xB3232B, 0xFF7070};
    case SpanColorRole::recurrence:
      return {0x7438B8, 0xC39BFF};
    case SpanColorRole::calendar:
      return {0x23702D, 0x6DD47E};
    case SpanColorRole::meeting:
      return {0x4840B8, 0xA29DFF};
    case SpanColorRole::note:
      break;
  }
  return {0x626A80, 0x8A91A8};
}
