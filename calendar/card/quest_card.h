#pragma once
// The quest card: a selected quest in read mode (its day, times, place,
// notes, threat and XP, with "Éditer" and "Supprimer"), or the form that
// creates a quest or edits one (title, day and times, all day, place, notes,
// with "Annuler" and "Enregistrer"). Saving and deleting go through the
// quest store; a repeating quest first asks which occurrences they reach.
// The form of an existing quest stays open until the store has answered:
// when the event is gone from the calendar it keeps what was typed and says
// so.
//
// The card owns no state of the screen: it tells the screen through its
// signals when it wants to close, when its form holds unsaved changes and
// when it enters or leaves its form.

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/link_services.h"
#include "app/place_services.h"
#include "calendar/card/location_block_model.h"
#include "calendar/card/pending_invite_model.h"
#include "calendar/card/quest_card_model.h"
#include "calendar/card/quest_edit_form.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/quest_store.h"

class AnimationTick;
class Preferences;
class QBoxLayout;
class RSVPRefresh;
class QVBoxLayout;

class QuestCard : public QWidget {
  Q_OBJECT

 public:
  QuestCard(QuestStore& store, Preferences& preferences, QTimeZone zone, std::function<QDateTime()> now,
            QWidget* parent = nullptr);

  // The form of a new quest, or of an existing one (closing it closes the card).
  void showEditor(const EditorMode& mode);
  // The quest in read mode, with what the store knows of its event;
  // "Éditer" turns the card into its form in place.
  void showQuest(const Quest& quest);
  // The same with the inputs given (a host that knows more of the quest).
  void showDetail(QuestCardInputs inputs);
  // The host's own editing of the event: with it, "Éditer" runs it and the
  // card never opens its own form for the shown quest.
  void setOnEdit(std::function<void(const Quest&)> onEdit);
  // The host's own deletion: with it, "Supprimer" runs it (for the shown
  // occurrence, without asking which ones) instead of the card's.
  void setOnDelete(std::function<void(const Quest&)> onDelete);
  // The occurrences every save of the shown quest reaches, without asking
  // (a host that edits its shown occurrence only); without it a repeating
  // quest asks.
  void setSaveSpan(std::optional<EventSpan> span) { saveSpan_ = span; }
  // Shares a card of the quest; without it, the card has no share button.
  void setOnShare(std::function<void(const Quest&)> onShare);
  // Answers the shown quest's invitation the host's way (its own week view):
  // the invitation block offers it when the card cannot answer in place.
  void setOnAccept(std::function<void(const Quest&)> onAccept);
  // What the card's buttons call for the shown quest, bound to it as it was
  // shown; empty without a shown quest (or a host that gave none). The
  // invitees' answers are fetched again on demand, without the 60-second
  // skip, only when this app sent an invitation for the quest.
  std::function<void()> onAccept() const;
  std::function<void()> onShare() const;
  std::function<QCoro::Task<>()> onRefreshRSVP() const;
  // Nothing shown.
  void clear();
  // The shown quest's form opened or closed from outside (the screen's edit
  // command, a closed card); an editor's form stays open.
  void beginEditing();
  void endEditing();
  // Closes the form as "Annuler" does (Escape), after asking whether to
  // drop its unsaved changes when it holds some.
  void requestClose();
  // The height of the header band, to line it up with the screen's toolbar.
  void setHeaderHeight(std::optional<double> height);
  // The services of the place block; without them the card shows none.
  // They must outlive the card.
  void setPlaceServices(const PlaceServices* services);
  // The services of the blocks that show or open links (the link, the
  // Linear ticket, the screenshots, the meeting); without them the card
  // shows none of them. They must outlive the card.
  void setLinkServices(const LinkServices* services);
  // What the edit form asks beside the fields: the invitation registry (an
  // existing quest's invitees), the address book, and the place
  // suggestions (else those of the place services). They must outlive the
  // card.
  void setEditServices(QuestEditServices services) { editServices_ = services; }
  // Hears every creation this card sends to the store, as it starts: the
  // task answers the new quest's id, or none when nothing was created.
  using CreationFollower = std::function<void(QCoro::Task<std::optional<QString>>)>;
  void setCreationFollower(CreationFollower follower) { creationFollower_ = std::move(follower); }
  // The frames the card's busy marks and refresh arrow turn with; without
  // it they stand still. It must outlive the card.
  void setAnimationTick(AnimationTick* tick) { tick_ = tick; }
  // The place block's model while the block shows.
  LocationBlockModel* placeModel() const { return placeModel_; }
  // The pending invitation's model while its block shows.
  PendingInviteModel* pendingInviteModel() const { return pendingModel_; }

