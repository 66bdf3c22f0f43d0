#include "social/invitations/invitee_field.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/ui/themed_text.h"

namespace {

// Proposals from a list, at once; an address book that refused access
// proposes nothing.
struct FieldBed {
  QList<ContactSuggestion> book;
  bool refused = false;
  InviteeFieldModel* model = new InviteeFieldModel(
      [this](QString query) -> QCoro::Task<QList<ContactSuggestion>> {
        QList<ContactSuggestion> out;
        if (refused || query.trimmed().isEmpty()) co_return out;
        for (const ContactSuggestion& s : book)
          if (s.name.contains(query, Qt::CaseInsensitive) || s.email.contains(query, Qt::CaseInsensitive))
            out.append(s);
        co_return out;
      },
      [this] { return refused; });
  InviteeField field{model};

  FieldBed() {
    model->setParent(&field);
    settle();
  }
  void type(const QString& text) {
    field.textField()->clear();
    QTest::keyClicks(field.textField(), text);
    settle();
  }
  // The rows a rebuild replaced are gone.
  static void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class T>
  QList<T*> named(const char* name) const {
    return field.findChildren<T*>(QString::fromLatin1(name));
  }
  QStringList texts(const char* name) const {
    QStringList out;
    for (QWidget* w : named<QWidget>(name))
      for (ThemedText* t : w->findChildren<ThemedText*>()) out.append(t->text());
    return out;
  }
};

TEST(InviteeField, OffersToInviteAnAddressOrAddAName) {
  FieldBed bed;
  bed.type(QStringLiteral("equipe@example.org"));
  EXPECT_EQ(bed.texts("inviteeField.invite"), QStringList{QStringLiteral("Inviter equipe@example.org")});
  bed.named<QAbstractButton>("inviteeField.invite").first()->click();
  bed.settle();
  EXPECT_EQ(bed.model->invitees().size(), 1);
  EXPECT_TRUE(bed.field.textField()->text().isEmpty());
  bed.type(QStringLiteral("EQUIPE@example.org"));
  EXPECT_TRUE(bed.named<QWidget>("inviteeField.invite").isEmpty());

  bed.type(QStringLiteral("M"));
  EXPECT_TRUE(bed.named<QWidget>("inviteeField.companion").isEmpty());
  bed.type(QStringLiteral("Ma"));
  EXPECT_EQ(bed.texts("inviteeField.companion"),
            QStringList{QStringLiteral("Ajouter «\u00A0Ma\u00A0» comme compagnon (sans invitation)")});
  QTest::keyClick(bed.field.textField(), Qt::Key_Return);
  bed.settle();
  EXPECT_EQ(bed.model->companions(), QStringList{QStringLiteral("Ma")});
  EXPECT_EQ(bed.texts("inviteeField.chips"),
            (QStringList{QStringLiteral("equipe@example.org"), QStringLiteral("👥 Ma")}));
}

TEST(InviteeField, ShowsThePeopleTheCalendarListsFirstWithoutACross) {
  FieldBed bed;
  bed.model->setEntries({{QStringLiteral("ana@x.fr"), std::nullopt}}, {QStringLiteral("Ma")});
  bed.model->setAttendees({{QStringLiteral("paul@x.fr"), QStringLiteral("Paul Leroy")},
                           {QStringLiteral("compta@x.fr"), std::nullopt}});
  bed.settle();
  EXPECT_EQ(bed.texts("inviteeField.chips"),
            (QStringList{QStringLiteral("Paul Leroy"), QStringLiteral("compta@x.fr"),
                         QStringLiteral("ana@x.fr"), QStringLiteral("👥 Ma")}));
  EXPECT_EQ(bed.named<QWidget>("inviteeField.attendee").size(), 2);
  for (QWidget* attendee : bed.named<QWidget>("inviteeField.attendee"))
    EXPECT_EQ(attendee->findChild<QAbstractButton*>(QStringLiteral("inviteeField.remove")), nullptr);
  EXPECT_EQ(bed.named<QWidget>("inviteeField.remove").size(), 2);  // the invitee's and the companion's
}

TEST(InviteeField, ListsProposalsWithSeparatorsBetween) {
  FieldBed bed;
  bed.book = {{QStringLiteral("Salomé Roux"), QStringLiteral("salome@x.fr")},
              {QString(), QStringLiteral("salle@x.fr")},
              {QStringLiteral("Sam"), QStringLiteral("sam@x.fr")}};
  bed.model->setEntries({{QStringLiteral("sam@X.fr"), std::nullopt}}, {});
  bed.type(QStringLiteral("sa"));
  EXPECT_EQ(bed.named<QWidget>("inviteeField.suggestion").size(), 2);  // Sam is invited already
  EXPECT_EQ(bed.named<QWidget>("inviteeField.separator").size(), 1);   // none after the last
  EXPECT_EQ(bed.texts("inviteeField.suggestions"),
            (QStringList{QStringLiteral("Salomé Roux"), QStringLiteral("salome@x.fr"),
                         QStringLiteral("salle@x.fr")}));
  bed.named<QAbstractButton>("inviteeField.suggestion").first()->click();
  bed.settle();
  EXPECT_EQ(bed.model->invitees().last(),
            (CalendarInvitee{QStringLiteral("salome@x.fr"), QStringLiteral("Salomé Roux")}));
  EXPECT_TRUE(bed.named<QWidget>("inviteeField.suggestions").isEmpty());
}

TEST(InviteeField, SaysWhenContactsAreRefused) {
  FieldBed bed;
  bed.refused = true;
  bed.model->setEntries({}, {});
  EXPECT_EQ(bed.named<QWidget>("inviteeField.accessRefused").size(), 1);
  bed.type(QStringLiteral("sa"));
  EXPECT_TRUE(bed.named<QWidget>("inviteeField.accessRefused").isEmpty());
}

}  // namespace
