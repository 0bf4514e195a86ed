/*
 * Builds the matrix that sets editions against verses, one dot to a reading, with its legend and
 * the line on the scrolls. The header and the rows are separate widgets with no shared grid: their
 * columns meet because both put each verse in a cell of the same fixed width and keep the same
 * insets at the right. Callers must therefore pass both the same verses in the same order. The
 * legend draws its samples with the dot widget the rows use, so a change to the painting shows in
 * both.
 */
#include "features/insights/presentation/widgets/edition_matrix_parts.h"

#include "constants/edition_profiles.h"
#include "features/insights/application/edition_matrix.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// The outer diameter of the marks, which must stay within the 12 by 14 of the dot widget's size.
constexpr double kDot = 11;

// Centres the content in a column of fixed width, so a wide label such as "119:105" cannot push
// the columns after it out of line.
QWidget *matrixCell(QWidget *content)
{
    auto *cell = new QWidget;
    cell->setFixedWidth(kEditionMatrixCell);
    auto *layout = flushRow(cell);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return cell;
}

} // namespace

EditionWitnessDot::EditionWitnessDot(WitnessReading reading, QWidget *parent) : QWidget(parent), _reading(reading)
{
    setFixedSize(sizeHint());
}

void EditionWitnessDot::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QColor primary = AppColors::primary();
    const QColor muted = AppColors::textMuted();
    auto ring = [&](const QColor &colour, double pen) {
        painter.setPen(QPen(colour, pen));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the circle, so the radius gives up half its width. With a pen of 2
        // the radius is 4.5 and the outer edge 5.5, the same as the filled disc's; with a pen of 1
        // it is 5, with the same outer edge.
        const double r = (kDot - pen) / 2.0;
        painter.drawEllipse(centre, r, r);
    };
    switch (_reading) {
    case WitnessReading::agrees:
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawEllipse(centre, kDot / 2.0, kDot / 2.0);
        break;
    case WitnessReading::differs:
        ring(primary, 2);
        break;
    // The ring's inner edge lies at 3.5 and the middle dot reaches 2, which leaves a gap of 1.5
    // that tells this mark from the filled disc.
    case WitnessReading::present:
        ring(primary, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawEllipse(centre, 2, 2);
        break;
    case WitnessReading::absent:
        ring(muted, 1);
        painter.setPen(QPen(muted, 1.2));
        painter.drawLine(QPointF(centre.x() - 3.5, centre.y()), QPointF(centre.x() + 3.5, centre.y()));
        break;
    // The braces keep the local colour inside this case; without them the jump to the next label
    // would cross its initialisation, which does not compile.
    case WitnessReading::notExtant: {
        QColor faint = muted;
        faint.setAlphaF(0.45);
        ring(faint, 1);
        break;
    }
    // No mark of its own, just a muted middle dot as text, so the cell does not look like one of
    // the readings.
    case WitnessReading::unavailable:
        painter.setPen(muted);
        painter.setFont(kitFont(12));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("·"));
        break;
    }
}

QWidget *editionMatrixHeader(int chapter, const QList<int> &verses)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("EditionMatrixHeader"));
    auto *row = new QHBoxLayout(header);
    // The rows' insets and chevron, so the columns line up.
    row->setContentsMargins(8, 0, 8 + PressableRow::kChevron + PressableRow::kChevronGap, 0);
    row->setSpacing(0);
    // Takes up the width that the names take in a row, and so pushes the verse cells to the right
    // edge.
    row->addStretch(1);
    for (int verse : verses)
        row->addWidget(matrixCell(new KitText(QString::number(chapter) + QLatin1Char(':') + QString::number(verse),
                                              {.font = kitFont(10), .colour = &AppColors::textMuted, .wrap = false})));
    return header;
}

