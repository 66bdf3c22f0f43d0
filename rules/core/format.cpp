#include "rules/core/format.h"

#include <cstring>
#include <optional>

namespace Format {
namespace {

enum class Conversion { object, integer };

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads the pattern once: literal(start, length) for each run of its own text
// (a "%%" gives the "%" at its start, an unknown placeholder its "%"), and
// placeholder(argument, start, length) for each placeholder, with the span
// of its text.
template <class Literal, class Placeholder>
void scan(QStringView view, Literal&& literal, Placeholder&& placeholder) {
  const qsizetype n = view.size();
  qsizetype nextSequential = 0;
  qsizetype i = 0;
  while (i < n) {
    const qsizetype percent = view.indexOf(u'%', i);
    if (percent < 0) {
      literal(i, n - i);
      return;
    }
    if (percent > i) literal(i, percent - i);
    i = percent;
    qsizetype j = i + 1;
    if (j < n && view.at(j) == QLatin1Char('%')) {
      literal(i, 1);
      i = j + 1;
      continue;
    }
    // Optional position "N$" (1-based); a few digits are plenty for a table text.
    qsizetype position = 0;
    qsizetype k = j;
    while (k < n && k - j < 4 && isAsciiDigit(view.at(k))) {
      position = position * 10 + (view.at(k).unicode() - u'0');
      ++k;
    }
    const bool positional = k > j && k < n && view.at(k) == QLatin1Char('$');
    if (positional) j = k + 1;
    std::optional<Conversion> conversion;
    if (j < n && view.at(j) == QLatin1Char('@')) {
      conversion = Conversion::object;
      j += 1;
    } else if (j < n && view.at(j) == QLatin1Char('d')) {
      conversion = Conversion::integer;
      j += 1;
    } else if (view.mid(j).startsWith(QLatin1String("lld"))) {
      conversion = Conversion::integer;
      j += 3;
    }
    if (!conversion || (positional && position == 0)) {
      // Not a placeholder we know: the percent sign stays as written.
      literal(i, 1);
      ++i;
      continue;
    }
    placeholder(positional ? position - 1 : nextSequential++, i, j - i);
    i = j;
  }
}

void append(QString& out, const Arg& arg) {
  if (const auto* text = std::get_if<QString>(&arg)) {
    out.append(*text);
  } else {
    appendNumber(out, std::get<qint64>(arg));
  }
}

// What the arguments may add: a text's length, at most 20 for a number.
qsizetype roomOf(const Arg* args, qsizetype count) {
  qsizetype size = 0;
  for (qsizetype i = 0; i < count; ++i) {
    const auto* text = std::get_if<QString>(&args[i]);
    size += text ? text->size() : 20;
  }
  return size;
}

}  // namespace

// Decimal digits without a string of their own: notices and labels write
// many numbers.
QStringView decimal(qint64 value, std::array<char16_t, 20>& buffer) {
  qsizetype at = qsizetype(buffer.size());
  quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
  do {
    buffer[--at] = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) buffer[--at] = u'-';
  return QStringView(buffer.data() + at, qsizetype(buffer.size()) - at);
}

QString format(const QString& pattern, const QList<Arg>& args) {
  const QStringView view(pattern);
  QString out;
  out.reserve(view.size() + roomOf(args.data(), args.size()));
  scan(
      view, [&](qsizetype start, qsizetype length) { out.append(view.sliced(start, length)); },
      [&](qsizetype arg, qsizetype start, qsizetype length) {
        if (arg < args.size()) {
          append(out, args.at(arg));
        } else {
          out.append(view.sliced(start, length));
        }
      });
  return out;
}

Template::Template(QString pattern) : pattern_(std::move(pattern)) {
  scan(
      pattern_,
      [&](qsizetype start, qsizetype length) {
        pieces_.append({start, length, -1});
        literalSize_ += length;
      },
      [&](qsizetype arg, qsizetype start, qsizetype length) {
        pieces_.append({start, length, arg});
      });
}

void Template::appendTo(QString& out, const Arg* args, qsizetype count) const {
  // Every piece is measured first, then copied into room made once: many
  // small appends cost more than the text they write.
  constexpr qsizetype kMost = 16;
  if (pieces_.size() > kMost || count > kMost) {
    out.reserve(out.size() + literalSize_ + roomOf(args, count));
    for (const Piece& piece : pieces_) {
      if (piece.arg >= 0 && piece.arg < count) {
        append(out, args[piece.arg]);
      } else {
        out.append(QStringView(pattern_).sliced(piece.start, piece.length));
      }
    }
    return;
  }
  std::array<std::array<char16_t, 20>, kMost> numbers;
  std::array<QStringView, kMost> written;
  for (qsizetype i = 0; i < count; ++i) {
    const auto* text = std::get_if<QString>(&args[i]);
    written[i] = text ? QStringView(*text) : decimal(std::get<qint64>(args[i]), numbers[i]);
  }
  qsizetype size = 0;
  for (const Piece& piece : pieces_)
    size += piece.arg >= 0 && piece.arg < count ? written[piece.arg].size() : piece.length;
  const qsizetype from = out.size();
  out.resize(from + size);
  QChar* at = out.data() + from;
  for (const Piece& piece : pieces_) {
    const QStringView part = piece.arg >= 0 && piece.arg < count
                                 ? written[piece.arg]
                                 : QStringView(pattern_).sliced(piece.start, piece.length);
    std::memcpy(at, part.data(), size_t(part.size()) * sizeof(QChar));
    at += part.size();
  }
}

bool Template::writes(QStringView text, const Arg* args, qsizetype count) const {
  qsizetype at = 0;
  for (const Piece& piece : pieces_) {
    std::array<char16_t, 20> number;
    QStringView part = QStringView(pattern_).sliced(piece.start, piece.length);
    if (piece.arg >= 0 && piece.arg < count) {
      const Arg& arg = args[piece.arg];
      const auto* given = std::get_if<QString>(&arg);
      part = given ? QStringView(*given) : decimal(std::get<qint64>(arg), number);
    }
    if (text.size() - at < part.size() || text.sliced(at, part.size()) != part) return false;
    at += part.size();
  }
  return at == text.size();
}

}  // namespace Format
