/*
 * Lays out the card above a letter and the small credits card below it. The masthead places a
 * tradition bar beside a column that holds the portrait, a row of marks and save buttons, and then
 * the text lines, whose optional fields are skipped when absent. The footer takes its text from
 * letterFooterLines() and collapses when that list is empty. Both are built once from the letter
 * and have no way to refresh.
 */
#include "features/letters/presentation/widgets/reader/letter_reader_masthead.h"

#include "features/letters/presentation/widgets/letter_download_button.h"
#include "features/letters/presentation/widgets/letter_portrait_target.h"
#include "features/letters/presentation/widgets/letter_tradition_marks.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {


LetterReaderMasthead::LetterReaderMasthead(const Letter &letter, const std::optional<QString> &portraitUrl,
                                           ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterReaderMasthead"));
    const QColor tradition = traditionColor(letter.tradition);
    auto *outer = flushColumn(this);
    auto *card = new DecoratedBox([] { return letterCardDecoration(12, false); });
    outer->addWidget(card);
    // The 1-pixel margin keeps the bar and the column off the card's outermost edge.
    auto *row = paddedRow(card, QMargins(1, 1, 1, 1), 0);
    row->addWidget(new LetterTraditionBar(tradition));
    // Created without a widget because it is nested in the row; a layout already installed on a
    // widget cannot be added to another layout.
    auto *column = paddedColumn(nullptr, QMargins(16, 16, 16, 16), 0);
    row->addLayout(column, 1);

    // A missing portrait address is passed on as an empty string.
    _portrait = new LetterPortraitTarget(letter, portraitUrl.value_or(QString()), 96);
    _portrait->setPlaceholder(QStringLiteral("assets/animations/easter_cross.lottie.json"));
    column->addWidget(_portrait, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(6);
    meta->addWidget(new LetterTraditionChip(letter.tradition, tradition));
    // Either the subcategory or a bare stretch takes the spare width, so the save buttons end up
    // at the right edge in both cases.
    if (letter.subcategory && !letter.subcategory->isEmpty())
        meta->addWidget(new KitText(QStringLiteral("\u00b7 ") + *letter.subcategory,
                                    {.font = kitFont(12, 600), .colour = &AppColors::textMuted, .wrap = false}),
                        1);
    else
        meta->addStretch(1);
    // The buttons take the store by reference, so without one they have to be left out.
    if (connectivity) {
        meta->addWidget(new LetterDownloadButton(letter.id, LetterDownloadPart::text, *connectivity));
        meta->addWidget(new LetterDownloadButton(letter.id, LetterDownloadPart::audio, *connectivity));
    }
    column->addLayout(meta);
    column->addSpacing(8);

    // Adds a line to the card and records the same text, which keeps lines() in step with the
    // display, in order and with prefixes such as "to ". The tradition and subcategory in the row
    // above do not go through here and so are missing from lines(). A gap of 0 adds no spacing
    // item.
    const auto addLine = [&](const QString &text, const KitTextStyle &style, int above) {
        if (above)
            column->addSpacing(above);
        column->addWidget(new KitText(text, style));
        _lines.append(text);
    };
    addLine(letter.title, {.font = kitFont(22, 800), .colour = &AppColors::text, .lineHeight = 1.2}, 0);
    addLine(letter.author, {.font = kitFont(15, 600), .colour = &AppColors::textSecondary}, 4);
    if (letter.authorDates && !letter.authorDates->isEmpty())
        addLine(*letter.authorDates, {.font = kitFont(12), .colour = &AppColors::textMuted}, 0);
    if (letter.recipient && !letter.recipient->isEmpty())
        addLine(QStringLiteral("to ") + *letter.recipient, {.font = kitFont(13), .colour = &AppColors::textSecondary}, 4);
    if (const std::optional<QString> year = letter.formattedYear())
        addLine(*year, {.font = kitFont(12, 600), .colour = &AppColors::textMuted}, 4);
    if (letter.description && !letter.description->isEmpty())
        addLine(*letter.description, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.45}, 10);
}

// Absent and empty fields are dropped alike, so no blank line appears. A public-domain letter with
// a source but no translator gives two lines: the source, then "Public domain".
QStringList letterFooterLines(const Letter &letter)
{
    QStringList lines;
    if (letter.translator && !letter.translator->isEmpty())
        lines.append(*letter.translator);
    if (letter.source && !letter.source->isEmpty())
        lines.append(*letter.source);
    if (letter.isPublicDomain)
        lines.append(QStringLiteral("Public domain"));
    return lines;
}

LetterReaderFooter::LetterReaderFooter(const Letter &letter, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterReaderFooter"));
    auto *outer = flushColumn(this);
    const QStringList lines = letterFooterLines(letter);
    // With nothing to credit, no card is made and the widget stays in place at zero height, so
    // callers can add a footer without checking first.
    if (lines.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *card = new DecoratedBox([] { return letterCardDecoration(8, true); });
    outer->addWidget(card);
    auto *column = paddedColumn(card, QMargins(12, 10, 12, 10), 2);
    for (const QString &line : lines)
        column->addWidget(new KitText(line, {.font = kitFont(11), .colour = &AppColors::textMuted}));
}

} // namespace lectorio
