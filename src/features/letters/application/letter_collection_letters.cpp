/*
 * Links an author's slug to a collection, either among the installed ones or in the catalogue. The
 * installed lookup reads the collection's document only for its letter ids and takes the letters
 * themselves from the library passed in. The catalogue lookup returns just the entry, and reports
 * a failed fetch the same way as no match.
 */
#include "features/letters/application/letter_collection_letters.h"

#include "models/letters/letter_author_slug.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"

#include <QSet>

namespace lectorio {

QCoro::Task<std::optional<CollectionLetters>> installedCollectionLetters(LetterLibrary library, QString authorSlug)
{
    LetterStorageService &storage = LetterStorageService::instance();
    co_await storage.initialize();
    // This local list keeps the entry references valid while the loop is suspended in a load.
    const QList<LetterCollectionManifestEntry> manifest = storage.manifest();
    for (const LetterCollectionManifestEntry &entry : manifest) {
        if (letterAuthorSlug(entry.author) != authorSlug)
            continue;
        const InstalledDocument document = co_await storage.loadInstalledCollection(entry.id);
        const auto letters = document ? document->find("letters") : Json::const_iterator();
        // An unreadable document doesn't end the search; a later entry with the same author slug
        // may still match.
        if (!document || letters == document->end() || !letters->is_array())
            continue;
        QSet<QString> ids;
        for (const Json &letter : *letters)
            if (letter.is_object())
                if (const auto id = letter.find("id"); id != letter.end() && id->is_string())
                    ids.insert(QString::fromStdString(id->get<std::string>()));
        CollectionLetters found{.author = entry.author};
        // Walking the library rather than the ids keeps library order and drops ids the library
        // lacks: ids a, b, c against a library of c, a give c, a. The result may be empty, which
        // still differs from no collection.
        for (const Letter &letter : library.letters)
            if (ids.contains(letter.id))
                found.letters.append(letter);
        co_return found;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<LetterCollectionCatalogEntry>> catalogCollectionOf(QString authorSlug)
{
    QList<LetterCollectionCatalogEntry> catalog;
    try {
        QCoro::Task<QList<LetterCollectionCatalogEntry>> fetching =
            LetterCollectionCatalogService::instance().fetchCatalog();
        catalog = co_await std::move(fetching);
    } catch (...) {
        co_return std::nullopt;
    }
    for (const LetterCollectionCatalogEntry &entry : std::as_const(catalog))
        if (letterAuthorSlug(entry.author) == authorSlug)
            co_return entry;
    co_return std::nullopt;
}

} // namespace lectorio
