/*
 * Checks that a quest is found for its own signature and for no other. Signatures are made from
 * one base and changed in a single respect, and each quest carries a telling id, so the id that
 * comes back shows which entry was found. One test covers signatures that differ, the other
 * signatures that compare equal although their numbers have different bits.
 */
#include "data/known_quests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Signature = QuestEngine::InputSignature;

// The optional fields are filled in so that a change can take them away; the fields left at their
// defaults are those that a change below sets.
Signature baseSignature() {
  Signature s;
  s.id = QStringLiteral("evt-1");
  s.title = QStringLiteral("Réunion produit");
  s.notes = QStringLiteral("ordre du jour");
  s.start = Instant{1000};
  s.end = Instant{4600};
  s.location = QStringLiteral("Salle Verte");
  s.attendees = 3;
  s.intensity = 0.5;
  s.timeZoneId = QStringLiteral("Europe/Paris");
  s.language = QStringLiteral("fr");
  return s;
}

// The id is enough to tell which quest came back.
Quest questNamed(const QString& id) {
  Quest q;
  q.id = id;
  return q;
}

// A quest is reused only for what it was forged from: a signature that
// differs in any one field (or where one text ends and the next begins) is
// another, and finds nothing until it is added with its own quest.
TEST(KnownQuests, EverySignatureFieldTellsQuestsApart) {
  // Each change is applied to a fresh base, so the changes never add up.
  const std::vector<std::pair<const char*, std::function<void(Signature&)>>> changes = {
      {"id", [](Signature& s) { s.id += u'x'; }},
      {"title", [](Signature& s) { s.title = QStringLiteral("Réunion produits"); }},
      {"text boundary",
       [](Signature& s) {
         // Joined together, id and title read "evt-1Réunion produit" as in the base; only the
         // place of the boundary differs.
         s.id = QStringLiteral("evt-1Réunion");
         s.title = QStringLiteral(" produit");
       }},
      {"notes absent", [](Signature& s) { s.notes.reset(); }},
      {"notes empty", [](Signature& s) { s.notes = QString(); }},
      {"start", [](Signature& s) { s.start = Instant{1001}; }},
      {"end", [](Signature& s) { s.end = Instant{4601}; }},
      {"all day", [](Signature& s) { s.allDay = true; }},
      {"location absent", [](Signature& s) { s.location.reset(); }},
      {"attendees", [](Signature& s) { s.attendees = 4; }},
      {"intensity", [](Signature& s) { s.intensity = 0.75; }},
      {"intensity absent", [](Signature& s) { s.intensity.reset(); }},
      {"needs response", [](Signature& s) { s.needsResponse = true; }},
      {"mode", [](Signature& s) { s.mode = RPGMode::comic; }},
      {"zone", [](Signature& s) { s.timeZoneId = QStringLiteral("UTC"); }},
      {"language", [](Signature& s) { s.language = QStringLiteral("en"); }},
  };
  KnownQuests known;
  // Only the base is known during the first loop, so finding a quest for a changed signature would
  // mean that its key had met the base's.
  known.add({questNamed(QStringLiteral("base"))}, {baseSignature()});
  for (const auto& [field, change] : changes) {
    SCOPED_TRACE(field);
    Signature changed = baseSignature();
    change(changed);
    // Guards the test itself: a change that left the signature equal to the base would prove
    // nothing about the key.
    ASSERT_NE(changed, baseSignature());
    EXPECT_FALSE(known.contains(changed));
    EXPECT_EQ(known.find(changed), nullptr);
  }
  for (const auto& [field, change] : changes) {
    Signature changed = baseSignature();
    change(changed);
    known.add({questNamed(QString::fromLatin1(field))}, {changed});
  }
  // Two signatures with the same key would count once and make the size fall short: 16 changes and
  // the base give 17.
  EXPECT_EQ(known.size(), qsizetype(changes.size()) + 1);
  for (const auto& [field, change] : changes) {
    SCOPED_TRACE(field);
    Signature changed = baseSignature();
    change(changed);
    const Quest* quest = known.find(changed);
    // Stops the test before a null pointer is read below.
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->id, QString::fromLatin1(field));
  }
  // The additions since then must not have replaced or moved the base's quest.
  ASSERT_NE(known.find(baseSignature()), nullptr);
  EXPECT_EQ(known.find(baseSignature())->id, QStringLiteral("base"));
}

// Signatures that compare equal find the same quest, and the first quest
// added for a signature stays.
TEST(KnownQuests, EqualSignaturesFindTheSameQuest) {
  Signature zero = baseSignature();
  zero.intensity = 0.0;
  Signature negativeZero = baseSignature();
  negativeZero.intensity = -0.0;
  Signature odd = baseSignature();
  odd.intensity = std::numeric_limits<double>::quiet_NaN();
  Signature otherOdd = baseSignature();
  // The minus sign gives a not-a-number with other bits, which must still lead to the same key.
  otherOdd.intensity = -std::numeric_limits<double>::quiet_NaN();
  // The signatures must compare equal first, since keys have to agree only for equal signatures; a
  // plain comparison of two not-a-numbers would be false.
  ASSERT_EQ(zero, negativeZero);
  ASSERT_EQ(odd, otherOdd);

  KnownQuests known;
  known.add({questNamed(QStringLiteral("zero")), questNamed(QStringLiteral("odd"))}, {zero, odd});
  // The key of -0.0 is already known from 0.0, so "later" is dropped: the lookup below still gives
  // "zero", and the size stays at 2.
  known.add({questNamed(QStringLiteral("later"))}, {negativeZero});
  ASSERT_NE(known.find(negativeZero), nullptr);
  EXPECT_EQ(known.find(negativeZero)->id, QStringLiteral("zero"));
  ASSERT_NE(known.find(otherOdd), nullptr);
  EXPECT_EQ(known.find(otherOdd)->id, QStringLiteral("odd"));
  EXPECT_EQ(known.size(), 2);
}

}  // namespace
