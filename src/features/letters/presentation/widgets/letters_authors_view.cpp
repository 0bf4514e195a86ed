/*
 * Builds the list of authors, grouped by tradition, as a tree of widgets in a single pass. Each
 * group gives a header line followed by its author cards, all in one accent colour derived from
 * the tradition. The small mark and pill classes paint that colour, and a tap on a card passes the
 * author's name to the callback. Nothing here watches the groups, so changed data needs a new
 * view.
 */
#include "features/letters/presentation/widgets/letters_authors_view.h"

#include "constants/letter_traditions.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A filled bar, pill or chevron in one colour.
class LettersAuthorMark final : public QWidget {
public:
    enum class Shape { bar, chevron };
    // A height of 0 follows the row's height.
    LettersAuthorMark(Shape shape, QColor colour, QSize size) : _shape(shape), _colour(std::move(colour))
    {
        // With no height given, just the width is fixed and the layout decides the rest. The
        // card's bar uses {4, 0} to run down the whole row, while the header's {6, 14} stays a
        // short block.
        if (size.height() > 0)
            setFixedSize(size);
        else
            setFixedWidth(size.width());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (_shape == Shape::bar) {
            painter.fillRect(rect(), _colour);
            return;
        }
        paintIcon(painter, QRectF(rect()), QStringLiteral("chevron_right"), std::nullopt, _colour, width());
    }

private:
    Shape _shape;
    QColor _colour;
};

class LettersCountPill final : public QWidget {
public:
    LettersCountPill(int count, QColor colour) : _text(QString::number(count)), _colour(std::move(colour))
    {
        // The size is set once, since the count never changes: the text's width plus 8 on both
        // sides, so a number 13 wide gives a pill of 29 by 20. The font must be the one paintEvent
        // uses.
        setFixedSize(QFontMetrics(kitFont(11, 800)).horizontalAdvance(_text) + 16, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(_colour, 0.15));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setPen(_colour);
        painter.setFont(kitFont(11, 800));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    QColor _colour;
};

QWidget *letterAuthorCard(const LettersAuthorGroup &author, const QColor &accent, const OpenLetterAuthor &open)
{
    auto *ground = new DecoratedBox([] { return stainedGlassCardDecoration(10); });
    auto *row = paddedRow(ground, QMargins(0, 0, 12, 0), 0);
    row->addWidget(new LettersAuthorMark(LettersAuthorMark::Shape::bar, accent, {4, 0}));
    auto *text = paddedColumn(nullptr, QMargins(12, 10, 12, 10), 2);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(new KitText(author.author, {.font = kitFont(15, 700), .wrap = false}), 0);
    nameRow->addWidget(new LettersCountPill(int(author.letters.size()), accent), 0, Qt::AlignVCenter);
    // Takes up the spare width, so the count stays next to the name instead of drifting to the
    // right.
    nameRow->addStretch(1);
    text->addLayout(nameRow);
    // The list must hold at least one letter, as first() may not be called on an empty one. The
    // dates and subcategory shown come from this letter alone; if it lacks them the line is left
    // out, even when a later letter has them.
    const Letter &first = author.letters.first();
    if (first.authorDates)
        text->addWidget(new KitText(*first.authorDates, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    if (first.subcategory)
        text->addWidget(new KitText(*first.subcategory, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}));
    row->addLayout(text, 1);
    row->addWidget(new LettersAuthorMark(LettersAuthorMark::Shape::chevron, AppColors::textMuted(), {20, 20}), 0,
                   Qt::AlignVCenter);
    // The callback and the name are copied into the lambda because the card outlives this call,
    // and the references passed in may not.
    auto *card = new InteractiveCard(ground, [open, name = author.author] { open(name); }, CornerRadii::all(10));
    card->setObjectName(QStringLiteral("LetterAuthorCard:") + author.author);
    return card;
}

} // namespace

// The returned view has no parent, so the caller must put it in a layout or otherwise own it. No
// groups give an empty column.
QWidget *lettersAuthorsView(const QList<LettersTraditionGroup> &groups, const OpenLetterAuthor &open)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("LettersAuthorsView"));
    auto *column = paddedColumn(view, QMargins(20, 12, 20, 12), 0);
    for (const LettersTraditionGroup &group : groups) {
        const QColor accent = QColor::fromRgba(traditionColorArgb(group.tradition));
        auto *header = new QHBoxLayout;
        header->setSpacing(8);
        header->addWidget(new LettersAuthorMark(LettersAuthorMark::Shape::bar, accent, {6, 14}), 0, Qt::AlignVCenter);
        auto *summary = new KitText(traditionAuthorsSummary(group), {.font = kitFont(13, 700), .wrap = false});
        summary->setObjectName(QStringLiteral("LettersTraditionSummary"));
        header->addWidget(summary, 1);
        column->addLayout(header);
        column->addSpacing(8);
        for (const LettersAuthorGroup &author : group.authors) {
            column->addWidget(letterAuthorCard(author, accent, open));
            // The column's own spacing is 0 and the gaps are added by hand: 8 after the header and
            // after each card, then 12 more to close the group, so 20 lie between a last card and
            // the next header.
            column->addSpacing(8);
        }
        column->addSpacing(12);
    }
    // Keeps the blocks at the top when they are shorter than the view.
    column->addStretch(1);
    return view;
}

} // namespace lectorio
