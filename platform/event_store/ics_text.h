#pragma once
// An .ics file as its own text: content lines (unfolded, each with the bytes
// it was read from) grouped into components. A change replaces, adds or
// removes lines and components; every line it does not touch is written back
// byte for byte, and new or changed lines are folded at 75 octets with the
// file's own line ending. Nothing here interprets values beyond what finding
// components by kind and UID needs.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One parameter of a content line, as written.
struct IcsParameter {
  QByteArray name;   // upper case
  QByteArray value;  // after "=", quotes and commas as written

  // The values, unquoted, RFC 6868 escapes undone.
  QList<QByteArray> values() const;
  bool operator==(const IcsParameter&) const = default;
};

// One content line split into its name, parameters and value.
struct IcsProperty {
  QByteArray name;  // upper case
  QList<IcsParameter> parameters;
  QByteArray value;  // as written: text escapes kept

  // None for a line without a ":" after its name.
  static std::optional<IcsProperty> parse(const QByteArray& contentLine);
  static IcsProperty make(const QByteArray& name, const QByteArray& value);
  QByteArray text() const;

  // The first value of the parameter, unquoted; none when absent.
  std::optional<QByteArray> parameter(const QByteArray& name) const;
  // Replaces the parameter's value (quoted when needed), or appends it.
  void setParameter(const QByteArray& name, const QString& value);
  void removeParameter(const QByteArray& name);
  bool operator==(const IcsProperty&) const = default;
};

namespace IcsValue {
// TEXT values: backslash escapes of RFC 5545.
QByteArray escapeText(const QString& text);
QString unescapeText(const QByteArray& value);
// A parameter value, RFC 6868-escaped and quoted when it holds ":", ";" or ",".
QByteArray parameterText(const QString& value);
// The comma-separated values of a list (EXDATE, RDATE, CATEGORIES), as written.
QList<QByteArray> splitList(const QByteArray& value);
}  // namespace IcsValue

class IcsText {
 public:
  // Past these a file is not read at all: libical's parser slows down
  // quadratically with the length of a line and the number of its parameters.
  static constexpr qsizetype kLargestFile = 4 * 1024 * 1024;
  static constexpr qsizetype kLongestPhysicalLine = 256 * 1024;
  static constexpr qsizetype kLongestContentLine = 1024 * 1024;
  static constexpr int kMostParameters = 256;

  struct Line {
    QByteArray content;  // unfolded, without its line ending
    QByteArray raw;      // the bytes read, folds and line ending included; empty for a new or changed line
  };

  struct Component;
  struct Node {
    Line line;                             // a content line, when `component` is null
    std::unique_ptr<Component> component;  // a nested component
    Node() = default;
    explicit Node(Line l) : line(std::move(l)) {}
    explicit Node(std::unique_ptr<Component> c) : component(std::move(c)) {}
  };

  struct Component {
    QByteArray name;  // upper case, "VEVENT"; empty for the file itself
    Line begin;
    std::optional<Line> end;  // none when the text stopped first
    std::vector<Node> nodes;
    // Holds a NUL byte (or is the run of lines from one to the next
    // component, then without a name): kept as read, never read nor changed.
    bool damaged = false;

    static std::unique_ptr<Component> make(const QByteArray& name);
    std::unique_ptr<Component> clone() const;

    // Damaged components left out.
    QList<Component*> children(const QByteArray& name = {}) const;
    std::optional<IcsProperty> property(const QByteArray& name) const;
    QList<IcsProperty> properties(const QByteArray& name) const;
    // The UID, unescaped; empty when none.
    QString uid() const;

    // Replaces the first line of that name in place and drops the others of
    // the name; adds the line when there is none.
    void set(const IcsProperty& property);
    // Adds a line after the last property line (before any nested component).
    void add(const IcsProperty& property);
    // Removes every line of that name; how many went.
    int removeAll(const QByteArray& name);
    // Rewrites the lines of that name through `edit`, in order: it returns the
    // new line, or none to remove it.
    void rewrite(const QByteArray& name,
                 const std::function<std::optional<IcsProperty>(const IcsProperty&)>& edit);

    // Inserts the component after `after` (one of the children), else after
    // the last child, else at the end.
    Component* insert(std::unique_ptr<Component> child, const Component* after = nullptr);
    // Detaches a child; null when it is not one.
    std::unique_ptr<Component> take(const Component* child);
  };

  // What reading found. A refused text is not read at all.
  struct Notes {
    QString warning;
    bool refused = false;
  };

  // Reads the text. A NUL byte damages the component it sits in (the event,
  // not only its alarm): that component is kept as it was and not read, and
  // reading goes on at the next component of a calendar (or at the end of the
  // damaged one or of its calendar). The first NUL is told in `notes`.
  static IcsText parse(const QByteArray& bytes, Notes* notes = nullptr);
  // An empty VCALENDAR with VERSION and PRODID.
  static IcsText newCalendar();

  QByteArray serialize() const;
  // One component's text, as serialize() writes it.
  QByteArray serialize(const Component& component) const;

  // Lines written from now on end as those of `other` do: a file made of
  // lines taken from another one keeps a single line ending throughout.
  void endLinesAs(const IcsText& other) { eol_ = other.eol_; }

  Component& root() { return root_; }
  const Component& root() const { return root_; }
  QList<Component*> calendars() const;
  // VEVENT, VTODO or VTIMEZONE components directly in a VCALENDAR, or alone
  // at the top of the file; with a UID, only those of that UID. Components
  // the text stopped inside of, and damaged ones, are left out.
  QList<Component*> items(const QByteArray& kind, const std::optional<QString>& uid = std::nullopt) const;
  // The component (VCALENDAR or the file itself) an item sits in.
  Component* parentOf(const Component* item) const;
  // Events and to-dos left.
  int countOfItems() const;
  // Whether nothing is left but calendar wrappers: VCALENDARs holding their
  // own properties and zone definitions only, and blank lines around them.
  // Any other component (a journal, free/busy, an X- component, one cut
  // short or damaged) and any other text is something a file is kept for.
  bool holdsNothing() const;

 private:
  Component root_;
  QByteArray eol_ = "\r\n";
};
