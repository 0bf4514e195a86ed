/*
 * Builds the data of the library's browse cards from lists and a status handed in by the caller.
 * Each catalogue card takes its count and its sample names from the same list, so the two agree;
 * creeds are first filtered to those with text. The lexicon card is built separately because its
 * wording depends on which packs are on the device. Small helpers shape the counts and samples, so
 * a change in one of them shows on several cards.
 */
#include "features/library/application/library_browse_cards.h"

#include "services/downloads/unavailable_reason.h"

namespace lectorio {

namespace {

// Takes the field to show as a callable, so one helper serves lists of unrelated types. Order and
// duplicates are kept, and blank names stay in until browseCardSamples() drops them.
template <typename T, typename Name> QStringList namesOf(const QList<T> &items, Name name)
{
    QStringList names;
    names.reserve(items.size());
    for (const T &item : items)
        names.push_back(name(item));
    return names;
}

// "1 author available remotely", "6 authors available remotely".
QString counted(qsizetype count, const char *one, const char *many)
{
    // Only exactly 1 takes the singular, so an empty list reads "0 authors available remotely".
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? one : many);
}

// The count of what the server offers, or why it offers nothing.
QString offered(const LibraryCatalogLists &lists, qsizetype count, const char *one, const char *many)
{
    // Without an account server the count is left out altogether, since a bare 0 would not say why
    // nothing is offered.
    return lists.accountServer ? counted(count, one, many) : unavailableLabel(UnavailableReason::noAccountServer);
}

// The creeds that can be read here: a document without its text is not in the library yet.
QList<ConfessionDocument> readable(const QList<ConfessionDocument> &documents)
{
    QList<ConfessionDocument> kept;
    for (const ConfessionDocument &document : documents)
        if (document.hasText())
            kept.push_back(document);
    return kept;
}

} // namespace

// Gives the first names worth showing, in list order and at most kBrowseCardSampleLimit of them.
QStringList browseCardSamples(const QStringList &names)
{
    QStringList samples;
    for (const QString &name : names) {
        // Tested before each name against the samples kept so far, so skipped blanks do not use up
        // the limit.
        if (samples.size() == kBrowseCardSampleLimit)
            break;
        // Trimming serves the test only; a name that passes is added with its own spacing.
        if (!name.trimmed().isEmpty())
            samples.push_back(name);
    }
    return samples;
}

// Returns the six cards in a fixed order. Every subtitle but that of the creeds goes through
// offered() and so gives way to the no-server label; creeds are counted as part of the active
// library and show their number either way.
QList<LibraryBrowseCardData> libraryCatalogCards(const LibraryCatalogLists &lists)
{
    // Filtered once and used for both count and samples: with 10 documents of which 7 have text,
    // the card says 7 and never names one of the other 3.
    const QList<ConfessionDocument> creeds = readable(lists.confessions);
    // Designated initializers must follow the order in which the fields are declared, so a new
    // field goes in at its declared place in each card.
    return {
        {.icon = QStringLiteral("translate_outlined"),
         .title = QStringLiteral("Bible Translations"),
         .subtitle = offered(lists, lists.translations.size(), "translation available remotely",
                             "translations available remotely"),
         .description = QStringLiteral("Store the translations the server hosts on the device so they read without a "
                                       "connection."),
         .samples = browseCardSamples(namesOf(lists.translations, [](const BibleTranslation &t) { return t.abbreviation; })),
         .actionLabel = QStringLiteral("Open translation catalog"),
         .location = QStringLiteral("/bible-translations/catalog")},
        {.icon = QStringLiteral("menu_book_outlined"),
         .title = QStringLiteral("Commentaries"),
         .subtitle = offered(lists, lists.commentaries.size(), "author available remotely", "authors available remotely"),
         .description = QStringLiteral("Download theological voices into your local study library and keep them available offline."),
         .samples = browseCardSamples(namesOf(lists.commentaries, [](const CatalogEntry &e) { return e.author; })),
         .actionLabel = QStringLiteral("Open commentary catalog"),
         .location = QStringLiteral("/commentaries/catalog")},
        {.icon = QStringLiteral("article_outlined"),
         .title = QStringLiteral("Creeds"),
         .subtitle = counted(creeds.size(), "document in the active library", "documents in the active library"),
         .description = QStringLiteral("Browse confessional standards, search them, and install the ones you want on-device."),
         .samples = browseCardSamples(
             namesOf(creeds, [](const ConfessionDocument &d) { return d.meta.abbreviation; })),
         .actionLabel = QStringLiteral("Explore confessions"),
         .location = QStringLiteral("/confessions")},
        {.icon = QStringLiteral("mail_outline"),
         .title = QStringLiteral("Letters"),
         .subtitle = offered(lists, lists.letterCollections.size(), "author available remotely",
                             "authors available remotely"),
         .description = QStringLiteral("Install per-author letter collections — patristic, Reformed, Lutheran, and more — "
                                       "for offline reading."),
         .samples = browseCardSamples(
             namesOf(lists.letterCollections, [](const LetterCollectionCatalogEntry &e) { return e.author; })),
         .actionLabel = QStringLiteral("Open letter catalog"),
         .location = QStringLiteral("/letters/catalog")},
        {.icon = QStringLiteral("queue_music_outlined"),
         .title = QStringLiteral("Hymns"),
         .subtitle = offered(lists, lists.hymnals.size(), "hymnal available remotely", "hymnals available remotely"),
         .description = QStringLiteral("Install whole hymnals with lyrics, sheet music and scripture refs available "
                                       "offline. Audio downloads per hymn."),
         .samples = browseCardSamples(namesOf(lists.hymnals, [](const HymnalCatalogEntry &e) { return e.name; })),
         .actionLabel = QStringLiteral("Open hymnal catalog"),
         .location = QStringLiteral("/hymns/catalog")},
        {.icon = QStringLiteral("headphones_outlined"),
         .title = QStringLiteral("Bible Audio"),
         .subtitle = offered(lists, lists.bibleAudio.size(), "translation available remotely",
                             "translations available remotely"),
         .description = QStringLiteral("Download public-domain Bible audio per book — large files, so connect to Wi-Fi. "
                                       "Once downloaded, \"Listen\" on the Bible page works offline."),
         .samples = browseCardSamples(namesOf(lists.bibleAudio, [](const BibleAudioCatalogEntry &e) { return e.name; })),
         .actionLabel = QStringLiteral("Open Bible audio catalog"),
         .location = QStringLiteral("/bible-audio/catalog")},
    };
}

