// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "social/sharecard/share_card_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImageReader>
#include <QTemporaryDir>

#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "platform/share/recording_image_share.h"
#include "social/sharecard/testing/share_card_samples.h"

namespace {

using namespace ShareCardSamples;

// A window with its overlay host, the sheet shown in it as a sheet.
struct Sheet {
  QWidget window;
  // Members are initialised in the order they are declared, so the window exists by the time the
  // host is given its address.
  OverlayHost* host = new OverlayHost(&window);
  RecordingImageShare share;
  int closed = 0;
  int renders = 0;
  ShareCardSheet* sheet = nullptr;

  explicit Sheet(const QList<Quest>& quests, std::optional<QString> initial = std::nullopt,
                 TovikSyncPayload payload = veteran(), bool failingRenderer = false) {
    // The default locale is global and the card's model reads it through QLocale(), so it is set
    // before the sheet is built. The destructor puts the C locale back, or later tests would run
    // in French.
    QLocale::setDefault(french());
    window.resize(1000, 760);
    sheet = new ShareCardSheet(payload, quests, initial, context(), share, [this] { ++closed; });
    // Installed before the sheet is shown, so that the first render already passes through it. The
    // counter rises before the image is made and so counts failed renders too.
    sheet->setRenderer([this, failingRenderer](const ShareCardView& card, Appearance appearance) {
      ++renders;
      return failingRenderer ? QImage() : card.render(appearance);
    });
    host->showSheet(sheet);
    window.show();
  }
  ~Sheet() { QLocale::setDefault(QLocale::c()); }
};

QList<Quest> day() {
  return {quest("a", at(5, 8), 30, QStringLiteral("Café")), quest("b", at(5, 10, 30)),
          quest("c", at(5, 17), 45, QStringLiteral("Sport"))};
}

TEST(ShareCardSheet, ASingleExploitHasNoPickerAndTheFooterWaitsForTheFirstImage) {
  Sheet s({}, std::nullopt, hero(), true);
  EXPECT_FALSE(s.sheet->pickerButton());
  EXPECT_EQ(s.sheet->card()->exploit(), ShareExploit::latest(hero()));
  // A lower bound, because the test leaves open how often a failing render is tried again.
  EXPECT_GE(s.renders, 1);
  EXPECT_EQ(s.sheet->footerText(), QStringLiteral("Préparation…"));
  EXPECT_FALSE(s.sheet->shareButton()->isEnabled());
  // Called directly, since clicking a disabled button does nothing: the menu itself has to refuse
  // while there is no image.
  s.sheet->openShareMenu();
  EXPECT_FALSE(s.sheet->shareMenuOpen());
}

TEST(ShareCardSheet, ShowingRendersTheChosenCardAndTheShareButtonAppears) {
  Sheet s(day(), QStringLiteral("c"));
  ASSERT_TRUE(s.sheet->pickerButton());
  EXPECT_EQ(s.sheet->model().chosenIndex(), 2);
  EXPECT_EQ(s.sheet->card()->exploit().pickerLabel, QStringLiteral("Sport"));
  // Exactly one render for showing the sheet; the preselected third quest must not cost a second
  // one.
  EXPECT_EQ(s.renders, 1);
  // The card's 360 × 640 points at the default scale of 3.
  EXPECT_EQ(s.sheet->shareImage().size(), QSize(1080, 1920));
  EXPECT_EQ(s.sheet->footerText(), QStringLiteral("Partager"));
  EXPECT_TRUE(s.sheet->shareButton()->isEnabled());
  // The preview is the card at 0.75: 270 × 480 and its padding.
  EXPECT_EQ(s.sheet->preview()->height(), 496);
}

TEST(ShareCardSheet, ChoosingARowClosesTheListAndRendersAgain) {
  Sheet s(day());
  EXPECT_EQ(s.sheet->model().chosenIndex(), 1);  // 10:30 is nearest 10:00
  s.sheet->pickerButton()->click();
  ASSERT_TRUE(s.sheet->pickerOpen());
  const QList<QAbstractButton*> rows = s.sheet->popoverRows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows.at(0)->text(), QStringLiteral("Café"));
  // The popover's outer widget is three parents above a row; three rows make it 126 high.
  EXPECT_EQ(rows.at(0)->parentWidget()->parentWidget()->parentWidget()->height(), 3 * 38 + 12);
  rows.at(2)->click();
  EXPECT_FALSE(s.sheet->pickerOpen());
  // The sheet itself is the overlay that remains.
  EXPECT_EQ(s.host->overlayCount(), 1);
  EXPECT_EQ(s.sheet->model().chosenIndex(), 2);
  EXPECT_EQ(s.sheet->card()->exploit().pickerLabel, QStringLiteral("Sport"));
  // One render for showing the sheet and one for the new choice.
  EXPECT_EQ(s.renders, 2);
  // Choosing the chosen row again only closes the list.
  s.sheet->togglePicker();
  // The rows are asked for again because the earlier ones belonged to a popover that has since
  // closed.
  s.sheet->popoverRows().at(2)->click();
  EXPECT_EQ(s.renders, 2);
  // The button toggles the list.
  s.sheet->pickerButton()->click();
  s.sheet->pickerButton()->click();
  EXPECT_FALSE(s.sheet->pickerOpen());
}

