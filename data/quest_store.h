#pragma once
// The quests of the calendar window the user is looking at: the one object
// every screen reads. A load reads the window's events from the calendar
// store (on a worker), adds the integration pipeline's calendar items,
// reconciles the two, drops the events just deleted, forges each event into
// a quest (reusing the quests of unchanged events) and publishes the timed
// and all-day quests with a status line; without access or without any
// event it shows the demo day instead.
//
// Loads and calendar writes run one after another on one chain, in the order
// they were asked for. Published state changes only on the main thread.
//
// Occurrences of a repeating event share its identifier (and so their
// quest's id): everything the store keys by event uses the identifier and
// the occurrence's start together, so each occurrence keeps its identity.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/edited_event.h"
#include "data/google_calendar_meet_creating.h"
#include "data/google_calendar_time_updating.h"
#include "data/integration_sources.h"
#include "data/invitation_relay.h"
#include "data/kept_window.h"
#include "data/known_quests.h"
#include "data/load_chain.h"
#include "data/microsoft_calendar_time_updating.h"
#include "data/move_receipt.h"
#include "data/peon_voice_playing.h"
#include "data/quest_notifier.h"
#include "data/quest_source.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/event_store/event_store.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/calendar_deletion_tombstone.h"
#include "rules/calendar/calendar_set.h"
#include "rules/calendar/google_calendar_event_target.h"
#include "rules/calendar/invite_record.h"
#include "rules/calendar/parsed_recurrence.h"
#include "rules/calendar/place.h"
#include "rules/calendar/recurrence_rule.h"
#include "rules/calendar/rsvp_entry.h"
#include "rules/core/date_interval.h"
#include "rules/integrations/source_read_state.h"
#include "rules/quest/day_event.h"
#include "rules/quest/event_table.h"
#include "rules/quest/quest.h"
#include "rules/quest/quest_engine.h"
#include "rules/quest/rpg_mode.h"

class InviteRegistry;
class InviteRSVPService;

