/*
 * Loads and saves one user's study data as nine texts in the preference store, and registers the
 * rules that join a guest's topics to a user's at sign-in. A load reads the texts on the calling
 * thread, decodes each key on a pool thread, then joins the pieces and merges the stored topics
 * with the built-in ones. A save puts its snapshot in the _pending slot, and a single _runSaves
 * loop empties that slot, encodes on a pool thread and writes. Either can outlive the repository
 * at a co_await, so a QPointer is checked before members are used again.
 */
#include "data/local_bible_study_repository.h"

#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/user_session.h"
#include "services/sync/unsent_study_edits.h"
#include "utils/async.h"
#include "utils/json_array_split.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace lectorio {
namespace {

const QString kTopics = QStringLiteral("bible_topics");
const QString kPassages = QStringLiteral("bible_passages");
const QString kReferences = QStringLiteral("bible_references");
const QString kNotes = QStringLiteral("bible_notes");
const QString kMarkups = QStringLiteral("bible_markups");
const QString kPassageTopics = QStringLiteral("bible_passage_topics");
const QString kVerseNotes = QStringLiteral("bible_verse_notes");
const QString kAppearances = QStringLiteral("bible_verse_note_appearances");
const QString kDeletedTopics = QStringLiteral("bible_topics_deleted");

// The write order of a save.
const QStringList kBaseKeys{kTopics, kPassages, kReferences, kNotes, kMarkups,
                            kPassageTopics, kVerseNotes, kAppearances, kDeletedTopics};

// With the namespace user_7, bible_notes becomes bible_notes_user_7. The orphan cleanup spells out
// the same form, so both must change together.
QString keyIn(const QString &base, const QString &ns) { return base + QLatin1Char('_') + ns; }

// A guest's topics join the user's at a sign-in: per id, the later change the user made,
// as a pull keeps it; a built-in topic as seeded never replaces an edit. Where
// both sides changed a topic, the earlier change is kept beside it, and told.
std::optional<GuestMerged> mergeGuestTopics(const QString &guest, const QString &user)
{
    // A text that does not parse, or a record the reader refuses, ends the whole merge with no
    // result; a half-merged list is never returned.
    try {
        Json merged = json::parse(user);
        const Json theirs = json::parse(guest);
        if (!merged.is_array() || !theirs.is_array())
            return std::nullopt;
        // Maps a topic id to its index in merged. Indexes stay right when push_back moves the
        // array's storage, where references would dangle.
        QHash<QString, std::size_t> at;
        for (std::size_t i = 0; i < merged.size(); ++i)
            at.insert(Topic::fromJson(merged[i]).id, i);
        QList<KeptTopic> kept;
        // Adds the losing side as an extra topic under a fresh id, so it cannot clash with the
        // winner, which keeps the shared id.
        const auto keep = [&](const Topic &winner, const Topic &loser, KeptFrom from) {
            const Topic copy = keptTopicCopy(loser, QUuid::createUuid().toString(QUuid::WithoutBraces), from);
            merged.push_back(copy.toJson());
            kept.append({winner.name, copy.name});
        };
        for (const Json &record : theirs) {
            const Topic topic = Topic::fromJson(record);
            const auto held = at.constFind(topic.id);
            if (held == at.constEnd()) {
                // The size before the push is the index the record is about to get: with 3 records
                // held, the new one is stored as 3. A second guest record with this id is then
                // compared with the first.
                at.insert(topic.id, merged.size());
                merged.push_back(record);
                continue;
            }
            const Topic accounts = Topic::fromJson(merged[*held]);
            // Strictly later, so a tie leaves the account's record in place, including when both
            // times are 0.
            const bool guestLater = topic.userChangedAt() > accounts.userChangedAt();
            if (differentTopicEdits(topic, accounts)) {
                if (guestLater)
                    keep(topic, accounts, KeptFrom::TheAccount);
                else
                    keep(accounts, topic, KeptFrom::ThisDevice);
            }
            // The stored record itself replaces the account's, not a topic written back through
            // toJson, so the JSON stays exactly as the guest had it.
            if (guestLater)
                merged[*held] = record;
        }
        return GuestMerged(json::dump(merged), std::move(kept));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A guest's links of topics to passages join the user's, as a pull merges
// them: per passage, the user's topics, then the guest's it lacks. Passage
// ids are the verses', the same on every side.
std::optional<GuestMerged> mergeGuestPassageTopics(const QString &guest, const QString &user)
{
    try {
        Json merged = json::parse(user);
        const Json theirs = json::parse(guest);
        if (!merged.is_object() || !theirs.is_object())
            return std::nullopt;
        for (auto it = theirs.begin(); it != theirs.end(); ++it) {
            // Indexing an object with a missing key inserts null there, which the next step turns
            // into an empty list. A null stored by the user is treated the same way.
            Json &topics = merged[it.key()];
            if (topics.is_null())
                topics = Json::array();
            // One value that is not a list refuses the whole merge, not only this passage.
            if (!topics.is_array() || !it->is_array())
                return std::nullopt;
            // With a, b on the user's side and b, c on the guest's, the result is a, b, c: the
            // user's order stays in front and nothing is doubled.
            for (const Json &topic : *it)
                if (std::find(topics.begin(), topics.end(), topic) == topics.end())
                    topics.push_back(topic);
        }
        return GuestMerged(json::dump(merged));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// These objects register themselves when constructed at program start. Objects in one source file
// are initialised from top to bottom, so they must stay below the key constants they use.
const GuestValueMergeRegistration kGuestTopicsMerge(kTopics, mergeGuestTopics);
const GuestValueMergeRegistration kGuestPassageTopicsMerge(kPassageTopics, mergeGuestPassageTopics);
const GuestPendingDeletionsRegistration kGuestTopicDeletions(kDeletedTopics);

// What a load could not read, with the stored text to keep.
struct Unreadable {
    QString baseKey;
    QString reason;
    QString raw;
};

struct Decoded {
    BibleStudySnapshot snapshot;
    QList<Unreadable> unreadable;
};

using RawValues = QHash<QString, std::optional<QString>>;

// The array under a key, or none when the key is missing; an unreadable value
// is reported and reads as none.
std::optional<Json> parsed(const RawValues &raw, const QString &base, json::Type type, QList<Unreadable> &unreadable)
{
    // A base key absent from the hash and a key with no stored value both come out as an empty
    // optional.
    const std::optional<QString> &text = raw.value(base);
    if (!text)
        return std::nullopt;
    try {
        Json value = json::parse(*text);
        if (!json::hasType(value, type))
            throw JsonError(std::string("expected ") + json::typeName(type) + ", found " + json::typeNameOf(value));
        return value;
    } catch (const std::exception &error) {
        unreadable.append({base, QString::fromUtf8(error.what()), *text});
        // A null value, not an empty optional: callers can tell a text that could not be read,
        // already reported here, from a key that was never stored.
        return Json();
    }
}

// One run of a large array, read on a worker of its own.
template <typename T> struct RecordRun {
    QList<T> records;
    // Elements the reader refused, by their index within the run.
    QList<QPair<qsizetype, QString>> failures;
    // Counts refused elements too, since the caller adds it up to turn an index within a run into
    // an index within the whole array.
    qsizetype elements = 0;
    bool parsed = true;
};

// Restores the brackets that a run lacks, so that {"id":1},{"id":2} parses as an array of two. A
// run that does not parse is flagged through parsed instead of throwing out of the worker.
template <typename T, typename Reader> RecordRun<T> readRun(QStringView run, Reader read)
{
    RecordRun<T> out;
    Json array;
    try {
        QString wrapped;
        wrapped.reserve(run.size() + 2);
        wrapped.append(u'[').append(run).append(u']');
        array = json::parse(wrapped);
    } catch (const std::exception &) {
        out.parsed = false;
        return out;
    }
    out.records.reserve(qsizetype(array.size()));
    for (const Json &element : array) {
        // The inner try confines a refusal to its own element; the rest of the run is still read.
        try {
            out.records.append(read(element));
        } catch (const std::exception &error) {
            out.failures.append({out.elements, QString::fromUtf8(error.what())});
        }
        ++out.elements;
    }
    return out;
}

// Texts this long are cut into runs of elements that parse side by side.
constexpr qsizetype kRunChars = 262144;

// Room to grow, reserved on the decoding thread: the first changes after a
// load then append in place instead of moving a large list on the UI thread.
// Pages of the room are not touched until used.
qsizetype capacityWithRoom(qsizetype count) { return count + count / 2 + 16; }

// The elements of a large array read run by run on the thread pool; none when
// the text does not split or a run does not parse, so the caller reads it whole.
template <typename T, typename Reader>
std::optional<QList<T>> readRecordsInRuns(const QString &text, Reader read, QStringList &failures)
{
    // Below two full runs, 524288 characters, there is nothing to gain from splitting, and the
    // caller parses the text in one piece.
    if (text.size() < 2 * kRunChars)
        return std::nullopt;
    const auto runs = splitJsonArray(text, kRunChars);
    if (!runs)
        return std::nullopt;
    // The runs are views into text, which stays alive because this call blocks until the last one
    // is read. Results come back in the order of the runs, so the records keep their stored order.
    const QList<RecordRun<T>> runsRead = QtConcurrent::blockingMapped<QList<RecordRun<T>>>(
        *runs, [read](QStringView run) { return readRun<T>(run, read); });
    QList<T> out;
    qsizetype total = 0;
    // All runs are checked before anything is added to failures. If one did not parse, the caller
    // starts over on the whole text, and failures noted earlier would then be reported twice.
    for (const RecordRun<T> &run : runsRead) {
        if (!run.parsed)
            return std::nullopt;
        total += run.records.size();
    }
    out.reserve(capacityWithRoom(total));
    qsizetype offset = 0;
    for (const RecordRun<T> &run : runsRead) {
        out.append(run.records);
        // If the first run held 1000 elements, a refusal at index 5 of the second is reported as
        // [1005].
        for (const auto &[index, reason] : run.failures)
            failures.append(QStringLiteral("[%1] %2").arg(offset + index).arg(reason));
        offset += run.elements;
    }
    return out;
}

// Reads each element with its record reader; elements that fail are skipped
// and the key is reported once.
template <typename T, typename Reader>
std::optional<QList<T>> readRecords(const RawValues &raw, const QString &base, Reader read, QList<Unreadable> &unreadable)
{
    const std::optional<QString> &text = raw.value(base);
    QStringList failures;
    std::optional<QList<T>> out;
    if (text)
        out = readRecordsInRuns<T>(*text, read, failures);
    if (!out) {
        const auto array = parsed(raw, base, json::Type::Array, unreadable);
        if (!array)
            return std::nullopt;
        out.emplace();
        // The parse has already reported this key, so it returns before a second entry for it
        // could be added.
        if (array->is_null())
            return out;
        out->reserve(capacityWithRoom(qsizetype(array->size())));
        std::size_t index = 0;
        for (const Json &element : *array) {
            try {
                out->append(read(element));
            } catch (const std::exception &error) {
                failures.append(QStringLiteral("[%1] %2").arg(index).arg(QString::fromUtf8(error.what())));
            }
            ++index;
        }
    }
    // Failures can only come from reading the text, so text holds a value whenever this branch
    // runs. The whole text is kept, not just the refused elements.
    if (!failures.isEmpty())
        unreadable.append({base, failures.join(QStringLiteral("; ")), *text});
    return out;
}

QStringList readIdList(const RawValues &raw, const QString &base, QList<Unreadable> &unreadable)
{
    const auto array = parsed(raw, base, json::Type::Array, unreadable);
    QStringList out;
    if (!array || array->is_null())
        return out;
    bool skipped = false;
    for (const Json &element : *array) {
        if (element.is_string())
            out.append(json::toQString(element));
        else
            skipped = true;
    }
    // However many elements were skipped, the key is reported once, with its full text; the ids
    // that could be read are still returned.
    if (skipped)
        unreadable.append({base, QStringLiteral("an id that is not a string"), *raw.value(base)});
    return out;
}

PassageTopicMap readPassageTopics(const RawValues &raw, QList<Unreadable> &unreadable)
{
    const auto object = parsed(raw, kPassageTopics, json::Type::Object, unreadable);
    PassageTopicMap out;
    if (!object || object->is_null())
        return out;
    QStringList failures;
    for (auto it = object->begin(); it != object->end(); ++it) {
        const QString passageId = QString::fromStdString(it.key());
        bool readable = it->is_array();
        QStringList topicIds;
        if (readable) {
            for (const Json &topicId : *it) {
                // One id that is not a string drops the passage's whole list, so a shortened list
                // is not passed off as complete. Other passages are unaffected.
                if (!topicId.is_string()) {
                    readable = false;
                    break;
                }
                topicIds.append(json::toQString(topicId));
            }
        }
        if (readable)
            out.insert(passageId, topicIds);
        else
            failures.append(passageId);
    }
    if (!failures.isEmpty())
        unreadable.append({kPassageTopics, QStringLiteral("links of %1 are not lists of ids").arg(failures.join(QStringLiteral(", "))),
                           *raw.value(kPassageTopics)});
    return out;
}

// One key's share of a load; the keys decode side by side.
struct DecodedKey {
    Decoded part;
    // Kept apart from the snapshot because merging with the built-in topics needs the deleted ids,
    // which another worker decodes.
    std::optional<QList<Topic>> storedTopics;
};

// Fills only the part of the result that belongs to base. The hash is passed by value but shares
// its data, so giving it to nine workers copies no text.
DecodedKey decodeKey(RawValues raw, QString base)
{
    DecodedKey out;
    auto &bad = out.part.unreadable;
    BibleStudySnapshot &s = out.part.snapshot;
    if (base == kDeletedTopics)
        s.deletedTopicIds = readIdList(raw, kDeletedTopics, bad);
    else if (base == kTopics)
        out.storedTopics = readRecords<Topic>(raw, kTopics, Topic::fromJson, bad);
    else if (base == kPassages)
        s.passages = readRecords<BiblePassage>(raw, kPassages, BiblePassage::fromJson, bad).value_or(QList<BiblePassage>());
    else if (base == kReferences)
        s.references = readRecords<ReferenceLink>(raw, kReferences, ReferenceLink::fromJson, bad).value_or(QList<ReferenceLink>());
    else if (base == kNotes)
        s.notes = readRecords<StudyNote>(raw, kNotes, StudyNote::fromJson, bad).value_or(QList<StudyNote>());
    else if (base == kMarkups)
        s.markups = readRecords<Markup>(raw, kMarkups, Markup::fromJson, bad).value_or(QList<Markup>());
    else if (base == kPassageTopics)
        s.passageTopics = readPassageTopics(raw, bad);
    else if (base == kVerseNotes)
        s.verseNotes = readRecords<VerseNote>(raw, kVerseNotes, VerseNote::fromJson, bad).value_or(QList<VerseNote>());
    else if (base == kAppearances)
        s.verseNoteAppearances =
            readRecords<VerseNoteAppearance>(raw, kAppearances, VerseNoteAppearance::fromJson, bad).value_or(QList<VerseNoteAppearance>());
    return out;
}

// Joins the keys' shares in the order a single pass would have read them.
Decoded joinDecoded(QList<DecodedKey> pieces, const QList<Topic> &defaults)
{
    Decoded out;
    BibleStudySnapshot &s = out.snapshot;
    std::optional<QList<Topic>> storedTopics;
    for (DecodedKey &piece : pieces) {
        BibleStudySnapshot &p = piece.part.snapshot;
        if (piece.storedTopics)
            storedTopics = std::move(piece.storedTopics);
        // Each piece carries one key's data and leaves the other lists empty. The emptiness checks
        // stop those blank lists from wiping out what an earlier piece delivered.
        if (!p.deletedTopicIds.isEmpty()) s.deletedTopicIds = std::move(p.deletedTopicIds);
        if (!p.passages.isEmpty()) s.passages = std::move(p.passages);
        if (!p.references.isEmpty()) s.references = std::move(p.references);
        if (!p.notes.isEmpty()) s.notes = std::move(p.notes);
        if (!p.markups.isEmpty()) s.markups = std::move(p.markups);
        if (!p.passageTopics.isEmpty()) s.passageTopics = std::move(p.passageTopics);
        if (!p.verseNotes.isEmpty()) s.verseNotes = std::move(p.verseNotes);
        if (!p.verseNoteAppearances.isEmpty()) s.verseNoteAppearances = std::move(p.verseNoteAppearances);
        out.unreadable.append(piece.part.unreadable);
    }
    // Must follow the loop: the deleted ids are the last of the base keys, so they are known only
    // once the pieces have all been joined.
    s.topics = LocalBibleStudyRepository::mergeWithDefaults(storedTopics, defaults, s.deletedTopicIds);
    return out;
}

template <typename T> QString arrayText(const QList<T> &records) { return json::dump(json::toJsonArray(records)); }

// The nine texts of a snapshot, in the write order.
QList<QPair<QString, QString>> encode(const BibleStudySnapshot &s, const QString &ns)
{
    Json links = Json::object();
    for (auto it = s.passageTopics.cbegin(); it != s.passageTopics.cend(); ++it)
        links[it.key().toStdString()] = it.value();
    // Paired with kBaseKeys by position in the loop below. A key added or moved there needs the
    // same change here, or texts land under the wrong keys.
    const QStringList texts{arrayText(s.topics), arrayText(s.passages), arrayText(s.references), arrayText(s.notes),
                            arrayText(s.markups), json::dump(links), arrayText(s.verseNotes),
                            arrayText(s.verseNoteAppearances), json::dump(Json(s.deletedTopicIds))};
    QList<QPair<QString, QString>> out;
    for (qsizetype i = 0; i < kBaseKeys.size(); ++i)
        out.append(qMakePair(keyIn(kBaseKeys.at(i), ns), texts.at(i)));
    return out;
}

// The stored value as text, whatever kind it was stored as.
std::optional<QString> rawText(const PreferenceStore &store, const QString &key)
{
    const auto value = store.get(key);
    if (!value)
        return std::nullopt;
    // A string list becomes the text of a JSON array and reads like any other. A bool or number
    // becomes text that fails the array or object check, so it is reported as unreadable instead
    // of stopping the load.
    return std::visit(
        [](const auto &v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>)
                return v;
            else if constexpr (std::is_same_v<V, QStringList>)
                return json::dump(Json(v));
            else if constexpr (std::is_same_v<V, bool>)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            else
                return QString::number(v);
        },
        *value);
}

// Appends the unreadable text to the key's backup list unless it is there; a
// backup is never overwritten.
void keepBackups(PreferenceStore &store, const QList<Unreadable> &unreadable, const QString &ns)
{
    PreferenceBatch batch;
    for (const Unreadable &u : unreadable) {
        // For bible_notes and the namespace user_7 this is bible_notes_unreadable_user_7.
        const QString backupKey = keyIn(LocalBibleStudyRepository::backupBaseKey(u.baseKey), ns);
        QStringList kept;
        try {
            kept = store.getStringList(backupKey).value_or(QStringList());
        } catch (const PreferenceError &) {
            // Another kind under the backup key: keep it and use a fresh key beside it.
            kept.clear();
        }
        // Loading the same damaged text again adds no second copy, though the warning below is
        // still logged.
        if (!kept.contains(u.raw)) {
            kept.append(u.raw);
            batch.set(backupKey, kept);
        }
        qWarning().noquote() << QStringLiteral("[boot] study data: %1 could not be read in full (%2); its stored text is kept under %3")
                                    .arg(keyIn(u.baseKey, ns), u.reason.left(500), backupKey);
    }
    if (!batch.isEmpty()) {
        // A failed backup is logged and not passed on, so the load still delivers what it could
        // read.
        try {
            store.write(batch);
        } catch (const PreferenceError &error) {
            qWarning().noquote() << "[boot] study data: backup not written: " + QString::fromUtf8(error.what());
        }
    }
}

} // namespace

// The one snapshot waiting to be written, or the one being written. _pending owns it while it
// waits; _runSaves then takes it into a local, out of the destructor's reach.
struct LocalBibleStudyRepository::Job {
    BibleStudySnapshot snapshot;
    QString ns;
    // Every save call this write answers: its own and those it replaced.
    QList<std::shared_ptr<detail::Outcome<void>>> waiters;
};

LocalBibleStudyRepository::LocalBibleStudyRepository(PreferenceStore *store, DefaultTopics defaults, QObject *parent)
    : QObject(parent), _store(store), _defaults(std::move(defaults))
{
}

LocalBibleStudyRepository::~LocalBibleStudyRepository()
{
    // Only the waiting job is answered here. A job already taken by _runSaves belongs to that
    // coroutine, which answers its waiters itself.
    if (!_pending)
        return;
    const auto gone = std::make_exception_ptr(PreferenceError("study data: the repository closed before the save"));
    for (const auto &waiter : std::as_const(_pending->waiters)) {
        // The error and the settled flag are set before the signal fires, because the resumed save
        // reads the error next.
        waiter->error = gone;
        waiter->settled = true;
        waiter->signal.fire();
    }
}

QString LocalBibleStudyRepository::backupBaseKey(const QString &baseKey) { return baseKey + QStringLiteral("_unreadable"); }

PreferenceStore &LocalBibleStudyRepository::store() const { return _store ? *_store : PreferenceStore::instance(); }

// Stored topics come first in their own order, then the built-in ones not stored yet. With B and a
// custom X stored, defaults A, B, C and C deleted, the result is B, X, A.
QList<Topic> LocalBibleStudyRepository::mergeWithDefaults(const std::optional<QList<Topic>> &stored,
                                                          const QList<Topic> &defaults, const QStringList &deletedIds)
{
    const QSet<QString> deleted(deletedIds.cbegin(), deletedIds.cend());
    QList<Topic> out;
    if (!stored) {
        for (const Topic &topic : defaults)
            if (!deleted.contains(topic.id))
                out.append(topic);
        return out;
    }
    // Points into defaults, which outlives this call, so no topic is copied for the lookup.
    QHash<QString, const Topic *> byId;
    for (const Topic &topic : defaults)
        byId.insert(topic.id, &topic);
    QSet<QString> present;
    for (const Topic &topic : *stored) {
        if (deleted.contains(topic.id))
            continue;
        // A custom topic is never matched with a built-in one, even under the same id, so its
        // words are not replaced.
        const Topic *builtIn = topic.isCustom ? nullptr : byId.value(topic.id);
        // A built-in topic changed since it was made (a rename, a colour) keeps
        // the user's words; one never changed takes the defaults' current words.
        if (builtIn && topic.userChangedAt() == 0) {
            // Starts from the stored topic so that only name, colour and description are
            // refreshed. A built-in topic without a description leaves the stored one.
            Topic merged = topic;
            merged.name = builtIn->name;
            merged.color = builtIn->color;
            merged.description = builtIn->description ? builtIn->description : topic.description;
            out.append(merged);
        } else {
            out.append(topic);
        }
        present.insert(topic.id);
    }
    for (const Topic &topic : defaults)
        if (!present.contains(topic.id) && !deleted.contains(topic.id))
            out.append(topic);
    return out;
}

QCoro::Task<BibleStudySnapshot> LocalBibleStudyRepository::load() { return load(UserSession::currentNamespace()); }

QCoro::Task<BibleStudySnapshot> LocalBibleStudyRepository::load(QString ns)
{
    QPointer<LocalBibleStudyRepository> self(this);
    PreferenceStore &prefs = store();
    RawValues raw;
    // All texts are read before the first co_await, so nothing else on this thread can run between
    // two reads.
    for (const QString &base : kBaseKeys)
        raw.insert(base, rawText(prefs, keyIn(base, ns)));
    // Called before the first co_await, while the repository is sure to exist; the workers and the
    // join then use only local values.
    const QList<Topic> builtIns = _defaults ? _defaults() : QList<Topic>();
    QList<QFuture<DecodedKey>> decoding;
    for (const QString &base : kBaseKeys)
        decoding.push_back(QtConcurrent::run(decodeKey, raw, base));
    QList<DecodedKey> pieces;
    // Awaiting in the order of kBaseKeys, not of completion, keeps the pieces and their reports in
    // a fixed order.
    for (QFuture<DecodedKey> &piece : decoding) {
        co_await piece;
        // Taken out, so no finished future keeps sharing the lists: the first
        // change after the load would otherwise copy a whole list.
        pieces.push_back(piece.takeResult());
    }
    Decoded decoded = joinDecoded(std::move(pieces), builtIns);
    // If the repository was destroyed meanwhile, the backups are skipped, but the caller still
    // gets its snapshot.
    if (self && !decoded.unreadable.isEmpty())
        keepBackups(self->store(), decoded.unreadable, ns);
    // The move is needed: a member of a local variable is not moved implicitly on return, and the
    // lists would be shared with decoded.
    co_return std::move(decoded.snapshot);
}

QCoro::Task<> LocalBibleStudyRepository::save(BibleStudySnapshot snapshot)
{
    return save(std::move(snapshot), UserSession::currentNamespace());
}

QCoro::Task<> LocalBibleStudyRepository::save(BibleStudySnapshot snapshot, QString ns)
{
    QPointer<LocalBibleStudyRepository> self(this);
    if (ns.isEmpty())
        throw PreferenceError("study data: no namespace to save under");
    auto outcome = std::make_shared<detail::Outcome<void>>();
    auto job = std::make_unique<Job>(Job{std::move(snapshot), std::move(ns), {}});
    // The replaced job's callers move over to the new one, and its snapshot is dropped. If B and
    // then C arrive while A is written, B is never encoded, and B's caller is answered when C's
    // write ends.
    if (_pending)
        job->waiters = std::move(_pending->waiters);
    job->waiters.append(outcome);
    _pending = std::move(job);
    // The first caller runs the loop itself and stays in it until the slot is empty, so it may
    // return after later snapshots are written too. Callers that find _saving set only wait for
    // their signal.
    if (!_saving)
        co_await _runSaves();
    // The flag is checked first because a signal that has already fired would not wake a later
    // wait.
    if (!outcome->settled)
        co_await qCoro(&outcome->signal, &detail::Signal::fired);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

QCoro::Task<> LocalBibleStudyRepository::_runSaves()
{
    QPointer<LocalBibleStudyRepository> self(this);
    _saving = true;
    while (_pending) {
        // Empties the slot before the first co_await, so a save arriving during the write can fill
        // it again and the loop picks that one up next.
        std::unique_ptr<Job> job = std::move(_pending);
        std::exception_ptr error;
        try {
            // Moved to the worker, so an older version of the lists is freed there.
            QFuture<QList<QPair<QString, QString>>> encoding = QtConcurrent::run(encode, std::move(job->snapshot), job->ns);
            co_await encoding;
            const auto texts = encoding.takeResult();
            // The encoding may finish after the repository is gone; store() reads a member, so
            // this check has to come first. The exception reaches the waiters through the catch
            // below.
            if (!self)
                throw PreferenceError("study data: the repository closed before the save");
            PreferenceBatch batch;
            for (const auto &[key, text] : texts)
                batch.set(key, text);
            co_await store().writeInBackground(std::move(batch));
        } catch (...) {
            // Kept instead of thrown on, so one failed write is told to its own waiters and the
            // loop goes on to the next snapshot.
            error = std::current_exception();
        }
        for (const auto &waiter : std::as_const(job->waiters)) {
            waiter->error = error;
            waiter->settled = true;
            waiter->signal.fire();
        }
        // Checked after the waiters are answered, since the repository may have gone during the
        // write or through what a resumed caller did. The loop condition and _saving are members,
        // so neither may be touched then.
        if (!self)
            co_return;
    }
    _saving = false;
}

} // namespace lectorio
