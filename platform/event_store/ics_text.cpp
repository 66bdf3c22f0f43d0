/*
 * Turns the bytes of a calendar text into a tree of content lines and components, and writes that
 * tree back. Reading takes two passes: physical lines are gathered into content lines that keep
 * their raw bytes, then BEGIN and END lines nest them with a stack of open components. Edits put a
 * new line with empty raw bytes in place of the old one. Writing copies the raw bytes where there
 * are some and folds the content where there are none, so untouched lines come back as they were.
 * Properties are parsed again at each lookup; the tree itself holds lines only.
 */
#include "platform/event_store/ics_text.h"

#include <QStringList>
#include <algorithm>

namespace {

// Counted in octets without the line ending. The leading space of a continuation line takes one of
// them, which leaves 74 for content there.
constexpr qsizetype kFoldWidth = 75;

// Content lines at most 75 octets per physical line, never cut inside a
// UTF-8 sequence; continuation lines start with one space.
QByteArray folded(const QByteArray& content, const QByteArray& eol) {
  // 160 ASCII octets give lines of 75, 75 (a space and 74) and 12 (a space and the last 11).
  QByteArray out;
  out.reserve(content.size() + content.size() / 70 * (eol.size() + 1) + eol.size());
  qsizetype at = 0;
  bool first = true;
  while (content.size() - at > (first ? kFoldWidth : kFoldWidth - 1)) {
    // The loop condition leaves more than one line's worth, so the octet at the cut exists. While
    // that octet continues a character, the cut moves back to the character's start: with a
    // two-octet "é" at 74 and 75, it goes from 75 to 74. Stopping at at + 1 makes each round
    // advance even when the content is nothing but continuation octets.
    qsizetype cut = at + (first ? kFoldWidth : kFoldWidth - 1);
    while (cut > at + 1 && (quint8(content.at(cut)) & 0xC0) == 0x80) --cut;
    if (!first) out += ' ';
    out += content.mid(at, cut - at);
    out += eol;
    at = cut;
    first = false;
  }
  if (!first) out += ' ';
  out += content.mid(at);
  out += eol;
  return out;
}

bool startsWithWord(const QByteArray& line, const char* word) {
  const qsizetype n = qsizetype(qstrlen(word));
  return line.size() >= n && qstrnicmp(line.constData(), word, n) == 0;
}

// Where the run of a damaged component stops: at its own END (the last of
// its lines), or before the END of a component still open around it or the
// BEGIN of one that only ever sits in a calendar (never inside an event).
enum class DamageEnds { notHere, withThisLine, beforeThisLine };

// Called for each line after the damaging one. By then parse() has taken the damaged component and
// those inside it off `open`, which holds only what is still open around it.
DamageEnds damageEndsAt(const QByteArray& line, const IcsText::Component& damaged,
                        const std::vector<IcsText::Component*>& open) {
  // A name with a NUL in it cannot be compared, so such a line stays in the run: "END:VEV\0ENT"
  // does not close the event.
  if (line.contains('\0')) return DamageEnds::notHere;
  if (startsWithWord(line, "END:")) {
    const QByteArray name = line.mid(4).trimmed().toUpper();
    if (!damaged.name.isEmpty() && name == damaged.name) return DamageEnds::withThisLine;
    // Starts past the file itself, whose name is empty; otherwise a bare "END:" would count as the
    // end of an outer component.
    const bool outer = std::any_of(open.begin() + 1, open.end(),
                                   [&](const IcsText::Component* c) { return c->name == name; });
    return outer ? DamageEnds::beforeThisLine : DamageEnds::notHere;
  }
  if (!startsWithWord(line, "BEGIN:")) return DamageEnds::notHere;
  static const QList<QByteArray> kCalendarLevel = {"VCALENDAR", "VEVENT",    "VTODO",        "VJOURNAL",
                                                   "VFREEBUSY", "VTIMEZONE", "VAVAILABILITY"};
  const QByteArray name = line.mid(6).trimmed().toUpper();
  // The second test covers names outside the list: a damaged X- component also ends where the next
  // one of the same name begins. A VALARM inside a damaged event passes both tests and stays in
  // the run.
  const bool next = kCalendarLevel.contains(name) || (!damaged.name.isEmpty() && name == damaged.name);
  return next ? DamageEnds::beforeThisLine : DamageEnds::notHere;
}

// Whether a content line may name the property `wanted` (the upper-case
// name it is looked up by): its name, up to a parameter or the value, is the
// same in any case. Lines of other names are passed over without being
// parsed; a line that passes is still parsed and its name compared.
bool mayName(const QByteArray& line, const QByteArray& wanted) {
  // With "SUMMARY" wanted, "summary;LANGUAGE=en:x" passes and "SUMMARY-X:y" does not, as the octet
  // after the name must be a separator. The size test comes first so that this octet exists.
  const qsizetype n = wanted.size();
  return n > 0 && line.size() > n && (line.at(n) == ';' || line.at(n) == ':') &&
         qstrnicmp(line.constData(), wanted.constData(), n) == 0;
}

void writeComponent(const IcsText::Component& c, const QByteArray& eol, QByteArray& out);

void writeLine(const IcsText::Line& line, const QByteArray& eol, QByteArray& out) {
  // A last line read without its ending gets one once something follows it.
  if (!out.isEmpty() && !out.endsWith('\n')) out += eol;
  // A line that was read has at least one raw byte, so empty raw bytes can only mean a new or
  // changed line.
  out += line.raw.isEmpty() ? folded(line.content, eol) : line.raw;
}

void writeNodes(const std::vector<IcsText::Node>& nodes, const QByteArray& eol, QByteArray& out) {
  for (const IcsText::Node& n : nodes) {
    if (n.component) {
      writeComponent(*n.component, eol, out);
    } else {
      writeLine(n.line, eol, out);
    }
  }
}

void writeComponent(const IcsText::Component& c, const QByteArray& eol, QByteArray& out) {
  writeLine(c.begin, eol, out);
  writeNodes(c.nodes, eol, out);
  // A component without its END is written without one; adding it here would change a text that
  // was only read.
  if (c.end) writeLine(*c.end, eol, out);
}

// The number of parameters of a content line: ";" before the value, outside quotes.
int parameterCount(const QByteArray& line) {
  // Runs on each content line before it is parsed. X;P=";;;":v counts 1, since the three
  // semicolons in quotes belong to the value.
  int count = 0;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (ch == ':') break;
      if (ch == ';') ++count;
    }
  }
  return count;
}

}  // namespace

