/*
 * Builds the fixed list of library showcases, with portrait addresses for the commentators and
 * letter writers. The items of a showcase come from one of two helpers: one takes names alone, the
 * other pairs a short display name with the full name from which the address is made. The list is
 * built anew on each call, so its portraits follow the backend configuration at that moment.
 */
#include "features/onboarding/application/library_showcases.h"

#include "services/session/supabase_config.h"

namespace lectorio {

namespace {

// Short names with the full names their portraits are filed under.
QList<LibraryItem> portraitItems(std::initializer_list<std::pair<const char *, const char *>> people)
{
    QList<LibraryItem> items;
    // Only the short name is shown; the full name serves the address alone. Without a configured
    // backend the item keeps its name and has no picture.
    for (const auto &[shortName, fullName] : people)
        items.append({QString::fromUtf8(shortName), showcasePortraitUrl(QString::fromUtf8(fullName))});
    return items;
}

QList<LibraryItem> plainItems(std::initializer_list<const char *> names)
{
    QList<LibraryItem> items;
    for (const char *name : names)
        items.append({QString::fromUtf8(name), std::nullopt});
    return items;
}

} // namespace

std::optional<QString> showcasePortraitUrl(const QString &personName)
{
    if (!SupabaseConfig::isConfigured())
        return std::nullopt;
    // "Matthew Henry" becomes "matthew-henry" and the address ends in "matthew-henry-128.jpg".
    // Only spaces are replaced, so any other punctuation in a name would reach the file name
    // unchanged.
    const QString file = personName.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    return SupabaseConfig::url().toString() + QStringLiteral("/storage/v1/object/public/commentaries/portraits/") + file
           + QStringLiteral("-128.jpg");
}

QList<LibraryShowcase> libraryShowcases()
{
    // The fields are filled by position: title, icon, verse, items, soon, tile picture. Sermons
    // alone is marked as still to come, and Hymns alone has a tile picture.
    return {
        {QStringLiteral("Hymns"), QStringLiteral("music_note_outlined"), QStringLiteral("Psalm 23:1"),
         plainItems({"Amazing Grace", "Holy, Holy", "Rock of Ages", "Crown Him", "How Firm", "'Tis Midnight"}), false,
         QStringLiteral("assets/onboarding/hymn_tile.svg")},
        {QStringLiteral("Commentaries"), QStringLiteral("menu_book_outlined"), QStringLiteral("Romans 8:1"),
         portraitItems({{"Henry", "Matthew Henry"},
                        {"Calvin", "John Calvin"},
                        {"Gill", "John Gill"},
                        {"Poole", "Matthew Poole"},
                        {"Trapp", "John Trapp"},
                        {"Spurgeon", "Charles Spurgeon"},
                        {"Luther", "Martin Luther"}}),
         false, std::nullopt},
        {QStringLiteral("Letters"), QStringLiteral("mail_outline"), QStringLiteral("John 3:16"),
         portraitItems({{"Rutherford", "Samuel Rutherford"},
                        {"Newton", "John Newton"},
                        {"Owen", "John Owen"},
                        {"Edwards", "Jonathan Edwards"},
                        {"Baxter", "Richard Baxter"},
                        {"Bonar", "Horatius Bonar"}}),
         false, std::nullopt},
        {QStringLiteral("Confessions"), QStringLiteral("article_outlined"), QStringLiteral("Jude 1:3"),
         plainItems({"Westminster", "Heidelberg", "Belgic", "Dort", "Nicene Creed", "Apostles' Creed"}), false,
         std::nullopt},
        {QStringLiteral("Sermons"), QStringLiteral("record_voice_over_outlined"), QStringLiteral("Romans 10:17"),
         plainItems({"Whitefield", "Edwards", "Spurgeon", "Wesley", "M'Cheyne", "Chrysostom"}), true, std::nullopt},
    };
}

} // namespace lectorio