// Fills in what is the same in every state first, then picks subtitle and description for one of
// three states: not loaded yet, some packs missing, or all on the device.
LibraryBrowseCardData lexiconBrowseCard(const LexiconOfflineStatus &status)
{
    // The samples name all the lexicon packs, whether or not they are on this device.
    const QList<AssetPack> packs = lexiconPacks();
    LibraryBrowseCardData card{.icon = QStringLiteral("translate"),
                               .title = QStringLiteral("Lexicon"),
                               .samples = browseCardSamples(namesOf(packs, [](const AssetPack &p) { return p.title; })),
                               .actionLabel = QStringLiteral("Open lexicon downloads"),
                               .location = QStringLiteral("/library/lexicon")};
    // The total shown is the constant, while the missing count below comes from the status, so the
    // constant has to match the catalogue's number of non-optional packs.
    const QString total = QString::number(kLexiconPackCount);
    // Has to come first: a status that is not loaded may have an empty missing list, which the
    // last branch would present as everything being on the device.
    if (!status.loaded) {
        card.subtitle = total + QStringLiteral(" data sets");
        card.description = QStringLiteral("Dictionary entries stream while you are online; the rest of Greek & Hebrew word "
                                          "study needs its data on this device.");
    } else if (!status.missing.isEmpty()) {
        QStringList titles;
        // Lowercased because the titles are joined into the middle of a sentence.
        for (const AssetPack &pack : status.missing)
            titles.push_back(pack.title.toLower());
        // With one pack missing this reads "1 of 4 data sets not on this device"; it counts what
        // is absent, whereas the status value counts what is present.
        card.subtitle = QString::number(status.missing.size()) + QStringLiteral(" of ") + total
                        + QStringLiteral(" data sets not on this device");
        // The size is the sum of the catalogue's figures for the packs named in the same sentence,
        // hence "about".
        card.description = QStringLiteral("Download about ") + status.missingSize() + QStringLiteral(" — ")
                           + titles.join(QStringLiteral(", "))
                           + QStringLiteral(" — to use Greek & Hebrew word study without a connection. Only the "
                                            "dictionary entries stream while you are online.");
    } else {
        // Reached only when the status is loaded and nothing is missing, the same condition as
        // allOffline().
        card.subtitle = QStringLiteral("All ") + total + QStringLiteral(" data sets on this device");
        card.description = QStringLiteral("Greek & Hebrew word study already works without a connection on this device. "
                                          "Nothing to download.");
    }
    return card;
}

} // namespace lectorio
