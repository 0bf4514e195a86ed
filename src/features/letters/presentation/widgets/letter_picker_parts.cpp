/*
 * Paints the chips that filter letters by tradition and builds the card for picking or reading one
 * letter. The parts keep no changing state: a chip's selection is fixed when it is made, and taps
 * go out through the callbacks passed in. To show a new selection, the owner therefore has to
 * build the row again.
 */
#include "features/letters/presentation/widgets/letter_picker_parts.h"

#include "features/letters/application/letter_picker_filter.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/sideways_scroll.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// A pill with the tradition's name, tinted in the tradition's colour when selected. _selected has
// no setter, so a tap alone does not change how the chip looks.
class LetterPickerTraditionChip final : public TapSurface {
public:
    LetterPickerTraditionChip(QString tradition, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _tradition(std::move(tradition)), _selected(selected)
    {
        setObjectName(QStringLiteral("LetterPickerTradition:") + _tradition);
        // Measured with the same font that paintEvent() uses; changing one without the other would
        // clip the name. An advance of 61.3 gives 62 + 28 = 90 px, about 14 px free on each side.
        const QFontMetricsF metrics(kitFont(12, 700));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_tradition))) + 28, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = traditionColor(_tradition);
        const double pen = _selected ? 1.5 : 1.0;
        // A stroke is centred on its path, so the box shrinks by half the pen on every side: 0.75
        // px for the 1.5 px pen. Without this the outline would be cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter.setPen(QPen(_selected ? colour : AppColors::border(), pen));
        painter.setBrush(_selected ? withAlpha(colour, 0.18) : AppColors::surface());
        // A radius of half the height makes both ends full half circles.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(_selected ? colour : AppColors::textSecondary());
        painter.setFont(kitFont(12, 700));
        painter.drawText(box, Qt::AlignCenter, _tradition);
    }

private:
    QString _tradition;
    bool _selected;
};

// "Read" with its book icon in the primary colour.
class LetterPickerReadAction final : public TapSurface {
public:
    explicit LetterPickerReadAction(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("LetterPickerRead"));
        // Only the width is fixed; the height comes from the card's row, and the painting centres
        // itself on it.
        setFixedWidth(76);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor primary = AppColors::primary();
        const double mid = height() / 2.0;
        // The 18 px icon spans x 12 to 30 and the label starts at 34, which leaves a 4 px gap.
        // Moving one means moving the other, within the 76 px width.
        paintIcon(painter, QRectF(12, mid - 9, 18, 18), QStringLiteral("menu_book"), std::nullopt, primary, 18);
        painter.setPen(primary);
        painter.setFont(kitFont(13, 700));
        painter.drawText(QRectF(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Read"));
    }
};

} // namespace

LetterPickerTraditionRow::LetterPickerTraditionRow(const QStringList &traditions, const QSet<QString> &selected,
                                                   std::function<void(const QString &)> toggle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterPickerTraditionRow"));
    // The 32 px chips plus the strip's 6 px margins above and below make 44.
    setFixedHeight(44);
    auto *strip = new QWidget;
    auto *row = paddedRow(strip, QMargins(20, 6, 20, 6), 8);
    // Each chip's callback holds its own copies of the name and of toggle, as the loop variable
    // and the parameter are gone by the time of a tap.
    for (const QString &tradition : traditions)
        row->addWidget(new LetterPickerTraditionChip(tradition, selected.contains(tradition), [toggle, tradition] {
            toggle(tradition);
        }));
    // Takes up the spare width, so a few chips stay together at the left.
    row->addStretch(1);
    auto *scroll = new QScrollArea;
    makeSidewaysScroll(*scroll);
    strip->setAutoFillBackground(false);
    // The strip was made without a parent; the scroll area owns it from here.
    scroll->setWidget(strip);
    auto *layout = flushColumn(this);
    layout->addWidget(scroll);
}

// Picking and reading are two tap surfaces side by side, so a tap on one does not also trigger the
// other. The card is returned without a parent, for the caller to place.
QWidget *letterPickerCard(const Letter &letter, const std::optional<QString> &portrait, std::function<void()> onPick,
                          std::function<void()> onRead)
{
    auto *card = new DecoratedBox([] {
        BoxDecoration decoration = stainedGlassCardDecoration(12);
        // A decoration without a gradient gets the plain surface colour as its fill.
        if (!decoration.gradient)
            decoration.color = AppColors::surface();
        return decoration;
    });
    card->setObjectName(QStringLiteral("LetterPickerCard:") + letter.id);
    auto *row = flushRow(card, 0);
    auto *main = new TapSurface(std::move(onPick));
    main->setObjectName(QStringLiteral("LetterPickerCardMain"));
    auto *mainRow = paddedRow(main, QMargins(12, 12, 8, 12), 12);
    mainRow->addWidget(new LetterMark(letter, 46, false, portrait), 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(3);
    text->addWidget(new KitText(letter.title, {.font = kitFont(14, 700), .maxLines = 2}));
    text->addWidget(
        new KitText(letterPickerMetaLine(letter), {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}));
    mainRow->addLayout(text, 1);
    // The stretch gives the picking area all the width that the fixed "Read" action leaves.
    row->addWidget(main, 1);
    row->addWidget(new LetterPickerReadAction(std::move(onRead)));
    return card;
}

} // namespace lectorio
