/*
 * Turns the scroll list asset into per-book lists of scrolls and answers which of them cover a
 * given verse. A load runs through one process-wide ForgettingLoad, whose reader fetches the text,
 * decodes it and passes it to fromJson. Parsing is lenient about single odd entries but throws on
 * ranges it cannot read, and the reader turns every exception into a logged warning and no value.
 * Lookups then filter a book's scrolls by verse and sort the hits. Raising the superscripts in a
 * siglum happens only for display, so sorting sees the "^" form.
 */
#include "features/insights/application/dss_coverage.h"

#include "services/asset_packs/optional_asset.h"
#include "utils/async.h"
#include "utils/forgetting_load.h"
#include "utils/json_lenient.h"
#include "utils/json_numbers.h"
#include "utils/json_parse.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <optional>

namespace lectorio {
namespace {

// A character without an entry comes back unchanged, so callers need no check of their own.
QChar raisedForm(QChar c)
{
    static const QHash<QChar, QChar> raised{
        {u'a', QChar(0x1D43)}, {u'b', QChar(0x1D47)}, {u'c', QChar(0x1D9C)}, {u'd', QChar(0x1D48)},
        {u'e', QChar(0x1D49)}, {u'f', QChar(0x1DA0)}, {u'g', QChar(0x1D4D)}, {u'h', QChar(0x02B0)},
        {u'i', QChar(0x2071)}, {u'j', QChar(0x02B2)}, {u'k', QChar(0x1D4F)}, {u'l', QChar(0x02E1)},
        {u'm', QChar(0x1D50)}, {u'n', QChar(0x207F)}, {u'o', QChar(0x1D52)}, {u'p', QChar(0x1D56)},
        {u'r', QChar(0x02B3)}, {u's', QChar(0x02E2)}, {u't', QChar(0x1D57)}, {u'u', QChar(0x1D58)},
        {u'v', QChar(0x1D5B)}, {u'w', QChar(0x02B7)}, {u'x', QChar(0x02E3)}, {u'y', QChar(0x02B8)},
        {u'z', QChar(0x1DBB)}, {u'0', QChar(0x2070)}, {u'1', QChar(0x00B9)}, {u'2', QChar(0x00B2)},
        {u'3', QChar(0x00B3)}, {u'4', QChar(0x2074)}, {u'5', QChar(0x2075)}, {u'6', QChar(0x2076)},
        {u'7', QChar(0x2077)}, {u'8', QChar(0x2078)}, {u'9', QChar(0x2079)},
    };
    return raised.value(c, c);
}

// A range item: an integer (a real is truncated); anything else makes the
// file unreadable.
int dssRangeNumber(const Json &value)
{
    const std::optional<qint64> number = value.is_number() ? json::truncatedValue(value) : std::nullopt;
    // The bounds are tested while the number is still 64 bits wide, because narrowing first could
    // turn an oversized value into a plausible verse.
    if (!number || *number < INT_MIN || *number > INT_MAX)
        throw JsonError(QStringLiteral("dss coverage: a range item is not an integer"));
    return int(*number);
}

// Missing or null ranges mean an empty list, so the scroll is kept but covers nothing. An item
// that is not a list of exactly three is skipped, while a three-item one holding a non-number
// throws and ends the whole parse.
QList<DssRange> dssRangesOf(const Json &scroll)
{
    QList<DssRange> ranges;
    const auto it = scroll.find("ranges");
    if (it == scroll.end() || it->is_null())
        return ranges;
    if (!it->is_array())
        throw JsonError(QStringLiteral("dss coverage: \"ranges\" is not a list"));
    for (const Json &range : *it) {
        if (!range.is_array() || range.size() != 3)
            continue;
        ranges.append({dssRangeNumber(range[0]), dssRangeNumber(range[1]), dssRangeNumber(range[2])});
    }
    return ranges;
}

QString dssTextOf(const Json &scroll, const char *key)
{
    const auto it = scroll.find(key);
    return it == scroll.end() || it->is_null() ? QString() : json::textForm(*it);
}

DssScroll dssScrollOf(const Json &object)
{
    DssScroll scroll;
    scroll.id = dssTextOf(object, "id");
    const auto siglum = object.find("siglum");
    // The id stands in only where the siglum is missing or null; an empty siglum stays empty.
    scroll.siglum = siglum != object.end() && !siglum->is_null() ? json::textForm(*siglum) : scroll.id;
    // Only the exact kind "quotation" marks a quoting scroll, so a missing or unfamiliar kind
    // counts as a manuscript.
    scroll.isManuscript = dssTextOf(object, "kind") != QLatin1String("quotation");
    scroll.ranges = dssRangesOf(object);
    return scroll;
}

QCoro::Task<std::optional<DssCoverage>> readDssCoverage()
{
    try {
        // A list this installation does not include is no failure: the comparison says what it lacks.
        const std::optional<QString> text = co_await loadOptionalAsset(DssCoverage::kAsset);
        if (!text)
            co_return std::nullopt;
        const Json root = co_await decodeJsonMap(*text);
        co_return DssCoverage::fromJson(root);
    } catch (...) {
        qWarning().noquote() << "[DssCoverage] load failed:" << describeException(std::current_exception());
        co_return std::nullopt;
    }
}

ForgettingLoad<DssCoverage> &dssCoverageLoad()
{
    // Built on the first call and shared afterwards, so load and resetForTesting act on the same
    // object.
    static ForgettingLoad<DssCoverage> load(readDssCoverage);
    return load;
}

} // namespace

bool DssScroll::preserves(int chapter, int verse) const
{
    // Both ends are included and a range stays within one chapter: {3, 5, 9} covers 3:5 and 3:9
    // but not 3:10.
    return std::any_of(ranges.cbegin(), ranges.cend(), [&](const DssRange &range) {
        return range.chapter == chapter && range.firstVerse <= verse && verse <= range.lastVerse;
    });
}

QString DssScroll::display() const { return displaySiglum(siglum); }

QList<DssScroll> DssCoverage::scrollsAt(const QString &bookId, int chapter, int verse) const
{
    QList<DssScroll> found;
    // An unknown book id yields an empty list here, and so an empty result.
    for (const DssScroll &scroll : books.value(bookId))
        if (scroll.preserves(chapter, verse))
            found.append(scroll);
    std::stable_sort(found.begin(), found.end(), [](const DssScroll &a, const DssScroll &b) {
        if (a.isManuscript != b.isManuscript)
            return a.isManuscript;
        // Plain code-unit comparison, not numeric: "11Q5" comes before "1Q5" because "1" sorts
        // below "Q". Equal sigla keep their order from the file, as the sort is stable.
        return QString::compare(a.siglum, b.siglum) < 0;
    });
    return found;
}

QCoro::Task<DssCoverage> DssCoverage::load() { return dssCoverageLoad().get(); }

DssCoverage DssCoverage::fromJson(const Json &root)
{
    DssCoverage coverage;
    if (!root.is_object())
        return coverage;
    const auto books = root.find("books");
    if (books == root.end() || !books->is_object())
        return coverage;
    for (auto book = books->begin(); book != books->end(); ++book) {
        // A book whose value is not a list gets no entry, whereas a list without usable scrolls is
        // stored empty; scrollsAt answers both alike.
        if (!book->is_array())
            continue;
        QList<DssScroll> scrolls;
        for (const Json &scroll : *book)
            if (scroll.is_object())
                scrolls.append(dssScrollOf(scroll));
        coverage.books.insert(QString::fromStdString(book.key()), scrolls);
    }
    return coverage;
}

void DssCoverage::resetForTesting() { dssCoverageLoad().reset(); }

QString displaySiglum(const QString &siglum)
{
    // The caret must be followed directly by a lower-case letter or a digit, so "^A" is left as
    // written, caret included.
    static const QRegularExpression run(QStringLiteral("\\^([a-z0-9]+)"));
    QString out;
    qsizetype from = 0;
    for (auto match = run.globalMatch(siglum); match.hasNext();) {
        // Each step copies the text before the caret, then the raised run. For "4QSam^a" the match
        // spans 5 to 7: "4QSam" is copied, "a" is raised, and the tail from 7 is empty.
        const QRegularExpressionMatch hit = match.next();
        out += siglum.mid(from, hit.capturedStart() - from);
        for (const QChar c : hit.capturedView(1))
            out += raisedForm(c);
        from = hit.capturedEnd();
    }
    return out + siglum.mid(from);
}

} // namespace lectorio
