#pragma once
// The "Partager ma légende" sheet: the exploit picker (with two exploits or
// more), the live preview of the legend card (the card itself scaled by 0.75,
// never the image), and the footer. The card is rendered into its
// 1080 × 1920 image, in the appearance of the sheet's window, when the sheet
// shows and each time the choice changes; until a rendering succeeds the
// footer waits ("Préparation…"), then its "Partager" offers to save the
// image as a PNG or to copy it with the share message.
//
// The sheet never closes itself: the close button calls `onClose`, and the
// presenter takes the sheet away.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/share/image_share.h"
#include "social/sharecard/share_card_sheet_model.h"
#include "social/sharecard/share_card_view.h"

class QAbstractButton;
class QVariantAnimation;
class ThemedText;

class ShareCardSheet : public QWidget {
  Q_OBJECT

 public:
  // Makes the shared image from the card, in an appearance; a null image
  // when it could not be made.
  using Renderer = std::function<QImage(const ShareCardView& card, Appearance appearance)>;

  static constexpr int kWidth = 430;

  ShareCardSheet(const TovikSyncPayload& payload, const QList<Quest>& quests,
                 const std::optional<QString>& initialQuestID, ShareCardContext context, ImageShare& share,
                 std::function<void()> onClose, QWidget* parent = nullptr);

  const ShareCardSheetModel& model() const { return model_; }
  ShareCardView* card() const { return card_; }
  QWidget* preview() const { return preview_; }
  QAbstractButton* closeButton() const { return close_; }
  // Absent with a single exploit.
  QAbstractButton* pickerButton() const { return picker_; }
  QAbstractButton* shareButton() const { return share_; }
  // The open popover's rows: the exploits, or the two ways of sharing.
  QList<QAbstractButton*> popoverRows() const;
  bool pickerOpen() const;
  bool shareMenuOpen() const;

  // The last image rendered; null until a rendering succeeds.
  const QImage& shareImage() const { return shareImage_; }
  QString footerText() const;
  // What the last save or copy did; empty before any.
  QString statusText() const;

  // Replaces how the image is made (tests make it fail).
  void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

  // As a click on the picker's row `index`: chosen, the list closed, the
  // card rendered again.
  void choose(int index);
  void togglePicker();
  void openShareMenu();
  void saveImage();
  void copyImage();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void renderCard();
  void refreshFooter();
  void refreshPicker();
  void closePopover();
  // Shows the list in a popover under `anchor`, in place of any other.
  void showList(QWidget* list, QWidget* anchor, bool isPicker);
  void report(const ImageShare::Outcome& outcome);

  ShareCardSheetModel model_;
  ImageShare& imageShare_;
  std::function<void()> onClose_;
  Renderer renderer_;
  ShareCardView* card_;
  QWidget* preview_;
  QAbstractButton* close_;
  QAbstractButton* picker_ = nullptr;
  QAbstractButton* share_;
  ThemedText* status_;
  QImage shareImage_;
  QPointer<QWidget> popover_;
  bool popoverIsPicker_ = false;
};