// --- parameters and properties ----------------------------------------------

QList<QByteArray> IcsParameter::values() const {
  // Splits first and undoes the caret escapes afterwards, so a quote that comes out of an escape
  // cannot act as a delimiter. The result has at least one entry: an empty value gives one empty
  // string, and "a,,b" gives three with an empty one in the middle.
  QList<QByteArray> out;
  QByteArray current;
  bool quoted = false;
  for (char ch : value) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      out.append(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  out.append(current);
  for (QByteArray& v : out) {
    if (!v.contains('^')) continue;
    QByteArray plain;
    for (qsizetype i = 0; i < v.size(); ++i) {
      // Both characters of an escape are consumed together, so "^^n" becomes "^n" and not a caret
      // and a line break. A caret before any other character, or at the end, stays as it is.
      if (v.at(i) == '^' && i + 1 < v.size()) {
        const char next = v.at(i + 1);
        if (next == 'n' || next == 'N') {
          plain += '\n';
          ++i;
          continue;
        }
        if (next == '^' || next == '\'') {
          plain += next == '^' ? '^' : '"';
          ++i;
          continue;
        }
      }
      plain += v.at(i);
    }
    v = plain;
  }
  return out;
}

std::optional<IcsProperty> IcsProperty::parse(const QByteArray& line) {
  IcsProperty p;
  qsizetype i = 0;
  while (i < line.size() && line.at(i) != ';' && line.at(i) != ':') ++i;
  // Refuses a line with an empty name and one with neither ";" nor ":".
  if (i == 0 || i >= line.size()) return std::nullopt;
  p.name = line.left(i).toUpper();
  while (i < line.size() && line.at(i) == ';') {
    const qsizetype start = ++i;
    while (i < line.size() && line.at(i) != '=' && line.at(i) != ';' && line.at(i) != ':') ++i;
    IcsParameter param;
    param.name = line.mid(start, i - start).toUpper();
    // A parameter without "=" is kept with an empty value; text() then writes ";X" as ";X=".
    if (i < line.size() && line.at(i) == '=') {
      const qsizetype valueStart = ++i;
      // Inside quotes ";" and ":" belong to the value. A quote left open runs to the end of the
      // line, where the check for the final colon refuses the whole line.
      bool quoted = false;
      while (i < line.size()) {
        const char ch = line.at(i);
        if (ch == '"') {
          quoted = !quoted;
        } else if (!quoted && (ch == ';' || ch == ':')) {
          break;
        }
        ++i;
      }
      // A zone's name written without quotes may hold colons ("(UTC+01:00)
      // Amsterdam", as some mail programs write it): it runs to the line's
      // last colon, or to the next parameter, as the calendar reader reads it.
      if (param.name == "TZID" && i < line.size() && line.at(i) == ':' && line.at(valueStart) != '"') {
        const qsizetype lastColon = line.lastIndexOf(':');
        const qsizetype nextParameter = line.indexOf(';', i);
        // In "TZID=A:B;VALUE=DATE-TIME:2025…" the scan stopped at the colon after A; the semicolon
        // after B comes before the last colon, so the zone is "A:B". A semicolon beyond the last
        // colon is part of the property's value and is not taken for a parameter. The last colon
        // exists, as the scan stopped on one.
        i = nextParameter >= 0 && nextParameter < lastColon ? nextParameter : lastColon;
      }
      param.value = line.mid(valueStart, i - valueStart);
    }
    p.parameters.append(param);
  }
  if (i >= line.size() || line.at(i) != ':') return std::nullopt;
  p.value = line.mid(i + 1);
  return p;
}

// Both are taken as given. The name must be in upper case, because lookups compare it with the
// upper-case names parse() makes, and a text value must already have gone through escapeText().
IcsProperty IcsProperty::make(const QByteArray& name, const QByteArray& value) {
  IcsProperty p;
  p.name = name;
  p.value = value;
  return p;
}

QByteArray IcsProperty::text() const {
  QByteArray out = name;
  for (const IcsParameter& param : parameters) {
    // A parameter without a name ("DTSTART;:…") cannot be written in any
    // form a reader takes: a line written anew leaves it out.
    if (param.name.isEmpty()) continue;
    out += ';';
    out += param.name;
    out += '=';
    out += param.value;
  }
  out += ':';
  out += value;
  return out;
}

namespace {

// A zone's name is one value, commas and all ("(UTC+01:00) Amsterdam,
// Berlin"), however it is quoted.
QList<QByteArray> valuesOf(const IcsParameter& param) {
  // Unquoted, "(UTC+01:00) Amsterdam, Berlin" comes back from values() as two entries; joining
  // them with the comma restores the name, since the space after it was kept.
  QList<QByteArray> values = param.values();
  if (param.name == "TZID" && values.size() > 1) values = {values.join(',')};
  return values;
}

}  // namespace

std::optional<QByteArray> IcsProperty::parameter(const QByteArray& wanted) const {
  for (const IcsParameter& param : parameters) {
    // The list is never empty, so a parameter written with an empty value gives an empty array,
    // and only an absent one gives none.
    if (param.name == wanted) return valuesOf(param).value(0);
  }
  return std::nullopt;
}

void IcsProperty::setParameter(const QByteArray& wanted, const QString& v) {
  const QByteArray text = IcsValue::parameterText(v);
  for (IcsParameter& param : parameters) {
    // Only the first parameter of that name is looked at, the same one parameter() reads. A list
    // of several values differs from the single new one and is replaced whole.
    if (param.name == wanted) {
      // An unchanged value keeps the way it was written.
      if (valuesOf(param) != QList<QByteArray>{v.toUtf8()}) param.value = text;
      return;
    }
  }
  parameters.append(IcsParameter{wanted, text});
}

void IcsProperty::removeParameter(const QByteArray& wanted) {
  parameters.removeIf([&](const IcsParameter& p) { return p.name == wanted; });
}

namespace IcsValue {

QByteArray escapeText(const QString& text) {
  QByteArray out;
  const QByteArray utf8 = text.toUtf8();
  out.reserve(utf8.size());
  // Going octet by octet is enough: in UTF-8 the octets of a multi-octet character are all 0x80 or
  // above and match none of the cases.
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    const char ch = utf8.at(i);
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\r':
        // In a CR LF pair the CR writes nothing and the LF writes the escape, so the pair gives
        // one line break; a lone CR writes its own.
        if (i + 1 < utf8.size() && utf8.at(i + 1) == '\n') break;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      // The cast to quint8 matters where char is signed: without it the octets of "é" would be
      // negative, pass as control characters and be lost.
      default:
        // Other control characters cannot be written in a content line.
        if (quint8(ch) < 0x20 && ch != '\t') break;
        out += ch;
    }
  }
  return out;
}

