/*
 * Lays out the textual variants of the listed verses as rows of label, reading and witnesses. The
 * list gathers the units verse by verse, hides itself if there are none, and otherwise adds a
 * title line, up to a limit of unit widgets and a line counting the rest. Each unit is first
 * flattened into plain row data by a static function, then drawn from that data, so the accessors
 * report what the widgets were built from. Everything is built in the constructors; a change of
 * verses needs a new list.
 */
#include "features/insights/presentation/widgets/variation_readings_list.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A fixed width rather than a natural one, so readings start at the same place whether the label
// is a reference, a dot or empty.
constexpr int kReadingLabelWidth = 38;

// Builds one line from row data. The base reading is told apart by weight 600 and stronger colours
// for its text and witnesses; alternatives use weight 400 and muted tones.
QWidget *readingRowWidget(const VariationReadingRow &row, bool rightToLeft, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *layout = flushRow(line, 0);
    auto *label = new KitText(row.label, {.font = kitFont(10.5), .colour = &AppColors::textMuted, .wrap = false});
    label->setFixedWidth(kReadingLabelWidth);
    layout->addWidget(label, 0, Qt::AlignTop);

    auto *reading = new QWidget(line);
    // Direction is set on the inner widget alone. A right-to-left reading then starts at the right
    // and its gloss follows to the left, while the label and witness columns keep their places.
    reading->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *readingLayout = flushRow(reading, 0);
    readingLayout->addWidget(new KitText(row.text, {.font = kitFont(13.5, row.isBase ? 600 : 400),
                                                   .colour = row.isBase ? ColourRole(&AppColors::text)
                                                                        : ColourRole(&AppColors::textSecondary)}));
    // The gloss is optional; base rows carry none, as rowsOf gives them nullopt.
    if (row.gloss)
        readingLayout->addWidget(new KitText(QStringLiteral("  \u201C") + *row.gloss + QStringLiteral("\u201D"),
                                             // One line: a wrapped text is trimmed, losing the gap before the quote.
                                             {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false}));
    // Takes up the spare width, which keeps the reading and its gloss together at the side where
    // the text starts.
    readingLayout->addStretch(1);
    layout->addWidget(reading, 1);
    layout->addSpacing(8);
    layout->addWidget(new KitText(row.witnesses.join(QLatin1Char(' ')),
                                  {.font = kitFont(10.5, 600),
                                   .colour = row.isBase ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted),
                                   .wrap = false}),
                      0, Qt::AlignTop);
    return line;
}

} // namespace

// The base row comes first, then the alternatives in the unit's order, so a unit with two
// alternatives gives three rows. Without a reference label the base label is an empty string.
QList<VariationReadingRow> VariationUnitRow::rowsOf(const VariationUnit &unit, const std::optional<QString> &referenceLabel)
{
    QList<VariationReadingRow> rows;
    rows.append({referenceLabel.value_or(QString()), unit.base, unit.witnesses, true, std::nullopt});
    for (const AltReading &alternative : unit.alternatives) {
        // Omission is tested before empty text, so an omission is named as such; the vaguer
        // wording is left for an alternative that has no text yet is not an omission.
        const QString text = alternative.isOmission()     ? QStringLiteral("omitted")
                             : alternative.text.isEmpty() ? QStringLiteral("reads differently")
                                                          : alternative.text;
        rows.append({QStringLiteral("  \u00B7"), text, alternative.witnesses, false, alternative.gloss});
    }
    return rows;
}

// The rows are made in the initialiser list and hold what the widgets need, so the unit itself is
// not kept.
VariationUnitRow::VariationUnitRow(const VariationUnit &unit, std::optional<QString> referenceLabel, bool rightToLeft,
                                   QWidget *parent)
    : QWidget(parent), _rows(rowsOf(unit, referenceLabel))
{
    setObjectName(QStringLiteral("VariationUnitRow"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 6), 2);
    for (const VariationReadingRow &row : _rows)
        column->addWidget(readingRowWidget(row, rightToLeft, this));
}

// Units appear in the order of the verses given, and a verse listed twice contributes its units
// twice.
VariationReadingsList::VariationReadingsList(const BookReadings &readings, int chapter, const QList<int> &verses,
                                             int maxUnits, bool rightToLeft, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VariationReadingsList"));
    QList<std::pair<int, VariationUnit>> pairs;
    for (const int verse : verses)
        for (const VariationUnit &unit : readings.unitsFor(chapter, verse))
            pairs.append({verse, unit});
    if (pairs.isEmpty()) {
        // An explicit hide keeps the block hidden when its parent is shown later. Title, source
        // and more line stay empty in this case.
        hide();
        return;
    }
    // This depends on how many verses were asked for, not on how many have variants. With one
    // verse the title carries the reference, such as "3:16", and the unit rows leave it out; with
    // several, each unit's base row carries its own.
    const bool oneVerse = verses.size() == 1;
    _title = oneVerse ? QStringLiteral("Readings \u00B7 ") + QString::number(chapter) + QLatin1Char(':')
                            + QString::number(verses.first())
                      : QStringLiteral("Readings");
    _source = readings.isNewTestament() ? QStringLiteral("SBLGNT apparatus \u00B7 CC BY 4.0")
                                        : QStringLiteral("STEPBible TAHOT \u00B7 CC BY 4.0");

    auto *column = flushColumn(this, 6);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new KitText(_title, {.font = kitFont(13, 700), .wrap = false}), 1);
    titleRow->addWidget(new KitText(_source, {.font = kitFont(10.5), .colour = &AppColors::textMuted, .wrap = false}));
    column->addLayout(titleRow);

    // A negative limit counts as 0. With 7 units and a limit of 5, five are drawn and the last
    // line reads "+ 2 more in this chapter".
    const qsizetype shown = std::min<qsizetype>(pairs.size(), std::max(maxUnits, 0));
    for (qsizetype i = 0; i < shown; ++i) {
        const auto &[verse, unit] = pairs[i];
        const std::optional<QString> label =
            oneVerse ? std::nullopt : std::optional<QString>(QString::number(chapter) + QLatin1Char(':') + QString::number(verse));
        auto *row = new VariationUnitRow(unit, label, rightToLeft, this);
        _unitRows.append(row);
        column->addWidget(row);
    }
    if (shown < pairs.size()) {
        _more = QStringLiteral("+ ") + QString::number(pairs.size() - shown) + QStringLiteral(" more in this chapter");
        column->addWidget(new KitText(_more, {.font = kitFont(11), .colour = &AppColors::textMuted}));
    }
}

} // namespace lectorio
