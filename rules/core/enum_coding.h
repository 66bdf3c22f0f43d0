#pragma once
// Enumerations with string raw values: one table per enum, and the generic
// toString / fromString / allCases over it. Raw values match exactly.
//
//   enum class Slot { tete, main, talisman };
//   template <> struct EnumTable<Slot> {
//     static constexpr EnumCase<Slot> cases[] = {
//       {Slot::tete, "tete"}, {Slot::main, "main"}, {Slot::talisman, "talisman"}};
//   };

#include <QList>
#include <QString>
#include <optional>

template <class E>
struct EnumCase {
  E value;
  const char* raw;  // UTF-8
};

template <class E>
struct EnumTable;  // specialise with `static constexpr EnumCase<E> cases[]`

template <class E>
QString toString(E value) {
  for (const auto& c : EnumTable<E>::cases) {
    if (c.value == value) return QString::fromUtf8(c.raw);
  }
  return {};
}

template <class E>
std::optional<E> fromString(const QString& raw) {
  for (const auto& c : EnumTable<E>::cases) {
    if (raw == QString::fromUtf8(c.raw)) return c.value;
  }
  return std::nullopt;
}

template <class E>
QList<E> allCases() {
  QList<E> out;
  for (const auto& c : EnumTable<E>::cases) out.append(c.value);
  return out;
}