QString unescapeText(const QByteArray& value) {
  if (!value.contains('\\')) return QString::fromUtf8(value);
  QByteArray out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char ch = value.at(i);
    if (ch == '\\' && i + 1 < value.size()) {
      // The character after a backslash stands for itself unless it is n or N, so an escaped
      // backslash followed by "n" does not turn into a line break. A lone backslash at the end is
      // kept.
      const char next = value.at(++i);
      out += (next == 'n' || next == 'N') ? '\n' : next;
    } else {
      out += ch;
    }
  }
  return QString::fromUtf8(out);
}

QByteArray parameterText(const QString& value) {
  QByteArray out;
  for (char ch : value.toUtf8()) {
    if (ch == '^') {
      out += "^^";
    } else if (ch == '"') {
      out += "^'";
    } else if (ch == '\n') {
      // Other control characters are dropped, CR among them, so a CR LF pair gives a single "^n".
      out += "^n";
    } else if (quint8(ch) >= 0x20 || ch == '\t') {
      out += ch;
    }
  }
  // The quotes go on last, when quotes inside the value have already become "^'" and cannot close
  // them early. "Doe; Jane" is quoted, "ACCEPTED" is not.
  if (out.contains(':') || out.contains(';') || out.contains(',')) out = '"' + out + '"';
  return out;
}

