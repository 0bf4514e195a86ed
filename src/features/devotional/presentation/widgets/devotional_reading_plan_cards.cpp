/*
 * Builds the cards and headers that place the user in a reading plan, out of shared layout, text
 * and paint helpers. Each constructor lays out its whole child tree once from its arguments and
 * nothing here updates it later, so a new chapter, week or list of citations needs a new widget.
 * The start and finished cards share one framed, centred shell, while the weekly and M'Cheyne
 * headers share one chip row. Taps leave through the callbacks handed to the plan buttons. The
 * strings and indices kept as members mirror what was put on screen, so that it can be read back.
 */
#include "features/devotional/presentation/widgets/devotional_reading_plan_cards.h"

#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "features/devotional/presentation/widgets/devotional_plan_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The rounded stained-glass card holding its children in a centred column.
QVBoxLayout *planCardShell(QWidget *owner)
{
    auto *outer = flushColumn(owner);
    auto *shell = new DecoratedBox([] { return stainedGlassCardDecoration(18, AppColors::border()); });
    outer->addWidget(shell);
    // The returned column sits inside the shell and not on the owner, so what callers add lands
    // within the frame and its padding.
    auto *column = paddedColumn(shell, QMargins(20, 22, 20, 20), 10);
    column->setAlignment(Qt::AlignHCenter);
    return column;
}