class QuestStore : public QObject {
  Q_OBJECT
  Q_PROPERTY(QList<Quest> quests READ quests WRITE setQuests NOTIFY questsChanged)
  Q_PROPERTY(QList<Quest> allDayQuests READ allDayQuests WRITE setAllDayQuests NOTIFY allDayQuestsChanged)
  Q_PROPERTY(QuestSource source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(QString statusLine READ statusLine WRITE setStatusLine NOTIFY statusLineChanged)
  Q_PROPERTY(
      std::optional<QString> inviteToast READ inviteToast WRITE setInviteToast NOTIFY inviteToastChanged)
  Q_PROPERTY(QSet<QString> hiddenCalendarIDs READ hiddenCalendarIDs NOTIFY hiddenCalendarIDsChanged)
  Q_PROPERTY(QList<CalendarSet> calendarSets READ calendarSets NOTIFY calendarSetsChanged)
  Q_PROPERTY(std::optional<QString> activeSetID READ activeSetID NOTIFY activeSetIDChanged)

 public:
  // What the store is built over; fixed for its life.
  struct Services {
    EventStore& calendarStore;
    Preferences& preferences;
    CloudKeyValueStore& cloud;
    const Clock& clock;  // now, and the user's zone for days and forging
    Scheduler& scheduler;
    IntegrationSources& integrations;
    QuestNotifier& notifier;
    // The backend's writes to Google Calendar and Outlook. Where none is
    // wired, a write to those calendars fails with the reason on the status
    // line.
    GoogleCalendarTimeUpdating* googleBackend = nullptr;
    GoogleCalendarMeetCreating* googleMeet = nullptr;
    MicrosoftCalendarTimeUpdating* microsoftBackend = nullptr;
    // The cue after each successful write; silent when absent.
    PeonVoicePlaying* voice = nullptr;
    // Which Google event stands behind a quest, asked instead of the
    // pipeline's items when set (its "none" included).
    std::function<std::optional<GoogleCalendarEventTarget>(const Quest&)> googleTargetResolver;
    // Run after a successful Google move instead of the Google sync and the
    // pipeline's forced refresh.
    std::function<QCoro::Task<>()> googlePostUpdateSync;
    // The invitation registry and the answering service, read by the
    // announcer of pending invitations.
    InviteRegistry* invitations = nullptr;
    InviteRSVPService* invitationAnswers = nullptr;
    // Without it (or without the registry) no invitation is sent or read.
    InvitationRelay* invitationRelay = nullptr;
    // Where the window forged last is kept between runs (see kept_window.h):
    // the first window of a start, when nothing it was made from changed
    // since, is then shown without being read and forged again. Empty: every
    // start reads and forges its window.
    QString keptWindowFile;
  };

  // The events of a window split by their all-day flag, each in order.
  struct DayEvents {
    QList<DayEvent> timed;
    QList<DayEvent> allDay;
    // Series with more occurrences in the window than the calendar store
    // lists (a runaway rule), each shown once.
    qsizetype crowdedSeries = 0;
    // What the read was made from (see readKey); empty when the calendar
    // store cannot tell.
    QByteArray readKey;
    // The calendars' files the read went without (EventListing::unreadFiles).
    qsizetype unreadFiles = 0;
  };

  // What turning a calendar-store event into a DayEvent needs beside it.
  struct ConversionContext {
    QHash<QString, StoreCalendar> calendars;  // by identifier
    // The user's own addresses, folded: an attendee with one of them is the
    // user (files carry no "this is you" flag).
    QSet<QString> ownAddresses;
  };

  // Reads the hidden calendars and calendar sets from the preferences and
  // follows outside changes of the calendars and of the shared store. Loads
  // nothing.
  explicit QuestStore(Services services, QObject* parent = nullptr);
  // Waits for the calendar read or write running on a worker, if any; a load
  // still queued then ends without loading.
  ~QuestStore() override;

  // The store's clock: what "today" is for the window's callers.
  const Clock& clock() const { return clock_; }
  // What the store waits with; the screens that keep it fresh wait with it too.
  Scheduler& scheduler() const { return scheduler_; }
  // The connected services' items the store merges as quests.
  IntegrationSources& integrations() const { return integrations_; }
  // The preferences the store reads (reminder offsets, calendar sets...).
  const Preferences& preferences() const { return preferences_; }
  // The shared key-value store and the notifier the store was built over.
  CloudKeyValueStore& cloud() const { return cloud_; }
  QuestNotifier& notifier() const { return notifier_; }
  // The service that answers the invitations the user received; none where
  // none is wired.
  InviteRSVPService* invitationAnswers() const { return invitationAnswers_; }

  // Published state.
  QList<Quest> quests() const { return quests_; }
  QList<Quest> allDayQuests() const { return allDayQuests_; }
  QuestSource source() const { return source_; }
  // The last status, followed by the calendar notice and the standing
  // warning when there are.
  QString statusLine() const;
  // What the calendars could not give the window: the folder that cannot be
  // read, or the files left out or read in part (where the log names them);
  // none when the last load read everything. It stays until a load reads
  // clean.
  std::optional<QString> calendarNotice() const;
  std::optional<QString> inviteToast() const { return inviteToast_; }
  QSet<QString> hiddenCalendarIDs() const { return hiddenCalendarIDs_; }
  QList<CalendarSet> calendarSets() const { return calendarSets_; }
  std::optional<QString> activeSetID() const { return activeSetID_; }
  // The reminders of the coming week's quests (and of those begun in the
  // past week with an alarm still ahead) as the notifications take them, by
  // quest id or by one occurrence (QuestNotificationPlan::offsetsOf
  // finds a quest's), in minutes before the start: the app's list of each
  // event, else the calendar's alarms; a quest the table does not name has
  // the notifier's default. Taken by the notification pass that follows each
  // change of the quests: none from the change until that pass took them.
  std::optional<QHash<QString, QList<qint64>>> upcomingReminders() const;
  void setQuests(const QList<Quest>& quests);
  void setAllDayQuests(const QList<Quest>& quests);
  void setSource(QuestSource source);
  void setStatusLine(const QString& line);
  // A warning that stays on the status line whatever the store says next (a
  // folder the app cannot write into); empty removes it.
  void setStandingWarning(const QString& warning);
  void setInviteToast(const std::optional<QString>& toast);

  // The window last asked for (none before the first load) and its label.
  std::optional<DateInterval> currentInterval() const { return currentInterval_; }
  // The day a screen last showed the user (the calendar's page, the
  // kingdom's weeks): a window placed for it is not pulled back to today
  // by the menu-bar clock, which would empty the page the user reads.
  void setViewedDate(const QDateTime& date) { viewedDate_ = date; }
  std::optional<QDateTime> viewedDate() const { return viewedDate_; }
  // The part of it whose quests are published: the week shown first while
  // the rest of the window is read, then the window (none before the first
  // load has published).
  std::optional<DateInterval> publishedInterval() const { return publishedInterval_; }
  QString currentLabel() const { return currentLabel_; }

  // --- Narrative mode, shared with the other installations ---
  // "rpg_mode" of the preferences, else of the shared store; a missing or
  // unknown value gives the first mode (an unknown local value does not fall
  // back to the shared one).
  static RPGMode syncedMode(const Preferences& preferences, const CloudKeyValueStore& cloud);
  RPGMode syncedMode() const { return syncedMode(preferences_, cloud_); }
  // Writes the mode to both stores; neither reloads nor forges again.
  static void setSyncedMode(Preferences& preferences, CloudKeyValueStore& cloud, RPGMode mode);

  // --- Loading the window ---
  // Loads the window around the date unless the current one reaches
  // `preloadDays` days before and `preloadDays` + 1 days after its day.
  // True when it loaded (after the load has run).
  QCoro::Task<bool> ensureWindow(QDateTime date, int halfDays, int preloadDays);
  // From 00:00 `halfDays` days before the date's day to 00:00 `halfDays` + 1
  // days after it, labelled "Calendrier".
  QCoro::Task<> loadWindow(QDateTime date, int halfDays);
  // Queues a load of exactly this window behind every load and write already
  // queued; returns once it has run, or once its turn came after another
  // load was asked for (which then does its work). Never fails.
  QCoro::Task<> load(DateInterval interval, QString label);
  // The same window with its label again; nothing before the first load.
  QCoro::Task<> reloadCurrentWindow();
  // A page turned to another week of the window before the window is shown
  // whole would stay empty until it is: that week is shown next. A load
  // still waiting shows it first; one reading its own first week gives way
  // to the same window with this week first; one reading or forging the
  // rest goes on, this week read and shown beside it. Nothing when that
  // week is shown or on its way, or lies outside the window.
  void showWeekSoon(const QDateTime& date);
  // Finishes once every load and write queued so far has run.
  QFuture<void> whenIdle() const { return loadChain_.tail(); }
  // The Monday-to-Monday week of the instant in the zone.
  static DateInterval weekInterval(const QDateTime& instant, const QTimeZone& zone);
  // How long after the last window to keep (and once no load runs) it is
  // written: a window is kept for the next start, and the user turning
  // pages across windows would otherwise have each one written.
  static constexpr std::chrono::seconds kKeepAfter{10};
  // The largest window (in events) that the store's end still keeps, or
  // lets its write under way finish: a larger one takes a second or more of
  // a busy core to write, which a quit does not wait for (the copy kept
  // before stays, and the next start reads the calendars again).
  static constexpr qsizetype kKeptAtEndMost = 5000;

  // The window's events of the visible calendars, in the store's order.
  // Any thread; reads files.
  // `crowdedSeries`, when given, receives how many of them stand for a series
  // listed once. Once `cancelled` is set the read gives up and answers
  // nothing.
  // `readKey`, when given, receives what the read was made from (see
  // readKey()), and `unreadFiles` how many files it went without. With
  // `allDay` given, the all-day events go there and the timed ones are
  // answered, each list the size of its events.
  static QList<DayEvent> visibleEvents(EventStore& store, const DateInterval& interval,
                                       const QSet<QString>& hidden, const QSet<QString>& ownAddresses,
                                       qsizetype* crowdedSeries = nullptr,
                                       const std::atomic<bool>* cancelled = nullptr,
                                       QByteArray* readKey = nullptr, qsizetype* unreadFiles = nullptr,
                                       QList<DayEvent>* allDay = nullptr);
  // The same, split into timed and all-day, content duplicates removed;
  // with `withReadKey`, what the read was made from too (only a window
  // that may be kept needs it, and it costs a look over every file known).
  static DayEvents fetchDayEvents(EventStore& store, const DateInterval& interval,
                                  const QSet<QString>& hidden, const QSet<QString>& ownAddresses,
                                  const std::atomic<bool>* cancelled = nullptr, bool withReadKey = false);
  // A digest of what a read of the window is made from: the calendar
  // store's content key, the calendars read, the window, the hidden
  // calendars and the user's addresses. Equal keys, equal reads. Empty when
  // the content key is.
  static QByteArray readKey(const QByteArray& contentKey, const QList<StoreCalendar>& calendars,
                            const DateInterval& interval, const QSet<QString>& hidden,
                            const QSet<QString>& ownAddresses);
  // The same with what forging adds (the narrative mode, the zone, the
  // language and the program's build): the key of a kept window.
  static QByteArray windowKey(const QByteArray& readKey, RPGMode mode, const QTimeZone& zone,
                              const QString& language);

  // --- Events behind quests ---
  // A calendar-store event as the quest engine sees it; none without a start,
  // an end or a known calendar.
  static std::optional<DayEvent> makeDayEvent(const StoreEvent& event, const ConversionContext& context);
  // What the occurrences of an event share as DayEvents: all but their
  // times (and the id of an event not saved yet). None outside a known
  // calendar.
  static std::optional<DayEvent> eventPart(const StoreEvent& event, const ConversionContext& context);
  // That part at one occurrence of its event.
  static DayEvent atOccurrence(const DayEvent& event, const QDateTime& start, const QDateTime& end,
                               const std::optional<QDateTime>& occurrenceDate);
  // The six demo events of the day of `now` in the zone.
  static QList<DayEvent> mockEvents(const QDateTime& now, const QTimeZone& zone);
  // A link typed by the user: trimmed, "https://" in front when it names no
  // scheme; none when blank or unreadable.
  static std::optional<QUrl> normalizedURL(const std::optional<QString>& text);
  // "identifier|start in whole seconds since 1970": one occurrence of an event.
  static QString occurrenceKey(const QString& eventID, Instant start);
  // The same for the occurrence a quest stands for (its event identifier and
  // start), written over `key`, whose room is kept: a crowded page looks up
  // thousands of them.
  static void writeOccurrenceKey(const Quest& quest, QString& key);
  // The user's own addresses: those declared in the identity settings and
  // the organiser address of outgoing invitations, which the answers to
  // invitations also take for the user's.
  QSet<QString> ownAddresses() const;
  // An event's attendees other than the user (by `ownAddresses`) and the
  // chair, in the event's order.
  static QList<EventParticipant> otherAttendees(const StoreEvent& event, const QSet<QString>& ownAddresses);
  // How an attendee is named: the name, else the address without "mailto:";
  // empty when it has neither.
  static QString attendeeLabel(const EventParticipant& participant);
  // An attendee's calendar address without "mailto:".
  static QString attendeeAddress(const EventParticipant& participant);

  // The pipeline's calendar events of the interval, hidden calendars left out.
  DayEvents integrationCalendarEvents(const DateInterval& interval) const;
  // The loaded event behind the quest (same identifier and start).
  std::optional<DayEvent> dayEvent(const Quest& quest) const;
  // The calendar-store occurrence behind the quest: for a repeating event the
  // occurrence of the quest's day starting within 60 s of it, and none when
  // there is no such occurrence (never another occurrence of the series).
  std::optional<StoreEvent> occurrenceEvent(const Quest& quest) const;
  // Whether the quest's event lives in the calendar store (even if it is no
  // longer there): neither a demo quest nor a connected service's item.
  bool isCalendarQuest(const Quest& quest) const;
  // The Microsoft calendar event identifier behind the quest, when it is one.
  std::optional<QString> microsoftEventID(const Quest& quest) const;
  // The loaded events by occurrence key.
  const EventTable& rawEvents() const { return rawEvents_; }
  void putRawEvent(const DayEvent& event);
  void putRawEvent(const QString& key, DayEvent event);  // `key` is the event's occurrence key
  const QList<CalendarDeletionTombstone>& externalDeletionTombstones() const { return tombstones_; }
  void setExternalDeletionTombstones(const QList<CalendarDeletionTombstone>& tombstones) {
    tombstones_ = tombstones;
  }

  // --- Searching the chronicles ---
  // One event found by words: its forged quest (several occurrences of a
  // repeating event share the id), the occurrence's start, its place, how
  // well it matched (higher is better) and whether it takes whole days.
  struct ChronicleHit {
    QString id;
    Quest quest;
    Instant date;
    std::optional<QString> location;
    qint64 score = 0;
    bool allDay = false;
  };
  // The hits and the events behind them.
  struct ChronicleFind {
    QList<ChronicleHit> hits;
    QList<DayEvent> events;
  };
  // Every event of the window's visible calendars whose title, place or
  // notes hold every word of the query, forged in the mode; not capped. The
  // best score first; among equals in time order from now: those not over
  // yet from the soonest, then those past from the latest back (ties in the
  // store's order).
  // Nothing for a query of fewer than 2 characters once trimmed, without
  // reading the store. Any thread; reads files.
  static ChronicleFind findChronicles(EventStore& store, const QString& query, const DateInterval& window,
                                      const QSet<QString>& hidden, const QSet<QString>& ownAddresses,
                                      RPGMode mode, const QTimeZone& zone, Instant now);
  // The search from `monthsBack` months before now to `monthsForward` months
  // after it (month arithmetic in the user's zone, a day past a month's end
  // clamped), read on a worker in turn with the loads and writes. The events
  // of the hits join the raw events, so that a hit's calendar is known.
  QCoro::Task<QList<ChronicleHit>> searchChronicles(QString query, int monthsBack, int monthsForward);

  // --- The calendars beyond the loaded window ---
  // These read the calendar files on a worker, in turn with the loads and
  // writes, whatever window is loaded. The files are read only with full
  // access; the pipeline's calendar items (hidden calendars left out) are
  // added whatever the access.

  // One row of the agenda: a quest forged from one occurrence (occurrences
  // of a repeating event share the id), that occurrence's start, whether it
  // lasts all day, and its place.
  struct AgendaItem {
    QString id;
    Quest quest;
    QDateTime date;
    bool allDay = false;
    std::optional<QString> location;
    // The event's end; for a whole-day event the start of the day after its last.
    QDateTime end;
  };
  // The rows and the events behind them.
  struct AgendaFind {
    QList<AgendaItem> items;
    QList<DayEvent> events;
    QStringList eventKeys;  // the events' occurrence keys, worked out beside them
    KnownQuests quests;     // the rows' quests by what they were forged from
  };
  // From 00:00 of the day of `from` in the zone, `days` days long; a count
  // under 2 gives one day. An end past the calendar's reach gives nothing.
  static DateInterval agendaRange(const QDateTime& from, qint64 days, const QTimeZone& zone);
  // The events of the range (the files' when `readFiles`, then the items'),
  // reconciled, each forged in the mode (or taken from `known`, forged from
  // the same), by start (equal starts in that order). Any thread; reads
  // files.
  static AgendaFind findAgenda(EventStore& store, const DateInterval& range, const QSet<QString>& hidden,
                               const QSet<QString>& ownAddresses, bool readFiles,
                               const QList<IntegrationPipelineItem>& items, RPGMode mode,
                               const QTimeZone& zone, const QList<KnownQuests>& known = {});
  // The agenda of `days` days from the start of `from`'s day. Its events
  // join the raw events, so that a row's quest finds its event.
  QCoro::Task<QList<AgendaItem>> agenda(QDateTime from, qint64 days);
  // The days of the month holding `inMonthOf` on which an event starts (an
  // event begun the month before marks its own day there). Not reconciled.
  QCoro::Task<QSet<QDate>> peekBusyDays(QDateTime inMonthOf);
  // The timed events of the day, reconciled, by start.
  QCoro::Task<QList<DayEvent>> peekDayEvents(QDateTime on);
  // Asks for the quest's day to be shown: at its calendar occurrence's
  // start, or at its own start when it has none.
  void openInCalendar(const Quest& quest);
  // Granted is full access: only then are the files read.
  CalendarAccess calendarAccess() const { return calendarStore_.access(); }
  // The calendar folder set up that cannot be read now (gone or locked):
  // the user's calendars are there all the same, out of reach for a while.
  std::optional<UnreadableFolder> unreadableCalendarFolder() const {
    return calendarStore_.unreadableFolder();
  }
  // Every outside change of the calendars is announced, and the store reads
  // its window again on it: nobody need read it again in case.
  bool calendarChangesAnnounced() const { return calendarStore_.announcesOutsideChanges(); }
  // Loading while the window asked for last is not the one published whole
  // (its first week shown early, or a load of another window under way);
  // then read, unless the folder of calendars is there but refused: the
  // window then holds the demo day, not the user's events.
  SourceReadState windowReadState() const {
    return publishedInterval_ && publishedInterval_ == currentInterval_ ? windowAccess_
                                                                        : SourceReadState::loading;
  }

  // --- Calendar sets and hidden calendars ---
  QCoro::Task<> toggleCalendar(QString calendarID);
  // Saves the calendars shown now (in title order) as a new set and activates it.
  QCoro::Task<> createSet(QString name, QString emoji);
  // None, or an identifier no set carries, shows every calendar.
  QCoro::Task<> activateSet(std::optional<QString> setID);
  QCoro::Task<> deleteSet(QString setID);
  // The event calendars that may be written, in title order.
  QList<StoreCalendar> writableCalendars() const { return writableCalendars(calendarStore_); }
  // The same of any calendar store, on any thread.
  static QList<StoreCalendar> writableCalendars(const EventStore& calendars);
  // Every event calendar, in title order: the list the sidebar shows with a
  // visibility toggle each.
  QList<StoreCalendar> displayCalendars() const {
    return inTitleOrder(calendarStore_.calendars(CalendarEntityType::event));
  }
  // The first writable calendar whose title contains the hint (any case),
  // else the default calendar.
  std::optional<StoreCalendar> calendar(const std::optional<QString>& hint) const;
  // The preference naming, by identifier, the calendar new events go to
  // when none is chosen.
  static inline const QString defaultCalendarKey = QStringLiteral("calendar.defaultCalendar");
  // Where a new event goes when none is chosen: the calendar the preference
  // names while it is still there and writable, else the first writable one
  // in title order; none without a writable calendar. Whatever names the
  // target calendar before a creation asks here, so that what is shown and
  // where the event is written never differ.
  std::optional<StoreCalendar> defaultCalendar() const;
  // The same rule over the preference's value and the writable calendars in
  // title order, for a creation that reads the calendars on a worker.
  static std::optional<StoreCalendar> defaultAmong(const std::optional<QString>& preferredID,
                                                   const QList<StoreCalendar>& writable);
  // Title order: case-insensitive collation of the current locale; equal
  // titles keep the store's order.
  static QList<StoreCalendar> inTitleOrder(QList<StoreCalendar> calendars);

  // --- Calendar writes and repetition ---
  // The identifier written, or the store's refusal.
  struct SaveOutcome {
    std::optional<QString> identifier;
    std::optional<EventStoreError> error;
  };
  // Saves or removes on a worker, in turn on the load chain. A failure comes
  // back as a value (never thrown through a suspension) and does not hold up
  // the chain.
  QCoro::Task<SaveOutcome> saveOffMain(StoreEvent event, EventSpan span);
  QCoro::Task<std::optional<EventStoreError>> removeOffMain(StoreEvent event, EventSpan span);
  // The event's own reminder list, written in turn on the load chain, on a
  // worker (the table is read and written whole), with the lists the
  // calendar no longer needs dropped (RPGReminderStore::setPruning).
  QCoro::Task<> keepReminderOffsets(QList<qint64> offsets, QString eventID);
  // Whether the quest's event repeats.
  bool recurs(const Quest& quest) const;
  // The event's first rule: interval at least 1; count 0 for an end by date;
  // until never read.
  std::optional<ParsedRecurrence> recurrence(const Quest& quest) const;
  // The same without its end: the editor's starting value.
  std::optional<ParsedRecurrence> existingRecurrence(const Quest& quest) const;
  // The event's first rule whole, as its file writes it: what the card puts
  // into words. Nothing when the event has no rule.
  std::optional<RecurrenceRule> seriesRule(const Quest& quest) const;
  // The rule written for a repetition: interval at least 1, weekdays only for
  // weekly rules, an end date winning over a count.
  static EventRecurrence recurrenceRule(const ParsedRecurrence& recurrence);
  // The calendar-store identifier of the quest's event.
  static QString eventIdentifier(const Quest& quest);
  // One occurrence of one event: its identifier, "|" and its start in whole
  // seconds since 1970 (truncated toward zero): "ABC|86400".
  static QString inviteKey(const DayEvent& event);
  // Where a timed event of that many minutes ends: at least a minute after
  // its start.
  static QDateTime endAfter(const QDateTime& start, qint64 durationMin);

  // --- Creating, editing and deleting events ---
  // Creates the event in the calendar chosen, else the default calendar;
  // stores its reminder offsets and reloads the window. With
  // `wantsGoogleMeet` Google Calendar makes the
  // event and its Meet, and the local copy carries the Meet link (the
  // event's own link joins the notes). The new quest's id, or none when nothing was created
  // (the reason is then in the status line). The edit's `recurrenceChanged`
  // is not read.
  QCoro::Task<std::optional<QString>> createEvent(EditedEvent edited);
  // A typed sentence made into an event at the store clock's now and zone:
  // in the calendar its "/" hint names (else the default calendar), with
  // its people as an "Avec : " line above its notes. The parsed start once
  // the event is created; none, with a status line saying why, when the
  // sentence cannot be read or the creation failed.
  // A place picked among the suggestions becomes the event's location and
  // coordinate, whatever place words the sentence holds.
  QCoro::Task<std::optional<QDateTime>> quickAdd(QString sentence, std::optional<Place> place = std::nullopt);
  // What became of an edit: written; not written because the event (or this
  // occurrence) is no longer in the calendar; refused (a demo quest, a
  // connected service's event); or failed in the calendar. `quest` is the
  // written occurrence as the reload shows it, when it shows it; `notice`
  // what the status line says of it, if anything.
  enum class EditResult { saved, gone, refused, failed };
  struct EditOutcome {
    EditResult result = EditResult::refused;
    std::optional<Quest> quest;
    QString notice;
  };
  // Writes the edit to the quest's occurrence with the span, onto the
  // occurrence as the calendar holds it when the write's turn comes: with an
  // origin, only the parts the user changed, the user's value winning where
  // the calendar changed too (the status line then says so); without one,
  // every part of the form. The rule of a repeating event is rewritten only
  // for future events and only when `recurrenceChanged`. The calendar's own
  // alarms stay as the file has them; the edit's reminders become the app's
  // list for the event, with an origin only when they differ from those the
  // form opened on. Reloads the window; the status line tells what went
  // wrong.
  // `wantsGoogleMeet` is not read. An event that lives only in Google
  // Calendar or Outlook takes the new time alone, through the backend; a
  // whole day is refused for it.
  QCoro::Task<EditOutcome> updateEvent(Quest quest, EditedEvent edited, EventSpan span,
                                       std::optional<EditOrigin> origin = std::nullopt);
  // Takes the quest off the published lists at once, removes the occurrence
  // (or it and every later one) and reloads; a failed removal comes back
  // with that reload.
  QCoro::Task<> deleteEvent(Quest quest, EventSpan span);
  // The published lists without the quest: with future events also without
  // its later occurrences; otherwise those starting within 1 s of it.
  void optimisticRemove(const Quest& quest, EventSpan span);

  // --- Events of the connected calendars ---
  // The Google Calendar event behind the quest: the resolver's answer when
  // one is set; else the pipeline item linked to the quest's id, else the
  // first Google item of the same content, when it is a Google Calendar item
  // with its event (an item of another provider linked by id ends the
  // search).
  std::optional<GoogleCalendarEventTarget> googleTarget(const Quest& quest) const;
  // Hides the quest at once (and, with future events, its later
  // occurrences) while a connected service deletes its event: the loaded
  // event leaves a tombstone that keeps it out of the loads until the
  // calendar no longer has it. A second call with the same span replaces
  // the first one's tombstone.
  void beginExternalDeletion(const Quest& quest, EventSpan span);
  // The service refused: the tombstone of that span goes, and the next load
  // shows the quest again.
  void cancelExternalDeletion(const Quest& quest, EventSpan span);
  // The notes trimmed with a "Lien : <url>" line after an empty line, unless
  // they already hold the link (any case); none when there is nothing left.
  static std::optional<QString> notesAppendingContentURL(const std::optional<QString>& notes,
                                                         const std::optional<QUrl>& url);
  // --- E-mail invitations and their answers ---
  // The notes an invitation describes the event with: trimmed, and followed
  // by an empty line and "Google Meet : <link>" when there is a link
  // (whatever kind of link it is); none when nothing is left.
  static std::optional<QString> notesAppendingMeetingURL(const std::optional<QString>& notes,
                                                         const std::optional<QUrl>& meetingURL);
  // Fetches the answers to the quest's invitation (found by its event, else
  // by its title and start), unless fetched less than 60 s ago and not
  // forced, then announces invitationsChanged. Nothing without a record.
  QCoro::Task<> refreshRSVP(Quest quest, bool force);
  // The invitees of the quest's invitation with their answers: those who
  // answered first, then by name (else address) without case; invitees
  // who have not answered yet are there as needsAction.
  QList<RSVPEntry> appInviteEntries(const Quest& quest) const;
  // Run every 120 s from the store's creation: fetches, one after another,
  // the answers of each invitation some invitee of which has none yet and
  // that was not fetched in the last 90 s; then announces invitationsChanged.
  QCoro::Task<> pollAllRSVP();
  // Reads one invitation's answers from the relay, tells the user of every
  // new or changed answer (under "<uid>_<address>_<answer>") and stores the
  // answers. A failed read changes nothing.
  QCoro::Task<> fetchAndApply(InviteRecord record, QString questTitle);
  // After the user answered an invitation received: reloads the window 1, 3,
  // 6, 11, 19 and 32 s later (the calendar reread fresh each time) until the
  // quest shows no answer is awaited any more.
  QCoro::Task<> refreshAfterCalendarResponse(Quest quest);

  // --- Moving quests ---
  // Puts the first timed quest with this id that starts at `from` at `to`
  // with the new duration, everything else kept, and publishes the list at
  // once; nothing when no such quest is shown.
  void optimisticMove(const QString& questID, Instant from, Instant to, qint64 durationMin);
  // Writes the quest's new time: its calendar occurrence alone is saved
  // (ending at least a minute after the start), else its Google Calendar
  // or Outlook event is patched through the backend; the window reloads,
  // which puts the stored time back on screen when the write failed. Demo
  // quests are refused on the status line. Never fails. A receipt, when
  // given, keeps what the calendar write found, for undoMove.
  QCoro::Task<> reschedule(Quest quest, Instant newStart, qint64 newDurationMin,
                           std::shared_ptr<MoveReceipt> receipt = nullptr);
  // Undoes the move of the receipt, the quest shown at the move's target: a
  // single event gets its old times back, an occurrence of a series goes
  // back to its series (or to the changes of its own it had before), never
  // pinned at its old time. A move that went through the backend, or that
  // left no receipt, is undone as a move back to `from` with the duration.
  QCoro::Task<> undoMove(Quest quest, Instant from, qint64 fromDurationMin,
                         std::shared_ptr<const MoveReceipt> receipt);

 signals:
  void questsChanged();
  void allDayQuestsChanged();
  void sourceChanged();
  void statusLineChanged();
  void inviteToastChanged();
  void hiddenCalendarIDsChanged();
  void calendarSetsChanged();
  void activeSetIDChanged();
  // The answers to the invitations may have changed: reread appInviteEntries.
  void invitationsChanged();
  // A quest to show on its day, at `start` (the application's week screen).
  void openInCalendarRequested(QDateTime start, Quest quest);
  // The calendar files changed outside (a sync tool, another program).
  void calendarsChanged();
  // A load published its quests: the lists, their events and the status
  // line are all in place (the notifications and invitations follow).
  void windowPublished();
  // A notification pass took the reminders of the quests shown
  // (upcomingReminders), just before it hands them to the notifier.
  void upcomingRemindersTaken();

 private:
  // With `first`, that part of the window is read and shown before the
  // rest (the quests and their events only); `turn` is the load's place on
  // the chain.
  QCoro::Task<> load(DateInterval interval, QString label, std::optional<DateInterval> first);
  QCoro::Task<> performLoad(DateInterval interval, QString label, std::optional<DateInterval> first,
                            qint64 turn);
  // A load asked for after the one at `turn` replaces what it would show.
  bool superseded(qint64 turn) const;
  // The first part of a window, read and settled in one task of the pool:
  // at a start the interface thread is busy building the screens, and the
  // settling does not wait for it between the two. None when the part holds
  // nothing (the window decides then); `known` then gives back the quests
  // known, which the settling would have kept.
  struct FirstPart;
  // `beside` a window's read under way (a week a page turned to), the
  // files are not looked at again and the quests known stay the store's.
  QFuture<FirstPart> firstPartOffMain(const DateInterval& first, bool beside = false);
  // Reads and shows the weeks a page turned to beside the window's read,
  // one at a time, the last asked for each time.
  QCoro::Task<> showWeeksBeside();
  // Shows the quests of the first part while the rest is read; false
  // without a first part or when it holds none.
  bool showFirst(const std::optional<DateInterval>& first, FirstPart part);
  // The files' events and the pipeline's items reconciled. Any thread.
  static QList<DayEvent> reconciled(const QList<DayEvent>& local, const QList<IntegrationPipelineItem>& items,
                                    const QTimeZone& zone);
  // The same less the events being deleted; with the deletion marks still
  // waiting for their event. Any thread.
  static std::pair<QList<DayEvent>, QList<CalendarDeletionTombstone>> reconciledWithMarks(
      const DayEvents& local, const QList<IntegrationPipelineItem>& items,
      const QList<CalendarDeletionTombstone>& marks, const QTimeZone& zone);
  // The window of `halfDays` days each side of the day.
  static DateInterval windowAround(const QDateTime& day, int halfDays, const QTimeZone& zone);
  // Without `fresh` the calendar store is not asked to look at its files
  // again. With `cancel`, setting it makes the read give up (it answers
  // nothing then); without, it gives up as the store goes.
  QFuture<DayEvents> fetchOffMain(const DateInterval& interval, bool fresh = true,
                                  std::shared_ptr<std::atomic<bool>> cancel = nullptr,
                                  bool withReadKey = false);
  QCoro::Task<std::optional<EventStoreError>> performWriteOffMain(std::function<void()> write);
  // Runs the read on a worker in turn with the loads and writes; false when
  // the store went away meanwhile (nothing of it may then be touched).
  QCoro::Task<bool> readOffMain(std::function<void()> read);
  // A change made to an occurrence as the calendar holds it when the write's
  // turn comes: read again (by identifier and original start), changed by
  // `change` on the worker, and saved with the span. Nothing is written when
  // the occurrence is gone.
  struct ChangeOutcome {
    bool gone = false;
    std::optional<StoreEvent> written;
    std::optional<QString> identifier;
    std::optional<EventStoreError> error;
  };
  using OccurrenceChange = std::function<StoreEvent(const StoreEvent& now)>;
  // A receipt, when given, takes the occurrence as it was once it is saved.
  QCoro::Task<ChangeOutcome> changeOffMain(StoreEvent known, EventSpan span, OccurrenceChange change,
                                           std::shared_ptr<MoveReceipt> receipt = nullptr);
  // The end of a move's write: the failure or the disappearance reported
  // over the reload, else the cue and the reload.
  QCoro::Task<> finishMove(bool gone, std::optional<EventStoreError> error);
  // Shows the line, reloads the window and shows the line again: the
  // reload's own summary would otherwise replace it before anyone read it.
  QCoro::Task<> reloadReporting(QString line);
  // The Google and Outlook moves: the new times through the backend, the
  // cue, the services brought up to date, the status line on failure (the
  // prefix, " : " and the error), then the window reloaded either way.
  // True when the backend took the move.
  QCoro::Task<bool> updateGoogleCalendarTime(GoogleCalendarEventTarget target, Instant newStart,
                                             qint64 newDurationMin, QString failurePrefix);
  QCoro::Task<bool> updateMicrosoftCalendarTime(QString eventID, Instant newStart, qint64 newDurationMin,
                                                QString failurePrefix);
  // Sends a move; then the cue, the Google sync (or the post-update action)
  // when `google`, the pipeline's forced refresh and the reload; on failure
  // the status line and the reload alone.
  QCoro::Task<bool> sendConnectedMove(std::function<QCoro::Task<>()> send, QString failurePrefix,
                                      bool google);
  // The event made in Google Calendar with a Meet link, then its local copy.
  QCoro::Task<std::optional<QString>> createGoogleCalendarMeetEvent(EditedEvent edited,
                                                                    QList<qint64> offsets);
  // The local event of a creation, as the form asks for it; no calendar yet.
  StoreEvent newEvent(const EditedEvent& edited) const;
  // `created`, or `createdBusy` when more than three timed quests shown
  // start on the day of `start`.
  void playCreationCue(const QDateTime& start);
  void play(PeonVoicePlaying::Cue cue) { voice_.play(cue); }
  bool requestAccess();
  // `forFiles`: asked for by the calendar store's announcement only, which
  // needs no reload when no change was found since the last read began.
  void coalescedReload(bool forFiles = false);
  // The quests of a window, in start order, and those known after it.
  struct ForgedWindow {
    QList<Quest> timed;
    QList<Quest> allDay;
    KnownQuests cache;  // holding the two lists above, not copies
    // What each quest was forged from, in the lists' order.
    QList<KnownQuests::Key> timedKeys;
    QList<KnownQuests::Key> allDayKeys;
  };
  // The quests of the events (the first `timedCount` of them timed, the
  // rest all-day), taken from `known` or forged; with `keepCache` the cache
  // after them holds `known` too. Any thread. Once `stop` is set the rest
  // is left unforged: a window no one will be shown.
  static ForgedWindow forgeWindow(const std::vector<const DayEvent*>& all, qsizetype timedCount,
                                  KnownQuests known, bool keepCache, RPGMode mode, const QTimeZone& zone,
                                  const std::atomic<bool>* stop = nullptr);
  // What a load publishes, made on a worker from what it read: the events
  // kept, by occurrence key, their quests, the deletion marks still waiting
  // for their event, and the events that wait for the user's answer.
  struct SettledWindow {
    EventTable raw;
    ForgedWindow forged;
    qsizetype eventCount = 0;
    qsizetype crowdedSeries = 0;  // of a window kept (a read tells its own)
    QList<CalendarDeletionTombstone> marks;
    QList<DayEvent> awaitingAnswer;  // timed, then all-day
    // The quests and events are those shown already, value for value.
    bool asShown = false;
  };
  struct FirstPart {
    std::optional<SettledWindow> settled;
    KnownQuests known;
  };
  // A window a load of `interval` need not read and forge, settled, with
  // its key: the one the last run kept (the first window of a start), or
  // the one shown (marked as shown). None unless its key is that of a read
  // made now (the files looked at again), with no pipeline item and no
  // deletion under way.
  struct KnownWindow {
    SettledWindow settled;
    QByteArray key;
  };
  QCoro::Task<std::optional<KnownWindow>> knownWindowFor(DateInterval interval);
  // Keeps the settled window of a read made from `readKey` once the user
  // settles (kKeepAfter without a newer window to keep, no load under way),
  // in place of any window waiting to be kept, unless the window kept
  // already has that key; gives the window's key (empty when it has none).
  QByteArray keepWindow(const SettledWindow& settled, const DateInterval& interval, const QByteArray& readKey,
                        RPGMode mode, qsizetype crowdedSeries);
  // Writes the window waiting to be kept, on a worker; with `whatever`, even
  // while a load runs (the store goes). The write of a window over
  // kKeptAtEndMost stops when the store goes, and any write when a load
  // begins.
  void writeKeptWindow(bool whatever);
  // What a load does once its window is published: the notifications of the
  // coming week, then (after the user's own calendars) the invitations.
  QCoro::Task<> afterPublishing(QList<DayEvent> awaitingAnswer, DateInterval interval);
  // The status line of an agenda of `count` events.
  static QString agendaLine(const QString& label, qint64 count, qsizetype crowdedSeries);
  // The calendar notice of a folder that cannot be read, else of
  // `unreadFiles` files left out; empty with neither.
  static QString calendarNoticeOf(const std::optional<UnreadableFolder>& unreadableFolder,
                                  qsizetype unreadFiles);
  void setCalendarNotice(const QString& notice);
  // With `marks` the events are the files' and `items` the pipeline's,
  // reconciled first; without, the events are shown as they are. Any thread.
  // Once `stop` is set its quests are left unforged (see forgeWindow).
  static SettledWindow settle(DayEvents events, const QList<IntegrationPipelineItem>& items,
                              const std::optional<QList<CalendarDeletionTombstone>>& marks, KnownQuests known,
                              bool keepCache, RPGMode mode, const QTimeZone& zone,
                              const std::atomic<bool>* stop = nullptr);
  // The same on a worker, in this thread's language, from the quests known
  // now and (with `reconcile`) the deletion marks of now. With `keepCache`
  // the quests known now stay known for the next load. With `againstShown`
  // the worker also tells whether the window is the one shown now. The
  // store's end stops the forging (a quit does not wait for a window's
  // worth of it).
  QFuture<SettledWindow> settleOffMain(DayEvents events, QList<IntegrationPipelineItem> items, bool reconcile,
                                       bool keepCache, bool againstShown = false);
  // Shows the settled window (its quests, their events) in place of the one
  // shown; what that one held is freed on a worker once the screens let go.
  // A window read again as it was shown is dropped: nothing is announced.
  // `key`: the window is what a read of that key gives (see windowKey);
  // empty when that is not known.
  void publish(SettledWindow settled, const DateInterval& interval, const QByteArray& key = {});
  // The marks a settled window left of those it started from, with those
  // added since; a mark cancelled since stays gone.
  void keepMarks(const QList<CalendarDeletionTombstone>& before,
                 const QList<CalendarDeletionTombstone>& remaining);
  // The quests of the events at `which` (all of them without), forged side
  // by side in the calling thread's language, equal texts sharing one copy.
  // The events' signatures in the mode and zone (and the calling thread's
  // language).
  static QList<QuestEngine::InputSignature> signaturesOf(const QList<DayEvent>& events, RPGMode mode,
                                                         const QTimeZone& zone);
  static QList<Quest> forgeSideBySide(const QList<DayEvent>& events, const QList<qsizetype>* which,
                                      RPGMode mode, const QTimeZone& zone);
  // The same of the `count` events `eventAt` gives.
  static QList<Quest> forgeSideBySide(qsizetype count,
                                      const std::function<const DayEvent&(qsizetype)>& eventAt, RPGMode mode,
                                      const QTimeZone& zone);
  // The same, each quest forged into the place `into` gives it; once
  // `stop` is set the places left stay as they are.
  static void forgeSideBySide(qsizetype count, const std::function<const DayEvent&(qsizetype)>& eventAt,
                              const std::function<Quest&(qsizetype)>& into, RPGMode mode,
                              const QTimeZone& zone, const std::atomic<bool>* stop = nullptr);
  QCoro::Task<> scheduleNotifications();
  // After a load of the user's own calendars: announces the invitations
  // still waiting for an answer that were not announced before, and
  // withdraws the notices of those no longer waiting.
  QCoro::Task<> announcePendingInvitations(QList<DayEvent> among, RPGMode mode, DateInterval window);
  std::optional<ParsedRecurrence> readRecurrence(const Quest& quest, bool withEnd) const;
  std::optional<QString> calendarForNewEvent(const std::optional<QString>& requested) const;
  // One saved event's invitation: recorded, then mailed to every invitee
  // when the addresses differ from those it was last sent to.
  struct Invitation {
    QString title;
    std::optional<QString> description;
    bool allDay = false;
    QList<CalendarInvitee> invitees;
    std::optional<QString> eventIdentifier;
    QDateTime start;
    QDateTime end;
    std::optional<QString> location;
    bool findByFallbackKey = false;  // an edit's record may be known by title and start only
  };
  QCoro::Task<> sendInvitations(Invitation invitation);
  // The invitation of a new event, as saved: its link ends the description
  // as a meeting line. Nothing without invitees.
  QCoro::Task<> inviteToCreated(EditedEvent edited, StoreEvent saved, std::optional<QString> identifier);
  std::optional<InviteRecord> inviteRecord(const Quest& quest) const;
  // Finishes after the delay on the store's scheduler.
  QFuture<void> pause(std::chrono::milliseconds delay);

  void setHiddenCalendarIDs(const QSet<QString>& hidden);
  void setCalendarSets(const QList<CalendarSet>& sets);
  void setActiveSetID(const std::optional<QString>& setID);
  void persistHidden();
  void persistSets();
  QStringList eventCalendarIDsInTitleOrder() const;

  EventStore& calendarStore_;
  Preferences& preferences_;
  CloudKeyValueStore& cloud_;
  const Clock& clock_;
  Scheduler& scheduler_;
  IntegrationSources& integrations_;
  QuestNotifier& notifier_;
  GoogleCalendarTimeUpdating& googleBackend_;
  GoogleCalendarMeetCreating& googleMeet_;
  MicrosoftCalendarTimeUpdating& microsoftBackend_;
  PeonVoicePlaying& voice_;
  std::function<std::optional<GoogleCalendarEventTarget>(const Quest&)> googleTargetResolver_;
  std::function<QCoro::Task<>()> googlePostUpdateSync_;
  InviteRegistry* invitations_ = nullptr;
  InviteRSVPService* invitationAnswers_ = nullptr;
  InvitationRelay* invitationRelay_ = nullptr;

  QList<Quest> quests_;
  // Each change of the quests counts one; the reminders are those of the
  // change their pass began after.
  quint64 questsVersion_ = 0;
  QHash<QString, QList<qint64>> upcomingReminders_;
  std::optional<quint64> remindersVersion_;
  QList<Quest> allDayQuests_;
  KnownQuests questCache_;
  QuestSource source_ = QuestSource::agenda;
  SourceReadState windowAccess_ = SourceReadState::loading;  // as the last whole window was read
  QString statusLine_;
  QString calendarNotice_;
  QString standingWarning_;
  std::optional<QString> inviteToast_;
  QSet<QString> hiddenCalendarIDs_;
  QList<CalendarSet> calendarSets_;
  std::optional<QString> activeSetID_;
  EventTable rawEvents_;
  QList<CalendarDeletionTombstone> tombstones_;
  // The loaded event behind each deletion a connected service is running,
  // by occurrence key and span.
  EventTable externalDeletions_;
  std::optional<DateInterval> currentInterval_;
  std::optional<DateInterval> publishedInterval_;
  QString currentLabel_;
  LoadChain loadChain_;
  // The loads waiting or running, by chain place, and how far each has gone.
  struct AskedLoad {
    enum class Stage { waiting, firstWeek, rest, settling };
    DateInterval interval;
    std::optional<DateInterval> first;
    bool follows = false;  // a reload of the window the load before reads
    Stage stage = Stage::waiting;
  };
  QMap<qint64, AskedLoad> loads_;
  // The week a page shows while its window is not yet shown whole (the
  // week of the last load asked for, or the last turn), and the one to read
  // beside a window's read.
  std::optional<DateInterval> pageWeek_;
  std::optional<QDateTime> viewedDate_;
  std::optional<DateInterval> weekBeside_;
  bool showingBeside_ = false;
  QFuture<void> besideWorker_;  // the week read beside a window's read now
  void setStage(qint64 turn, AskedLoad::Stage stage) {
    if (const auto load = loads_.find(turn); load != loads_.end()) load->stage = stage;
  }
  // The quests of the last agenda page: the list asks for its pages again
  // at every reload.
  KnownQuests agendaQuests_;
  // The window reads that a newer load makes useless, by chain place: a
  // load that has shown its first week reads the rest of its window
  // cancellably, so that a jump elsewhere need not wait for it.
  QHash<qint64, std::shared_ptr<std::atomic<bool>>> windowReads_;
  // Set as the store goes: a read without a flag of its own gives up then.
  std::shared_ptr<std::atomic<bool>> ending_ = std::make_shared<std::atomic<bool>>(false);
  QFuture<void> worker_;  // the calendar read or write running now
  // The window the last run kept, read and decoded from the start on, until
  // the first load takes it or finds it stale; the key of the window kept
  // last, and the writing of the newest.
  // Its interval is known first: a start that shows another window neither
  // waits for the rest nor lets it be decoded to the end (`keptUnwanted_`).
  QString keptWindowFile_;
  QFuture<std::optional<KeptWindow>> keptWindow_;
  std::optional<DateInterval> keptInterval_;
  std::shared_ptr<std::atomic<bool>> keptUnwanted_;
  QByteArray keptKey_;
  std::unique_ptr<QThreadPool> keeping_;  // the writes of the window kept, one at a time
  // The stop of each write under way or waiting. Set when a load begins: a
  // window's write holds its records' bytes, tens of megabytes, and the
  // window it writes, which would stand beside the one the load reads. Set
  // as the store goes for the writes of windows over kKeptAtEndMost.
  struct KeepWrite {
    std::weak_ptr<std::atomic<bool>> stop;
    bool large = false;
    DateInterval interval;
  };
  QList<KeepWrite> keepWrites_;
  // Stops the writes under way of windows other than `loading` (the store
  // going: of the large ones); the file keeps the copy written before, and
  // the window the load publishes is kept in its turn.
  void stopKeepWrites(const std::optional<DateInterval>& loading);
  // The window to keep once the user settles, and the task that writes it:
  // turning pages from window to window keeps the last one alone, once.
  std::shared_ptr<KeptWindow> toKeep_;
  Scheduler::TaskId keepTask_ = 0;
  // The key of the window shown while it is exactly a read of that key
  // (nothing moved, added or removed since), with what its load told.
  QByteArray shownKey_;
  qsizetype shownEventCount_ = 0;
  qsizetype shownCrowdedSeries_ = 0;
  QList<DayEvent> shownAwaitingAnswer_;
  qint64 reloadGeneration_ = 0;
  // The calendar store's count of changes found, read as the last read of
  // the files began (none before the first, or when it keeps no count).
  std::optional<quint64> changesBeforeRead_;
  // A reload of the burst under way was asked for other than the files.
  bool reloadWhatever_ = false;
};
