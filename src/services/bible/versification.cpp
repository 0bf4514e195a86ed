/*
 * Translates verse references between numberings by way of one common numbering. For each
 * numbering that differs, splits and rules say which common places a verse holds; toCommon reads
 * them directly, and fromCommon reads an inverse index built from the same tables on first use.
 * The calls that compare two translations chain these two directions. The Latin psalms are not in
 * the tables: spanOfCommon and commonPlacesOf ask PsalmVersification for them. Table lookups match
 * lower-case book ids exactly, and a verse without an entry keeps its number.
 */
#include "services/bible/versification.h"

#include "services/bible/psalm_versification.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace lectorio {
namespace {

// Verses first to last of a chapter, both included, move to targetChapter with offset added to
// their number. In 1 Chronicles, {5, 27, 41, 6, -26} takes 5:27 to 6:1 and 5:41 to 6:15.
struct Rule {
    int chapter;
    int first;
    int last;
    int targetChapter;
    int offset;
    // The moved verses join the verse of the target's number rather than take its place.
    bool joins = false;
};

// A verse holding several common places, in order.
struct Split {
    int chapter;
    int verse;
    QList<VersePlace> places;
    // No verse of this numbering bears the last place's number: it lies past its chapter's end.
    bool lastPastEnd = false;
};

// Psalm 119's verses.
constexpr int kLongestPsalm = 176;

using Splits = QHash<QString, QList<Split>>;
using Rules = QHash<QString, QList<Rule>>;

// Holds references to maps that live in function-local statics, so a Table is cheap to copy and
// owns nothing.
struct Table {
    const Splits &splits;
    const Rules &rules;
};

// Each pair is a psalm and the last Hebrew verse that moves down by one: {3, 9} sends 3:2-9 to
// 3:1-8. For Psalm 13 that stops at 5, because 13:6 is a split.
constexpr int kTitledPsalms[][2] = {
    {3, 9},   {4, 9},   {5, 13},  {6, 11},  {7, 18},  {8, 10},  {9, 21},  {12, 9},  {13, 5},  {18, 51},
    {19, 15}, {20, 10}, {21, 14}, {22, 32}, {30, 13}, {31, 25}, {34, 23}, {36, 13}, {38, 23}, {39, 14},
    {40, 18}, {41, 14}, {42, 12}, {44, 27}, {45, 18}, {46, 12}, {47, 10}, {48, 15}, {49, 21}, {53, 7},
    {55, 24}, {56, 14}, {57, 12}, {58, 12}, {59, 18}, {61, 9},  {62, 13}, {63, 12}, {64, 11}, {65, 14},
    {67, 8},  {68, 36}, {69, 37}, {70, 6},  {75, 11}, {76, 13}, {77, 21}, {80, 20}, {81, 17}, {83, 19},
    {84, 13}, {85, 14}, {88, 19}, {89, 53}, {92, 16}, {102, 29}, {108, 14}, {140, 14}, {142, 8}};
// Their superscriptions take two Hebrew verses.
constexpr int kDoubleTitledPsalms[][2] = {{51, 21}, {52, 11}, {54, 9}, {60, 14}};

// How many Hebrew verses a psalm's title takes: 0 where the title shares its first verse.
int hebrewTitleVerses(int psalm)
{
    // A psalm stands in at most one of the two tables, so the order of the two searches does not
    // matter.
    for (const auto &[titled, last] : kTitledPsalms)
        if (titled == psalm)
            return 1;
    for (const auto &[titled, last] : kDoubleTitledPsalms)
        if (titled == psalm)
            return 2;
    return 0;
}

const Splits &masoreticSplits()
{
    // A split verse also keeps other verses' numbers in step: Isaiah 63:19 takes in common 64:1,
    // which is why the rule for Isaiah 64 starts by sending 64:1 to 64:2.
    static const Splits table{
        {QStringLiteral("1-kings"),
         {{18, 34, {{18, 33}, {18, 34}}}, {20, 3, {{20, 2}, {20, 3}}}, {22, 21, {{22, 21}, {22, 22}}}}},
        {QStringLiteral("isaiah"), {{63, 19, {{63, 19}, {64, 1}}}}},
        {QStringLiteral("nehemiah"), {{7, 67, {{7, 67}, {7, 68}}}}},
        {QStringLiteral("psalms"), {{13, 6, {{13, 5}, {13, 6}}}}},
    };
    return table;
}

QList<Rule> psalmRules()
{
    // Verse 1 gets no rule because its number does not change, although it holds the title;
    // inverseOf has to add it separately for that reason.
    QList<Rule> rules;
    for (const auto &[psalm, last] : kTitledPsalms)
        rules.push_back({psalm, 2, last, psalm, -1});
    for (const auto &[psalm, last] : kDoubleTitledPsalms) {
        // Verse 2 is still title, so it moves to verse 1 like verse 3 does. In Psalm 51, Hebrew 1,
        // 2 and 3 all land on common 51:1, and 51:21 lands on 51:19.
        rules.push_back({psalm, 2, 2, psalm, -1});
        rules.push_back({psalm, 3, last, psalm, -2});
    }
    return rules;
}

const Rules &masoreticRules()
{
    // The first matching rule wins, so the ranges of one chapter must not overlap. A typical pair
    // is Genesis 32: 32:1 goes back to 31:55, and 32:2-33 become 32:1-32. A rule marked true joins
    // a verse that keeps its place: Numbers 25:19 goes to 26:1, which Hebrew 26:1 holds as well.
    static const Rules table{
        {QStringLiteral("1-chronicles"), {{5, 27, 41, 6, -26}, {6, 1, 66, 6, 15}, {12, 5, 41, 12, -1}}},
        {QStringLiteral("1-kings"), {{5, 1, 14, 4, 20}, {5, 15, 32, 5, -14}, {22, 44, 54, 22, -1}}},
        {QStringLiteral("1-samuel"),
         {{21, 1, 1, 20, 41}, {21, 2, 16, 21, -1}, {24, 1, 1, 23, 28}, {24, 2, 23, 24, -1}}},
        {QStringLiteral("2-chronicles"),
         {{1, 18, 18, 2, -17}, {2, 1, 17, 2, 1}, {13, 23, 23, 14, -22}, {14, 1, 14, 14, 1}}},
        {QStringLiteral("2-kings"), {{12, 1, 1, 11, 20}, {12, 2, 22, 12, -1}}},
        {QStringLiteral("2-samuel"), {{19, 1, 1, 18, 32}, {19, 2, 44, 19, -1}}},
        {QStringLiteral("daniel"), {{3, 31, 33, 4, -30}, {4, 1, 34, 4, 3}, {6, 1, 1, 5, 30}, {6, 2, 29, 6, -1}}},
        {QStringLiteral("deuteronomy"),
         {{13, 1, 1, 12, 31},
          {13, 2, 19, 13, -1},
          {23, 1, 1, 22, 29},
          {23, 2, 26, 23, -1},
          {28, 69, 69, 29, -68},
          {29, 1, 28, 29, 1}}},
        {QStringLiteral("ecclesiastes"), {{4, 17, 17, 5, -16}, {5, 1, 19, 5, 1}}},
        {QStringLiteral("exodus"), {{7, 26, 29, 8, -25}, {8, 1, 28, 8, 4}, {21, 37, 37, 22, -36}, {22, 1, 30, 22, 1}}},
        {QStringLiteral("ezekiel"), {{21, 1, 5, 20, 44}, {21, 6, 37, 21, -5}}},
        {QStringLiteral("genesis"), {{32, 1, 1, 31, 54}, {32, 2, 33, 32, -1}}},
        {QStringLiteral("hosea"),
         {{2, 1, 2, 1, 9}, {2, 3, 25, 2, -2}, {12, 1, 1, 11, 11}, {12, 2, 15, 12, -1}, {14, 1, 1, 13, 15}, {14, 2, 10, 14, -1}}},
        {QStringLiteral("isaiah"), {{8, 23, 23, 9, -22}, {9, 1, 20, 9, 1}, {64, 1, 11, 64, 1}}},
        {QStringLiteral("jeremiah"), {{8, 23, 23, 9, -22}, {9, 1, 25, 9, 1}}},
        {QStringLiteral("job"), {{40, 25, 32, 41, -24}, {41, 1, 26, 41, 8}}},
        {QStringLiteral("joel"), {{3, 1, 5, 2, 27}, {4, 1, 21, 3, 0}}},
        {QStringLiteral("jonah"), {{2, 1, 1, 1, 16}, {2, 2, 11, 2, -1}}},
        {QStringLiteral("leviticus"), {{5, 20, 26, 6, -19}, {6, 1, 23, 6, 7}}},
        {QStringLiteral("malachi"), {{3, 19, 24, 4, -18}}},
        {QStringLiteral("micah"), {{4, 14, 14, 5, -13}, {5, 1, 14, 5, 1}}},
        {QStringLiteral("nahum"), {{2, 1, 1, 1, 14}, {2, 2, 14, 2, -1}}},
        {QStringLiteral("nehemiah"),
         {{3, 33, 38, 4, -32}, {4, 1, 17, 4, 6}, {7, 68, 72, 7, 1}, {10, 1, 1, 9, 37}, {10, 2, 40, 10, -1}}},
        {QStringLiteral("numbers"),
         {{17, 1, 15, 16, 35}, {17, 16, 28, 17, -15}, {25, 19, 19, 26, -18, true}, {30, 1, 1, 29, 39}, {30, 2, 17, 30, -1}}},
        {QStringLiteral("psalms"), psalmRules()},
        {QStringLiteral("song-of-solomon"), {{7, 1, 1, 6, 12}, {7, 2, 14, 7, -1}}},
        {QStringLiteral("zechariah"), {{2, 1, 4, 1, 17}, {2, 5, 17, 2, -4}}},
    };
    return table;
}

// The Greek text's verses where the KJV numbers otherwise.
const Splits &sblgntSplits()
{
    // Acts 19:40 takes in common 19:41 and is marked as past the end, so a search for 19:41 yields
    // 19:40 and not a verse 41 that this numbering lacks.
    static const Splits table{
        {QStringLiteral("2-corinthians"), {{13, 12, {{13, 12}, {13, 13}}}}},
        {QStringLiteral("acts"), {{19, 40, {{19, 40}, {19, 41}}, true}}},
    };
    return table;
}

const Rules &sblgntRules()
{
    // 2 Corinthians 13:13 becomes 13:14 because the split at 13:12 has used up common 13:13.
    // Revelation 12:18 joins 13:1, so both verses are found for that place.
    static const Rules table{
        {QStringLiteral("2-corinthians"), {{13, 13, 13, 13, 1}}},
        {QStringLiteral("3-john"), {{1, 15, 15, 1, -1, true}}},
        {QStringLiteral("revelation"), {{12, 18, 18, 13, -17, true}}},
    };
    return table;
}

// The Spanish text's verses where the KJV numbers otherwise: it ends five chapters
// where the Hebrew does, Job 38 and 39 where the Latin does, and joins verses
// where its chapters have fewer.
const Splits &rv1909Splits()
{
    // Job 39:30 holds nine common places, 39:27 to 40:5. The rules for Job fit around it: 39:29
    // ends at common 39:26, and 40:1 starts again at 40:6.
    static const Splits table{
        {QStringLiteral("1-samuel"), {{24, 22, {{24, 21}, {24, 22}}}}},
        {QStringLiteral("2-samuel"), {{20, 25, {{20, 25}, {20, 26}}, true}}},
        {QStringLiteral("2-chronicles"), {{33, 10, {{33, 10}, {33, 11}}}}},
        {QStringLiteral("numbers"), {{13, 33, {{13, 32}, {13, 33}}}, {30, 16, {{30, 15}, {30, 16}}}}},
        {QStringLiteral("hosea"), {{12, 14, {{12, 13}, {12, 14}}}}},
        {QStringLiteral("jonah"), {{2, 10, {{2, 9}, {2, 10}}}}},
        {QStringLiteral("job"),
         {{35, 15, {{35, 15}, {35, 16}}, true},
          {39, 30, {{39, 27}, {39, 28}, {39, 29}, {39, 30}, {40, 1}, {40, 2}, {40, 3}, {40, 4}, {40, 5}}}}},
        {QStringLiteral("acts"), {{19, 40, {{19, 40}, {19, 41}}, true}}},
        {QStringLiteral("2-corinthians"), {{13, 12, {{13, 12}, {13, 13}}}}},
    };
    return table;
}

const Rules &rv1909Rules()
{
    // Each range stops short of the verse that the splits cover. In Hosea 12, verses 2-13 become
    // 12:1-12, and the split 12:14 holds the remaining 12:13 and 12:14.
    static const Rules table{
        {QStringLiteral("1-samuel"), {{24, 1, 1, 23, 28}, {24, 2, 21, 24, -1}}},
        {QStringLiteral("2-chronicles"), {{33, 11, 24, 33, 1}}},
        {QStringLiteral("numbers"), {{13, 1, 1, 12, 15}, {13, 2, 32, 13, -1}, {30, 1, 1, 29, 39}, {30, 2, 15, 30, -1}}},
        {QStringLiteral("hosea"), {{12, 1, 1, 11, 11}, {12, 2, 13, 12, -1}}},
        {QStringLiteral("jonah"), {{2, 1, 1, 1, 16}, {2, 2, 9, 2, -1}}},
        {QStringLiteral("job"), {{39, 1, 3, 38, 38}, {39, 4, 29, 39, -3}, {40, 1, 19, 40, 5}}},
        {QStringLiteral("2-corinthians"), {{13, 13, 13, 13, 1}}},
    };
    return table;
}

// An empty result means the common numbering, which callers treat as every verse keeping its
// place.
std::optional<Table> tableOf(VerseNumbering numbering)
{
    switch (numbering) {
    case VerseNumbering::masoretic:
        return Table{masoreticSplits(), masoreticRules()};
    case VerseNumbering::sblgnt:
        return Table{sblgntSplits(), sblgntRules()};
    case VerseNumbering::rv1909:
        return Table{rv1909Splits(), rv1909Rules()};
    case VerseNumbering::common:
        break;
    }
    return std::nullopt;
}

QList<VersePlace> placesOf(const Table &table, const QString &bookId, int chapter, int verse)
{
    // Splits are tried before rules, so a verse listed in both would follow its split.
    if (const auto found = table.splits.constFind(bookId); found != table.splits.constEnd())
        for (const Split &split : *found)
            if (split.chapter == chapter && split.verse == verse)
                return split.places;
    if (const auto found = table.rules.constFind(bookId); found != table.rules.constEnd())
        for (const Rule &rule : *found)
            if (rule.chapter == chapter && verse >= rule.first && verse <= rule.last)
                return {{rule.targetChapter, verse + rule.offset}};
    // The number is passed through unchecked: a verse past the end of its chapter comes back as
    // given.
    return {{chapter, verse}};
}

// A psalm's first verse in the common numbering is its title and what follows.
QList<VersePlace> withTitleParts(const QString &bookId, int chapter, int verse, QList<VersePlace> places)
{
    // Zero covers both other books and psalms whose title shares the first verse; neither needs
    // parts.
    const int titleVerses = bookId == QLatin1String("psalms") ? hebrewTitleVerses(chapter) : 0;
    if (titleVerses == 0)
        return places;
    // Only common verse 1 is divided. Hebrew 51:1 and 51:2 are its title and 51:3 its body, while
    // 51:4, which holds common 51:2, stays whole.
    for (VersePlace &place : places)
        if (place.chapter == chapter && place.verse == 1)
            place.part = verse <= titleVerses ? VersePart::title : VersePart::body;
    return places;
}

// A verse of the table's numbering that holds a common place other than its own number.
struct Holder {
    int chapter = 0;
    int verse = 0;
    // It shares the place with the verse of the place's number.
    bool shares = false;
    friend bool operator==(const Holder &, const Holder &) = default;
};

using Inverse = QHash<QString, QMultiMap<std::pair<int, int>, Holder>>;

// Indexes common places by the verses that hold them, entering those named by splits and rules
// plus the numbered titles. Verses that keep their number are left out, and holdersOf reads a
// missing entry as "same number".
Inverse inverseOf(const Table &table, VerseNumbering numbering)
{
    Inverse inverse;
    const auto add = [&](const QString &book, int chapter, int verse, bool split) {
        for (const VersePlace &place : Versification::toCommon(numbering, book, chapter, verse))
            inverse[book].insert({place.chapter, place.verse}, {chapter, verse, split});
    };
    for (auto it = table.splits.cbegin(); it != table.splits.cend(); ++it)
        for (const Split &split : it.value())
            for (qsizetype i = 0; i < split.places.size(); ++i) {
                const VersePlace &place = split.places[i];
                // A last place past the chapter's end is entered as not shared, which keeps
                // holdersOf from adding a verse with that number. Other places of a split are
                // entered as shared, and fromCommon later drops the candidates that do not fit.
                const bool pastEnd = split.lastPastEnd && i == split.places.size() - 1;
                inverse[it.key()].insert({place.chapter, place.verse}, {split.chapter, split.verse, !pastEnd});
            }
    for (auto it = table.rules.cbegin(); it != table.rules.cend(); ++it)
        for (const Rule &rule : it.value())
            for (int verse = rule.first; verse <= rule.last; ++verse)
                add(it.key(), rule.chapter, verse, rule.joins);
    // Without these entries a titled psalm's verse 1 would be lost: Hebrew 3:2 moves to common 3:1
    // without sharing it, so holdersOf would not add 3:1 by its number.
    if (numbering == VerseNumbering::masoretic)
        for (const int psalm : Versification::psalmsWithNumberedTitles())
            add(QStringLiteral("psalms"), psalm, 1, false);
    return inverse;
}

const Inverse &inverseFor(VerseNumbering numbering)
{
    // The first call builds all three indexes, whichever numbering is asked for. Building calls
    // toCommon, which reads only the tables, so it does not come back into these statics.
    static const Inverse masoretic = inverseOf(*tableOf(VerseNumbering::masoretic), VerseNumbering::masoretic);
    static const Inverse sblgnt = inverseOf(*tableOf(VerseNumbering::sblgnt), VerseNumbering::sblgnt);
    static const Inverse rv1909 = inverseOf(*tableOf(VerseNumbering::rv1909), VerseNumbering::rv1909);
    switch (numbering) {
    case VerseNumbering::masoretic:
        return masoretic;
    case VerseNumbering::rv1909:
        return rv1909;
    // The common numbering would land here too, but fromCommon answers it before any index is
    // consulted.
    default:
        return sblgnt;
    }
}

// The verses holding a common place: those moved to it, and the verse of its
// number unless a whole verse moved there (then that number lies past its
// chapter's end, or holds another place).
QList<std::pair<int, int>> holdersOf(VerseNumbering numbering, const QString &bookId, int chapter, int verse)
{
    QList<Holder> moved;
    const Inverse &inverse = inverseFor(numbering);
    // A book or place without an entry leaves the list empty, and the verse of the same number is
    // then the holder.
    if (const auto found = inverse.constFind(bookId); found != inverse.constEnd())
        moved = found->values({chapter, verse});
    QList<std::pair<int, int>> holders;
    for (const Holder &holder : std::as_const(moved))
        holders << std::pair{holder.chapter, holder.verse};
    // Common Genesis 32:1 is held by Hebrew 32:2, which moved there whole, so Hebrew 32:1 is not
    // added. For common Numbers 26:1 the entry from 25:19 is shared, so 26:1 is added beside it.
    const bool ownNumber = std::all_of(moved.cbegin(), moved.cend(), [&](const Holder &holder) {
        return holder.shares || (holder.chapter == chapter && holder.verse == verse);
    });
    if (ownNumber || moved.isEmpty())
        holders << std::pair{chapter, verse};
    // Sorting gives reading order and puts equal pairs side by side for unique. A split verse that
    // keeps its own number, such as 1 Kings 18:34, is otherwise listed twice.
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    return holders;
}

// A place held by a verse in `held`, asked for in `asked`: the part of the verse
// to read, or none when the parts differ.
std::optional<VersePart> partToRead(VersePart held, VersePart asked)
{
    // A verse holding the whole place contains its title and its body, so the part asked for is
    // what must be read from it.
    if (held == VersePart::whole)
        return asked;
    // The verse consists of nothing but this part, so all of it is read: for the title of common
    // Psalm 3:1, the whole of Hebrew 3:1.
    if (asked == VersePart::whole || asked == held)
        return VersePart::whole;
    // One side is the title and the other the body, so the verse has nothing to offer.
    return std::nullopt;
}

} // namespace

