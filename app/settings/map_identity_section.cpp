/*
 * Builds the identity form and keeps it in step with the stores in both directions. User edits go
 * straight to the identity store, whose changed signal leads back to refresh(); signals from the
 * vault and Linear lead to refreshPickers(), which rebuilds both lists and the state of the
 * buttons. The loop ends there because what refresh() puts into the widgets is not written back:
 * the connections use signals raised by user actions, or the widget's signals are blocked
 * meanwhile.
 */
#include "app/settings/map_identity_section.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "app/ui/localized.h"
#include "services/linear/linear_auth_store.h"
#include "services/vault/vault_store.h"

namespace {

// The e-mail field: two lines tall, growing with its wrapped text up to four.
class EmailField : public QPlainTextEdit {
 public:
  explicit EmailField(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves on to the next control instead of being typed into the addresses.
    setTabChangesFocus(true);
    // Once the text is laid out again at the field's width.
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { QTimer::singleShot(0, this, &EmailField::fit); });
    fit();
  }

 protected:
  // A new width can change where lines wrap, so the height is worked out again after the base
  // class has laid out the text.
  void resizeEvent(QResizeEvent* event) override {
    QPlainTextEdit::resizeEvent(event);
    fit();
  }

 private:
  // Counts the wrapped lines of each paragraph, not just the line breaks. A paragraph not laid out
  // yet reports no lines and counts as one, so the early call from the constructor still gives a
  // usable height.
  void fit() {
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
      lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    // One line of text still shows two, three show three, and seven show four with the rest
    // reached by scrolling.
    const int shown = qBound(2, lines, 4);
    const QMargins margins = contentsMargins();
    const int height = shown * fontMetrics().lineSpacing() + int(2 * document()->documentMargin()) +
                       2 * frameWidth() + margins.top() + margins.bottom();
    // Changing the height brings a resize event, which calls fit() again; the comparison ends that
    // round trip once the height is right.
    if (height != this->height()) setFixedHeight(height);
  }
};

}  // namespace

QList<LinearTeamMember> MapIdentitySection::linearMembers(const QList<LinearTeamContext>& teams,
                                                          const QList<LinearIssue>& issues,
                                                          const QLocale& locale) {
  QHash<QString, LinearTeamMember> byID;
  for (const LinearTeamContext& team : teams) {
    for (const LinearTeamMember& member : team.members) byID.insert(member.id, member);
  }
  // Read after the teams, so for the same id the member carried by an issue replaces the one from
  // a team.
  for (const LinearIssue& issue : issues) {
    for (const LinearTeamMember& member : issue.teamMembers) byID.insert(member.id, member);
  }
  QList<LinearTeamMember> members = byID.values();
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(members.begin(), members.end(), [&](const LinearTeamMember& a, const LinearTeamMember& b) {
    const int order = collator.compare(a.label(), b.label());
    // Labels that differ only in case compare as equal here. The id then decides, since the hash
    // hands its values over in no fixed order and the list would otherwise shuffle between
    // rebuilds.
    return order != 0 ? order < 0 : a.id < b.id;
  });
  return members;
}

MapIdentitySection::MapIdentitySection(KingdomActorIdentityStore& identity, VaultStore* vault,
                                       LinearAuthStore* linear, QWidget* parent)
    : SettingsForm::Section(localized("Identité carte"), parent),
      identity_(identity),
      vault_(vault),
      linear_(linear) {
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("displayName"));
  name_->setMinimumWidth(240);
  addRow(QString(), localized("Nom principal"), name_);

  emails_ = new EmailField(this);
  emails_->setObjectName(QStringLiteral("emailAliases"));
  emails_->setMinimumWidth(240);
  addRow(QString(), localized("E-mails connus"), emails_);

  meetings_ = new SettingsForm::Switch(this);
  meetings_->setObjectName(QStringLiteral("animateMeetings"));
  meetings_->setAccessibleName(localized("Animer les RDV où je ne suis pas invité"));
  addRow(QString(), localized("Animer les RDV où je ne suis pas invité"), meetings_);

  profile_ = new QComboBox(this);
  profile_->setObjectName(QStringLiteral("familyProfile"));
  profileRow_ = addRow(QString(), localized("Profil Nestrova"), profile_);
  member_ = new QComboBox(this);
  member_->setObjectName(QStringLiteral("linearMember"));
  memberRow_ = addRow(QString(), localized("Compte Linear"), member_);

  auto* buttons = new QWidget(this);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  refreshVault_ = new QPushButton(localized("Rafraîchir Nestrova"), buttons);
  refreshVault_->setObjectName(QStringLiteral("refreshVault"));
  refreshLinear_ = new QPushButton(localized("Rafraîchir Linear"), buttons);
  refreshLinear_->setObjectName(QStringLiteral("refreshLinear"));
  buttonRow->addWidget(refreshVault_);
  buttonRow->addWidget(refreshLinear_);
  buttonRow->addStretch(1);
  addRow(buttons);

  setFooter(
      localized("Utilisé pour fusionner Nestrova, Linear, Guilde et les futurs connecteurs en un seul "
                "personnage sur la carte. Les e-mails peuvent être séparés par virgule, espace ou retour "
                "ligne. Si les RDV externes sont désactivés, seuls les rendez-vous contenant un de ces "
                "e-mails déplacent les sprites."));

  // textEdited is raised by typing but not by setText(), so refresh() can fill the field without
  // writing to the store.
  connect(name_, &QLineEdit::textEdited, &identity_, &KingdomActorIdentityStore::setDisplayName);
  // textChanged is also raised by setPlainText(), which is why refresh() blocks this field's
  // signals while it fills it.
  connect(emails_, &QPlainTextEdit::textChanged, this,
          [this] { identity_.setEmailAliasesText(emails_->toPlainText()); });
  connect(meetings_, &SettingsForm::Switch::clicked, &identity_,
          &KingdomActorIdentityStore::setAnimateCalendarMeetingsWithoutCurrentUser);
  // "Automatique" carries no identifier: choosing it removes the key.
  const auto chosen = [](QComboBox* box, int index) {
    // The first entry is added without data, so its itemData() is an invalid QVariant and becomes
    // nullopt; the other entries carry their id.
    const QVariant id = box->itemData(index);
    return id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
  };
  // activated is raised when the user picks an entry, not when refreshPickers() sets the index, so
  // rebuilding a list cannot overwrite the stored id.
  connect(profile_, &QComboBox::activated, this,
          [this, chosen](int index) { identity_.setFamilyProfileID(chosen(profile_, index)); });
  connect(member_, &QComboBox::activated, this,
          [this, chosen](int index) { identity_.setLinearMemberID(chosen(member_, index)); });
  connect(refreshVault_, &QPushButton::clicked, this, [this] {
    if (vault_) vault_->refresh();
  });
  connect(refreshLinear_, &QPushButton::clicked, this, [this] { refreshLinear(true); });
  if (vault_) {
    connect(vault_, &VaultStore::hasFolderChanged, this, &MapIdentitySection::refreshPickers);
    connect(vault_, &VaultStore::profilesChanged, this, &MapIdentitySection::refreshPickers);
  }
  if (linear_) {
    for (auto signal : {&LinearAuthStore::teamsChanged, &LinearAuthStore::issuesChanged,
                        &LinearAuthStore::isConnectedChanged, &LinearAuthStore::isLoadingChanged}) {
      connect(linear_, signal, this, &MapIdentitySection::refreshPickers);
    }
  }
  connect(&identity_, &KingdomActorIdentityStore::changed, this, &MapIdentitySection::refresh);
  // Gives the widgets their first values and hides the picker rows that have nothing to offer.
  refresh();
}

