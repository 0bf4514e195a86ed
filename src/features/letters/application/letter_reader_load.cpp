/*
 * Gathers what the reader page shows for one letter id: the letter, its body, contents entries,
 * references, topics and portrait. The letter is looked up first, and nothing else is loaded or
 * recorded if it isn't found. The optional stores are initialized before the result is returned.
 */
#include "features/letters/application/letter_reader_load.h"

#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "services/letters/letter_data_service.h"
#include "services/recents/recent_letters_store.h"
#include "services/topics/topic_associations_service.h"

namespace lectorio {

std::optional<Letter> findLetterInLibrary(const LetterLibrary &library, const QString &id)
{
    for (const Letter &letter : library.letters)
        if (letter.id == id)
            return letter;
    return std::nullopt;
}

QStringList letterReaderTopicIds(const LetterLibrary &library, const QString &letterId,
                                 const std::optional<QHash<QString, QStringList>> &associations)
{
    // Non-empty associations replace the library's topics altogether. A letter missing from them
    // gets an empty list, not the library's topics.
    if (associations && !associations->isEmpty())
        return associations->value(letterId);
    return library.topics.value(letterId);
}

QCoro::Task<LetterReaderData> loadLetterReaderData(QString id, LetterReaderStores stores)
{
    LetterDataService &service = LetterDataService::instance();
    QCoro::Task<LetterLibrary> installed = service.loadCatalog();
    LetterLibrary library = co_await std::move(installed);
    std::optional<Letter> letter = findLetterInLibrary(library, id);
    if (!letter) {
        QCoro::Task<LetterLibrary> full = service.loadCatalogFull();
        // Replaces the whole library, so the references, topics and portrait below come from the
        // same catalogue as the letter.
        library = co_await std::move(full);
        letter = findLetterInLibrary(library, id);
    }
    if (!letter)
        co_return LetterReaderData{};
    // Recorded before the body is loaded, so a letter whose body turns out to be absent still
    // counts as recent.
    RecentLettersStore::instance().record(letter->id);
    if (stores.refs) {
        QCoro::Task<> initializing = stores.refs->initialize();
        co_await std::move(initializing);
    }
    if (stores.topics) {
        QCoro::Task<> initializing = stores.topics->initialize();
        co_await std::move(initializing);
    }
    LetterReaderData data;
    QCoro::Task<std::optional<LetterBody>> loadingBody = service.loadBody(*letter);
    data.body = co_await std::move(loadingBody);
    for (const LetterScriptureRef &ref : library.scriptureRefs)
        if (ref.letterId == letter->id)
            data.refs.append(ref);
    TopicAssociationsService &associations = TopicAssociationsService::instance();
    QCoro::Task<> associating = associations.ensureLoaded();
    co_await std::move(associating);
    data.topicIds = letterReaderTopicIds(library, letter->id, associations.letterTopicIds);
    // Without a body the page still gets its letter and the other data, only with no contents
    // entries.
    if (data.body)
        data.anchors = buildLetterReaderAnchors(*data.body);
    data.portraitUrl = library.portraitPathForLetter(letter->id);
    // Moved last, because the steps above still read the letter's id.
    data.letter = std::move(letter);
    co_return data;
}

} // namespace lectorio