VerseNumbering Versification::numberingOf(const QString &translationId)
{
    const QString id = translationId.toLower();
    // The Hebrew texts and the Aramaic targums number as the Hebrew does.
    static const QStringList masoretic{QStringLiteral("wlc"), QStringLiteral("aleppo"), QStringLiteral("miqra"),
                                       QStringLiteral("onkelos"), QStringLiteral("targum-jonathan")};
    if (masoretic.contains(id))
        return VerseNumbering::masoretic;
    if (id == QLatin1String("sblgnt"))
        return VerseNumbering::sblgnt;
    if (id == QLatin1String("rv1909"))
        return VerseNumbering::rv1909;
    // Unknown ids count as common. The Latin psalm numbering has no value of its own in the enum,
    // so callers that care about it must also ask PsalmVersification.
    return VerseNumbering::common;
}

bool Versification::usesMasoreticNumbering(const QString &translationId)
{
    return numberingOf(translationId) == VerseNumbering::masoretic;
}

bool Versification::numbersOtherwise(const QString &translationId)
{
    return numberingOf(translationId) != VerseNumbering::common || PsalmVersification::usesVulgatePsalms(translationId);
}

HeldVerses Versification::spanOfCommon(const QString &translationId, const QString &bookId, int chapter,
                                      int firstVerse, int lastVerse)
{
    const QString book = bookId.toLower();
    if (book == QLatin1String("psalms") && PsalmVersification::usesVulgatePsalms(translationId)) {
        // The whole range is converted in one call, and the result already lies in a single psalm.
        const PsalmSpan span = PsalmVersification::toVulgateRange(chapter, firstVerse, lastVerse);
        return {span.psalm, span.firstVerse, span.lastVerse};
    }
    const VerseNumbering numbering = numberingOf(translationId);
    // Asking for the body skips verses that are only title: common Psalm 51:1 gives Hebrew 51:3,
    // not 51:1. For a verse that is not divided, the part makes no difference, as only the numbers
    // are used below.
    const QList<VersePlace> first = fromCommon(numbering, book, {chapter, firstVerse, VersePart::body});
    const QList<VersePlace> last = fromCommon(numbering, book, {chapter, lastVerse, VersePart::body});
    // With no holder for either end, the common numbers are returned unchanged.
    if (first.isEmpty() || last.isEmpty())
        return {chapter, firstVerse, lastVerse};
    const VersePlace &start = first.first();
    const VersePlace &end = last.last();
    // Common Genesis 31:54-55 is Hebrew 31:54 and 32:1. One run cannot cross chapters, so the
    // result is 31:54 alone.
    if (end.chapter != start.chapter)
        return {start.chapter, start.verse, start.verse};
    // The maximum keeps the run from ending before it starts, also when lastVerse is below
    // firstVerse.
    return {start.chapter, start.verse, std::max(start.verse, end.verse)};
}

