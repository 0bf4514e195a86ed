/*
 * Holds the catalogue of Bible texts as two constant lists, one for reading and one for comparing
 * editions, and answers lookups by id over them. Each list is built on its first use and then
 * never changes, which is why lookups can hand out plain pointers into it. Lookups lower-case the
 * wanted id and compare it exactly, so ids in the tables must be lower case. The list of downloads
 * is derived from both tables through their downloadable flag, so a new entry needs no second
 * registration.
 */
#include "constants/bible_translations.h"

#include <algorithm>

namespace lectorio {

namespace {

// Copied into the entries when the main list is first built. That first call must not come from
// another file's static initialiser, since the order in which files initialise their globals is
// not fixed.
const QString kPublicDomain = QStringLiteral("Public domain");
const QString kLockmanUrl = QStringLiteral("https://www.lockman.org");

// Row order is the order in which bibleTranslations() and downloadableBibleTranslations() give
// these entries. An id must be unique across both tables: a repeat in the edition-only table would
// be hidden from translationById() behind this one, yet isEditionOnlyTranslation() would still
// answer true for it.
QList<BibleTranslation> buildMainList()
{
    // Fields left out keep the defaults in the header, and C++ requires the named ones in the
    // order the struct declares them. The id and the abbreviation are separate: "swete" has the
    // abbreviation LXX, so a lookup of "lxx" finds nothing. Both Septuagint entries set a group,
    // as their languages, Greek and English, would not bring them together. "vulgate" sets both
    // numbering flags, "swete" only the Psalm one and "kjv" only the standard one, so neither flag
    // implies or excludes the other.
    return {
        {.id = "kjv", .abbreviation = "KJV", .name = "King James Version", .coversWholeCanon = true,
         .language = "en", .standardVersification = true, .apiBibleAudioId = QStringLiteral("de4e12af7f28f599-02")},
        {.id = "nasb", .abbreviation = "NASB", .name = "New American Standard Bible 1995",
         .citationLabel = QStringLiteral("NASB 1995"), .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral(
             "New American Standard Bible®, NASB 1995\n"
             "Copyright © 1960, 1971, 1977, 1995 by The Lockman Foundation, La Habra, California.\n"
             "Used by permission. All rights reserved.\n"
             "For permission to quote, visit www.lockman.org."),
         .copyrightShort = QStringLiteral("© The Lockman Foundation"), .publisherLicensed = true,
         .publisherUrl = kLockmanUrl, .language = "en", .standardVersification = true, .noOnlineAudio = true},
        {.id = "bsb", .abbreviation = "BSB", .name = "Berean Standard Bible", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral(
             "The Holy Bible, Berean Standard Bible, BSB, is produced in cooperation with Bible Hub, "
             "Discovery Bible, OpenBible.info, and the Berean Bible Translation Committee. "
             "This text of God's Word has been dedicated to the public domain. berean.bible"),
         .copyrightShort = kPublicDomain, .language = "en", .standardVersification = true,
         .apiBibleAudioId = QStringLiteral("bba9f40183526463-01")},
        {.id = "vulgate", .abbreviation = "VULC", .name = "Latin Vulgate (Clementine)", .coversWholeCanon = true,
         .language = "la", .standardVersification = true, .vulgatePsalmNumbering = true},
        {.id = "web", .abbreviation = "WEB", .name = "World English Bible", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral(
             "The World English Bible is in the public domain. Text from eBible.org."),
         .copyrightShort = kPublicDomain, .language = "en", .standardVersification = true},
        {.id = "nkjv", .abbreviation = "NKJV", .name = "New King James Version",
         .apiBibleId = QStringLiteral("63097d2a0a2f7db3-01"), .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral(
             "Scripture taken from the New King James Version®. Copyright © 1982 by Thomas Nelson. "
             "Used by permission. All rights reserved."),
         .copyrightShort = QStringLiteral("© 1982 Thomas Nelson"), .language = "en", .standardVersification = true},
        {.id = "csb", .abbreviation = "CSB", .name = "Christian Standard Bible",
         .apiBibleId = QStringLiteral("a556c5305ee15c3f-01"), .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral(
             "Scripture quotations marked CSB have been taken from the Christian Standard Bible®, "
             "Copyright © 2017 by Holman Bible Publishers. Used by permission. Christian Standard Bible® "
             "and CSB® are federally registered trademarks of Holman Bible Publishers."),
         .copyrightShort = QStringLiteral("© 2017 Holman Bible Publishers"), .language = "en",
         .standardVersification = true},
        {.id = "nbla", .abbreviation = "NBLA", .name = "Nueva Biblia de las Américas", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral(
             "Nueva Biblia de las Américas™ (NBLA™)\n"
             "Copyright © 2005 by The Lockman Foundation, La Habra, California.\n"
             "Used by permission. All rights reserved.\n"
             "Derechos Reservados - All Rights Reserved\n"
             "www.NuevaBiblia.com (Español) · www.lockman.org (English)"),
         .copyrightShort = QStringLiteral("© 2005 The Lockman Foundation"), .publisherLicensed = true,
         .publisherUrl = QStringLiteral("https://www.nuevabiblia.com"), .language = "es",
         .standardVersification = true, .noOnlineAudio = true},
        {.id = "swete", .abbreviation = "LXX", .name = "Swete's Septuagint (Greek)",
         .copyrightNotice = QStringLiteral(
             "The Old Testament in Greek according to the Septuagint, edited by Henry Barclay Swete. "
             "Digital text from the First1KGreek project, taken through its public repository. "
             "Licensed under CC BY-SA 4.0."),
         .copyrightShort = QStringLiteral("First1KGreek · CC BY-SA 4.0"), .downloadable = true, .language = "grc",
         .vulgatePsalmNumbering = true, .group = QStringLiteral("Septuagint")},
        {.id = "brenton", .abbreviation = "BRENTON", .name = "Brenton Septuagint (English, 1851)",
         .downloadable = true, .language = "en", .vulgatePsalmNumbering = true, .group = QStringLiteral("Septuagint")},
        {.id = "tr", .abbreviation = "TR", .name = "Textus Receptus (1550/1894)", .downloadable = true,
         .language = "grc", .standardVersification = true},
        {.id = "byz", .abbreviation = "BYZ", .name = "Byzantine Textform (Robinson–Pierpont)", .downloadable = true,
         .language = "grc", .standardVersification = true},
        {.id = "sblgnt", .abbreviation = "SBLGNT", .name = "SBL Greek New Testament",
         .copyrightNotice = QStringLiteral(
             "The Greek New Testament: SBL Edition, edited by Michael W. Holmes. "
             "Copyright © 2010 Society of Biblical Literature and Logos Bible Software. "
             "Licensed under CC BY 4.0. sblgnt.com"),
         .copyrightShort = QStringLiteral("© 2010 SBL & Logos · CC BY 4.0"), .downloadable = true,
         .language = "grc", .standardVersification = true},
        {.id = "srgnt", .abbreviation = "SR", .name = "Statistical Restoration Greek NT",
         .copyrightNotice = QStringLiteral(
             "The Statistical Restoration Greek New Testament, Center for New Testament Restoration, "
             "edited by Alan Bunning. Licensed under CC BY 4.0. greekcntr.org"),
         .copyrightShort = QStringLiteral("CNTR · CC BY 4.0"), .downloadable = true, .language = "grc",
         .standardVersification = true},
        {.id = "wlc", .abbreviation = "WLC", .name = "Westminster Leningrad Codex", .downloadable = true,
         .language = "hbo", .rightToLeft = true, .standardVersification = true},
        {.id = "aleppo", .abbreviation = "ALEP", .name = "Aleppo Codex (unpointed)", .downloadable = true,
         .language = "hbo", .rightToLeft = true, .standardVersification = true},
        {.id = "vulgj", .abbreviation = "VULGJ", .name = "Vulgate (Jerome, 405)", .coversWholeCanon = true,
         .downloadable = true, .language = "la", .standardVersification = true, .vulgatePsalmNumbering = true},
        {.id = "vulgs", .abbreviation = "VULGS", .name = "Sistine Vulgate (1590)", .coversWholeCanon = true,
         .downloadable = true, .language = "la", .standardVersification = true, .vulgatePsalmNumbering = true},
        {.id = "vulgch", .abbreviation = "VULGCH", .name = "Clementine Vulgate (Hetzenauer)", .coversWholeCanon = true,
         .downloadable = true, .language = "la", .standardVersification = true, .vulgatePsalmNumbering = true},
        {.id = "vulgcc", .abbreviation = "VULGCC", .name = "Clementine Vulgate (Tweedale)", .coversWholeCanon = true,
         .downloadable = true, .language = "la", .standardVersification = true, .vulgatePsalmNumbering = true},
        {.id = "drc", .abbreviation = "DRC", .name = "Douay-Rheims (Challoner)", .coversWholeCanon = true,
         .downloadable = true, .language = "en", .standardVersification = true, .vulgatePsalmNumbering = true},
        {.id = "asv", .abbreviation = "ASV", .name = "American Standard Version", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral("American Standard Version (1901). Public domain."),
         .copyrightShort = kPublicDomain, .downloadable = true, .language = "en", .standardVersification = true},
        {.id = "geneva", .abbreviation = "GNV", .name = "Geneva Bible (1599)", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral("Geneva Bible (1599). Public domain."), .copyrightShort = kPublicDomain,
         .language = "en", .standardVersification = true},
        {.id = "rv", .abbreviation = "RV", .name = "English Revised Version", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral("English Revised Version (1885; Apocrypha 1894). Public domain."),
         .copyrightShort = kPublicDomain, .language = "en", .standardVersification = true},
        {.id = "rv1909", .abbreviation = "RV1909", .name = "Reina-Valera 1909", .coversWholeCanon = true,
         .copyrightNotice = QStringLiteral("Santa Biblia, Reina-Valera 1909. Public domain. Text from eBible.org."),
         .copyrightShort = kPublicDomain, .downloadable = true, .language = "es", .standardVersification = true},
    };
}

// Entries here stay out of bibleTranslations(), so code that lists the readable texts does not see
// them; translationById() still finds them. Moving a text from one table to the other changes what
// isEditionOnlyTranslation() answers for it.
QList<BibleTranslation> buildEditionOnlyList()
{
    return {
        {.id = "wh", .abbreviation = "WH", .name = "Westcott–Hort (1881, unaccented)", .downloadable = true,
         .language = "grc", .standardVersification = true},
        {.id = "nestle1904", .abbreviation = "N1904", .name = "Nestle Greek NT (1904)", .downloadable = true,
         .language = "grc", .standardVersification = true},
        {.id = "tisch", .abbreviation = "TISCH", .name = "Tischendorf Greek NT (8th ed.)", .downloadable = true,
         .language = "grc", .standardVersification = true},
        {.id = "miqra", .abbreviation = "MIQRA", .name = "Miqra according to the Masorah (Aleppo-based, pointed)",
         .copyrightNotice = QStringLiteral(
             "Miqra according to the Masorah, edited by Avi Kadish, via Sefaria. Licensed under CC BY-SA 4.0."),
         .copyrightShort = QStringLiteral("Kadish / Sefaria · CC BY-SA 4.0"), .downloadable = true,
         .language = "hbo", .rightToLeft = true},
        {.id = "onkelos", .abbreviation = "ONK", .name = "Targum Onkelos (Aramaic)", .downloadable = true,
         .language = "arc", .rightToLeft = true},
        {.id = "targum-jonathan", .abbreviation = "TGJ", .name = "Targum Jonathan on the Prophets (Aramaic)",
         .downloadable = true, .language = "arc", .rightToLeft = true},
    };
}

// Returns a pointer into the list itself, not to a copy, so the list must outlive the result. The
// callers below pass only the two static lists; a temporary list would leave the pointer dangling.
// The scan is linear and the first match wins.
const BibleTranslation *findIn(const QList<BibleTranslation> &list, const QString &id)
{
    // Exact, case-sensitive comparison: the callers have already lower-cased the id.
    const auto it = std::find_if(list.cbegin(), list.cend(), [&](const BibleTranslation &t) { return t.id == id; });
    return it == list.cend() ? nullptr : &*it;
}

} // namespace

// Decides in three steps, the flag first and then the more specific id. "kjv" has an audio id of
// its own and returns it; "nkjv" has only a text id, which serves for audio as well; "web" has
// neither and gives no value.
std::optional<QString> BibleTranslation::audioId() const
{
    // The flag beats both ids, so an id added to such an entry stays unused for audio while the
    // flag is set.
    if (noOnlineAudio)
        return std::nullopt;
    if (apiBibleAudioId)
        return apiBibleAudioId;
    // Copies the optional as it is, so a text without this id yields nullopt here.
    return apiBibleId;
}

const QList<BibleTranslation> &bibleTranslations()
{
    // Initialised once on the first call, also when several threads arrive together, as C++
    // guarantees for local statics.
    static const QList<BibleTranslation> list = buildMainList();
    return list;
}

const QList<BibleTranslation> &editionOnlyTranslations()
{
    static const QList<BibleTranslation> list = buildEditionOnlyList();
    return list;
}

// Pointers returned here stay valid while the program runs because they point into the two static
// lists. Compare entries by id rather than by address, since downloadableBibleTranslations() holds
// copies.
const BibleTranslation *translationById(const QString &id)
{
    // QString::toLower() ignores the system locale, so "MIQRA" becomes "miqra" even under Turkish
    // settings. Spaces are not trimmed: " kjv" is unknown, and so is an empty id.
    const QString key = id.toLower();
    if (const BibleTranslation *found = findIn(bibleTranslations(), key))
        return found;
    return findIn(editionOnlyTranslations(), key);
}

// False for an unknown id as well as for a readable text, so it cannot serve as a test that an id
// exists.
bool isEditionOnlyTranslation(const QString &id)
{
    return findIn(editionOnlyTranslations(), id.toLower()) != nullptr;
}

const QList<BibleTranslation> &downloadableBibleTranslations()
{
    // Filled once from the two finished lists. Of the main list's 25 entries 15 are marked
    // downloadable, and so are all six edition-only ones, which gives 21 entries, from "swete" to
    // "targum-jonathan".
    static const QList<BibleTranslation> list = [] {
        QList<BibleTranslation> out;
        // Pointers, because a braced list of the lists themselves would copy them. The main list
        // comes first, which puts the readable texts ahead of the others.
        for (const auto *source : {&bibleTranslations(), &editionOnlyTranslations()}) {
            for (const BibleTranslation &t : *source) {
                if (t.downloadable)
                    out.push_back(t);
            }
        }
        return out;
    }();
    return list;
}

} // namespace lectorio
