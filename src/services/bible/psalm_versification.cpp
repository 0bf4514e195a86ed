/*
 * Converts psalm references of the common numbering to the Vulgate one. toVulgate looks for an
 * exact verse in the exceptions, then handles the later parts of Psalms 116 and 147, and last
 * applies a verse offset and a new psalm number. Ranges, resolve and the citation text build on
 * its spans. The tables are filled on first use and only read afterwards.
 */
#include "services/bible/psalm_versification.h"

#include "services/bible/translation_catalogue_flags.h"

#include <QHash>
#include <QRegularExpression>

#include <array>

namespace lectorio {
namespace {

// Verse offsets by psalm of the common numbering; psalms not listed add 0.
const std::array<int, 151> &offsets()
{
    // Indexed by the psalm number itself, so slot 0 stays unused. The offset of 21 turns 10:1 into
    // 9:22, and the 8 turns 115:1 into 113:9.
    static const std::array<int, 151> table = [] {
        std::array<int, 151> t{};
        static constexpr int listed[][2] = {
            {3, 1},   {4, 1},   {5, 1},   {6, 1},   {7, 1},   {8, 1},   {9, 1},   {10, 21}, {11, 1},
            {12, 1},  {18, 1},  {19, 1},  {20, 1},  {21, 1},  {22, 1},  {30, 1},  {31, 1},  {34, 1},
            {36, 1},  {38, 1},  {39, 1},  {40, 1},  {41, 1},  {42, 1},  {44, 1},  {45, 1},  {46, 1},
            {47, 1},  {48, 1},  {49, 1},  {51, 2},  {52, 2},  {53, 1},  {54, 2},  {55, 1},  {56, 1},
            {57, 1},  {58, 1},  {59, 1},  {60, 2},  {61, 1},  {62, 1},  {63, 1},  {64, 1},  {65, 1},
            {67, 1},  {68, 1},  {69, 1},  {70, 1},  {75, 1},  {76, 1},  {77, 1},  {80, 1},  {81, 1},
            {83, 1},  {84, 1},  {85, 1},  {88, 1},  {89, 1},  {92, 1},  {102, 1}, {108, 1}, {115, 8},
            {140, 1}, {142, 1}};
        for (const auto &[psalm, offset] : listed)
            t[std::size_t(psalm)] = offset;
        return t;
    }();
    return table;
}

// Keys stay distinct while the verse is below 1000: 13:2 becomes 13002.
constexpr int key(int psalm, int verse) { return psalm * 1000 + verse; }

// Verses that the plain offset would misplace, because they are split, merged or shifted
// differently from the rest of their psalm. The values are final and get no further offset. So
// 2:12 spreads over 2:12-13, while 13:5 and 13:6 both land on 12:6.
const QHash<int, PsalmSpan> &exceptions()
{
    static const QHash<int, PsalmSpan> table{
        {key(2, 12), {2, 12, 13}},   {key(4, 6), {4, 6, 7}},      {key(4, 7), {4, 7, 8}},
        {key(4, 8), {4, 9, 10}},     {key(5, 5), {5, 6, 7}},      {key(13, 2), {12, 2, 3}},
        {key(13, 3), {12, 4, 4}},    {key(13, 4), {12, 5, 5}},    {key(13, 5), {12, 6, 6}},
        {key(13, 6), {12, 6, 6}},    {key(43, 4), {42, 4, 5}},    {key(43, 5), {42, 5, 6}},
        {key(44, 22), {43, 22, 22}}, {key(44, 23), {43, 23, 23}}, {key(44, 24), {43, 24, 24}},
        {key(44, 25), {43, 25, 25}}, {key(44, 26), {43, 26, 26}}, {key(53, 1), {52, 1, 2}},
        {key(56, 11), {55, 11, 11}}, {key(56, 12), {55, 12, 12}}, {key(56, 13), {55, 13, 13}},
        {key(72, 1), {71, 2, 2}},    {key(72, 2), {71, 2, 2}},    {key(73, 22), {72, 22, 23}},
        {key(73, 23), {72, 23, 24}}, {key(95, 8), {94, 8, 9}},    {key(95, 10), {94, 10, 11}},
        {key(100, 1), {99, 2, 2}},   {key(100, 2), {99, 2, 2}},   {key(109, 1), {108, 2, 2}},
        {key(109, 2), {108, 2, 2}},  {key(109, 16), {108, 16, 17}}, {key(109, 17), {108, 18, 18}},
        {key(109, 18), {108, 18, 18}}, {key(126, 6), {125, 6, 7}}, {key(146, 1), {145, 2, 2}},
        {key(146, 2), {145, 2, 2}},  {key(146, 3), {145, 2, 3}},  {key(150, 6), {150, 5, 5}},
    };
    return table;
}

// Psalms 9 and 10 share a result, as do 114 and 115; the verse offsets keep their verses apart.
// The answers for 116 and 147 hold only for their opening verses, since toVulgate deals with the
// later ones before it calls this.
int renumbered(int psalm)
{
    if (psalm <= 8)
        return psalm;
    if (psalm <= 10)
        return 9;
    if (psalm <= 113)
        return psalm - 1;
    if (psalm <= 115)
        return 113;
    if (psalm == 116)
        return 114;
    if (psalm <= 146)
        return psalm - 1;
    if (psalm == 147)
        return 146;
    return psalm;
}

} // namespace

QString PsalmSpan::toString() const
{
    if (firstVerse == lastVerse)
        return QStringLiteral("%1:%2").arg(psalm).arg(firstVerse);
    return QStringLiteral("%1:%2-%3").arg(psalm).arg(firstVerse).arg(lastVerse);
}

// Hashes the same three fields that equality compares, so equal spans hash alike.
size_t qHash(const PsalmSpan &span, size_t seed) noexcept
{
    return qHashMulti(seed, span.psalm, span.firstVerse, span.lastVerse);
}

bool PsalmVersification::usesVulgatePsalms(const QString &translationId)
{
    return translationUsesVulgatePsalms(translationId);
}

PsalmSpan PsalmVersification::toVulgate(int psalm, int verse)
{
    // References outside the Psalter come back unchanged, which also keeps the offset lookup
    // within its table.
    if (psalm < 1 || psalm > 150 || verse < 1)
        return {psalm, verse, verse};
    const auto it = exceptions().constFind(key(psalm, verse));
    if (it != exceptions().constEnd())
        return *it;
    // 116:10 becomes 115:1, and below 147:12 becomes 147:1; both must be caught before the general
    // rule.
    if (psalm == 116 && verse >= 10)
        return {115, verse - 9, verse - 9};
    if (psalm == 147 && verse >= 12)
        return {147, verse - 11, verse - 11};
    // 51:1 has an offset of 2 and so becomes 50:3.
    const int target = verse + offsets()[std::size_t(psalm)];
    return {renumbered(psalm), target, target};
}

// Joins the spans of both ends: 13:2-4 gives 12:2-3 and 12:5, hence 12:2-5. When the ends fall in
// different psalms, only the span of the first verse is returned, so 116:8-12 gives 114:8. Taking
// the larger end keeps the result from ending before the first verse's own span does.
PsalmSpan PsalmVersification::toVulgateRange(int psalm, int firstVerse, int lastVerse)
{
    const PsalmSpan first = toVulgate(psalm, firstVerse);
    const PsalmSpan last = toVulgate(psalm, lastVerse);
    if (first.psalm != last.psalm)
        return first;
    return {first.psalm, first.firstVerse, std::max(first.lastVerse, last.lastVerse)};
}

std::optional<PsalmSpan> PsalmVersification::resolve(const QString &bookId, int chapter,
                                                     const QString &translationId, int lastVerse,
                                                     int firstVerse)
{
    if (bookId != QLatin1String("psalms") || !usesVulgatePsalms(translationId))
        return std::nullopt;
    const PsalmSpan span = toVulgateRange(chapter, firstVerse, lastVerse);
    // A reference that does not move, such as 1:1-3, needs no second citation.
    if (span == PsalmSpan{chapter, firstVerse, lastVerse})
        return std::nullopt;
    return span;
}

// Keeps whatever precedes the first digit as the book name: "Psalm 51:1" with the span 50:3 gives
// "Psalm 50:3". A reference that begins with a digit yields the span alone.
QString PsalmVersification::citationFor(const QString &reference, const PsalmSpan &span)
{
    static const QRegularExpression leading(QStringLiteral("^\\D*"));
    const QString prefix = leading.match(reference).captured(0).trimmed();
    if (prefix.isEmpty())
        return span.toString();
    return prefix + QLatin1Char(' ') + span.toString();
}

} // namespace lectorio