QWidget *editionMatrixRow(const EditionWitness &row, const QList<int> &verses,
                          const std::function<void(const QString &)> &openEdition)
{
    // Decides the whole form of the row: with a profile the name is in the primary colour and the
    // row can be pressed, without one it is plain text in a plain widget.
    const bool profiled = editionProfileFor(row.id).has_value();
    auto *content = new QWidget;
    auto *line = flushRow(content, 0);
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(new KitText(row.name, {.font = kitFont(12),
                                            .colour = profiled ? &AppColors::primary : &AppColors::text,
                                            .wrap = false}));
    names->addWidget(new KitText(row.label, {.font = kitFont(10), .colour = &AppColors::textMuted, .wrap = false}));
    // The names take all the spare width, as the header's stretch does, so the cells after them
    // stand under their verses.
    line->addLayout(names, 1);
    for (int verse : verses)
        line->addWidget(matrixCell(new EditionWitnessDot(row.readingAt(verse))));
    if (!profiled) {
        auto *plain = new QWidget;
        auto *inset = new QHBoxLayout(plain);
        // This row has no chevron, so its width and gap are added to the right margin; the
        // pressable row below passes a bare 8. The dots then end at the same place in both kinds.
        inset->setContentsMargins(8, 6, 8 + PressableRow::kChevron + PressableRow::kChevronGap, 6);
        inset->addWidget(content);
        plain->setObjectName(QStringLiteral("EditionMatrixRow"));
        return plain;
    }
    // The id is copied into the callback, because row is a reference that may be gone by the time
    // of a tap.
    auto *pressable = new PressableRow(
        content,
        [openEdition, id = row.id] {
            if (openEdition)
                openEdition(id);
        },
        QMargins(8, 6, 8, 6), CornerRadii::all(8), row.name + QStringLiteral(". Read its history."));
    pressable->setObjectName(QStringLiteral("EditionMatrixRow"));
    return pressable;
}

EditionWitnessesLegend::EditionWitnessesLegend(const QString &baseLabel, const QList<EditionWitness> &rows,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditionWitnessesLegend"));
    // Agreeing, differing and absent are listed whatever the rows hold. The other two entries
    // depend on the rows, so the legend has three to five entries, and an unavailable reading gets
    // none.
    QList<std::pair<WitnessReading, QString>> entries{
        {WitnessReading::agrees,
         QStringLiteral("reads with ") + (baseLabel.isEmpty() ? QStringLiteral("your text") : baseLabel)},
        {WitnessReading::differs, QStringLiteral("different reading")}};
    const QStringList kinds = editionPresentWitnessKinds(rows);
    if (!kinds.isEmpty())
        entries.push_back({WitnessReading::present,
                           QStringLiteral("has the verse (") + kinds.join(QStringLiteral(" · ")) + QLatin1Char(')')});
    entries.push_back({WitnessReading::absent, QStringLiteral("absent")});
    // One such reading in one row is enough to bring in the entry; the search looks at all the
    // readings a row holds, not at a list of verses in scope.
    const bool anyNotExtant = std::any_of(rows.cbegin(), rows.cend(), [](const EditionWitness &row) {
        return std::find(row.readings.cbegin(), row.readings.cend(), WitnessReading::notExtant) != row.readings.cend();
    });
    if (anyNotExtant)
        entries.push_back({WitnessReading::notExtant, QStringLiteral("no scroll preserves it")});

    auto *wrap = new WrapLayout(12, 4, Qt::AlignLeft, this);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto &[reading, label] : entries) {
        auto *entry = new QWidget(this);
        auto *row = flushRow(entry, 4);
        row->addWidget(new EditionWitnessDot(reading, entry), 0, Qt::AlignVCenter);
        row->addWidget(
            new KitText(label, {.font = kitFont(10.5), .colour = &AppColors::textSecondary, .wrap = false}, entry),
            0, Qt::AlignVCenter);
        wrap->addWidget(entry);
        _labels.push_back(label);
    }
}

EditionScrollsLine::EditionScrollsLine(const EditionWitness &scrolls, const QList<int> &verses, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditionScrollsLine"));
    const EditionScrollsText line = editionScrollsText(scrolls, verses);
    // The joined string is both what is drawn and what text() returns, so the two cannot drift
    // apart.
    _text = line.lead + line.names;
    auto *layout = flushColumn(this);
    auto *label = new KitText(_text, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .lineHeight = 1.4});
    layout->addWidget(label);
}

} // namespace lectorio