QList<VersePlace> Versification::commonPlacesOf(const QString &translationId, const QString &bookId, int chapter,
                                                int verse)
{
    const QString book = bookId.toLower();
    if (book != QLatin1String("psalms") || !PsalmVersification::usesVulgatePsalms(translationId))
        return toCommon(numberingOf(translationId), book, chapter, verse);
    // The Latin numbering moves a verse at most one psalm either way. Where two
    // psalms give the verse, the earlier one is counted past its end (the
    // Latin 9 holds 9 and 10): the later one's is the verse.
    QList<VersePlace> places;
    // The first psalm in which the verse falls before the text begins; it is used only if no
    // psalm's text claims the verse.
    std::optional<int> titled;
    for (int psalm = std::max(1, chapter - 1); psalm <= std::min(150, chapter + 2); ++psalm) {
        QList<VersePlace> found;
        // The real length of each psalm is not looked up, so every number up to the longest
        // psalm's is tried and some lie past the end.
        for (int common = 1; common <= kLongestPsalm; ++common) {
            const PsalmSpan span = PsalmVersification::toVulgate(psalm, common);
            if (span.psalm != chapter)
                continue;
            if (span.firstVerse <= verse && verse <= span.lastVerse)
                found << VersePlace{psalm, common};
            // A verse before the one the psalm's first verse falls in is its title.
            if (common == 1 && verse < span.firstVerse && !titled)
                titled = psalm;
        }
        // Replaces what an earlier psalm gave instead of adding to it, as the later psalm is the
        // one that counts.
        if (!found.isEmpty())
            places = found;
    }
    if (places.isEmpty() && titled)
        places << VersePlace{*titled, 1, VersePart::title};
    return places;
}