// The first show starts the loading; later shows, such as coming back to the page, do nothing
// because appeared_ stays set.
void MapIdentitySection::showEvent(QShowEvent* event) {
  SettingsForm::Section::showEvent(event);
  if (appeared_) return;
  appeared_ = true;
  // The lambda captures nothing and takes the section as a parameter: parameters are copied into
  // the coroutine's frame, whereas captures would disappear with the temporary lambda at the first
  // suspension.
  [](MapIdentitySection* self) -> QCoro::Task<> {
    QPointer<MapIdentitySection> alive(self);
    if (self->vault_ && self->vault_->hasFolder()) co_await self->vault_->refresh();
    // The section may have been destroyed while the vault was being read, so the pointer is
    // checked before any member is used. Linear's connection is also tested only now, after that
    // wait.
    if (alive && self->linear_ && self->linear_->isConnected()) co_await self->refreshLinear(false);
  }(this);
}

QCoro::Task<> MapIdentitySection::refreshLinear(bool force) {
  if (!linear_) co_return;
  // After the first wait only this local pointer is used, not a member, so the coroutine can go on
  // if the section is destroyed meanwhile.
  LinearAuthStore* linear = linear_;
  co_await linear->refreshWorkspaces(false);
  co_await linear->refresh(force);
}

void MapIdentitySection::refreshPickers() {
  const auto fill = [](QComboBox* box, const QList<std::pair<QString, QString>>& options,
                       const std::optional<QString>& selected) {
    // Clearing and refilling the box moves its current index; nobody should hear of those passing
    // states.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(localized("Automatique"));
    for (const auto& [id, label] : options) box->addItem(label, id);
    // A stored id no longer offered matches no option.
    box->setCurrentIndex(selected ? box->findData(*selected) : 0);
  };
  const bool hasFolder = vault_ && vault_->hasFolder();
  QList<std::pair<QString, QString>> profiles;
  if (hasFolder) {
    for (const VaultProfile& profile : vault_->profiles()) profiles.append({profile.id, profile.name});
  }
  fill(profile_, profiles, identity_.familyProfileID());
  profileRow_->setVisible(hasFolder);

  QList<std::pair<QString, QString>> members;
  if (linear_) {
    for (const LinearTeamMember& member : linearMembers(linear_->teams(), linear_->issues())) {
      members.append({member.id, member.label()});
    }
  }
  fill(member_, members, identity_.linearMemberID());
  // With no members the row is hidden, although the box still holds its "Automatique" entry.
  memberRow_->setVisible(!members.isEmpty());

  refreshVault_->setEnabled(hasFolder);
  // Follows isLoadingChanged, so the button is off during a load and comes back when it ends.
  refreshLinear_->setEnabled(linear_ && linear_->isConnected() && !linear_->isLoading());
}

void MapIdentitySection::refresh() {
  // Only a value changed elsewhere is put back: rewriting the field being
  // typed in would move its cursor.
  if (name_->text() != identity_.displayName()) name_->setText(identity_.displayName());
  if (emails_->toPlainText() != identity_.emailAliasesText()) {
    // Blocks the field's own signals, so textChanged does not write the text back to the store.
    // The document is a separate object and still reports the change, so the height is fitted as
    // usual.
    const QSignalBlocker quiet(emails_);
    emails_->setPlainText(identity_.emailAliasesText());
  }
  meetings_->setChecked(identity_.animateCalendarMeetingsWithoutCurrentUser());
  refreshPickers();
}
