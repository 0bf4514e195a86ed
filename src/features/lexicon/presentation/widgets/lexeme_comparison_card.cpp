/*
 * Builds the comparison card once, in its constructor, from the inputs: a header, bars and a
 * caption for each row, then a footnote. The maximum is computed over the whole comparison before
 * the loop and handed to each book strip, which is what puts them on one scale. `narrow` swaps the
 * strips for group bars with one legend below, and the measure sets the figures and, in the wide
 * layout, the scale and the footnote. Taps on a name or a close button call back with the row's
 * `strong`; the card does not change its own rows, so a changed comparison needs a new card.
 */
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"

#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_bars.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The row's name: bold, the primary colour for the page's own word.
class ComparisonRowName final : public TapSurface {
public:
    ComparisonRowName(const QString &label, bool current, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent)
    {
        // The label is part of the object name, so one row's name can be found among several.
        setObjectName(QStringLiteral("LexemeComparisonName:") + label);
        setAccessibleName(label);
        auto *row = flushRow(this);
        _text = new KitText(label, KitTextStyle{kitFont(14, 700),
                                                current ? ColourRole([] { return AppColors::primary(); }) : ColourRole(),
                                                1, false},
                            this);
        row->addWidget(_text);
    }
    KitText *_text;
};

} // namespace

LexemeComparisonCard::LexemeComparisonCard(LexemeComparisonInputs inputs, bool narrow, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeComparisonCard"));
    auto *column = flushColumn(this, 6);
    const bool rate = inputs.measure == LexemeMeasure::ratePerThousand;
    // Taken once for all rows; a maximum per row would make each strip fill its own height and the
    // comparison meaningless.
    const double sharedMax = inputs.comparison.sharedMax(inputs.measure);
    const auto muted = [] { return AppColors::textMuted(); };
    for (const ComparisonRow &row : inputs.comparison.rows) {
        Row shown;
        shown.strong = row.strong;
        // At most the page's own word matches; it is then named in the primary colour.
        shown.current = row.strong == inputs.current;
        auto *header = new QHBoxLayout;
        header->setSpacing(8);
        // The handlers and `strong` are copied into the lambdas because `inputs` and its rows are
        // gone once the constructor returns, long before a tap. An unset handler makes the tap do
        // nothing.
        const auto onOpen = inputs.onOpen;
        const auto onRemove = inputs.onRemove;
        const QString strong = row.strong;
        shown.name = new ComparisonRowName(row.label, shown.current, [onOpen, strong] { if (onOpen) onOpen(strong); }, this);
        header->addWidget(shown.name, 0, Qt::AlignVCenter);
        // A rate of 1.234 reads "1.23 per 1,000"; under another measure a count of 12 reads "12x".
        const QString figure = rate ? QString::number(row.stats.overallRate(), 'f', 2) + QStringLiteral(" per 1,000")
                                    : QString::number(row.stats.record.count) + QStringLiteral("x");
        header->addWidget(new KitText(figure,
                                      KitTextStyle{kitFont(11.5), muted, 1, false}, this),
                          0, Qt::AlignVCenter);
        header->addStretch(1);
        auto *remove = new PaintedIconButton(QSize(24, 24), PaintedIconLook{QStringLiteral("close"), 16, AppColors::textMuted()},
                                             [onRemove, strong] { if (onRemove) onRemove(strong); }, this);
        remove->setTip(QStringLiteral("Remove from the comparison"));
        shown.remove = remove;
        header->addWidget(remove);
        // `_rows` is filled at the end of each pass, so it is empty just for the first row, which
        // gets no space above it.
        if (!_rows.isEmpty())
            column->addSpacing(8);
        column->addLayout(header);
        if (!narrow) {
            // In the narrow layout a word attested in no group leaves `bars` null, hence the check
            // before it is added to the column.
            shown.bars = new LexemeComparisonStrip(row, sharedMax, inputs.names, inputs.measure, this);
        } else if (!row.authors.attested().isEmpty()) {
            shown.bars = new LexemeGroupBar(row, this);
        }
        if (shown.bars)
            column->addWidget(shown.bars);
        // The author caption wins when there is one; the plain count stands in for it.
        shown.caption = row.authors.caption().value_or(QString::number(row.stats.record.count)
                                                       + QStringLiteral(" occurrences."));
        column->addWidget(new KitText(shown.caption, KitTextStyle{kitFont(11.5), muted}, this));
        _rows << shown;
    }
    // One legend serves all the bars. It is read from the first row, so it relies on the rows
    // being divided into the same groups.
    if (narrow && !inputs.comparison.rows.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(makeLexemeGroupLegend(inputs.comparison.rows.constFirst().authors, this));
    }
    // The first row's corpus decides for the whole card; with no rows this is false. Just the
    // narrow footnote uses it.
    const bool hebrew = !inputs.comparison.rows.isEmpty()
                        && inputs.comparison.rows.constFirst().stats.corpus.name != LexemeIndex::kGreek;
    // The narrow layout is tested first because its bars show shares whatever the measure, so a
    // peak would say nothing about them. Otherwise a rate peak of 12.34 reads "12.3 per 1,000
    // words", and a count peak is rounded to a whole number before singular or plural is chosen.
    if (narrow)
        _footnote = hebrew ? QStringLiteral("Each bar is one word, split across the five divisions of the Old Testament.")
                           : QStringLiteral("Each bar is one word, split across the five parts of the New Testament.");
    else if (rate)
        _footnote = QStringLiteral("All rows share one scale, so the heights are directly comparable. Peak: ")
                    + QString::number(sharedMax, 'f', 1) + QStringLiteral(" per 1,000 words.");
    else
        _footnote = QStringLiteral("All rows share one scale, so the heights are directly comparable. Peak: ")
                    + QString::number(qRound64(sharedMax)) + (qRound64(sharedMax) == 1 ? QStringLiteral(" occurrence")
                                                                                        : QStringLiteral(" occurrences"))
                    + QStringLiteral(" in one book.");
    column->addSpacing(6);
    column->addWidget(new KitText(_footnote, KitTextStyle{kitFont(11), muted}, this));
}

} // namespace lectorio