  bool isEditing() const { return editing_; }
  bool isDirty() const { return dirty_; }
  bool isEmpty() const { return !inputs_; }
  const std::optional<Quest> quest() const;
  const QuestEditFields& fields() const { return fields_; }

 signals:
  // The card asks to be closed: a new quest saved or cancelled, or the
  // editor of an existing quest closed.
  void dismissed();
  // A new quest went to the store, or the store saved an edit.
  void saved();
  // A saved edit left the occurrence `before` as `after` (another time,
  // or another event when the series was split), as the store shows it now.
  void occurrenceSaved(const Quest& before, const Quest& after);
  // The quest's deletion went to the store.
  void deleted(const Quest& quest);
  void dirtyChanged(bool dirty);
  void editingChanged(bool editing);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Host { none, detail, editor };

  void rebuild();
  void buildHeader(QVBoxLayout* column);
  void buildReadRows(QVBoxLayout* column, const CardReading& reading);
  void buildLocationBlock(QVBoxLayout* column);
  void buildPendingInvite(QVBoxLayout* column);
  void takeInvitationAnswers();
  void buildReadBlocks(QVBoxLayout* column, const CardReading& reading);
  QWidget* linearButton(const QUrl& url);
  QWidget* shareButton();
  QWidget* chipPopover(ChipHover kind) const;
  std::optional<LocationBlockInputs> placeInputs() const;
  void buildForm(QVBoxLayout* column);
  void buildActions(QVBoxLayout* column);
  void enterEdit();
  void leaveEdit();
  void cancel();
  void save();
  QCoro::Task<> awaitSave(Quest before, QCoro::Task<QuestStore::EditOutcome> edit);
  void finishSave(const Quest& before, const QuestStore::EditOutcome& outcome);
  void setSaving(bool saving);
  void remove();
  void fieldsChanged();
  void setDirty(bool dirty);
  void setEditing(bool editing);

  QuestStore& store_;
  Preferences& preferences_;
  QTimeZone zone_;
  std::function<QDateTime()> now_;

  Host host_ = Host::none;
  std::optional<QuestCardInputs> inputs_;
  QuestEditFields fields_;
  QuestEditFields seeded_;  // the form's fields as it opened
  QString baseline_;
  bool saving_ = false;  // an edit waits for the store's answer
  QString notice_;       // why the form's last save wrote nothing
  bool editing_ = false;
  bool dirty_ = false;
  std::optional<double> headerHeight_;
  QPointer<QWidget> body_;
  QPointer<QWidget> saveButton_;
  const PlaceServices* places_ = nullptr;
  QuestEditServices editServices_;
  const LinkServices* links_ = nullptr;
  CreationFollower creationFollower_;
  std::function<void(const Quest&)> onEdit_;
  std::function<void(const Quest&)> onShare_;
  std::function<void(const Quest&)> onAccept_;
  std::function<void(const Quest&)> onDelete_;
  std::optional<EventSpan> saveSpan_;
  // Lives while the block shows the same place, start and GEO; its
  // resolution stops with it.
  QPointer<LocationBlockModel> placeModel_;
  // Lives while the pending block shows: its states belong to the occurrence
  // shown, not to one drawing of the card.
  QPointer<PendingInviteModel> pendingModel_;
  RSVPRefresh* rsvpRefresh_;
  AnimationTick* tick_ = nullptr;
};
