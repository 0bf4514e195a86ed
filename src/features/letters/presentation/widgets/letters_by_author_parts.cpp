/*
 * Supplies the pieces of one author's page: the masthead card, the sort pills and the letter rows.
 * Each is built from the values passed in and keeps no link to them, so a new sort or changed
 * letter is shown by building the piece again. Taps go out through callbacks: a pill reports its
 * sort mode, and a row reports its letter's id together with the portrait it shows, if there is
 * one. Text lines share one helper that settles wrapping and line limits.
 */
#include "features/letters/presentation/widgets/letters_by_author_parts.h"

#include "features/letters/presentation/widgets/letter_tradition_marks.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// One sort pill: filled in the accent when current, else outlined in the border colour.
class LettersSortPill final : public TapSurface {
public:
    LettersSortPill(QString label, bool current, QColor accent, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _current(current), _accent(std::move(accent))
    {
        // Reads _label, not the parameter, which has already been moved from.
        setObjectName(QStringLiteral("LettersSortPill:") + _label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(kitFont(11, 700));
        // Adds 12 left and right and 6 above and below: a label 47.3 wide gives 48 + 24 = 72.
        // Being current plays no part, so the pills keep their size whichever one is chosen.
        return {int(std::ceil(metrics.horizontalAdvance(_label))) + 24, int(std::ceil(metrics.height())) + 12};
    }
    [[nodiscard]] bool isCurrent() const { return _current; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const double pen = _current ? 1.4 : 1.0;
        // The inset follows the pen, 0.7 for the thicker current outline and 0.5 for the other, so
        // neither is clipped at the edge.
        const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter.setPen(QPen(_current ? _accent : AppColors::border(), pen));
        painter.setBrush(_current ? withAlpha(_accent, 0.18) : QColor(Qt::transparent));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(_current ? _accent : AppColors::textSecondary());
        painter.setFont(kitFont(11, 700));
        painter.drawText(box, Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _current;
    QColor _accent;
};

// The letter icon tinted with the accent, for rows without a portrait.
class LettersRowLetterIcon final : public QWidget {
public:
    explicit LettersRowLetterIcon(QColor accent) : _accent(std::move(accent))
    {
        setObjectName(QStringLiteral("LettersByAuthorRowIcon"));
        // The same 34 as the portrait in lettersByAuthorRow, so titles line up in rows with and
        // without one. The icon of 22 sits in the middle with 6 around it.
        setFixedSize(34, 34);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintIcon(painter, QRectF(6, 6, 22, 22), QStringLiteral("mail_outline"), QStringLiteral("assets/icons/letter.svg"),
                  _accent, 22);
    }

private:
    QColor _accent;
};

// With a limit of one the text does not wrap at all; a higher limit turns wrapping on, up to that
// many lines.
KitText *authorPageLine(const QString &text, QFont font, ColourRole colour, int lines = 1)
{
    return new KitText(text, {.font = std::move(font), .colour = std::move(colour), .maxLines = lines, .wrap = lines != 1});
}

} // namespace

QWidget *lettersByAuthorMasthead(const LettersByAuthorMastheadInput &input)
{
    auto *card = new DecoratedBox([] { return letterCardDecoration(12, false); });
    card->setObjectName(QStringLiteral("LettersByAuthorMasthead"));
    auto *row = paddedRow(card, QMargins(1, 1, 1, 1), 0);
    row->addWidget(new LetterTraditionBar(input.accent));
    auto *column = paddedColumn(nullptr, QMargins(16, 14, 16, 14), 4);
    row->addLayout(column, 1);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(6);
    meta->addWidget(new LetterTraditionChip(input.tradition, input.accent));
    // Either the subcategory or a stretch takes the spare width, so the chip stays at the left in
    // both cases. An empty subcategory counts as none, which avoids a lone dot.
    if (input.subcategory && !input.subcategory->isEmpty())
        meta->addWidget(authorPageLine(QStringLiteral("· ") + *input.subcategory, kitFont(12, 600), &AppColors::textMuted), 1);
    else
        meta->addStretch(1);
    column->addLayout(meta);
    column->addSpacing(4);
    column->addWidget(authorPageLine(input.author, kitFont(22, 800), &AppColors::text, 2));
    if (input.authorDates && !input.authorDates->isEmpty())
        column->addWidget(authorPageLine(*input.authorDates, kitFont(12, 500), &AppColors::textMuted));
    auto *count = authorPageLine(lettersInCatalogLine(input.letterCount), kitFont(13, 500), &AppColors::textSecondary);
    count->setObjectName(QStringLiteral("LettersByAuthorCatalogCount"));
    column->addWidget(count);
    // The caller makes this widget, or passes null for none. Once in the column it belongs to the
    // card and is destroyed with it.
    if (input.backlink)
        column->addWidget(input.backlink);
    return card;
}

// The current mode is fixed at construction and a tap does not move the highlight: the owner has
// to build a new toggle after select has run.
LettersByAuthorSortToggle::LettersByAuthorSortToggle(LettersByAuthorSort current, QColor accent,
                                                     std::function<void(LettersByAuthorSort)> select, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LettersByAuthorSortToggle"));
    auto *row = flushRow(this, 6);
    row->addWidget(authorPageLine(QStringLiteral("Sort: "), kitFont(12, 600), &AppColors::textMuted), 0, Qt::AlignVCenter);
    // Each pill holds its own copy of select and of its mode, since both the argument and the loop
    // variable are gone by the time of a tap. The pill of the current mode has a callback too, so
    // select must cope with the mode already in use.
    for (const LettersByAuthorSort mode :
         {LettersByAuthorSort::letterNumber, LettersByAuthorSort::recipient, LettersByAuthorSort::year})
        row->addWidget(new LettersSortPill(labelOf(mode), mode == current, accent, [select, mode] { select(mode); }));
    row->addStretch(1);
}

QString LettersByAuthorSortToggle::labelOf(LettersByAuthorSort mode)
{
    // Having no default lets the compiler warn when a mode is added without a label. The year
    // breaks out to the last return, which also gives the function a value on every path.
    switch (mode) {
    case LettersByAuthorSort::letterNumber: return QStringLiteral("Letter #");
    case LettersByAuthorSort::recipient: return QStringLiteral("Recipient");
    case LettersByAuthorSort::year: break;
    }
    return QStringLiteral("Year");
}

QWidget *lettersByAuthorRow(const Letter &letter, const QColor &accent, const std::optional<QString> &portrait,
                            const OpenLetter &open)
{
    // The colour is read inside the function, when the decoration is asked for, rather than fixed
    // while the row is built.
    auto *content = new DecoratedBox([] {
        BoxDecoration decoration = stainedGlassCardDecoration(8);
        if (!decoration.gradient)
            decoration.color = AppColors::surface();
        return decoration;
    });
    auto *row = paddedRow(content, QMargins(12, 10, 12, 10), 12);
    LetterMark *mark = nullptr;
    // A portrait that is missing or an empty string gives the tinted icon instead, and mark stays
    // null for the callback below.
    if (portrait && !portrait->isEmpty()) {
        mark = new LetterMark(letter, 34, true, portrait);
        row->addWidget(mark, 0, Qt::AlignTop);
    } else {
        row->addWidget(new LettersRowLetterIcon(accent), 0, Qt::AlignTop);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    auto *title = authorPageLine(letter.title, kitFont(14, 600), &AppColors::text, 3);
    title->setObjectName(QStringLiteral("LettersByAuthorRowTitle"));
    titleLine->addWidget(title, 1);
    // A letter without a formatted year adds no widget, which leaves the title the full line. The
    // year is aligned to the top so it stays by the first line of a title that wraps to two or
    // three.
    if (const std::optional<QString> year = letter.formattedYear())
        titleLine->addWidget(new KitText(*year, {.font = kitFont(12, 500), .colour = &AppColors::textMuted, .wrap = false}), 0,
                             Qt::AlignTop);
    column->addLayout(titleLine);
    if (letter.recipient && !letter.recipient->isEmpty()) {
        QFont italic = kitFont(11, 400);
        italic.setItalic(true);
        column->addWidget(authorPageLine(QStringLiteral("to ") + *letter.recipient, italic, &AppColors::textMuted));
    }
    row->addLayout(column, 1);
    // The mark is held by a guarded pointer, so open gets null both for a row without a portrait
    // and for a mark already destroyed; it must accept that. The id is copied, as the letter may
    // not outlive the row.
    auto *card = new InteractiveCard(content, [open, id = letter.id, avatar = QPointer<LetterMark>(mark)] { open(id, avatar); },
                                     CornerRadii::all(8));
    card->setObjectName(QStringLiteral("LettersByAuthorRow"));
    return card;
}

} // namespace lectorio