VersePlace Versification::commonOf(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    const QList<VersePlace> places = commonPlacesOf(translationId, bookId, chapter, verse);
    // Only the numbers are copied, so the part falls back to whole: Hebrew Psalm 51:2, a title
    // verse, comes back as plain 51:1.
    return places.isEmpty() ? VersePlace{chapter, verse} : VersePlace{places.first().chapter, places.first().verse};
}

QList<int> Versification::psalmsWithNumberedTitles()
{
    QList<int> psalms;
    for (const auto &[psalm, last] : kTitledPsalms)
        psalms << psalm;
    for (const auto &[psalm, last] : kDoubleTitledPsalms)
        psalms << psalm;
    // The double-titled psalms were appended last, so 51, 52, 54 and 60 still have to be moved
    // among the others.
    std::sort(psalms.begin(), psalms.end());
    return psalms;
}

QList<VersePlace> Versification::toCommon(VerseNumbering numbering, const QString &bookId, int chapter, int verse)
{
    const std::optional<Table> table = tableOf(numbering);
    if (!table)
        return {{chapter, verse}};
    QList<VersePlace> places = placesOf(*table, bookId, chapter, verse);
    // Title parts are set for the Hebrew numbering alone; places from the other tables stay whole.
    if (numbering == VerseNumbering::masoretic)
        places = withTitleParts(bookId, chapter, verse, std::move(places));
    return places;
}

