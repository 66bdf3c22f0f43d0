/*
 * Splits Markdown text into runs that carry their styles, code flag and link target. Parser first
 * scans from left to right and cuts the text into nodes, settling code spans and links on the spot
 * but only recording the delimiter runs. matchDelimiters() then pairs those runs and notes, by
 * node index, where a style starts and ends; assemble() adds up these changes and joins neighbours
 * that look alike. The order is fixed, since pairing needs the complete node list, and a Parser
 * serves for a single parse().
 */
#include "rules/core/inline_markdown.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace InlineMarkdown {
namespace {

// Used as indices into the style arrays; link() fills Node::styles in this same order.
enum Style { kStrong, kEmphasis, kStrike, kStyleCount };

// Parentheses a bare link target may nest (addresses nest one or two):
// deeper ones are not a target, which keeps a text full of "[a](" from
// being scanned again and again.
constexpr int kMaxTargetDepth = 8;

// A stretch of the text, or for a link's label a text of its own.
// Kept small: a hostile text makes one for every few characters.
struct Node {
  // A half-open range of text_. It shrinks as delimiter characters are used, and means nothing
  // when own is set.
  qsizetype from = 0;
  qsizetype to = 0;
  int own = -1;   // index of its own text in Parser::owned_
  int link = -1;  // index of its target in Parser::targets_
  bool code = false;
  std::array<bool, kStyleCount> styles{};  // those a link's label brings with it
};

// A run of *, _ or ~~ that may open or close a span.
struct Delimiter {
  qsizetype node = 0;
  QChar ch;
  qsizetype count = 0;  // characters not yet used
  // The length as written, which the rule of three needs after count has gone down.
  qsizetype original = 0;
  bool canOpen = false;
  bool canClose = false;
  // Neighbours in the list of delimiters still in play, as indices; -1 ends it.
  qsizetype prev = -1;
  qsizetype next = -1;
};

// labelEnd is the index of "]", end the one just past the closing parenthesis.
struct Link {
  qsizetype labelEnd = 0;
  QString target;
  qsizetype end = 0;
};

// Only these characters can be escaped; a backslash before any other stays in the text.
bool isAsciiPunctuation(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '!' && u <= '/') || (u >= ':' && u <= '@') || (u >= '[' && u <= '`') || (u >= '{' && u <= '~');
}

bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }

int typeIndex(QChar c) { return c == u'*' ? 0 : c == u'_' ? 1 : 2; }

QString unescaped(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.size() && isAsciiPunctuation(text[i + 1])) ++i;
    out.append(text[i]);
  }
  return out;
}

class Parser {
 public:
  explicit Parser(QStringView text) : text_(text) { indexBackticks(); }

  QList<Run> parse() {
    const qsizetype n = text_.size();
    qsizetype i = 0;
    while (i < n) {
      const QChar c = text_[i];
      // The open stretch ends before the backslash and a new one starts after it, so the backslash
      // lands in no node. "a\*b" gives the nodes "a" and "*b", and the star is never read as a
      // delimiter.
      if (c == u'\\' && i + 1 < n && isAsciiPunctuation(text_[i + 1])) {
        flush(i);
        pendingFrom_ = i + 1;
        i += 2;
      } else if (c == u'`') {
        i = codeSpan(i);
      } else if (c == u'*' || c == u'_' || c == u'~') {
        i = delimiterRun(i);
      } else if (c == u'[' && !followsImageBang(i)) {
        i = link(i);
      } else {
        keep(i);
        ++i;
      }
    }
    flush(n);
    matchDelimiters();
    return assemble();
  }

 private:
  // Groups backtick runs by length, in ascending order of position, so that codeSpan() finds a
  // closer by binary search instead of reading the rest of the text for each opener.
  void indexBackticks() {
    for (qsizetype i = 0; i < text_.size();) {
      if (text_[i] != u'`') {
        ++i;
        continue;
      }
      qsizetype j = i;
      while (j < text_.size() && text_[j] == u'`') ++j;
      backtickRuns_[j - i].push_back(i);
      i = j;
    }
  }

  // Plain text from `from` on, unless a stretch is already open.
  void keep(qsizetype from) {
    if (pendingFrom_ < 0) pendingFrom_ = from;
  }

