#pragma once
// Texts of a catalogue that depend on nothing but the language (Loc), looked
// up and given their typography once per table of Loc, the first time the
// catalogue is read in that language (from whichever thread), and shared
// after: a catalogue keeps one PerLanguage as a function-local static and
// reads its value in the current language with get(). A key found missing
// while building is noted again at each get() while a Loc::MissingKeys is
// alive, as a lookup of it would be.

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace Loc {

// The tables a language can read from: French (every "fr…" language, and
// any language without a table of its own), then each compiled language.
inline constexpr qsizetype kTableCount = 2;
// Which of them the current language reads from.
qsizetype tableIndex();

// Runs `build` in the language of table `index`, and gives back the keys it
// found missing there (with their French), as MissingKeys would note them.
QList<std::pair<QString, QString>> buildInTable(qsizetype index, const std::function<void()>& build);
// Notes again keys a build found missing, for a MissingKeys alive now and
// for a table being built from this one.
void noteMissing(const QList<std::pair<QString, QString>>& keys);

// One text of a kept table that notes its own miss when handed out, not
// when the table is built: for a table of which a lookup reaches only some
// entries, where a missing entry no one reaches must not be reported.
class KeptText {
 public:
  KeptText() = default;
  // The text of `key` in the current language; to be called while building.
  KeptText(const QString& key, const QString& french);
  const QString& get() const {
    if (!missing_.isEmpty()) noteMissing(missing_);
    return text_;
  }

 private:
  QString text_;
  QList<std::pair<QString, QString>> missing_;
};

template <class T>
class PerLanguage {
 public:
  explicit PerLanguage(std::function<T()> build) : build_(std::move(build)) {}
  PerLanguage(const PerLanguage&) = delete;
  PerLanguage& operator=(const PerLanguage&) = delete;

  const T& get() const {
    const qsizetype index = tableIndex();
    Slot& slot = slots_[index];
    std::call_once(slot.once,
                   [&] { slot.missing = buildInTable(index, [&] { slot.value.emplace(build_()); }); });
    if (!slot.missing.isEmpty()) noteMissing(slot.missing);
    return *slot.value;
  }

 private:
  struct Slot {
    std::once_flag once;
    std::optional<T> value;
    QList<std::pair<QString, QString>> missing;
  };
  std::function<T()> build_;
  mutable std::array<Slot, kTableCount> slots_;
};

}  // namespace Loc
