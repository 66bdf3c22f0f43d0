// Arbitrary bytes as each answer of the social services and the file of the
// invitations sent: the first byte picks the reader (the relay's answers to
// an invitation, "invites.json", the guild's board, the world boss's board,
// a vigil's room), the others are its bytes. Never a crash, never undefined
// behaviour, only DecodingError for what cannot be read; the same bytes
// always read the same; answers kept in the invitation file come back as
// they were heard; and what the app derives from a board (the colleagues'
// levels, the boss's share and rage, the vigil's times) stays in range.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "data/invite_registry.h"
#include "fuzz/fuzz_seeds.h"
#include "fuzz/picked_reader.h"
#include "platform/clock/manual_clock.h"
#include "rules/calendar/rsvp_record.h"
#include "rules/core/json.h"
#include "rules/kingdom/guild.h"
#include "rules/kingdom/world_boss.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "services/guild/guild_board.h"
#include "services/guild/guild_directory.h"
#include "services/vigil/vigil_room.h"
#include "services/worldboss/world_boss_board.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr qsizetype kRecordsWalked = 8;
const QString kAskedUid = QStringLiteral("B3E1C1D2-0000-4000-8000-000000000001");

template <class T>
std::optional<T> decoded(const QByteArray& bytes) {
  try {
    return fromJson<T>(Json::parse(bytes));
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

bool sameAnswers(const QList<RSVPEntry>& a, const QList<RSVPEntry>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i].email != b[i].email || a[i].name != b[i].name || a[i].status != b[i].status ||
        a[i].comment != b[i].comment || a[i].respondedAt.has_value() != b[i].respondedAt.has_value())
      return false;
  }
  return true;
}

// The relay's answers for one invitation, kept in the registry's form: the
// same invitees with the same answers, and a second save changes nothing.
void relayAnswers(const QByteArray& bytes) {
  RSVPRecord heard;
  try {
    heard = RSVPRecord::fromRelayAnswer(Json::parse(bytes), kAskedUid);
  } catch (const DecodingError&) {
    return;
  }
  const RSVPRecord kept = fromJson<RSVPRecord>(Json::parse(Json::serialize(toJson(heard))));
  check(kept.uid == heard.uid && kept.sequence == heard.sequence);
  check(sameAnswers(kept.invitees, heard.invitees));
  check(fromJson<RSVPRecord>(Json::parse(Json::serialize(toJson(kept)))) == kept);

  check(heard.respondedCount() >= 0 && heard.respondedCount() <= heard.invitees.size());
  QHash<QString, RSVPStatus> calendar;
  for (const RSVPEntry& entry : heard.invitees.mid(0, kRecordsWalked))
    calendar.insert(entry.email.toUpper(), RSVPStatus::accepted);
  calendar.insert(QStringLiteral("autre@example.com"), RSVPStatus::tentative);
  const QList<RSVPEntry> merged = heard.merged(calendar);
  check(merged.size() <= heard.invitees.size() + calendar.size());
  for (const qint64 total : {qint64(0), qint64(heard.invitees.size()), std::numeric_limits<qint64>::max()})
    check(!heard.summary(total).isEmpty());
}

// The data folder of the invitation file, made once for the whole run, in
// memory where the system has a folder there: a file written to disk at
// every run made each run wait on the disk.
QString scratchRoot() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