QList<QByteArray> splitList(const QByteArray& value) {
  QList<QByteArray> out;
  QByteArray current;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char ch = value.at(i);
    // An escaped comma does not split, and the backslash is kept so that each part can still be
    // unescaped: "a\,b,c" gives "a\,b" and "c".
    if (ch == '\\' && i + 1 < value.size()) {
      current += ch;
      current += value.at(++i);
    } else if (ch == ',') {
      out.append(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  out.append(current);
  return out;
}

}  // namespace IcsValue

// --- components ---------------------------------------------------------------

std::unique_ptr<IcsText::Component> IcsText::Component::make(const QByteArray& name) {
  auto c = std::make_unique<Component>();
  c->name = name;
  // Both lines have no raw bytes and so are written with the line ending of the document they end
  // up in. The name should be upper case, as lookups by name compare it exactly.
  c->begin.content = "BEGIN:" + name;
  c->end = Line{"END:" + name, {}};
  return c;
}

// A deep copy, nested components included. The raw bytes are copied as well, so the clone is
// written just as its source is.
std::unique_ptr<IcsText::Component> IcsText::Component::clone() const {
  auto c = std::make_unique<Component>();
  c->name = name;
  c->begin = begin;
  c->end = end;
  c->damaged = damaged;
  c->nodes.reserve(nodes.size());
  for (const Node& n : nodes) {
    if (n.component) {
      c->nodes.emplace_back(n.component->clone());
    } else {
      c->nodes.emplace_back(n.line);
    }
  }
  return c;
}

// Direct children only, and those without an END are included. The pointers stay owned by the
// nodes: they survive other nodes being added or removed, but not the removal of the component
// itself.
QList<IcsText::Component*> IcsText::Component::children(const QByteArray& wanted) const {
  QList<Component*> out;
  for (const Node& n : nodes) {
    if (n.component && !n.component->damaged && (wanted.isEmpty() || n.component->name == wanted))
      out.append(n.component.get());
  }
  return out;
}

std::optional<IcsProperty> IcsText::Component::property(const QByteArray& wanted) const {
  for (const Node& n : nodes) {
    // A line that bears the name but does not parse, such as "UID;X=1", is passed over and the
    // search goes on.
    if (n.component || !mayName(n.line.content, wanted)) continue;
    if (auto p = IcsProperty::parse(n.line.content); p && p->name == wanted) return p;
  }
  return std::nullopt;
}

QList<IcsProperty> IcsText::Component::properties(const QByteArray& wanted) const {
  QList<IcsProperty> out;
  for (const Node& n : nodes) {
    if (n.component || !mayName(n.line.content, wanted)) continue;
    if (auto p = IcsProperty::parse(n.line.content); p && p->name == wanted) out.append(*p);
  }
  return out;
}

QString IcsText::Component::uid() const {
  const auto p = property("UID");
  return p ? IcsValue::unescapeText(p->value) : QString();
}

// Of three SUMMARY lines the first is replaced where it stands and the other two are erased. A
// line of that name that does not parse is left alone and does not count as placed.
void IcsText::Component::set(const IcsProperty& wanted) {
  bool placed = false;
  for (auto it = nodes.begin(); it != nodes.end();) {
    if (!it->component && mayName(it->line.content, wanted.name)) {
      const auto p = IcsProperty::parse(it->line.content);
      if (p && p->name == wanted.name) {
        if (placed) {
          it = nodes.erase(it);
          continue;
        }
        // A line that says what is wanted stays as it was written.
        if (!(wanted == *p)) it->line = Line{wanted.text(), {}};
        placed = true;
      }
    }
    ++it;
  }
  if (!placed) add(wanted);
}

void IcsText::Component::add(const IcsProperty& property) {
  // Without a nested component this is the end of the nodes, still ahead of END, which is held
  // apart from them. Lines already there under the same name are not looked for; set() does that.
  auto at = std::find_if(nodes.begin(), nodes.end(), [](const Node& n) { return bool(n.component); });
  nodes.emplace(at, Line{property.text(), {}});
}

int IcsText::Component::removeAll(const QByteArray& wanted) {
  const auto before = nodes.size();
  std::erase_if(nodes, [&](const Node& n) {
    if (n.component || !mayName(n.line.content, wanted)) return false;
    const auto p = IcsProperty::parse(n.line.content);
    return p && p->name == wanted;
  });
  return int(before - nodes.size());
}

void IcsText::Component::rewrite(const QByteArray& wanted,
                                 const std::function<std::optional<IcsProperty>(const IcsProperty&)>& edit) {
  for (auto it = nodes.begin(); it != nodes.end();) {
    if (!it->component && mayName(it->line.content, wanted)) {
      const auto p = IcsProperty::parse(it->line.content);
      if (p && p->name == wanted) {
        // `edit` must not change this component's nodes, as the loop holds an iterator into them.
        // Returning an equal property keeps the line's original bytes.
        const auto changed = edit(*p);
        if (!changed) {
          it = nodes.erase(it);
          continue;
        }
        if (!(*changed == *p)) it->line = Line{changed->text(), {}};
      }
    }
    ++it;
  }
}

IcsText::Component* IcsText::Component::insert(std::unique_ptr<Component> child, const Component* after) {
  // Taken before the move, which leaves `child` null. The pointer stays valid while the nodes
  // grow, since the component lives on the heap.
  Component* raw = child.get();
  auto at = nodes.end();
  if (after) {
    // When `after` is not among the children, the position stays at the end of the nodes.
    at = std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.component.get() == after; });
    if (at != nodes.end()) ++at;
  } else {
    // base() of a reverse iterator is the place just past the element found: with a line, a
    // component and a line, the new child goes between the last two.
    auto last = std::find_if(nodes.rbegin(), nodes.rend(), [](const Node& n) { return bool(n.component); });
    if (last != nodes.rend()) at = last.base();
  }
  // A component never goes after an END the text ended without: keep the
  // calendar's own END last.
  nodes.emplace(at, std::move(child));
  return raw;
}