  // Closes the open stretch of plain text before `at`.
  void flush(qsizetype at) {
    if (pendingFrom_ >= 0 && at > pendingFrom_) nodes_.push_back({pendingFrom_, at, -1, -1, false, {}});
    pendingFrom_ = -1;
  }

  // An image reference stays as its characters, label and target included.
  bool followsImageBang(qsizetype i) const {
    return i > 0 && text_[i - 1] == u'!' && !(i > 1 && text_[i - 2] == u'\\');
  }

  qsizetype codeSpan(qsizetype i) {
    qsizetype j = i;
    while (j < text_.size() && text_[j] == u'`') ++j;
    const qsizetype length = j - i;
    // Only a run of the same length closes a span. After an escaped backtick the rest of its run
    // can have a length that was never indexed, which gives an empty list here.
    const std::vector<qsizetype>& starts = backtickRuns_[length];
    const auto closer = std::upper_bound(starts.begin(), starts.end(), i);
    // The whole run becomes text; retrying it as a shorter opener would pair it wrongly.
    if (closer == starts.end()) {
      keep(i);
      return j;
    }
    qsizetype from = j;
    qsizetype to = *closer;
    const QStringView content = text_.mid(from, to - from);
    const bool allSpaces = std::all_of(content.begin(), content.end(), [](QChar c) { return c == u' '; });
    // One space comes off each side, so that a span can begin or end with a backtick: "`` `a` ``"
    // shows "`a`". Content made of spaces alone is kept whole.
    if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' && !allSpaces) {
      ++from;
      --to;
    }
    flush(i);
    if (to > from) nodes_.push_back({from, to, -1, -1, true, {}});
    return *closer + length;
  }

  qsizetype delimiterRun(qsizetype i) {
    const QChar ch = text_[i];
    qsizetype j = i;
    while (j < text_.size() && text_[j] == ch) ++j;
    const qsizetype count = j - i;
    const bool prevSpace = i == 0 || text_[i - 1].isSpace();
    const bool nextSpace = j >= text_.size() || text_[j].isSpace();
    const bool prevPunct = !prevSpace && isPunctuation(text_[i - 1]);
    const bool nextPunct = !nextSpace && isPunctuation(text_[j]);
    // A run can open when text follows it directly, and close when text precedes it directly. Next
    // to punctuation, the other side must be a space, the edge of the text or punctuation too.
    const bool left = !nextSpace && (!nextPunct || prevSpace || prevPunct);
    const bool right = !prevSpace && (!prevPunct || nextSpace || nextPunct);
    bool canOpen = left;
    bool canClose = right;
    // Underscores inside a word do nothing: in "snake_case" the run leans both ways with no
    // punctuation around, so it can neither open nor close.
    if (ch == u'_') {
      canOpen = left && (!right || prevPunct);
      canClose = right && (!left || nextPunct);
    }
    // A lone tilde ("~5 min") or a longer run is text.
    if ((ch == u'~' && count != 2) || (!canOpen && !canClose)) {
      keep(i);
      return j;
    }
    flush(i);
    Delimiter delimiter{qsizetype(nodes_.size()), ch, count, count, canOpen, canClose, -1, -1};
    if (!delimiters_.empty()) {
      delimiter.prev = qsizetype(delimiters_.size()) - 1;
      delimiters_.back().next = qsizetype(delimiters_.size());
    }
    delimiters_.push_back(delimiter);
    // The run gets a node of its own, at the index stored above, so that characters left unused
    // still show as text.
    nodes_.push_back({i, j, -1, -1, false, {}});
    return j;
  }

  // Reads a whole link or gives nothing, without changing the parser.
  std::optional<Link> scanLink(qsizetype i) const {
    const qsizetype n = text_.size();
    qsizetype j = i + 1;
    while (j < n && text_[j] != u']') {
      // The innermost bracket wins: in "[a [b](c)" only "b" is a link. It also means that a label
      // never holds a link, so link() has no inner target to carry over.
      if (text_[j] == u'[') return std::nullopt;
      j += (text_[j] == u'\\' && j + 1 < n) ? 2 : 1;
    }
    if (j + 1 >= n || text_[j] != u']' || text_[j + 1] != u'(') return std::nullopt;
    const qsizetype labelEnd = j;
    qsizetype k = j + 2;
    const auto skipBlanks = [&] {
      while (k < n && (text_[k] == u' ' || text_[k] == u'\t' || text_[k] == u'\n')) ++k;
    };
    skipBlanks();
    QString target;
    // Between angle brackets the target may contain spaces and lone parentheses, but no line
    // break.
    if (k < n && text_[k] == u'<') {
      const qsizetype start = ++k;
      while (k < n && text_[k] != u'>' && text_[k] != u'<' && text_[k] != u'\n') ++k;
      if (k >= n || text_[k] != u'>') return std::nullopt;
      target = unescaped(text_.mid(start, k - start));
      ++k;
    } else {
      const qsizetype start = k;
      // Parentheses must balance, so "[a](b(c)d)" has the target "b(c)d". Escaped ones aren't
      // counted.
      int depth = 0;
      while (k < n) {
        const QChar c = text_[k];
        if (c == u'\\' && k + 1 < n && isAsciiPunctuation(text_[k + 1])) {
          k += 2;
          continue;
        }
        if (c.isSpace()) break;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;
        if (c == u'(' && ++depth > kMaxTargetDepth) return std::nullopt;
        if (c == u')') {
          if (depth == 0) break;
          --depth;
        }
        ++k;
      }
      if (depth != 0) return std::nullopt;
      target = unescaped(text_.mid(start, k - start));
    }
    skipBlanks();
    // A title is read only to find the end of the link; its text is not kept.
    if (k < n && (text_[k] == u'"' || text_[k] == u'\'' || text_[k] == u'(')) {
      const QChar close = text_[k] == u'(' ? QChar(u')') : text_[k];
      const QChar open = text_[k];
      ++k;
      while (k < n && text_[k] != close) {
        if (open == u'(' && text_[k] == u'(') return std::nullopt;
        k += (text_[k] == u'\\' && k + 1 < n) ? 2 : 1;
      }
      if (k >= n) return std::nullopt;
      ++k;
      skipBlanks();
    }
    if (k >= n || text_[k] != u')') return std::nullopt;
    return Link{labelEnd, target, k + 1};
  }

  qsizetype link(qsizetype i) {
    const std::optional<Link> found = scanLink(i);
    // Only the bracket becomes text, so spans inside the failed link are still recognised.
    if (!found) {
      keep(i);
      return i + 1;
    }
    flush(i);
    // The label is read on its own: its spans never pair with the text around.
    const int link = int(targets_.size());
    targets_.push_back(found->target);
    for (const Run& run : Parser(text_.mid(i + 1, found->labelEnd - i - 1)).parse()) {
      // The label's parser is gone after this loop, so its text is kept here. Its styles go with
      // the node and add to those of spans around the link.
      owned_.push_back(run.text);
      nodes_.push_back({0, 0, int(owned_.size()) - 1, link, run.code, {run.strong, run.emphasis, run.strike}});
    }
    // An empty label still shows where the link is: by its target.
    if (found->labelEnd == i + 1) {
      owned_.push_back(found->target);
      nodes_.push_back({0, 0, int(owned_.size()) - 1, link, false, {}});
    }
    return found->end;
  }

  // The entry stays in the vector, so that indices held elsewhere remain valid.
  void unlink(qsizetype index) {
    Delimiter& d = delimiters_[index];
    if (d.prev >= 0) delimiters_[d.prev].next = d.next;
    if (d.next >= 0) delimiters_[d.next].prev = d.prev;
  }

  // Pairs closers with the nearest fitting opener before them; the lowest
  // opener each kind of closer may still reach only rises, so a text full of
  // unmatched runs is walked once.
  void matchDelimiters() {
    depthChange_.assign(nodes_.size() + 1, {});
    // One floor for each delimiter character, ability to open, and length modulo 3, as these
    // decide which openers a closer can accept.
    std::array<std::array<std::array<qsizetype, 3>, 2>, 3> bottom;
    for (auto& byOpen : bottom)
      for (auto& byMod : byOpen) byMod.fill(-1);
    qsizetype closer = delimiters_.empty() ? -1 : 0;
    while (closer >= 0) {
      Delimiter& c = delimiters_[closer];
      if (!c.canClose) {
        closer = c.next;
        continue;
      }
      qsizetype& floor = bottom[typeIndex(c.ch)][c.canOpen ? 1 : 0][c.original % 3];
      qsizetype opener = c.prev;
      bool found = false;
      while (opener > floor) {
        const Delimiter& o = delimiters_[opener];
        if (o.ch == c.ch && o.canOpen) {
          // When either run could both open and close, lengths adding up to a multiple of three
          // don't pair, unless both are multiples. In "*a**b*" the middle run (1 + 2) matches
          // neither star, so the outer ones pair and "a**b" is emphasised.
          const bool multipleOfThree = c.ch != u'~' && (o.canClose || c.canOpen) &&
                                       (o.original + c.original) % 3 == 0 &&
                                       !(o.original % 3 == 0 && c.original % 3 == 0);
          if (!multipleOfThree) {
            found = true;
            break;
          }
        }
        opener = o.prev;
      }
      if (!found) {
        // Nothing up to c.prev fits a closer of this kind, so later ones needn't look there. A run
        // that can also open stays listed as a possible opener.
        floor = c.prev;
        const qsizetype next = c.next;
        if (!c.canOpen) unlink(closer);
        closer = next;
        continue;
      }
      Delimiter& o = delimiters_[opener];
      // "***a***" takes two turns: two characters for strong, then the remaining one for emphasis,
      // with the same closer.
      const qsizetype used = (c.ch == u'~' || (o.count >= 2 && c.count >= 2)) ? 2 : 1;
      const Style style = c.ch == u'~' ? kStrike : used == 2 ? kStrong : kEmphasis;
      // A change applies from its node on. In "**a**" the nodes are 0, 1 and 2: strong starts at 1
      // and ends at 2, so only "a" gets it.
      ++depthChange_[o.node + 1][style];
      --depthChange_[c.node][style];
      o.count -= used;
      c.count -= used;
      // Characters are used from the inner side, so leftovers stay outside the span: "**a*" shows
      // a plain "*" and then an emphasised "a".
      nodes_[o.node].to -= used;
      nodes_[c.node].from += used;
      // Drops the runs in between, which could otherwise form spans crossing this one. They remain
      // as text.
      o.next = closer;
      c.prev = opener;
      if (o.count == 0) unlink(opener);
      if (c.count == 0) {
        const qsizetype next = c.next;
        unlink(closer);
        closer = next;
      }
    }
  }

  QList<Run> assemble() const {
    QList<Run> out;
    std::array<int, kStyleCount> depth{};
    for (size_t k = 0; k < nodes_.size(); ++k) {
      // Must come before empty nodes are skipped, since a fully used delimiter still carries
      // changes.
      for (int s = 0; s < kStyleCount; ++s) depth[s] += depthChange_[k][s];
      const Node& node = nodes_[k];
      const QStringView text = node.own >= 0 ? QStringView(owned_[node.own]) : text_.mid(node.from, node.to - node.from);
      const std::optional<QString> link = node.link >= 0 ? std::optional(targets_[node.link]) : std::nullopt;
      if (text.isEmpty()) continue;
      const bool strong = node.styles[kStrong] || depth[kStrong] > 0;
      const bool emphasis = node.styles[kEmphasis] || depth[kEmphasis] > 0;
      const bool strike = node.styles[kStrike] || depth[kStrike] > 0;
      if (!out.isEmpty()) {
        Run& last = out.back();
        // Joins what the scan cut apart, such as the two nodes of "a\*b". Touching links with the
        // same target become one run as well.
        if (last.strong == strong && last.emphasis == emphasis && last.strike == strike && last.code == node.code &&
            last.link == link) {
          last.text.append(text);
          continue;
        }
      }
      out.append({text.toString(), strong, emphasis, strike, node.code, link});
    }
    return out;
  }

  // A view, so the text must outlive the parser; assemble() copies what it returns.
  QStringView text_;
  QHash<qsizetype, std::vector<qsizetype>> backtickRuns_;
  std::vector<Node> nodes_;
  std::vector<QString> owned_;
  std::vector<QString> targets_;
  std::vector<Delimiter> delimiters_;
  std::vector<std::array<int, kStyleCount>> depthChange_;
  qsizetype pendingFrom_ = -1;  // where the open stretch of plain text began
};

}  // namespace

QList<Run> runs(const QString& text) { return Parser(text).parse(); }

}  // namespace InlineMarkdown
