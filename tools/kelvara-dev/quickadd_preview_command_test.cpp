// quickadd-preview, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(QuickAddPreviewCommand, PrintsTheTitleRowsAndSignatureOfASentence) {
  // A fixed Wednesday, so that "demain" is Thursday 22 May and the weekday names stay stable.
  const QStringList clock{QStringLiteral("quickadd-preview"), QStringLiteral("--now"),
                          QStringLiteral("2025-05-21T10:00:00+02:00"), QStringLiteral("--tz"),
                          QStringLiteral("Europe/Paris")};
  // An hour without an end gives a one-hour slot, 15:00 to 16:00. The signature joins the title,
  // each row as id:text, and the final mark with "‖". With no title and no rows it keeps their
  // places, as "∅" and an empty part. "--place" supplies the location row when the sentence names
  // none.
  const struct {
    QStringList arguments;
    QByteArray out;
  } cases[] = {
      {{QStringLiteral("Sport à Lyon le 30 juin 15h")},
       R"({"rows":[{"icon":"calendar","id":"date","rolls":true,"text":"lun. 30 juin · 15:00 → 16:00"},)"
       R"({"icon":"mappin.and.ellipse","id":"loc","rolls":false,"text":"Lyon"}],)"
       R"("signature":"Sport‖date:lun. 30 juin · 15:00 → 16:00‖loc:Lyon‖⚠","title":"Sport"})"},
      {{QStringLiteral("Bonjour")}, R"({"rows":[],"signature":"∅‖‖⚠","title":null})"},
      {{QStringLiteral("--place"), QStringLiteral("Gare"), QStringLiteral("Sport demain 15h")},
       R"({"rows":[{"icon":"calendar","id":"date","rolls":true,"text":"jeu. 22 mai · 15:00 → 16:00"},)"
       R"({"icon":"mappin.and.ellipse","id":"loc","rolls":false,"text":"Gare"}],)"
       R"("signature":"Sport‖date:jeu. 22 mai · 15:00 → 16:00‖loc:Gare‖⚠","title":"Sport"})"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r = dev_run::run(clock + c.arguments);
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, c.out + "\n") << c.arguments.join(u' ').toStdString();
  }
  // A sentence is required, and so are the clock options.
  EXPECT_EQ(dev_run::run(clock).status, 1);
  EXPECT_EQ(dev_run::run({QStringLiteral("quickadd-preview"), QStringLiteral("Sport")}).status, 1);
}

}  // namespace
