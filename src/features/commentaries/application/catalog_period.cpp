/*
 * Reads centuries out of free-text periods, orders chip labels and filters catalogue entries.
 * Filtering by century compares whole labels, so a filter has to be spelled as
 * catalogPeriodCentury writes it, such as "4th century".
 */
#include "features/commentaries/application/catalog_period.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {

std::optional<int> catalogPeriodCenturyNumber(const std::optional<QString> &period)
{
    const QString text = period.value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression named(QStringLiteral("(\\d{1,2})(st|nd|rd|th)\\s*c(?:\\.|entury)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The ordinal has to stand directly before "c." or "century", so "4th–5th century" gives 5.
    if (const QRegularExpressionMatch match = named.match(text); match.hasMatch())
        return match.captured(1).toInt();
    static const QRegularExpression digits(QStringLiteral("\\d{1,4}"));
    QString last;
    // The last run wins: "AD 354–430" is read as 430, which falls in the 5th century.
    for (QRegularExpressionMatchIterator it = digits.globalMatch(text); it.hasNext();)
        last = it.next().captured(0);
    const int year = last.toInt();
    if (year <= 0)
        return std::nullopt;
    // A century ends with its hundredth year: 1600 gives 1599 / 100 + 1 = 16, while 1601 gives 17.
    return (year - 1) / 100 + 1;
}

QString _ordinal(int number)
{
    const int lastTwo = number % 100;
    QString suffix = QStringLiteral("th");
    // 11, 12 and 13 keep "th" in every hundred: 112 becomes "112th", but 121 becomes "121st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (number % 10) {
        case 1: suffix = QStringLiteral("st"); break;
        case 2: suffix = QStringLiteral("nd"); break;
        case 3: suffix = QStringLiteral("rd"); break;
        default: break;
        }
    }
    return QString::number(number) + suffix;
}

std::optional<QString> catalogPeriodCentury(const std::optional<QString> &period)
{
    const std::optional<int> century = catalogPeriodCenturyNumber(period);
    if (!century)
        return std::nullopt;
    return _ordinal(*century) + QStringLiteral(" century");
}

namespace {

std::optional<qint64> catalogChipLeadingNumber(const QString &label)
{
    qsizetype end = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to ASCII.
    while (end < label.size() && label.at(end).isDigit() && label.at(end).unicode() < 128)
        ++end;
    if (end == 0)
        return std::nullopt;
    bool ok = false;
    // Eighteen digits always fit in a qint64, so a longer number is cut rather than overflowing.
    // Two numbers alike in those digits count as equal and are then ordered by their text.
    const qint64 value = QStringView(label).first(std::min<qsizetype>(end, 18)).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool catalogTextContains(const std::optional<QString> &text, const QString &lowered)
{
    return text && text->toLower().contains(lowered);
}

} // namespace

int compareCatalogChipLabels(const QString &a, const QString &b)
{
    const std::optional<qint64> left = catalogChipLeadingNumber(a);
    const std::optional<qint64> right = catalogChipLeadingNumber(b);
    // This puts "4th century" before "12th century", which plain text order would reverse.
    if (left && right && *left != *right)
        return *left < *right ? -1 : 1;
    return a.compare(b);
}

QStringList sortedCatalogChipLabels(QStringList labels)
{
    std::sort(labels.begin(), labels.end(),
              [](const QString &a, const QString &b) { return compareCatalogChipLabels(a, b) < 0; });
    return labels;
}

QList<CatalogEntry> applyCatalogFilters(const QList<CatalogEntry> &entries, const CatalogFilters &filters)
{
    const QString lowered = filters.query.toLower();
    QList<CatalogEntry> passing;
    for (const CatalogEntry &entry : entries) {
        if (filters.category && entry.category != *filters.category)
            continue;
        // An entry whose period names no century yields no label, which differs from any set
        // filter, so the entry is dropped.
        if (filters.century && catalogPeriodCentury(entry.period) != filters.century)
            continue;
        // One field containing the query is enough, and an empty query lets every entry through
        // this test.
        if (!lowered.isEmpty() && !entry.author.toLower().contains(lowered)
            && !entry.category.toLower().contains(lowered) && !catalogTextContains(entry.period, lowered)
            && !catalogTextContains(entry.description, lowered))
            continue;
        passing.push_back(entry);
    }
    return passing;
}

} // namespace lectorio
