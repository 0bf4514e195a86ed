/*
 * Answers lookups on the store's data by scanning its lists and joining records by id; nothing
 * here changes the data. Results are copies, so callers keep no pointer into the store, and they
 * follow the order of the stored lists. Passage lookups compare books in the lower-case,
 * hyphenated form, while verse notes ignore case only and reader marks need the exact book id. An
 * id whose record is missing is left out of joined results.
 */
#include "services/study/bible_study_store.h"

#include <QHash>
#include <QSet>

namespace lectorio {
namespace {

// Book names and ids compare lower-cased with blanks as "-": "1 Samuel" is
// "1-samuel". `normal` is already in that form.
bool sameStudyBook(const QString &stored, const QString &normal)
{
    // Equal sizes also keep normal.at(i) in range below. Comparing character by character avoids
    // building a new string for each stored book.
    if (stored.size() != normal.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if ((c == QLatin1Char(' ') ? QLatin1Char('-') : c.toLower()) != normal.at(i))
            return false;
    }
    return true;
}

// Callers do this once before their loop, so that only the stored side is converted while
// comparing.
QString normalStudyBook(const QString &book) { return book.toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

bool coversVerse(const BibleReference &reference, const QString &normalBook, int chapter, int verse)
{
    // Both ends are included, and a reference without an end covers its start verse alone: 16 to
    // 18 covers 18 but not 19, and a lone 16 covers only 16. The numbers come first as the cheaper
    // test.
    return reference.chapter == chapter && verse >= reference.verseStart
           && verse <= reference.verseEnd.value_or(reference.verseStart) && sameStudyBook(reference.book, normalBook);
}

} // namespace

std::optional<BiblePassage> BibleStudyStore::getPassageById(const QString &passageId) const
{
    for (const BiblePassage &passage : _data.passages)
        if (passage.id == passageId)
            return passage;
    return std::nullopt;
}

QList<BiblePassage> BibleStudyStore::getPassagesContainingVerse(const QString &book, int chapter, int verse) const
{
    const QString normal = normalStudyBook(book);
    QList<BiblePassage> out;
    for (const BiblePassage &passage : _data.passages)
        if (coversVerse(passage.reference, normal, chapter, verse))
            out.push_back(passage);
    return out;
}

QList<BiblePassage> BibleStudyStore::getPassagesForTopic(const QString &topicId) const
{
    // The ids are gathered first so that the passages need one pass and come out in stored order.
    QSet<QString> ids;
    for (auto it = _data.passageTopics.cbegin(); it != _data.passageTopics.cend(); ++it)
        if (it.value().contains(topicId))
            ids.insert(it.key());
    QList<BiblePassage> out;
    for (const BiblePassage &passage : _data.passages)
        if (ids.contains(passage.id))
            out.push_back(passage);
    return out;
}

int BibleStudyStore::getPassageCountForTopic(const QString &topicId) const
{
    // Counts assignments, not passages: an entry whose passage is not in the store counts here but
    // is missing from getPassagesForTopic. The topic's own passageCount is not consulted.
    int count = 0;
    for (auto it = _data.passageTopics.cbegin(); it != _data.passageTopics.cend(); ++it)
        if (it.value().contains(topicId))
            ++count;
    return count;
}

// Lists the links that start or end at the passage, leaving out those that say the same thing
// twice. The first in stored order stays.
QList<ReferenceLink> BibleStudyStore::getReferencesForPassage(const QString &passageId) const
{
    QSet<QString> seen;
    QList<ReferenceLink> out;
    for (const ReferenceLink &link : _data.references) {
        if (link.fromPassageId != passageId && link.toPassageId != passageId)
            continue;
        const QString &other = link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
        // The key leaves out the direction. Seen from p1, links p1 to p2 and p2 to p1 of the same
        // type and without verse notes share a key, so one is returned; a different type or verse
        // note id keeps both.
        const QString key = other + QLatin1Char('|') + referenceTypeName(link.type) + QLatin1Char('|')
                            + link.fromVerseNoteId.value_or(QString()) + QLatin1Char('|')
                            + link.toVerseNoteId.value_or(QString());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.push_back(link);
    }
    return out;
}

// Finds the links that touch a passage covering the verse, each with the passage at its other end.
// It works in three steps: covering passages, then their links, then the other ends.
QList<ReferenceHit> BibleStudyStore::getReferencesForVerse(const QString &book, int chapter, int verse) const
{
    const QString normal = normalStudyBook(book);
    QSet<QString> covering;
    for (const BiblePassage &passage : _data.passages)
        if (coversVerse(passage.reference, normal, chapter, verse))
            covering.insert(passage.id);
    if (covering.isEmpty())
        return {};
    // The links first, then one pass over the passages for their other ends.
    struct Candidate {
        // Points into _data.references, which holds because nothing changes the data while this
        // method runs.
        const ReferenceLink *link;
        bool outgoing;
    };
    QList<Candidate> candidates;
    QHash<QString, const BiblePassage *> others;
    for (const ReferenceLink &link : _data.references) {
        // A link with both ends on covering passages counts as outgoing, so its target is the one
        // reported.
        const bool outgoing = covering.contains(link.fromPassageId);
        if (!outgoing && !covering.contains(link.toPassageId))
            continue;
        candidates.push_back({&link, outgoing});
        // Entered as null for now; the pass over the passages fills in those that exist, and an id
        // still null afterwards has no passage.
        others.insert(outgoing ? link.toPassageId : link.fromPassageId, nullptr);
    }
    if (candidates.isEmpty())
        return {};
    for (const BiblePassage &passage : _data.passages) {
        auto it = others.find(passage.id);
        if (it != others.end())
            *it = &passage;
    }
    QSet<QString> returned;
    QList<ReferenceHit> out;
    for (const Candidate &candidate : std::as_const(candidates)) {
        const ReferenceLink &link = *candidate.link;
        const BiblePassage *other = others.value(candidate.outgoing ? link.toPassageId : link.fromPassageId);
        // Drops links whose other end is not in the store, and repeated link ids.
        if (!other || returned.contains(link.id))
            continue;
        returned.insert(link.id);
        out.push_back({link, *other, candidate.outgoing});
    }
    return out;
}

QList<Topic> BibleStudyStore::getTopicsForPassage(const QString &passageId) const
{
    const auto assigned = _data.passageTopics.constFind(passageId);
    if (assigned == _data.passageTopics.cend() || assigned->isEmpty())
        return {};
    // Going through the topics gives their stored order, not the order of assignment, and skips
    // assigned ids that have no topic.
    QList<Topic> out;
    for (const Topic &topic : _data.topics)
        if (assigned->contains(topic.id))
            out.push_back(topic);
    return out;
}

QList<Topic> BibleStudyStore::getTopicsForVerse(const QString &book, int chapter, int verse) const
{
    // Passages covering the same verse may share a topic, which should be listed once.
    QSet<QString> added;
    QList<Topic> out;
    for (const BiblePassage &passage : getPassagesContainingVerse(book, chapter, verse))
        for (const Topic &topic : getTopicsForPassage(passage.id))
            if (!added.contains(topic.id)) {
                added.insert(topic.id);
                out.push_back(topic);
            }
    return out;
}

QList<StudyNote> BibleStudyStore::getNotesForPassage(const QString &passageId) const
{
    QList<StudyNote> out;
    for (const StudyNote &note : _data.notes)
        if (note.passageId == passageId)
            out.push_back(note);
    return out;
}

// Returns the note updated last, or nothing if the passage has none. The comparison is strict, so
// of two notes with the same time the earlier in the list wins.
std::optional<StudyNote> BibleStudyStore::getNoteForPassage(const QString &passageId) const
{
    const StudyNote *found = nullptr;
    for (const StudyNote &note : _data.notes)
        if (note.passageId == passageId && (!found || note.updatedAt > found->updatedAt))
            found = &note;
    return found ? std::optional<StudyNote>(*found) : std::nullopt;
}

// Matches against the single verses a passage holds, not its overall reference as
// getPassagesContainingVerse does, so a passage without verse entries adds no notes.
QList<StudyNote> BibleStudyStore::getNotesForVerse(const QString &book, int chapter, int verse) const
{
    const QString normal = normalStudyBook(book);
    QSet<QString> matching;
    for (const BiblePassage &passage : _data.passages)
        for (const BibleVerse &entry : passage.verses)
            if (coversVerse(entry.reference, normal, chapter, verse)) {
                matching.insert(passage.id);
                // One matching verse is enough to take the passage.
                break;
            }
    if (matching.isEmpty())
        return {};
    QList<StudyNote> out;
    for (const StudyNote &note : _data.notes)
        if (matching.contains(note.passageId))
            out.push_back(note);
    return out;
}

std::optional<VerseNote> BibleStudyStore::getVerseNoteById(const QString &verseNoteId) const
{
    for (const VerseNote &note : _data.verseNotes)
        if (note.id == verseNoteId)
            return note;
    return std::nullopt;
}

// Returns a hit per appearance, so a note with two appearances on the verse comes back twice.
// saveOrCreateVerseNote edits the first hit, which makes the order of the appearances matter.
QList<VerseNoteHit> BibleStudyStore::getVerseNoteAppearancesForVerse(const QString &bookId, int chapter, int verse) const
{
    // Indexing the notes once spares a search through them for each matching appearance.
    QHash<QString, const VerseNote *> byId;
    for (const VerseNote &note : _data.verseNotes)
        byId.insert(note.id, &note);
    QList<VerseNoteHit> out;
    for (const VerseNoteAppearance &appearance : _data.verseNoteAppearances) {
        bool here = false;
        for (const VerseRef &ref : appearance.verses)
            if (ref.chapter == chapter && ref.verse == verse && ref.bookId.compare(bookId, Qt::CaseInsensitive) == 0) {
                here = true;
                break;
            }
        if (!here)
            continue;
        if (const VerseNote *note = byId.value(appearance.noteId))
            out.push_back({*note, appearance});
    }
    return out;
}

// Marks without a book id, such as those tied only to a passage, do not match a named book.
QList<Markup> BibleStudyStore::getReaderMarksForChapter(const QString &bookId, int chapter) const
{
    QList<Markup> out;
    for (const Markup &markup : _data.markups)
        if (markup.bookId == bookId && markup.chapter == chapter)
            out.push_back(markup);
    return out;
}

} // namespace lectorio