class FuzzFolders : public AppFolders {
 public:
  FuzzFolders() : dir_(QDir(scratchRoot()).filePath(QStringLiteral("kelvara-social-fuzz-XXXXXX"))) {}
  QString configDir() const override { return dir_.path(); }
  QString dataDir() const override { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

void writeInvitationFile(const FuzzFolders& folders, const QByteArray& bytes) {
  QFile file(folders.dataFile(QString::fromLatin1(InviteRegistry::kFileName)));
  check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

QList<InviteRecord> writtenAndRead(const FuzzFolders& folders, const ManualClock& clock,
                                   const QList<InviteRecord>& records) {
  QJsonArray array;
  for (const InviteRecord& record : records) array.append(toJson(record));
  writeInvitationFile(folders, Json::serialize(array));
  const InviteRegistry registry(folders, clock);
  check(registry.lastProblem().isEmpty());
  return registry.allRecords();
}

QStringList uids(const QList<InviteRecord>& records) {
  QStringList out;
  for (const InviteRecord& record : records) out.append(record.uid);
  return out;
}

// "invites.json" as the registry reads it at start: each uid once, in
// code-point order. What it read, written as the registry writes it, reads
// with no problem and the same invitations; a second write changes nothing.
void invitationFile(const QByteArray& bytes) {
  static const FuzzFolders folders;
  static const ManualClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC), QTimeZone::utc());
  writeInvitationFile(folders, bytes);
  const QList<InviteRecord> read = InviteRegistry(folders, clock).allRecords();
  for (qsizetype i = 1; i < read.size(); ++i) check(Text::scalarLess(read[i - 1].uid, read[i].uid));

  const QList<InviteRecord> saved = writtenAndRead(folders, clock, read);
  check(uids(saved) == uids(read));
  check(writtenAndRead(folders, clock, saved) == saved);
  const InviteRegistry registry(folders, clock);
  for (const InviteRecord& record : saved.mid(0, kRecordsWalked)) {
    const std::optional<InviteRecord> found = registry.record(record.eventIdentifier, record.fallbackKey);
    check(found.has_value() == (record.eventIdentifier || record.fallbackKey));
  }
}

void guildBoard(const QByteArray& bytes) {
  const std::optional<GuildBoard> board = decoded<GuildBoard>(bytes);
  if (!board) return;
  check(decoded<GuildBoard>(bytes) == board);
  if (board->season) {
    const double fraction = board->season->fraction();
    check(fraction >= 0 && fraction <= 1);
    check(board->season->percent() >= 0 && board->season->percent() <= 100);
    (void)board->season->boss.name(QStringLiteral("fr-CA"));
  }
  (void)Guild::levelFromTotalXp(board->guild.totalXpAllTime);
  const GuildDirectory directory(*board);
  for (const GuildBoard::Entry& entry : board->board.mid(0, kRecordsWalked)) {
    const GuildMemberProfile profile = GuildDirectory::profile(entry);
    if (profile.level && !entry.level) check(*profile.level >= 1);
    (void)directory.memberProfile({entry.memberId, entry.tovikName});
  }
}

void worldBossBoard(const QByteArray& bytes) {
  const std::optional<WorldBossBoard> board = decoded<WorldBossBoard>(bytes);
  if (!board) return;
  (void)board->boss.slain();
  (void)board->boss.name(QStringLiteral("en"));
  if (board->banner) (void)board->banner->localizedName(QStringLiteral("fr"));
  for (const WorldBossBoard::ChronicleEntry& entry : board->chronicle.mid(0, kRecordsWalked)) {
    (void)entry.id();
    (void)entry.localizedMessage(QStringLiteral("fr"));
    (void)entry.localizedMessage(QStringLiteral("en"));
  }
  const qint64 rage = WorldBoss::effectiveRage(board->boss.rage, board->boss.enlisted);
  const qint64 level = WorldBoss::rageLevel(board->boss.rage);
  check(level >= 0 && level <= 4 && rage >= 0);
  (void)WorldBoss::scourgeEffects(level);
  (void)WorldBoss::triggeredRageEvents(board->boss.rage);
  if (board->prevResult) {
    const WorldBoss::Reward reward = WorldBoss::reward(board->prevResult->dealt, board->prevResult->victory);
    check(reward.gold >= 0);
  }
}

void vigilRoom(const QByteArray& bytes) {
  const std::optional<VigilRoom> room = decoded<VigilRoom>(bytes);
  if (!room) return;
  check(decoded<VigilRoom>(bytes) == room);
  if (const std::optional<QDateTime> start = WorldBossVigil::slotStart(room->slot)) {
    check(start->isValid());
    (void)WorldBossVigil::lobbyOpens(room->slot);
    (void)WorldBossVigil::sessionEnd(room->slot);
    (void)WorldBossVigil::slotClose(room->slot);
  }
  (void)WorldBossVigil::receiptID(room->slot, QString::number(room->room));
  for (const VigilRoom::CryEvent& cry : room->cries.mid(0, kRecordsWalked))
    (void)WorldBossVigil::cry(cry.key);
  if (room->you) {
    const qint64 others =
        std::count_if(room->roster.cbegin(), room->roster.cend(),
                      [](const VigilRoom::Candle& c) { return c.candle == QLatin1String("lit"); });
    check(WorldBossVigil::reward(room->you->held.value_or(false), others, room->you->done.value_or(0)) >= 0);
  }
}

using PickedReader::Reader;
constexpr Reader kReaders[] = {relayAnswers, invitationFile, guildBoard, worldBossBoard, vigilRoom};

// The answers of the backend's stand-in for each path, in the order it
// plays them: the boards have no encoder, and these are the answers the app
// is tried against.
void collectAnswers(const QJsonArray& routes, QHash<QString, QList<QByteArray>>& answers) {
  for (const QJsonValue& route : routes) {
    const QJsonObject object = route.toObject();
    answers[object.value(QStringLiteral("path")).toString()].append(
        Json::serialize(object.value(QStringLiteral("json"))));
    collectAnswers(object.value(QStringLiteral("then")).toArray(), answers);
  }
}

void writeSeeds() {
  const QDateTime now(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);
  const QList<RSVPEntry> answers{{QStringLiteral("Lea@example.com"), QStringLiteral("Léa"),
                                  RSVPStatus::accepted, now.addSecs(-3600), QStringLiteral("Avec plaisir !")},
                                 {QStringLiteral("bruno@example.org"), std::nullopt, RSVPStatus::tentative,
                                  now.addSecs(-60), std::nullopt},
                                 {QStringLiteral("chloe@example.net"), QStringLiteral("Chloé"),
                                  RSVPStatus::needsAction, std::nullopt, std::nullopt}};
  FuzzSeeds::write(QStringLiteral("relay-answers"), PickedReader::byteOf(kReaders, relayAnswers),
                   Json::serialize(toJson(RSVPRecord{kAskedUid, 2, answers})));

  InviteRecord sent;
  sent.uid = kAskedUid;
  sent.token = QStringLiteral("tok-0123456789");
  sent.eventIdentifier = QStringLiteral("maison/ev-1.ics");
  sent.title = QStringLiteral("Dîner du jeudi");
  sent.fallbackKey = InviteRecord::fallbackKeyFor(*sent.title, now.addDays(1));
  sent.sentInvitees = {{QStringLiteral("Lea@example.com"), QStringLiteral("Léa")},
                       {QStringLiteral("bruno@example.org"), std::nullopt}};
  sent.sequence = 2;
  sent.rsvp = answers.mid(0, 2);
  sent.lastFetched = now;
  InviteRecord bare;
  bare.uid = QStringLiteral("0A2F0000-0000-4000-8000-000000000002");
  bare.token = QStringLiteral("tok-2");
  const QJsonArray records{toJson(sent), toJson(bare)};
  FuzzSeeds::write(QStringLiteral("invites"), PickedReader::byteOf(kReaders, invitationFile),
                   Json::serialize(records));
  // One record the registry cannot read: it reads the others one by one.
  QJsonArray damaged = records;
  damaged.append(QJsonObject{{QStringLiteral("uid"), 7}});
  FuzzSeeds::write(QStringLiteral("invites-damaged"), PickedReader::byteOf(kReaders, invitationFile),
                   Json::serialize(damaged));

  QFile script(KELVARA_STANDIN_SCRIPT);
  if (!script.open(QIODevice::ReadOnly)) return;
  QHash<QString, QList<QByteArray>> played;
  collectAnswers(
      Json::toObject(Json::parse(script.readAll()), QString()).value(QStringLiteral("routes")).toArray(),
      played);
  const auto writeAnswers = [&](const QString& path, char reader, const QString& name) {
    const QList<QByteArray>& bodies = played.value(path);
    for (qsizetype i = 0; i < bodies.size(); ++i)
      FuzzSeeds::write(name + QLatin1Char('-') + QString::number(i), reader, bodies[i]);
  };
  writeAnswers(QStringLiteral("/api/rsvp"), PickedReader::byteOf(kReaders, relayAnswers),
               QStringLiteral("standin-rsvp"));
  writeAnswers(QStringLiteral("/api/guilds/board"), PickedReader::byteOf(kReaders, guildBoard),
               QStringLiteral("guild-board"));
  writeAnswers(QStringLiteral("/api/worldboss/board"), PickedReader::byteOf(kReaders, worldBossBoard),
               QStringLiteral("world-boss-board"));
  writeAnswers(QStringLiteral("/api/vigil/room"), PickedReader::byteOf(kReaders, vigilRoom),
               QStringLiteral("vigil-room"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PickedReader::run(kReaders, data, size);
  return 0;
}