std::unique_ptr<IcsText::Component> IcsText::Component::take(const Component* child) {
  auto it =
      std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.component.get() == child; });
  if (it == nodes.end()) return nullptr;
  // Moved out before the node is erased, which would otherwise destroy the component. The caller
  // then owns it.
  std::unique_ptr<Component> out = std::move(it->component);
  nodes.erase(it);
  return out;
}

// --- the file -------------------------------------------------------------------

IcsText IcsText::parse(const QByteArray& bytes, Notes* notes) {
  IcsText doc;
  Notes local;
  Notes& n = notes ? *notes : local;
  // Clears what an earlier call left in the same notes. A refusal further down replaces the NUL
  // warning.
  n = Notes{};
  if (bytes.size() > kLargestFile) {
    n.refused = true;
    n.warning = QStringLiteral("plus de %1 octets").arg(kLargestFile);
    return doc;
  }
  if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
    n.warning =
        QStringLiteral("un octet NUL à la position %1 : le composant qui le contient n'est pas lu").arg(nul);
  }

  // Physical lines gathered into content lines.
  std::vector<Line> lines;
  qsizetype at = 0;
  bool eolKnown = false;
  while (at < bytes.size()) {
    qsizetype newline = bytes.indexOf('\n', at);
    const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
    qsizetype contentEnd = newline < 0 ? bytes.size() : newline;
    if (contentEnd > at && bytes.at(contentEnd - 1) == '\r') --contentEnd;
    // The first line that ends in a line feed decides the ending for lines written later. In a
    // file of mixed endings the lines that were read still keep their own.
    if (!eolKnown && newline >= 0) {
      doc.eol_ = contentEnd < newline ? QByteArray("\r\n") : QByteArray("\n");
      eolKnown = true;
    }
    if (next - at > kLongestPhysicalLine) {
      n.refused = true;
      n.warning = QStringLiteral("une ligne de plus de %1 octets").arg(kLongestPhysicalLine);
      return IcsText();
    }
    // A blank line yields a NUL here and so starts a line of its own. A continuation at the very
    // start of the text has nothing to join and becomes a line with its leading space.
    const char first = at < contentEnd ? bytes.at(at) : '\0';
    if ((first == ' ' || first == '\t') && !lines.empty()) {
      Line& previous = lines.back();
      // The content loses the one fold character while the raw bytes keep it: "SUMMARY:long"
      // followed by "  folded" unfolds to "SUMMARY:long folded".
      previous.content.append(bytes.constData() + at + 1, contentEnd - at - 1);
      previous.raw.append(bytes.constData() + at, next - at);
      if (previous.content.size() > kLongestContentLine) {
        n.refused = true;
        n.warning = QStringLiteral("une ligne dépliée de plus de %1 octets").arg(kLongestContentLine);
        return IcsText();
      }
    } else {
      lines.push_back(Line{bytes.mid(at, contentEnd - at), bytes.mid(at, next - at)});
    }
    at = next;
  }

  // Components: BEGIN and END lines nest; an END that closes an outer
  // component closes the inner ones too (they stay without END).
  std::vector<Component*> open{&doc.root_};
  // The component a NUL byte damaged, while its lines are passed over.
  Component* damaged = nullptr;
  for (Line& line : lines) {
    if (parameterCount(line.content) > kMostParameters) {
      n.refused = true;
      n.warning = QStringLiteral("une ligne de plus de %1 paramètres").arg(kMostParameters);
      return IcsText();
    }
    if (damaged) {
      const DamageEnds ends = damageEndsAt(line.content, *damaged, open);
      if (ends == DamageEnds::notHere) {
        damaged->nodes.emplace_back(std::move(line));
        continue;
      }
      if (ends == DamageEnds::withThisLine) {
        damaged->end = std::move(line);
        damaged = nullptr;
        continue;
      }
      // The line that ended the run is not part of it and goes through the ordinary handling
      // below, where it opens or closes a component.
      damaged = nullptr;
    }
    if (line.content.contains('\0')) {
      // The item it sits in (an event, not its alarm) is damaged whole; a
      // NUL outside any item damages the lines from it to the next component.
      const size_t item = open.size() > 1 && open[1]->name == "VCALENDAR" ? 2 : 1;
      // Index 0 is the file. With a calendar, an event and an alarm open, the size is 4 and the
      // item is at 2: the event is marked and the stack shrinks to the file and the calendar. The
      // lines read before the NUL stay in the event.
      if (item < open.size()) {
        damaged = open[item];
        open.resize(item);
        damaged->nodes.emplace_back(std::move(line));
      } else {
        // This component has no name and its begin is the damaging line itself, so writing it
        // gives the lines back in order.
        auto c = std::make_unique<Component>();
        c->begin = std::move(line);
        damaged = c.get();
        open.back()->nodes.emplace_back(std::move(c));
      }
      damaged->damaged = true;
      continue;
    }
    if (startsWithWord(line.content, "BEGIN:")) {
      auto c = std::make_unique<Component>();
      c->name = line.content.mid(6).trimmed().toUpper();
      c->begin = std::move(line);
      Component* raw = c.get();
      // Attached as soon as it opens, so that a component whose END never comes is still in the
      // tree, without an end.
      open.back()->nodes.emplace_back(std::move(c));
      open.push_back(raw);
      continue;
    }
    if (startsWithWord(line.content, "END:")) {
      const QByteArray name = line.content.mid(4).trimmed().toUpper();
      // Looks from the innermost outwards and stops short of the file itself, which no END may
      // close.
      auto match =
          std::find_if(open.rbegin(), open.rend() - 1, [&](Component* c) { return c->name == name; });
      if (match != open.rend() - 1) {
        (*match)->end = std::move(line);
        // match.base() - 1 is the same element as a forward iterator. With a calendar, an event
        // and an alarm open, END:VEVENT takes off the event and the alarm, and the alarm stays
        // without an end.
        open.erase(match.base() - 1, open.end());
        continue;
      }
    }
    // Also receives an END that matches nothing open; its line was not moved from above and is
    // kept as plain text.
    open.back()->nodes.emplace_back(std::move(line));
  }
  return doc;
}

