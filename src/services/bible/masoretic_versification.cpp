/*
 * Translates verse numbers of the Masoretic Hebrew text into the canonical numbering used
 * elsewhere. toCanonical looks first for a verse that covers two canonical ones, then for a range
 * with a shift, and otherwise returns the number unchanged. It is not told the translation, so
 * callers ask usesMasoreticNumbering first; applied to other texts it would shift correct numbers.
 * The tables are built on first use and not changed afterwards.
 */
#include "services/bible/masoretic_versification.h"

#include <QHash>

namespace lectorio {
namespace {

// Verses first to last of a chapter, both included, land in targetChapter at verse + offset. In
// Genesis {32, 2, 33, 32, -1} takes 32:33 to 32:32, and {32, 1, 1, 31, 54} takes 32:1 to 31:55.
struct Rule {
    int chapter;
    int first;
    int last;
    int targetChapter;
    int offset;
};

// One Hebrew verse that holds the text of two canonical verses, given in reading order: Isaiah
// 63:19 gives 63:19 and 64:1.
struct Split {
    int chapter;
    int verse;
    CanonicalVerse a;
    CanonicalVerse b;
};

const QHash<QString, QList<Split>> &splits()
{
    static const QHash<QString, QList<Split>> table{
        {QStringLiteral("1-kings"),
         {{18, 34, {18, 33}, {18, 34}}, {20, 3, {20, 2}, {20, 3}}, {22, 21, {22, 21}, {22, 22}}}},
        {QStringLiteral("isaiah"), {{63, 19, {63, 19}, {64, 1}}}},
        {QStringLiteral("nehemiah"), {{7, 67, {7, 67}, {7, 68}}}},
        {QStringLiteral("psalms"), {{13, 6, {13, 5}, {13, 6}}}},
    };
    return table;
}

// Builds the rules for psalms whose title is counted as a verse of its own in Hebrew. Verse 1 gets
// no rule and stays 1.
QList<Rule> psalmRules()
{
    // Pairs of psalm and last Hebrew verse to shift. Psalm 3 with 9 moves verses 2 to 9 onto 1 to
    // 8, so verses 1 and 2 both answer 1. Psalm 13 stops at 5 because its verse 6 is in the split
    // table.
    static constexpr int lastVerses[][2] = {
        {3, 9},   {4, 9},   {5, 13},  {6, 11},  {7, 18},  {8, 10},  {9, 21},  {12, 9},
        {13, 5},  {18, 51}, {19, 15}, {20, 10}, {21, 14}, {22, 32}, {30, 13}, {31, 25},
        {34, 23}, {36, 13}, {38, 23}, {39, 14}, {40, 18}, {41, 14}, {42, 12}, {44, 27},
        {45, 18}, {46, 12}, {47, 10}, {48, 15}, {49, 21}, {53, 7},  {55, 24}, {56, 14},
        {57, 12}, {58, 12}, {59, 18}, {61, 9},  {62, 13}, {63, 12}, {64, 11}, {65, 14},
        {67, 8},  {68, 36}, {69, 37}, {70, 6},  {75, 11}, {76, 13}, {77, 21}, {80, 20},
        {81, 17}, {83, 19}, {84, 13}, {85, 14}, {88, 19}, {89, 53}, {92, 16}, {102, 29},
        {108, 14}, {140, 14}, {142, 8}};
    // Here the title fills two verses, so the text moves by two. In Psalm 51 verse 2 goes to 1 and
    // verses 3 to 21 go to 1 to 19; a single shift of -2 would send verse 2 to 0.
    static constexpr int doubleTitled[][2] = {{51, 21}, {52, 11}, {54, 9}, {60, 14}};
    QList<Rule> rules;
    for (const auto &[psalm, last] : lastVerses)
        rules.push_back({psalm, 2, last, psalm, -1});
    for (const auto &[psalm, last] : doubleTitled) {
        rules.push_back({psalm, 2, 2, psalm, -1});
        rules.push_back({psalm, 3, last, psalm, -2});
    }
    return rules;
}

// Ranges within a book must not overlap, since the first match wins. Joel 4 has offset 0 because
// only the chapter changes, to 3.
const QHash<QString, QList<Rule>> &rules()
{
    static const QHash<QString, QList<Rule>> table{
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
         {{17, 1, 15, 16, 35}, {17, 16, 28, 17, -15}, {25, 19, 19, 26, -18}, {30, 1, 1, 29, 39}, {30, 2, 17, 30, -1}}},
        {QStringLiteral("psalms"), psalmRules()},
        {QStringLiteral("song-of-solomon"), {{7, 1, 1, 6, 12}, {7, 2, 14, 7, -1}}},
        {QStringLiteral("zechariah"), {{2, 1, 4, 1, 17}, {2, 5, 17, 2, -4}}},
    };
    return table;
}

} // namespace

bool MasoreticVersification::usesMasoreticNumbering(const QString &translationId)
{
    // The id is matched without regard to case; book ids in toCanonical must match the table keys
    // exactly.
    const QString id = translationId.toLower();
    return id == QLatin1String("wlc") || id == QLatin1String("aleppo");
}

QList<CanonicalVerse> MasoreticVersification::toCanonical(const QString &bookId, int chapter, int verse)
{
    const auto splitIt = splits().constFind(bookId);
    if (splitIt != splits().constEnd())
        for (const Split &split : *splitIt)
            if (split.chapter == chapter && split.verse == verse)
                return {split.a, split.b};
    // Rules read the Hebrew number once and the result is not looked up again. 1 Chronicles 5:27
    // becomes 6:1 by -26; a second pass would push it on to 6:16, which belongs to Hebrew 6:1.
    const auto ruleIt = rules().constFind(bookId);
    if (ruleIt != rules().constEnd())
        for (const Rule &rule : *ruleIt)
            if (rule.chapter == chapter && verse >= rule.first && verse <= rule.last)
                return {{rule.targetChapter, verse + rule.offset}};
    // Unlisted books and verses outside the ranges come back as given, without a check that such a
    // verse exists, so the list is never empty.
    return {{chapter, verse}};
}

} // namespace lectorio
