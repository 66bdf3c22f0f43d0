#pragma once
// printf-style templates of the text tables: "%@", "%d", "%lld", "%%" and the
// positional "%1$@" / "%2$d". Inserted text is never scanned again.

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <variant>

namespace Format {

using Arg = std::variant<QString, qint64>;

// Sequential placeholders take the arguments in order; "%2$@" takes the second
// whatever came before. Each argument is written in its own form (a number in
// decimal, a text as is) whichever placeholder names it. Unknown placeholders
// and those without an argument are left as written.
QString format(const QString& pattern, const QList<Arg>& args);

// The decimal digits of value ("-" first when negative), written at the end
// of the buffer.
QStringView decimal(qint64 value, std::array<char16_t, 20>& buffer);
inline void appendNumber(QString& out, qint64 value) {
  std::array<char16_t, 20> buffer;
  out.append(decimal(value, buffer));
}

// A pattern read once, for a text written many times over: each use gives
// what format() gives for the same pattern and arguments.
class Template {
 public:
  explicit Template(QString pattern);

  QString operator()(std::initializer_list<Arg> args) const {
    QString out;
    appendTo(out, args);
    return out;
  }
  // Grows out once for all it adds.
  void appendTo(QString& out, std::initializer_list<Arg> args) const {
    appendTo(out, args.begin(), qsizetype(args.size()));
  }
  void appendTo(QString& out, const QList<Arg>& args) const { appendTo(out, args.data(), args.size()); }
  // Whether text is what the template writes with these arguments.
  bool writes(QStringView text, std::initializer_list<Arg> args) const {
    return writes(text, args.begin(), qsizetype(args.size()));
  }
  bool writes(QStringView text, const QList<Arg>& args) const {
    return writes(text, args.data(), args.size());
  }
  // The length of the pattern's own text, placeholders left out.
  qsizetype literalSize() const { return literalSize_; }

 private:
  void appendTo(QString& out, const Arg* args, qsizetype count) const;
  bool writes(QStringView text, const Arg* args, qsizetype count) const;

  struct Piece {
    qsizetype start = 0;  // in the pattern
    qsizetype length = 0;
    qsizetype arg = -1;  // -1: text of the pattern; else the argument, written as is when missing
  };
  QString pattern_;
  QList<Piece> pieces_;
  qsizetype literalSize_ = 0;
};

}  // namespace Format
