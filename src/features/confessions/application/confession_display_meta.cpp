/*
 * Finds the display date by document id in a fixed table first, and parses the document's period
 * text only when the id has no row. Parsing tries a year, then a century, then falls back to the
 * text itself, so the fields that are filled depend on which step matched. Origins come from the
 * table alone. The century found here also drives the century facet and its filter, so a change to
 * a row or a pattern can move documents between filters.
 */
#include "features/confessions/application/confession_display_meta.h"

#include "models/confessions/confession_meta.h"

#include <QHash>
#include <QRegularExpression>

namespace lectorio {
namespace {

// The label is the bare year, without the " AD" that fromPeriod adds. The origin is read as UTF-8
// because some names carry accents, such as "Guido de Brès".
ConfessionDisplayMeta dated(int year, int century, const char *origin)
{
    return {year, QString::number(year), century, QString::fromUtf8(origin)};
}

const QHash<QString, ConfessionDisplayMeta> &displayMetaTable()
{
    // The lambda runs once, on first use; later calls share the same table.
    static const QHash<QString, ConfessionDisplayMeta> table = [] {
        const ConfessionDisplayMeta assembly1647 = dated(1647, 17, "Westminster Assembly");
        const ConfessionDisplayMeta assembly1645 = dated(1645, 17, "Westminster Assembly");
        // Rows without a single year are written out in full. Where the label spans two centuries,
        // the later one is stored: "1st–2nd Century" has century 2 and "5th–6th Century" has 6.
        return QHash<QString, ConfessionDisplayMeta>{
            {QStringLiteral("apostles-creed"), {std::nullopt, QStringLiteral("1st–2nd Century"), 2, QStringLiteral("Early Church")}},
            {QStringLiteral("nicene-creed"), {325, QStringLiteral("325 AD"), 4, QStringLiteral("Ecumenical Council of Nicaea")}},
            {QStringLiteral("athanasian-creed"), {std::nullopt, QStringLiteral("5th–6th Century"), 6, QStringLiteral("Western Church")}},
            {QStringLiteral("augsburg-confession"), dated(1530, 16, "Philip Melanchthon")},
            {QStringLiteral("luthers-small-catechism"), dated(1529, 16, "Martin Luther")},
            {QStringLiteral("french-confession"), dated(1559, 16, "John Calvin & the Synod of Paris")},
            {QStringLiteral("heidelberg-catechism"), dated(1563, 16, "Zacharias Ursinus & Caspar Olevianus")},
            {QStringLiteral("second-helvetic-confession"), dated(1566, 16, "Heinrich Bullinger")},
            {QStringLiteral("canons-of-dort"), dated(1619, 17, "Synod of Dort")},
            {QStringLiteral("scots-confession"), dated(1560, 16, "John Knox et al.")},
            {QStringLiteral("belgic-confession"), dated(1561, 16, "Guido de Brès")},
            {QStringLiteral("thirty-nine-articles"), dated(1571, 16, "Church of England")},
            {QStringLiteral("first-london-baptist-confession"), dated(1644, 17, "Particular Baptists")},
            {QStringLiteral("second-london-baptist-confession"), dated(1689, 17, "Particular Baptists")},
            {QStringLiteral("westminster-confession"), dated(1646, 17, "Westminster Assembly")},
            {QStringLiteral("westminster-larger-catechism"), assembly1647},
            {QStringLiteral("westminster-shorter-catechism"), assembly1647},
            {QStringLiteral("irish-articles"), dated(1615, 17, "James Ussher")},
            {QStringLiteral("savoy-declaration"), dated(1658, 17, "Thomas Goodwin, John Owen et al.")},
            {QStringLiteral("directory-public-worship"), assembly1645},
            {QStringLiteral("form-presbyterial-government"), assembly1645},
            {QStringLiteral("zwingli-67-articles"), dated(1523, 16, "Huldrych Zwingli")},
            {QStringLiteral("consensus-tigurinus"), dated(1549, 16, "John Calvin & Heinrich Bullinger")},
        };
    }();
    return table;
}

QString ordinal(int number)
{
    const int lastTwo = number % 100;
    const char *suffix = "th";
    // Numbers ending in 11 to 13 keep "th" whatever their last digit, so 12 gives "12th" and 112
    // gives "112th", while 21 gives "21st" and 22 gives "22nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (number % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(number) + QLatin1String(suffix);
}

} // namespace

// A table row wins even when the document has its own period. With neither a row nor a period, the
// result is empty in every field.
ConfessionDisplayMeta ConfessionDisplayMeta::forMeta(const ConfessionMeta &meta)
{
    if (const auto row = displayMetaTable().constFind(meta.id); row != displayMetaTable().cend())
        return *row;
    return fromPeriod(meta.period.value_or(QString()));
}

ConfessionDisplayMeta ConfessionDisplayMeta::fromPeriod(const QString &period)
{
    const QString text = period.trimmed();
    if (text.isEmpty())
        return {};
    // The word boundaries demand a number standing alone: "1646–1647" yields 1646, but "1640s"
    // does not match and falls through to the later steps.
    static const QRegularExpression yearWord(QStringLiteral("\\b(\\d{3,4})\\b"));
    if (const auto match = yearWord.match(text); match.hasMatch()) {
        const int year = match.captured(1).toInt();
        // Text that already contains "AD" in either case is kept whole as the label; otherwise the
        // label is rebuilt from the year, so "1646" becomes "1646 AD".
        const QString label = text.toUpper().contains(QLatin1String("AD")) ? text : QString::number(year) + QStringLiteral(" AD");
        // Adding 99 before the whole-number division rounds up, so a year ending in 00 closes its
        // century: 1600 gives 16, 1601 gives 17 and 325 gives 4.
        return {year, label, (year + 99) / 100, std::nullopt};
    }
    // The suffix must be followed by "century", so "1st–2nd Century" matches at its second number
    // and gives 2.
    static const QRegularExpression centuryWords(QStringLiteral("(\\d{1,2})\\s*(st|nd|rd|th)\\s*century"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (const auto match = centuryWords.match(text); match.hasMatch()) {
        const int century = match.captured(1).toInt();
        return {std::nullopt, centuryLabel(century), century, std::nullopt};
    }
    // A period such as "Patristic" ends here: it is shown as written, with no year or century, so
    // a century filter leaves the document out.
    return {std::nullopt, text, std::nullopt, std::nullopt};
}

// fromPeriod builds its label through this too, so "20th century" in a period is shown as "20th
// Century".
QString ConfessionDisplayMeta::centuryLabel(int century) { return ordinal(century) + QStringLiteral(" Century"); }

QString ConfessionDisplayMeta::centuryShort(int century) { return ordinal(century); }

} // namespace lectorio