KitText *planCentredText(const QString &text, const QFont &font, ColourRole colour)
{
    // The colour travels as a callable, which is why callers pass &AppColors::text and not
    // AppColors::text().
    return new KitText(text, {.font = font, .colour = std::move(colour), .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

// A pill with one citation in it, sized once in the constructor. Text and highlight must not
// change afterwards, because the fixed size depends on both.
class PlanChip final : public QWidget {
public:
    PlanChip(QString text, bool highlighted) : _text(std::move(text)), _highlighted(highlighted)
    {
        // This font() is the private one below, which hides QWidget::font(). It reads
        // _highlighted, since weight 600 measures differently from 400, and painting uses the same
        // function so that the text fits the measured width.
        const QFontMetricsF metrics(font());
        // Rounding up keeps the last glyph from being cut, and 22 leaves 11 px on either side of
        // the centred text: an advance of 61.3 gives 62 + 22 = 84.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 22, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath shape;
        // The half-pixel inset keeps the outer half of the 1 px border inside the widget. It
        // leaves a height of 27, so Qt caps the radius of 14 at 13.5 and the ends become half
        // circles.
        shape.addRoundedRect(rect().toRectF().adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(shape, withAlpha(AppColors::primary(), _highlighted ? 0.28 : 0.1));
        if (_highlighted)
            painter.strokePath(shape, QPen(AppColors::primary(), 1));
        painter.setFont(font());
        painter.setPen(AppColors::text());
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QFont font() const { return kitFont(12.5, _highlighted ? 600 : 400); }
    QString _text;
    bool _highlighted;
};

QWidget *planChipRow(const QStringList &citations, std::optional<int> highlighted)
{
    auto *row = new QWidget;
    auto *flow = new WrapLayout(6, 6, Qt::AlignLeft, row);
    // Without a highlight the && stops before the optional is read, so every chip is plain. An
    // index outside the list matches no i and has the same effect.
    for (qsizetype i = 0; i < citations.size(); ++i)
        flow->addWidget(new PlanChip(citations[i], highlighted && *highlighted == i));
    return row;
}

} // namespace

DevotionalReadingStartCard::DevotionalReadingStartCard(std::function<void()> onChoose, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalReadingStartCard"));
    QVBoxLayout *column = planCardShell(this);
    column->addWidget(new KitIcon(QStringLiteral("menu_book"), 44, &AppColors::primary), 0, Qt::AlignHCenter);
    column->addWidget(planCentredText(QStringLiteral("Read through a book of the Bible"), kitFont(18, 700), &AppColors::text));
    column->addWidget(planCentredText(
        QStringLiteral("One chapter a day, at your own pace. The plan waits for you — miss a day and you simply pick "
                       "up where you left off."),
        kitFont(14), &AppColors::textSecondary));
    column->addSpacing(4);
    // The callback is given away here, so onChoose must not be used after this line.
    column->addWidget(new DevotionalPlanButton(QStringLiteral("Choose a book"), true, std::move(onChoose)));
}

QString DevotionalReadingFinishedCard::message(const std::optional<QString> &nextBookName)
{
    // Only a missing name stands for the end of the canon; a name that is present but empty would
    // still take the first text.
    return nextBookName ? QStringLiteral("Keep the momentum going with %1 next.").arg(*nextBookName)
                        : QStringLiteral("That completes the canon. Choose another book to read again.");
}

DevotionalReadingFinishedCard::DevotionalReadingFinishedCard(QString bookName, std::optional<QString> nextBookName,
                                                             std::function<void()> onContinue,
                                                             std::function<void()> onChooseAnother, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalReadingFinishedCard"));
    QVBoxLayout *column = planCardShell(this);
    column->addWidget(planCentredText(QStringLiteral("🎉"), kitFont(36), &AppColors::text));
    column->addWidget(planCentredText(QStringLiteral("You finished %1!").arg(bookName), kitFont(18, 700), &AppColors::text));
    column->addWidget(planCentredText(message(nextBookName), kitFont(14), &AppColors::textSecondary));
    column->addSpacing(4);
    // Without a next book there is nothing to continue to, so onContinue is dropped uncalled and
    // the choice of another book is the one button left.
    if (nextBookName)
        column->addWidget(new DevotionalPlanButton(QStringLiteral("Continue to %1").arg(*nextBookName), true, std::move(onContinue)));
    column->addWidget(new DevotionalPlanButton(QStringLiteral("Choose another book"), false, std::move(onChooseAnother)));
}

QStringList DevotionalReadingFinishedCard::buttonLabels() const
{
    QStringList labels;
    // Reads the labels from the buttons themselves instead of a kept list, so the result follows
    // what the constructor added. findChildren() searches the whole subtree, which matters because
    // the buttons sit inside the shell and are not direct children of the card.
    for (DevotionalPlanButton *button : findChildren<DevotionalPlanButton *>())
        labels << button->label();
    return labels;
}

double DevotionalReadingHeader::fraction(int chapter, int chapterCount)
{
    // Prevents a division by zero. A negative count would also give std::clamp an upper bound
    // below its lower one, which is undefined.
    if (chapterCount <= 0)
        return 0;
    // The cast comes before the division, since integer division would give 0 for every value
    // below the count. With 4 chapters, chapter 3 gives 2 / 4 = 0.5, chapter 1 or lower gives 0,
    // and 5 or higher gives 1.
    return double(std::clamp(chapter - 1, 0, chapterCount)) / chapterCount;
}

DevotionalReadingHeader::DevotionalReadingHeader(QString bookName, int chapter, int chapterCount,
                                                 std::function<void()> onSwitch, QWidget *parent)
    : QWidget(parent), _line(QStringLiteral("Reading %1 · chapter %2 of %3").arg(bookName).arg(chapter).arg(chapterCount))
{
    setObjectName(QStringLiteral("DevotionalReadingHeader"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 4), 8);
    auto *row = new QHBoxLayout;
    // The stretch of 1 gives the text the spare width and pushes the fixed 64 px link to the far
    // edge.
    row->addWidget(new KitText(_line, {.font = kitFont(14, 600), .colour = &AppColors::text, .wrap = false}), 1);
    auto *switchLink = new DevotionalPlanButton(QStringLiteral("Switch"), false, std::move(onSwitch));
    switchLink->setFixedWidth(64);
    row->addWidget(switchLink);
    column->addLayout(row);
    // The bar counts finished chapters while the line above names the current one, so "chapter 3
    // of 4" stands over a half-full bar.
    auto *bar = new DevotionalRatioBar(fraction(chapter, chapterCount), 6, 3, &AppColors::primary,
                                       [] { return withAlpha(AppColors::primary(), 0.15); });
    bar->setObjectName(QStringLiteral("DevotionalReadingBar"));
    column->addWidget(bar);
}

DevotionalWeeklyPlanHeader::DevotionalWeeklyPlanHeader(QString planLabel, int week, QStringList citations,
                                                       std::optional<int> todayIndex, std::optional<QString> trackLabel,
                                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalWeeklyPlanHeader"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 4), 8);
    QString first = QStringLiteral("%1 · Week %2 of 52").arg(planLabel).arg(week);
    // The track is joined on before the line is stored and shown, so lines() and the screen hold
    // the same text.
    if (trackLabel)
        first += QStringLiteral(" · ") + *trackLabel;
    _lines << first;
    column->addWidget(new KitText(first, {.font = kitFont(14, 600), .colour = &AppColors::text}));
    // A week with citations but no index for today is a rest day. A week without citations gets
    // neither this line nor chips.
    if (!todayIndex && !citations.isEmpty()) {
        _lines << QStringLiteral("A rest day — catch up on the week or dwell on today's verse.");
        column->addWidget(new KitText(_lines.last(), {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    }
    if (!citations.isEmpty()) {
        // Keeps only an index inside the list, so highlighted() cannot name a chip that does not
        // exist: with 5 citations 4 is kept, while 5 or -1 becomes nullopt.
        _highlighted = todayIndex && *todayIndex >= 0 && *todayIndex < citations.size() ? todayIndex : std::nullopt;
        _chips = int(citations.size());
        column->addWidget(planChipRow(citations, _highlighted));
    }
}

DevotionalMcheyneHeader::DevotionalMcheyneHeader(int planDay, QStringList citations, QWidget *parent)
    : QWidget(parent), _line(QStringLiteral("M'Cheyne reading plan · Day %1 of 365").arg(planDay))
{
    setObjectName(QStringLiteral("DevotionalMcheyneHeader"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 4), 8);
    column->addWidget(new KitText(_line, {.font = kitFont(14, 600), .colour = &AppColors::text}));
    // This plan takes no index for today, so its chips are all drawn plain.
    if (!citations.isEmpty())
        column->addWidget(planChipRow(citations, std::nullopt));
}

} // namespace lectorio
