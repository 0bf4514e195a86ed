/*
 * Holds the fixed list of Bible books and answers lookups by book id from it. A book's index in
 * the array is its position in the canon, so the order of the rows is data in itself:
 * bibleBookPosition() returns that index and bibleBookAbbreviation() uses it to reach the row.
 * Everything is constant, so no loading or call order is needed.
 */
#include "services/bible/bible_book_table.h"

#include <array>

namespace lectorio {

namespace {

// Each row is id, usfm, abbreviation, name. Rows must stay in canon order, with "malachi" at index
// 38 and "matthew" at 39, because kOldTestamentBookCount splits the testaments by position. An
// extra row fails to compile, but a missing one leaves a last entry of null pointers. The
// abbreviation can't be derived from the code: "judges" has "JDG" but "Judg", "john" has "JHN" but
// "Jn".
constexpr std::array<BibleBookEntry, kBibleBookCount> kBooks{{
    {"genesis", "GEN", "Gen", "Genesis"},
    {"exodus", "EXO", "Exo", "Exodus"},
    {"leviticus", "LEV", "Lev", "Leviticus"},
    {"numbers", "NUM", "Num", "Numbers"},
    {"deuteronomy", "DEU", "Deu", "Deuteronomy"},
    {"joshua", "JOS", "Jos", "Joshua"},
    {"judges", "JDG", "Judg", "Judges"},
    {"ruth", "RUT", "Rth", "Ruth"},
    {"1-samuel", "1SA", "1Sa", "1 Samuel"},
    {"2-samuel", "2SA", "2Sa", "2 Samuel"},
    {"1-kings", "1KI", "1Ki", "1 Kings"},
    {"2-kings", "2KI", "2Ki", "2 Kings"},
    {"1-chronicles", "1CH", "1Ch", "1 Chronicles"},
    {"2-chronicles", "2CH", "2Ch", "2 Chronicles"},
    {"ezra", "EZR", "Eza", "Ezra"},
    {"nehemiah", "NEH", "Neh", "Nehemiah"},
    {"esther", "EST", "Est", "Esther"},
    {"job", "JOB", "Job", "Job"},
    {"psalms", "PSA", "Psa", "Psalms"},
    {"proverbs", "PRO", "Pro", "Proverbs"},
    {"ecclesiastes", "ECC", "Ecc", "Ecclesiastes"},
    {"song-of-solomon", "SNG", "SS", "Song of Solomon"},
    {"isaiah", "ISA", "Isa", "Isaiah"},
    {"jeremiah", "JER", "Jer", "Jeremiah"},
    {"lamentations", "LAM", "Lam", "Lamentations"},
    {"ezekiel", "EZK", "Ezk", "Ezekiel"},
    {"daniel", "DAN", "Dan", "Daniel"},
    {"hosea", "HOS", "Hos", "Hosea"},
    {"joel", "JOL", "Joe", "Joel"},
    {"amos", "AMO", "Amo", "Amos"},
    {"obadiah", "OBA", "Obd", "Obadiah"},
    {"jonah", "JON", "Jon", "Jonah"},
    {"micah", "MIC", "Mic", "Micah"},
    {"nahum", "NAM", "Nah", "Nahum"},
    {"habakkuk", "HAB", "Hab", "Habakkuk"},
    {"zephaniah", "ZEP", "Zep", "Zephaniah"},
    {"haggai", "HAG", "Hag", "Haggai"},
    {"zechariah", "ZEC", "Zch", "Zechariah"},
    {"malachi", "MAL", "Mal", "Malachi"},
    {"matthew", "MAT", "Mat", "Matthew"},
    {"mark", "MRK", "Mar", "Mark"},
    {"luke", "LUK", "Luk", "Luke"},
    {"john", "JHN", "Jn", "John"},
    {"acts", "ACT", "Act", "Acts"},
    {"romans", "ROM", "Rom", "Romans"},
    {"1-corinthians", "1CO", "1Co", "1 Corinthians"},
    {"2-corinthians", "2CO", "2Co", "2 Corinthians"},
    {"galatians", "GAL", "Gal", "Galatians"},
    {"ephesians", "EPH", "Eph", "Ephesians"},
    {"philippians", "PHP", "Phi", "Philippians"},
    {"colossians", "COL", "Col", "Colossians"},
    {"1-thessalonians", "1TH", "1Th", "1 Thessalonians"},
    {"2-thessalonians", "2TH", "2Th", "2 Thessalonians"},
    {"1-timothy", "1TI", "1Ti", "1 Timothy"},
    {"2-timothy", "2TI", "2Ti", "2 Timothy"},
    {"titus", "TIT", "Tit", "Titus"},
    {"philemon", "PHM", "Phm", "Philemon"},
    {"hebrews", "HEB", "Heb", "Hebrews"},
    {"james", "JAS", "Jam", "James"},
    {"1-peter", "1PE", "1Pe", "1 Peter"},
    {"2-peter", "2PE", "2Pe", "2 Peter"},
    {"1-john", "1JN", "1Jo", "1 John"},
    {"2-john", "2JN", "2Jo", "2 John"},
    {"3-john", "3JN", "3Jo", "3 John"},
    {"jude", "JUD", "Jud", "Jude"},
    {"revelation", "REV", "Rev", "Revelation"},
}};

} // namespace

// The span points at static storage, so callers may keep it for as long as the program runs.
std::span<const BibleBookEntry> bibleBookTable() { return kBooks; }

// A linear, case-sensitive scan: "genesis" gives 0, "revelation" gives 65, "Genesis" gives none.
// Test the optional itself, since 0 is a valid position.
std::optional<int> bibleBookPosition(const QString &bookId)
{
    for (int i = 0; i < kBibleBookCount; ++i)
        if (bookId == QLatin1String(kBooks[std::size_t(i)].id))
            return i;
    return std::nullopt;
}

std::optional<QString> bibleBookAbbreviation(const QString &bookId)
{
    if (const auto position = bibleBookPosition(bookId))
        return QString::fromLatin1(kBooks[std::size_t(*position)].abbreviation);
    // This alias has no row of its own, so it gets an abbreviation here while bibleBookPosition()
    // still returns none for it.
    if (bookId == QLatin1String("song-of-songs"))
        return QStringLiteral("SS");
    return std::nullopt;
}

} // namespace lectorio