QList<VersePlace> Versification::fromCommon(VerseNumbering numbering, const QString &bookId, const VersePlace &common)
{
    if (!tableOf(numbering))
        return {common};
    QList<VersePlace> verses;
    // holdersOf proposes candidates, and toCommon confirms them. For common Isaiah 64:1 it names
    // Hebrew 63:19 and 64:1, but Hebrew 64:1 really holds 64:2 and is dropped here.
    for (const auto &[chapter, verse] : holdersOf(numbering, bookId, common.chapter, common.verse))
        for (const VersePlace &held : toCommon(numbering, bookId, chapter, verse))
            if (held.chapter == common.chapter && held.verse == common.verse)
                if (const std::optional<VersePart> part = partToRead(held.part, common.part))
                    verses << VersePlace{chapter, verse, *part};
    return verses;
}

std::optional<HeldVerses> Versification::heldIn(const QString &from, const QString &to, const QString &bookId,
                                                int chapter, int verse)
{
    QList<VersePlace> text;
    // Title places are left out, so Hebrew Psalm 51:1 yields no result while 51:3 leads to common
    // 51:1.
    for (const VersePlace &place : commonPlacesOf(from, bookId, chapter, verse))
        if (place.part != VersePart::title)
            text << place;
    if (text.isEmpty())
        return std::nullopt;
    // The first and last places are looked up separately and then joined. Hebrew Nehemiah 7:67
    // holds common 7:67 and 7:68, so a text in the common numbering gets the run 7:67-68.
    const HeldVerses first = spanOfCommon(to, bookId, text.first().chapter, text.first().verse, text.first().verse);
    const HeldVerses last = spanOfCommon(to, bookId, text.last().chapter, text.last().verse, text.last().verse);
    // When the ends fall in different chapters, only the run for the first place is kept.
    if (last.chapter != first.chapter)
        return first;
    return HeldVerses{first.chapter, first.firstVerse, std::max(first.lastVerse, last.lastVerse)};
}