TEST(ShareCardSheet, AFailedRenderKeepsThePreviousImage) {
  Sheet s(day());
  const QImage first = s.sheet->shareImage();
  ASSERT_FALSE(first.isNull());
  // Swapped after the first image exists, so that only the next render fails.
  s.sheet->setRenderer([](const ShareCardView&, Appearance) { return QImage(); });
  s.sheet->choose(0);
  // The choice moves on although no new image came; the earlier image stays and the footer stays
  // ready.
  EXPECT_EQ(s.sheet->model().chosenIndex(), 0);
  EXPECT_EQ(s.sheet->shareImage(), first);
  EXPECT_EQ(s.sheet->footerText(), QStringLiteral("Partager"));
}

TEST(ShareCardSheet, TheImageTakesTheWindowsAppearance) {
  Sheet s(day());
  const QImage light = s.sheet->shareImage();
  s.window.setPalette(Theme::palette(Appearance::dark));
  // The new palette shows in the share image only after another render, and choosing a different
  // row causes one.
  s.sheet->choose(0);
  const QImage dark = s.sheet->shareImage();
  // Pixel (540, 30) is the card's point (180, 10) at scale 3, inside the rim near the top centre.
  EXPECT_GT(QColor(light.pixel(540, 30)).lightness(), 200);
  EXPECT_LT(QColor(dark.pixel(540, 30)).lightness(), 60);
}

TEST(ShareCardSheet, SavingWritesThePngAndSaysWhereOrWhatFailed) {
  QTemporaryDir dir;
  Sheet s(day());
  // Stands in for the path picked in the save dialog; an empty optional means the dialog was
  // cancelled.
  s.share.savePath = dir.filePath(QStringLiteral("legende.png"));
  s.sheet->shareButton()->click();
  ASSERT_TRUE(s.sheet->shareMenuOpen());
  const QList<QAbstractButton*> rows = s.sheet->popoverRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.at(0)->text(), QStringLiteral("Enregistrer l'image…"));
  EXPECT_EQ(rows.at(1)->text(), QStringLiteral("Copier l'image"));
  rows.at(0)->click();
  EXPECT_FALSE(s.sheet->shareMenuOpen());
  EXPECT_EQ(s.share.proposedNames(), QStringList{QStringLiteral("Ma légende — Aldric le Brave.png")});
  // Read back from disk, so the file has to be a decodable image of full size.
  QImageReader reader(*s.share.savePath);
  const QImage saved = reader.read();
  EXPECT_EQ(saved.size(), QSize(1080, 1920));
  EXPECT_EQ(s.sheet->statusText(), QStringLiteral("Image enregistrée\u00A0: legende.png"));

  // The folder `absent` does not exist, so writing fails, and the failure must not leave the
  // folder behind.
  s.share.savePath = dir.filePath(QStringLiteral("absent/legende.png"));
  s.sheet->saveImage();
  EXPECT_TRUE(s.sheet->statusText().startsWith(QStringLiteral("Échec du partage\u00A0: ")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
  // Cancelling the dialog says nothing.
  s.share.savePath = std::nullopt;
  s.sheet->saveImage();
  // The status still held the failure from the step before, so cancelling has to clear it.
  EXPECT_EQ(s.sheet->statusText(), QString());
}

TEST(ShareCardSheet, CopyingPutsTheImageAndTheMessageOnTheClipboard) {
  Sheet s(day());
  s.sheet->shareButton()->click();
  s.sheet->popoverRows().at(1)->click();
  EXPECT_EQ(s.share.clipboardImage().size(), QSize(1080, 1920));
  // KELVARA_WEBSITE is joined to the text at compile time and must therefore expand to a string
  // literal.
  EXPECT_EQ(s.share.clipboardText(), QStringLiteral("Forge ta légende sur " KELVARA_WEBSITE));
  EXPECT_EQ(s.sheet->statusText(), QStringLiteral("Image copiée dans le presse-papiers"));
}

TEST(ShareCardSheet, TheCloseButtonAsksThePresenter) {
  Sheet s(day());
  // Closing is reported through the callback given to the sheet's constructor, which `closed`
  // counts.
  s.sheet->closeButton()->click();
  EXPECT_EQ(s.closed, 1);
}

}  // namespace