IcsText IcsText::newCalendar() {
  IcsText doc;
  auto calendar = Component::make("VCALENDAR");
  calendar->add(IcsProperty::make("VERSION", "2.0"));
  calendar->add(IcsProperty::make("PRODID", "-//Kelvara//Kelvara//EN"));
  doc.root_.nodes.emplace_back(std::move(calendar));
  return doc;
}

QByteArray IcsText::serialize() const {
  QByteArray out;
  // The file itself has no BEGIN or END, so its nodes are written directly.
  writeNodes(root_.nodes, eol_, out);
  return out;
}

QByteArray IcsText::serialize(const Component& component) const {
  QByteArray out;
  writeComponent(component, eol_, out);
  return out;
}

QList<IcsText::Component*> IcsText::calendars() const { return root_.children("VCALENDAR"); }

QList<IcsText::Component*> IcsText::items(const QByteArray& kind, const std::optional<QString>& uid) const {
  QList<Component*> out;
  auto consider = [&](Component* c) {
    // The damaged test is needed for components at the top of the file, which do not come through
    // children(). A uid given as an empty string selects the items whose UID is missing or empty,
    // while no uid selects all of the kind.
    if (c->name != kind || !c->end || c->damaged) return;
    if (uid && c->uid() != *uid) return;
    out.append(c);
  };
  for (const Node& n : root_.nodes) {
    if (!n.component) continue;
    if (n.component->name == "VCALENDAR") {
      for (Component* c : n.component->children(kind)) consider(c);
    } else {
      consider(n.component.get());
    }
  }
  return out;
}

// Looks two levels deep and compares addresses: an alarm inside an event, or a clone of an item,
// gives null.
IcsText::Component* IcsText::parentOf(const Component* item) const {
  for (const Node& n : root_.nodes) {
    if (!n.component) continue;
    if (n.component.get() == item) return const_cast<Component*>(&root_);
    for (const Node& inner : n.component->nodes) {
      if (inner.component.get() == item) return n.component.get();
    }
  }
  return nullptr;
}

int IcsText::countOfItems() const { return int(items("VEVENT").size() + items("VTODO").size()); }

// True for a document without nodes too, which is also what a refused text gives; Notes::refused
// tells the two apart.
bool IcsText::holdsNothing() const {
  for (const Node& n : root_.nodes) {
    if (!n.component) {
      if (!n.line.content.trimmed().isEmpty()) return false;
      continue;
    }
    const Component& calendar = *n.component;
    if (calendar.name != "VCALENDAR" || calendar.damaged) return false;
    for (const Node& inner : calendar.nodes) {
      // Plain lines inside a calendar are not looked at, whatever they say.
      if (inner.component && (inner.component->name != "VTIMEZONE" || inner.component->damaged)) return false;
    }
  }
  return true;
}