bool Versification::numberAlike(const QString &first, const QString &second)
{
    // Both tests are needed, because numberingOf does not tell Latin psalms apart.
    return numberingOf(first) == numberingOf(second)
           && PsalmVersification::usesVulgatePsalms(first) == PsalmVersification::usesVulgatePsalms(second);
}

QList<VersePlace> Versification::counterparts(const QString &from, const QString &to, const QString &bookId,
                                              const VersePlace &place)
{
    const QString book = bookId.toLower();
    const VerseNumbering source = numberingOf(from);
    const VerseNumbering target = numberingOf(to);
    // With equal numberings the place is returned as it came, part included, without a table
    // lookup.
    if (source == target)
        return {place};
    QList<VersePlace> found;
    for (const VersePlace &common : toCommon(source, book, place.chapter, place.verse)) {
        // Skips a common place when the wanted part is not in this verse, such as the title asked
        // of Hebrew Psalm 3:2, which is body.
        const std::optional<VersePart> part = partToRead(common.part, place.part);
        if (!part)
            continue;
        // The part of the common verse this verse holds.
        const VersePart held = common.part == VersePart::whole ? place.part : common.part;
        // The held part travels on, so Hebrew Psalm 3:1 leads to the title of common 3:1 and not
        // to the whole verse. Several common places can lead to one target verse: Spanish Acts
        // 19:40 reaches Greek 19:40 through both 19:40 and 19:41, and it is listed once.
        for (const VersePlace &verse : fromCommon(target, book, {common.chapter, common.verse, held}))
            if (!found.contains(verse))
                found << verse;
    }
    return found;
}

} // namespace lectorio
