/*
 * Holds a fixed table of scripture pairs, written as nested calls to three small builders that
 * turn literals into passages, theme shares and pairs. Two functions return twelve pairs each, and
 * the accessor joins these halves once and hands out the same list from then on.
 * LocalAnalyzeRepository finds the day's pair by position, as the day ordinal modulo the list
 * size, so both the order and the length of the table decide what a given day shows. The entries
 * are not checked at run time, so the rules they follow have to be kept by hand.
 */
#include "features/analyze/application/classic_pairs_pool.h"

namespace lectorio {

namespace {

// The end verse is optional: ("isaiah", "Isaiah", 6, 1, 5) is Isaiah 6:1-5, while ("john", "John",
// 12, 41) leaves verseEnd empty and means the single verse 12:41. Chapter, first verse and last
// verse are all plain ints, so swapped arguments still compile and name another passage.
PassageRef classicPassage(const char *bookId, const char *book, int chapter, int verseStart,
                          std::optional<int> verseEnd = std::nullopt)
{
    // The id and the name are separate values and neither can be derived from the other: the
    // psalms entries have the id "psalms" but the name "Psalm". QLatin1String maps each byte to
    // one character, so an id has to stay within Latin-1, while the name is decoded as UTF-8.
    return {.bookId = QLatin1String(bookId),
            .book = QString::fromUtf8(book),
            .chapter = chapter,
            .verseStart = verseStart,
            .verseEnd = verseEnd};
}

// The hue is chosen per share and doesn't follow from the theme name: "Christophany" is amber in
// the Isaiah 6 pair but periwinkle in the Psalm 110 pair, where amber goes to "Divine Name". What
// the table does keep is that the three hues within one pair differ.
ThemeShare classicShare(const char *name, AnalyzeHue hue, int percent)
{
    // The percentage is stored as given and nothing rescales it, so the shares of a pair have to
    // add up to 100 as written.
    return {.name = QString::fromUtf8(name), .hue = hue, .percent = percent};
}

// Both passages have the same type, so the compiler can't catch a swap; in every entry below the
// first is the Old Testament passage and the second the New Testament one. The parameters are
// taken by value and moved on, which spares a second copy of the strings and lists built in the
// table.
AnalysisPair classicPair(PassageRef a, PassageRef b, AnalyzeLinkType type, QString hook, QList<ThemeShare> themes)
{
    return {.a = std::move(a), .b = std::move(b), .type = type, .hook = std::move(hook), .themes = std::move(themes)};
}

// These take positions 0 to 11 of the joined list. A day ordinal of 50 gives 50 % 24 = 2, which is
// Genesis 22:8 with John 1:29. Adding a pair even at the very end changes the divisor to 25, and
// the same day then lands on 50 % 25 = 0, Isaiah 6 with John 12.
QList<AnalysisPair> _classicPairsPoolA()
{
    // Each entry has three shares, largest first, with a sum of 100: the first pair has 42 + 33 +
    // 25. Changing one percentage therefore means adjusting another in the same entry. The first
    // hook is made of two adjacent literals that the compiler joins, so the space before the line
    // break is needed to keep "throne-room" and "theophany" apart.
    return {
        classicPair(classicPassage("isaiah", "Isaiah", 6, 1, 5), classicPassage("john", "John", 12, 41),
                    AnalyzeLinkType::samePerson,
                    QStringLiteral("John says Isaiah saw Jesus' glory in the temple vision \u2014 the throne-room "
                                   "theophany identified as the Son."),
                    {classicShare("Christophany", AnalyzeHue::amber, 42),
                     classicShare("Divine Name", AnalyzeHue::periwinkle, 33),
                     classicShare("Covenant", AnalyzeHue::sky, 25)}),
        classicPair(classicPassage("exodus", "Exodus", 3, 2, 6), classicPassage("john", "John", 8, 58),
                    AnalyzeLinkType::samePerson, QStringLiteral("The burning bush and Jesus' \u201CI am\u201D"),
                    {classicShare("Christophany", AnalyzeHue::amber, 40),
                     classicShare("Divine Name", AnalyzeHue::periwinkle, 35),
                     classicShare("Covenant", AnalyzeHue::sky, 25)}),
        classicPair(classicPassage("genesis", "Genesis", 22, 8), classicPassage("john", "John", 1, 29),
                    AnalyzeLinkType::typology, QStringLiteral("God will provide the lamb"),
                    {classicShare("Substitution", AnalyzeHue::periwinkle, 50),
                     classicShare("Christophany", AnalyzeHue::amber, 28),
                     classicShare("Covenant", AnalyzeHue::sky, 22)}),
        classicPair(classicPassage("psalms", "Psalm", 110, 1), classicPassage("hebrews", "Hebrews", 1, 13),
                    AnalyzeLinkType::quotation, QStringLiteral("The most-quoted OT verse in the NT"),
                    {classicShare("Divine Name", AnalyzeHue::amber, 45),
                     classicShare("Christophany", AnalyzeHue::periwinkle, 30),
                     classicShare("Covenant", AnalyzeHue::sky, 25)}),
        classicPair(classicPassage("isaiah", "Isaiah", 53, 5), classicPassage("1-peter", "1 Peter", 2, 24),
                    AnalyzeLinkType::prophecy, QStringLiteral("By his wounds we are healed"),
                    {classicShare("Substitution", AnalyzeHue::periwinkle, 55),
                     classicShare("Covenant", AnalyzeHue::sky, 25),
                     classicShare("Christophany", AnalyzeHue::amber, 20)}),
        classicPair(classicPassage("genesis", "Genesis", 3, 15), classicPassage("romans", "Romans", 16, 20),
                    AnalyzeLinkType::thematic, QStringLiteral("The serpent-crusher promised in Eden"),
                    {classicShare("Covenant", AnalyzeHue::sky, 44), classicShare("Christophany", AnalyzeHue::amber, 30),
                     classicShare("Substitution", AnalyzeHue::periwinkle, 26)}),
        classicPair(classicPassage("psalms", "Psalm", 22, 1), classicPassage("matthew", "Matthew", 27, 46),
                    AnalyzeLinkType::quotation, QStringLiteral("My God, my God \u2014 the cry from the cross"),
                    {classicShare("Substitution", AnalyzeHue::periwinkle, 46),
                     classicShare("Kingship", AnalyzeHue::amber, 28), classicShare("Covenant", AnalyzeHue::sky, 26)}),
        classicPair(classicPassage("jonah", "Jonah", 1, 17), classicPassage("matthew", "Matthew", 12, 40),
                    AnalyzeLinkType::typology, QStringLiteral("Three days in the belly of the fish"),
                    {classicShare("Resurrection", AnalyzeHue::teal, 48),
                     classicShare("Christophany", AnalyzeHue::amber, 27),
                     classicShare("Covenant", AnalyzeHue::sky, 25)}),
        classicPair(classicPassage("psalms", "Psalm", 118, 22), classicPassage("acts", "Acts", 4, 11),
                    AnalyzeLinkType::quotation, QStringLiteral("The stone the builders rejected"),
                    {classicShare("Kingship", AnalyzeHue::amber, 44), classicShare("Covenant", AnalyzeHue::sky, 30),
                     classicShare("Resurrection", AnalyzeHue::teal, 26)}),
        classicPair(classicPassage("isaiah", "Isaiah", 7, 14), classicPassage("matthew", "Matthew", 1, 23),
                    AnalyzeLinkType::prophecy, QStringLiteral("The virgin shall conceive \u2014 Immanuel"),
                    {classicShare("Christophany", AnalyzeHue::amber, 42),
                     classicShare("Divine Name", AnalyzeHue::periwinkle, 32),
                     classicShare("Covenant", AnalyzeHue::sky, 26)}),
        classicPair(classicPassage("micah", "Micah", 5, 2), classicPassage("matthew", "Matthew", 2, 6),
                    AnalyzeLinkType::prophecy, QStringLiteral("Bethlehem \u2014 out of you shall come a ruler"),
                    {classicShare("Kingship", AnalyzeHue::amber, 46), classicShare("Covenant", AnalyzeHue::sky, 30),
                     classicShare("Christophany", AnalyzeHue::periwinkle, 24)}),
        classicPair(classicPassage("zechariah", "Zechariah", 9, 9), classicPassage("matthew", "Matthew", 21, 5),
                    AnalyzeLinkType::prophecy, QStringLiteral("Your king comes riding on a donkey"),
                    {classicShare("Kingship", AnalyzeHue::amber, 50), classicShare("Covenant", AnalyzeHue::sky, 27),
                     classicShare("Christophany", AnalyzeHue::periwinkle, 23)}),
    };
}

// These take positions 12 to 23 once joined, so Psalm 16:10 with Acts 2:27 is the day's pair when
// the ordinal leaves a remainder of 12, as 36 does. The split itself has no effect: moving the
// first entry here to the end of the first half would leave each position unchanged.
QList<AnalysisPair> _classicPairsPoolB()
{
    // The two sides of a pair may differ in length: Jeremiah 31:31-34 has four verses and Hebrews
    // 8:8-12 has five, and Daniel 7:13-14 is paired with the single verse Mark 14:62. The rule of
    // three falling shares that add up to 100 holds here too.
    return {
        classicPair(classicPassage("psalms", "Psalm", 16, 10), classicPassage("acts", "Acts", 2, 27),
                    AnalyzeLinkType::quotation, QStringLiteral("You will not abandon my soul to Sheol"),
                    {classicShare("Resurrection", AnalyzeHue::teal, 52),
                     classicShare("Kingship", AnalyzeHue::amber, 25), classicShare("Covenant", AnalyzeHue::sky, 23)}),
        classicPair(classicPassage("deuteronomy", "Deuteronomy", 18, 15), classicPassage("acts", "Acts", 3, 22),
                    AnalyzeLinkType::prophecy, QStringLiteral("A prophet like Moses"),
                    {classicShare("Covenant", AnalyzeHue::sky, 42), classicShare("Christophany", AnalyzeHue::amber, 33),
                     classicShare("Kingship", AnalyzeHue::periwinkle, 25)}),
        classicPair(classicPassage("genesis", "Genesis", 14, 18, 20), classicPassage("hebrews", "Hebrews", 7, 1, 3),
                    AnalyzeLinkType::typology, QStringLiteral("Melchizedek \u2014 priest-king of Salem"),
                    {classicShare("Kingship", AnalyzeHue::amber, 40),
                     classicShare("Christophany", AnalyzeHue::periwinkle, 34),
                     classicShare("Covenant", AnalyzeHue::sky, 26)}),
        classicPair(classicPassage("exodus", "Exodus", 12, 13), classicPassage("1-corinthians", "1 Corinthians", 5, 7),
                    AnalyzeLinkType::typology, QStringLiteral("Christ our Passover lamb"),
                    {classicShare("Substitution", AnalyzeHue::periwinkle, 52),
                     classicShare("Exodus Pattern", AnalyzeHue::teal, 26),
                     classicShare("Covenant", AnalyzeHue::sky, 22)}),
        classicPair(classicPassage("numbers", "Numbers", 21, 9), classicPassage("john", "John", 3, 14),
                    AnalyzeLinkType::typology, QStringLiteral("The bronze serpent lifted up"),
                    {classicShare("Substitution", AnalyzeHue::periwinkle, 45),
                     classicShare("Exodus Pattern", AnalyzeHue::teal, 30),
                     classicShare("Christophany", AnalyzeHue::amber, 25)}),
        classicPair(classicPassage("psalms", "Psalm", 2, 7), classicPassage("hebrews", "Hebrews", 1, 5),
                    AnalyzeLinkType::quotation, QStringLiteral("You are my Son \u2014 today I have begotten you"),
                    {classicShare("Kingship", AnalyzeHue::amber, 46),
                     classicShare("Christophany", AnalyzeHue::periwinkle, 30),
                     classicShare("Covenant", AnalyzeHue::sky, 24)}),
        classicPair(classicPassage("isaiah", "Isaiah", 40, 3), classicPassage("matthew", "Matthew", 3, 3),
                    AnalyzeLinkType::prophecy, QStringLiteral("A voice crying in the wilderness"),
                    {classicShare("Divine Name", AnalyzeHue::periwinkle, 40),
                     classicShare("Covenant", AnalyzeHue::sky, 32),
                     classicShare("Exodus Pattern", AnalyzeHue::teal, 28)}),
        classicPair(classicPassage("jeremiah", "Jeremiah", 31, 31, 34), classicPassage("hebrews", "Hebrews", 8, 8, 12),
                    AnalyzeLinkType::quotation, QStringLiteral("A new covenant with the house of Israel"),
                    {classicShare("Covenant", AnalyzeHue::sky, 55),
                     classicShare("Substitution", AnalyzeHue::periwinkle, 24),
                     classicShare("Divine Name", AnalyzeHue::amber, 21)}),
        classicPair(classicPassage("hosea", "Hosea", 11, 1), classicPassage("matthew", "Matthew", 2, 15),
                    AnalyzeLinkType::typology, QStringLiteral("Out of Egypt I called my son"),
                    {classicShare("Exodus Pattern", AnalyzeHue::teal, 46),
                     classicShare("Covenant", AnalyzeHue::sky, 30),
                     classicShare("Christophany", AnalyzeHue::amber, 24)}),
        classicPair(classicPassage("joel", "Joel", 2, 28, 32), classicPassage("acts", "Acts", 2, 17, 21),
                    AnalyzeLinkType::quotation, QStringLiteral("I will pour out my Spirit on all flesh"),
                    {classicShare("Spirit", AnalyzeHue::teal, 48), classicShare("Covenant", AnalyzeHue::sky, 28),
                     classicShare("Divine Name", AnalyzeHue::periwinkle, 24)}),
        classicPair(classicPassage("zechariah", "Zechariah", 12, 10), classicPassage("john", "John", 19, 37),
                    AnalyzeLinkType::prophecy, QStringLiteral("They will look on him whom they pierced"),
                    {classicShare("Substitution", AnalyzeHue::periwinkle, 44),
                     classicShare("Divine Name", AnalyzeHue::amber, 30),
                     classicShare("Covenant", AnalyzeHue::sky, 26)}),
        classicPair(classicPassage("daniel", "Daniel", 7, 13, 14), classicPassage("mark", "Mark", 14, 62),
                    AnalyzeLinkType::samePerson, QStringLiteral("The Son of Man coming with the clouds"),
                    {classicShare("Kingship", AnalyzeHue::amber, 48),
                     classicShare("Christophany", AnalyzeHue::periwinkle, 29),
                     classicShare("Divine Name", AnalyzeHue::sky, 23)}),
    };
}

} // namespace

// The list is const and shared, so a caller that wants to drop entries takes a copy first, as
// loadAnalyzeHome does before it removes the day's pair.
const QList<AnalysisPair> &kClassicPairsPool()
{
    // The language runs this initialisation once, even when several threads make the first call
    // together. The operands of + keep their order in the result, which fixes the positions. The
    // list must not become empty, because the repository takes a remainder by its size and reads
    // the element at that index.
    static const QList<AnalysisPair> pool = _classicPairsPoolA() + _classicPairsPoolB();
    return pool;
}

} // namespace lectorio
