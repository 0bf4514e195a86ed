/*
 * Edits the study data in memory, then awaits _persist, which saves a snapshot, pushes it and
 * emits changed. Records refer to each other by id only, so removing one also has to clear the
 * links, assignments or appearances that name it, and a topic's passageCount has to follow
 * passageTopics. The saveOrCreate methods first look for an existing note through the store's
 * queries and then create, update or remove. Arguments are taken by value because a coroutine may
 * be suspended after the caller's own variables are gone.
 */
#include "services/study/bible_study_store.h"

#include "services/study/store_id.h"

#include <QDateTime>
#include <QPointer>

namespace lectorio {
namespace {

qint64 mutationNow() { return QDateTime::currentMSecsSinceEpoch(); }

// Text of nothing but whitespace counts as blank; the saveOrCreate methods take that as a wish to
// remove the note.
bool isBlankText(const QString &text) { return text.trimmed().isEmpty(); }

// The topics with `topicIds`' counts lowered by one, never below 0.
QList<Topic> withCountsLowered(const QList<Topic> &topics, const QStringList &topicIds)
{
    QList<Topic> out = topics;
    // The loop runs over topics, not ids, so an id listed twice still costs its topic one. Counts
    // of 3 and 0, both listed, become 2 and 0.
    for (Topic &topic : out)
        if (topicIds.contains(topic.id))
            topic.passageCount = std::max(0, topic.passageCount - 1);
    return out;
}

// In place, so a list nothing else shares is not copied.
template <typename T, typename Keep> void keepOnly(QList<T> &list, Keep keep)
{
    // removeIf drops what matches, hence the negation; the items kept stay in their order.
    list.removeIf([&](const T &item) { return !keep(item); });
}

} // namespace

// Removes a passage with the references, notes, markups and topic assignments that name it. Verse
// notes stay, since they hang on verses and not on a passage id.
QCoro::Task<> BibleStudyStore::deleteStudy(QString passageId)
{
    keepOnly(_data.passages, [&](const BiblePassage &p) { return p.id != passageId; });
    // A link goes if the passage is at either end, otherwise it would point to a passage that no
    // longer exists.
    keepOnly(_data.references, [&](const ReferenceLink &r) {
        return r.fromPassageId != passageId && r.toPassageId != passageId;
    });
    keepOnly(_data.notes, [&](const StudyNote &n) { return n.passageId != passageId; });
    keepOnly(_data.markups, [&](const Markup &m) { return m.passageId != passageId; });
    // Read before the entry is removed below, as it is the only record of which topics lose a
    // passage.
    const QStringList assigned = _data.passageTopics.value(passageId);
    if (!assigned.isEmpty())
        _data.topics = withCountsLowered(_data.topics, assigned);
    PassageTopicMap links = _data.passageTopics;
    links.remove(passageId);
    _data.passageTopics = links;
    co_await _persist();
}

// Stores a topic that no passage uses yet and returns a copy with the same id, so the caller can
// assign it straight away.
QCoro::Task<Topic> BibleStudyStore::addTopic(QString name, QString color, std::optional<QString> description)
{
    const qint64 now = mutationNow();
    const Topic topic{
        .id = mintId(QStringLiteral("topic")),
        .name = name,
        .color = color,
        .description = description,
        .isCustom = true,
        .passageCount = 0,
        .createdAt = now,
        .updatedAt = now,
    };
    _data.topics.append(topic);
    co_await _persist();
    co_return topic;
}

QCoro::Task<> BibleStudyStore::updateTopic(QString topicId, std::optional<QString> name, std::optional<QString> color,
                                           std::optional<QString> description)
{
    // An id that matches no topic leaves the list as it was, but the data is still saved and
    // changed still emitted.
    QList<Topic> topics = _data.topics;
    for (Topic &topic : topics)
        if (topic.id == topicId)
            topic = topic.copyWith({.name = name, .color = color, .description = description, .updatedAt = mutationNow()});
    _data.topics = topics;
    co_await _persist();
}

// Takes the topic out of the four places that hold its id: the topic list, the passage
// assignments, the study notes and the verse notes. The id is then kept in deletedTopicIds.
QCoro::Task<> BibleStudyStore::deleteTopic(QString topicId)
{
    keepOnly(_data.topics, [&](const Topic &t) { return t.id != topicId; });
    // Passages keep their entry even when their last topic goes: removing t1 from p1: [t1], p2:
    // [t1, t2] gives p1: [], p2: [t2]. getTopicsForPassage treats an empty list like a missing
    // one.
    PassageTopicMap links;
    for (auto it = _data.passageTopics.cbegin(); it != _data.passageTopics.cend(); ++it) {
        QStringList ids = it.value();
        ids.removeAll(topicId);
        links.insert(it.key(), ids);
    }
    _data.passageTopics = links;
    QList<StudyNote> notes = _data.notes;
    for (StudyNote &note : notes)
        note.topicIds.removeAll(topicId);
    _data.notes = notes;
    QList<VerseNote> verseNotes = _data.verseNotes;
    for (VerseNote &note : verseNotes)
        note.topicIds.removeAll(topicId);
    _data.verseNotes = verseNotes;
    // Deleting the same id again must not list it twice.
    if (!_data.deletedTopicIds.contains(topicId))
        _data.deletedTopicIds.append(topicId);
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::assignTopicToPassage(QString passageId, QString topicId)
{
    const QStringList assigned = _data.passageTopics.value(passageId);
    // Returning here keeps the count right: a second assignment of the same topic would otherwise
    // raise passageCount without adding a passage. Nothing is saved in that case.
    if (assigned.contains(topicId))
        co_return;
    PassageTopicMap links = _data.passageTopics;
    // value() gives an empty list for a passage without an entry, so the first topic creates the
    // entry.
    links.insert(passageId, assigned + QStringList{topicId});
    _data.passageTopics = links;
    QList<Topic> topics = _data.topics;
    for (Topic &topic : topics)
        if (topic.id == topicId)
            ++topic.passageCount;
    _data.topics = topics;
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::removeTopicFromPassage(QString passageId, QString topicId)
{
    QStringList assigned = _data.passageTopics.value(passageId);
    // Only a topic that was assigned loses a passage from its count.
    const bool wasAssigned = assigned.removeAll(topicId) > 0;
    PassageTopicMap links = _data.passageTopics;
    // Written back even if empty, so the passage keeps its entry after losing its last topic.
    links.insert(passageId, assigned);
    _data.passageTopics = links;
    if (wasAssigned)
        _data.topics = withCountsLowered(_data.topics, {topicId});
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::addReference(QString fromPassageId, QString toPassageId, ReferenceType type,
                                            std::optional<QString> note)
{
    // Appended without a search for an equal link; getReferencesForPassage leaves out repeats when
    // it reads. Both verse note ids are empty because this link joins whole passages.
    const ReferenceLink link{
        .id = mintId(QStringLiteral("ref")),
        .fromPassageId = fromPassageId,
        .toPassageId = toPassageId,
        .type = type,
        .note = note,
        .createdAt = mutationNow(),
        .fromVerseNoteId = std::nullopt,
        .toVerseNoteId = std::nullopt,
    };
    _data.references.append(link);
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::updateReference(QString referenceId, ReferenceType type, std::optional<QString> note)
{
    // A blank note counts as no note, and other text loses its outer whitespace: "  see v. 3 " is
    // kept as "see v. 3".
    std::optional<QString> kept;
    if (note && !isBlankText(*note))
        kept = note->trimmed();
    QList<ReferenceLink> links = _data.references;
    for (ReferenceLink &link : links)
        if (link.id == referenceId)
            link = link.copyWith({.type = type, .note = kept});
    _data.references = links;
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::removeReference(QString referenceId)
{
    keepOnly(_data.references, [&](const ReferenceLink &r) { return r.id != referenceId; });
    co_await _persist();
}

// The existing note and the content decide between four outcomes: note and blank content removes
// it, note and text updates it, no note and text creates one, and no note and blank content does
// nothing, without a save.
QCoro::Task<> BibleStudyStore::saveOrCreatePassageNote(QString content, QString passageId, std::optional<QString> title,
                                                       std::optional<QStringList> topicIds)
{
    const qint64 now = mutationNow();
    // If the passage has several notes, this is the one updated last, and the others are left
    // alone.
    const std::optional<StudyNote> existing = getNoteForPassage(passageId);
    const bool blank = isBlankText(content);
    if (existing && blank) {
        co_await removeNote(existing->id);
        co_return;
    }
    if (existing) {
        QList<StudyNote> notes = _data.notes;
        // A title or topic list that was not given keeps its old value, while an empty topic list
        // that was given clears the topics. Id and creation time stay.
        for (StudyNote &note : notes)
            if (note.id == existing->id)
                note = existing->copyWith({.title = title.value_or(existing->title),
                                           .content = content,
                                           .topicIds = topicIds.value_or(existing->topicIds),
                                           .updatedAt = now});
        _data.notes = notes;
        co_await _persist();
        co_return;
    }
    if (blank)
        co_return;
    // A missing or blank title becomes "Note"; "  Grace " becomes "Grace".
    const QString trimmedTitle = title.value_or(QString()).trimmed();
    const StudyNote note{
        .id = mintId(QStringLiteral("note")),
        .passageId = passageId,
        .title = trimmedTitle.isEmpty() ? QStringLiteral("Note") : trimmedTitle,
        .content = content,
        .topicIds = topicIds.value_or(QStringList()),
        .createdAt = now,
        .updatedAt = now,
    };
    _data.notes.append(note);
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::removeNote(QString noteId)
{
    keepOnly(_data.notes, [&](const StudyNote &n) { return n.id != noteId; });
    co_await _persist();
}

// Edits the first note found at the verse or creates one there. The note is shared by its
// appearances, so an edit shows at every verse it is attached to, and blank content removes it
// from all of them.
QCoro::Task<> BibleStudyStore::saveOrCreateVerseNote(QString bookId, int chapter, QString content, QString title, int verse)
{
    const QList<VerseNoteHit> hits = getVerseNoteAppearancesForVerse(bookId, chapter, verse);
    const bool blank = isBlankText(content);
    if (!hits.isEmpty()) {
        const QString id = hits.first().note.id;
        if (blank)
            co_await removeVerseNote(id);
        else
            co_await updateVerseNote(content, id, title);
        co_return;
    }
    // Blank content with no note at the verse would only create an empty note.
    if (blank)
        co_return;
    QList<VerseRef> at;
    at.push_back(VerseRef{bookId, chapter, verse});
    (void)co_await addVerseNoteWithAppearance(content, title, at);
}

// Creates the note and the appearance that places it on its verses, and returns the note's id.
// getVerseNoteAppearancesForVerse needs both halves: it finds the appearance by verse and the note
// by noteId.
QCoro::Task<QString> BibleStudyStore::addVerseNoteWithAppearance(QString content, QString title, QList<VerseRef> verses)
{
    const qint64 now = mutationNow();
    const VerseNote note{
        .id = mintId(QStringLiteral("vnote")),
        .title = title.trimmed(),
        .content = content.trimmed(),
        .topicIds = {},
        .createdAt = now,
        .updatedAt = std::nullopt,
    };
    const VerseNoteAppearance appearance{
        .id = mintId(QStringLiteral("vapp")),
        .noteId = note.id,
        .verses = verses,
        .createdAt = now,
    };
    // Both are added before the first suspension, so a saved snapshot has the pair and not just
    // one half.
    _data.verseNotes.append(note);
    _data.verseNoteAppearances.append(appearance);
    co_await _persist();
    co_return note.id;
}

QCoro::Task<> BibleStudyStore::updateVerseNote(QString content, QString verseNoteId, QString title)
{
    QList<VerseNote> notes = _data.verseNotes;
    // Only the note changes; its appearances refer to it by id and need no update.
    for (VerseNote &note : notes)
        if (note.id == verseNoteId)
            note = note.copyWith({.title = title.trimmed(), .content = content.trimmed(), .updatedAt = mutationNow()});
    _data.verseNotes = notes;
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::removeVerseNote(QString verseNoteId)
{
    keepOnly(_data.verseNotes, [&](const VerseNote &n) { return n.id != verseNoteId; });
    // Appearances left behind would find no note and be skipped by the verse lookup, yet would
    // still be saved.
    keepOnly(_data.verseNoteAppearances, [&](const VerseNoteAppearance &a) { return a.noteId != verseNoteId; });
    co_await _persist();
}

QCoro::Task<Markup> BibleStudyStore::addReaderMark(std::optional<MarkupAnimation> animation, QString bookId, int chapter,
                                                   int chapterVerseCount, QString color, bool fill,
                                                   std::optional<QString> label, std::optional<TextSelection> selection,
                                                   QString translationId, MarkupType type)
{
    // passageId is not set: the mark is found by book and chapter through
    // getReaderMarksForChapter, and deleteStudy leaves it in place.
    Markup mark;
    mark.id = mintId(QStringLiteral("mark"));
    mark.type = type;
    mark.color = color;
    mark.createdAt = mutationNow();
    mark.selection = selection;
    mark.label = label;
    mark.animation = animation;
    mark.fill = fill;
    mark.translationId = translationId;
    mark.bookId = bookId;
    mark.chapter = chapter;
    mark.chapterVerseCount = chapterVerseCount;
    _data.markups.append(mark);
    co_await _persist();
    co_return mark;
}

// Replaces the whole record, id included, so `markup` must carry markupId itself to be found again
// later.
QCoro::Task<> BibleStudyStore::updateMarkup(QString markupId, Markup markup)
{
    for (Markup &existing : _data.markups)
        if (existing.id == markupId)
            existing = markup;
    co_await _persist();
}

QCoro::Task<> BibleStudyStore::removeMarkup(QString markupId)
{
    keepOnly(_data.markups, [&](const Markup &m) { return m.id != markupId; });
    co_await _persist();
}

// Puts a removed markup back under its own id and creation time, at the end of the list. If the id
// is still present nothing happens, so restoring twice adds it once.
QCoro::Task<> BibleStudyStore::restoreMarkup(Markup markup)
{
    for (const Markup &existing : std::as_const(_data.markups))
        if (existing.id == markup.id)
            co_return;
    _data.markups.append(markup);
    co_await _persist();
}

} // namespace lectorio
