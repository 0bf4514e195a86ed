/*
 * Turns a verse range into a passage id and, when no passage with that id is stored, builds one
 * from the loaded Bible text. Ids are written by _passageIdForRange and read back by
 * parsePassageId, so the two must keep the same format. ensurePassageForRange adds the passage to
 * the store and saves it, sharing one creation among callers that overlap; getDynamicPassageById
 * only builds and returns it. Each wait may outlive the store or its loaded data, which is why
 * state is checked again afterwards.
 */
#include "services/study/bible_study_store.h"

#include "services/bible/bible_json_service.h"

#include <QPointer>

namespace lectorio {
namespace {

// QString::toInt also takes a sign or leading spaces; the check of the first character refuses
// "-3" and "+3". A number too large for int fails through ok.
std::optional<int> decimalOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || !text.at(0).isDigit())
        return std::nullopt;
    return value;
}

struct ParsedPassageId {
    QString bookId;
    int chapter = 0;
    int first = 0;
    // Empty for a single verse, which is then built differently from a range.
    std::optional<int> last;
};

// Reads "john_3_16-18" as book john, chapter 3, verses 16 to 18, and "john_3_16" as one verse
// without a last. The book id must hold no underscore, as the second part has to be the chapter
// number. Parts after the third are ignored.
std::optional<ParsedPassageId> parsePassageId(const QString &passageId)
{
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3)
        return std::nullopt;
    const auto chapter = decimalOf(parts.at(1));
    if (!chapter)
        return std::nullopt;
    ParsedPassageId out{parts.at(0), *chapter, 0, std::nullopt};
    const QStringList verses = parts.at(2).split(QLatin1Char('-'));
    if (verses.size() > 2)
        return std::nullopt;
    const auto first = decimalOf(verses.at(0));
    if (!first)
        return std::nullopt;
    out.first = *first;
    if (verses.size() == 2) {
        const auto last = decimalOf(verses.at(1));
        // A reversed range names no verses.
        if (!last || *last < *first)
            return std::nullopt;
        out.last = *last;
    }
    return out;
}

BibleVerse verseOfPassage(const QString &passageId, const QString &bookName, int chapter, int number, const QString &text)
{
    // The verse id extends the passage id: verse 17 of "john_3_16-18" becomes "john_3_16-18-17".
    return BibleVerse{
        .id = passageId + QLatin1Char('-') + QString::number(number),
        .reference = BibleReference{bookName, chapter, number, std::nullopt},
        .text = text,
    };
}

} // namespace

QString BibleStudyStore::_passageIdForRange(const QString &bookId, int chapter, int firstVerse, int lastVerse)
{
    // The ends may come in either order: 18 and 16 in john 3 give "john_3_16-18". Equal ends give
    // the short form "john_3_16", so a range has one id however it was selected.
    const int first = std::min(firstVerse, lastVerse);
    const int last = std::max(firstVerse, lastVerse);
    const QString stem = bookId + QLatin1Char('_') + QString::number(chapter) + QLatin1Char('_') + QString::number(first);
    return first == last ? stem : stem + QLatin1Char('-') + QString::number(last);
}

std::optional<QString> BibleStudyStore::passageIdForRange(const QString &bookId, int chapter, int firstVerse,
                                                          int lastVerse) const
{
    const QString id = _passageIdForRange(bookId, chapter, firstVerse, lastVerse);
    if (getPassageById(id))
        return id;
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> BibleStudyStore::ensurePassageForRange(QString bookId, int chapter, int firstVerse,
                                                                           int lastVerse, QString translationId)
{
    const QString id = _passageIdForRange(bookId, chapter, firstVerse, lastVerse);
    if (getPassageById(id))
        co_return id;
    QPointer<BibleStudyStore> self(this);
    std::shared_ptr<PendingPassage> pending = _pendingPassages.value(id);
    if (!pending) {
        // Callers that join a pending creation get the passage in the first caller's translation,
        // since the id does not carry one.
        pending = std::make_shared<PendingPassage>(_createPassage(id, translationId));
        // A creation that settled without waiting has nothing for a later caller to join, so it is
        // not entered.
        if (!pending->isSettled())
            _pendingPassages.insert(id, pending);
    }
    std::exception_ptr failure;
    std::optional<QString> result;
    try {
        result = co_await pending->get();
    } catch (...) {
        failure = std::current_exception();
    }
    // Several waiters may resume here. The comparison lets each remove only the creation it waited
    // for, not a newer one entered under the same id.
    if (self && _pendingPassages.value(id) == pending)
        _pendingPassages.remove(id);
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<std::optional<QString>> BibleStudyStore::_createPassage(QString passageId, QString translationId)
{
    QPointer<BibleStudyStore> self(this);
    // Noted before the wait, so that a load, clear or unload in between shows as a different
    // count.
    const quint64 generation = _generation;
    std::optional<BiblePassage> passage = co_await getDynamicPassageById(passageId, translationId);
    // Not for data loaded meanwhile for another namespace.
    if (!self || !passage || self->_generation != generation)
        co_return std::nullopt;
    // Checked again, as the passage may have been added during the wait; appending it now would
    // repeat the id.
    if (getPassageById(passageId))
        co_return passageId;
    _data.passages.append(*passage);
    co_await _persist();
    co_return passageId;
}

QCoro::Task<std::optional<BiblePassage>> BibleStudyStore::getDynamicPassageById(QString passageId, QString translationId)
{
    // A stored passage is returned as it is, whatever translation was asked for.
    if (auto stored = getPassageById(passageId))
        co_return stored;
    BibleJsonService &bible = BibleJsonService::instance();
    // An unloaded translation gives nothing; it is not loaded from here.
    if (!bible.isBibleLoaded(translationId))
        co_return std::nullopt;
    const std::optional<ParsedPassageId> parsed = parsePassageId(passageId);
    if (!parsed)
        co_return std::nullopt;
    std::optional<BibleBookMeta> book;
    try {
        book = bible.getBookMeta(parsed->bookId, translationId);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    if (!book)
        co_return std::nullopt;
    // QMap iterates by ascending key, so the verses of a range come out in number order.
    QMap<int, QString> scripture;
    try {
        scripture = co_await bible.getChapterScripture(parsed->bookId, parsed->chapter, translationId);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    BiblePassage out;
    out.id = passageId;
    out.reference = BibleReference{book->name, parsed->chapter, parsed->first, parsed->last};
    out.translationId = translationId;
    if (!parsed->last) {
        out.text = scripture.value(parsed->first);
        out.verses = {verseOfPassage(passageId, book->name, parsed->chapter, parsed->first, out.text)};
        co_return out;
    }
    // Verses come from the chapter's records, so digits inside a verse's
    // text never start another verse.
    QStringList pieces;
    for (auto it = scripture.cbegin(); it != scripture.cend(); ++it) {
        // Blank verses are left out, so a range may hold fewer verses than its ends suggest.
        if (it.key() < parsed->first || it.key() > *parsed->last || it.value().trimmed().isEmpty())
            continue;
        // Only the text of a range carries verse numbers, as in "16 ... 17 ..."; a single verse is
        // stored without one.
        pieces.push_back(QString::number(it.key()) + QLatin1Char(' ') + it.value());
        out.verses.push_back(verseOfPassage(passageId, book->name, parsed->chapter, it.key(), it.value().trimmed()));
    }
    out.text = pieces.join(QLatin1Char(' '));
    co_return out;
}

} // namespace lectorio
