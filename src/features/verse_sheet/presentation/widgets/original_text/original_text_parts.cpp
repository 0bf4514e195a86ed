/*
 * Builds the pieces that surround the two verses: the framed card, the tab's header row, the
 * source note, the label above the original text and the note on the text basis. Each is put
 * together from kit widgets when it is created, and the panel makes new ones whenever it redraws.
 * The card and the basis note also paint their own rounded frame, for which each keeps one flag
 * that selects its colours.
 */
#include "features/verse_sheet/presentation/widgets/original_text/original_text_parts.h"

#include "services/bible/original_text/original_text_basis.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/icons/lexicon_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kCardRadius = 14;
constexpr double kActiveBorderOpacity = 0.45;
constexpr double kBasisRadius = 12;
constexpr double kBasisTint = 0.10;
constexpr double kBasisBorder = 0.45;

// Works on its own copy of the colour; alpha runs from 0 for clear to 1 for solid.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// The icon, the title and the frame of a basis note all take their colour from here, so they
// agree.
QColor basisAccent(bool departs) { return departs ? AppColors::warning() : AppColors::textSecondary(); }

} // namespace

// The card starts out empty; its user adds content through the column, which keeps it 14 pixels
// from the sides and 12 from top and bottom.
OriginalTextCard::OriginalTextCard(bool active, QWidget *parent) : QWidget(parent), _active(active)
{
    _column = paddedColumn(this, QMargins(14, 12, 14, 12), 0);
}

void OriginalTextCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath box;
    // Half a pixel inwards, because a pen of width 1 is centred on its path. In a card 200 wide
    // the outline runs from 0.5 to 199.5 and its stroke covers 0 to 200, where an outline on the
    // edge itself would lose its outer half.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    // Filled before the outline is drawn; the other way round, the fill would cover the inner half
    // of the stroke.
    painter.fillPath(box, AppColors::background());
    painter.setPen(QPen(_active ? withAlpha(AppColors::primary(), kActiveBorderOpacity) : AppColors::border(), 1));
    painter.drawPath(box);
}

OriginalTextTabHeader::OriginalTextTabHeader(const QString &bookName, int chapter, int verse, bool expanded,
                                             std::function<void()> toggleExpanded, QWidget *parent)
    : QWidget(parent)
{
    auto *row = paddedRow(this, QMargins(0, 4, 0, 8), 8);
    auto *glyph = new LexiconIcon(AppColors::textMuted(), 18);
    glyph->setFixedSize(18, 18);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto *title = new KitText(QStringLiteral("Interlinear"), {.font = kitFont(16, 700), .wrap = false});
    title->setObjectName(QStringLiteral("OriginalTextTitle"));
    // The title does not wrap, so its full width would otherwise hold the row open. Ignoring that
    // width lets it shrink in a narrow sheet while the link and the action keep theirs; the
    // stretch of 1 gives it the space left over.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1, Qt::AlignVCenter);
    row->addWidget(new TranslationTipsLink(bookName, chapter, verse), 0, Qt::AlignVCenter);
    // Widens a single gap: the row's own spacing of 8 and the 4 added here make 12 between the
    // link and the action.
    row->addSpacing(12 - row->spacing());
    // The icon and the label name what a press will do, not the present state: an expanded tab
    // offers "Collapse".
    auto *expand = new SourceHeaderAction(expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"),
                                          expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"),
                                          std::move(toggleExpanded));
    row->addWidget(expand, 0, Qt::AlignVCenter);
}

QWidget *originalTextSourceNote(const QString &text)
{
    auto *note = new KitText(text, {.font = kitFont(12), .colour = &AppColors::textMuted});
    note->setObjectName(QStringLiteral("OriginalTextSourceNote"));
    return note;
}

// Returned without a parent; the layout it is added to takes it over.
QWidget *originalTextSectionLabel(const QString &hint)
{
    auto *label = new QWidget;
    auto *column = flushColumn(label, 4);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new KitIcon(QStringLiteral("translate"), 16, &AppColors::textSecondary), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(QStringLiteral("Original text"),
                               {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false}),
                   1, Qt::AlignVCenter);
    column->addLayout(row);
    auto *shown = new KitText(hint, {.font = kitFont(12), .colour = &AppColors::textMuted});
    shown->setObjectName(QStringLiteral("OriginalTextTapHint"));
    column->addWidget(shown);
    return label;
}

// Whether the notes depart is worked out once from the whole list and decides the icon, the accent
// and the closing explanation.
OriginalTextBasisNote::OriginalTextBasisNote(const QList<TextBasisNote> &notes, QWidget *parent)
    : QWidget(parent), _departs(basisNotesDepart(notes))
{
    setObjectName(QStringLiteral("OriginalTextBasisNote"));
    const bool departs = _departs;
    // Captures a copy of the flag and not the widget, and looks the colour up when it is asked
    // for.
    const ColourRole accent = [departs] { return basisAccent(departs); };
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 10), 6);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(new KitIcon(departs ? QStringLiteral("call_split") : QStringLiteral("info"), 16, accent), 0,
                     Qt::AlignVCenter);
    title->addWidget(new KitText(basisNoteTitle(notes), {.font = kitFont(13, 800), .colour = accent}), 1,
                     Qt::AlignVCenter);
    column->addLayout(title);
    const KitTextStyle body{.font = kitFont(12.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45};
    for (const TextBasisNote &note : notes) {
        QList<LexiconTextSpan> spans;
        // The English words lead in bold, so "the sons" becomes "the sons — " ahead of the note. A
        // missing or empty wording is skipped, since it would leave a dash with nothing before it.
        if (note.english && !note.english->isEmpty())
            spans.append({.text = *note.english + QStringLiteral(" — "), .bold = true});
        spans.append(italicSpans(note.note));
        column->addWidget(new LexiconRichText(spans, body));
    }
    // The explanation appears only when the notes depart, as otherwise the Hebrew and the
    // translated reading do not differ in this way.
    if (departs)
        column->addWidget(new KitText(QStringLiteral("The Hebrew below is the Masoretic Text, so the word a tap lights "
                                                     "up is the MT’s reading, not the one the BSB translated."),
                                      {.font = kitFont(11), .colour = &AppColors::textMuted, .lineHeight = 1.4}));
    // An empty key adds no widget, which would still take up the column's spacing of 6.
    if (const QString key = basisWitnessKey(notes); !key.isEmpty()) {
        auto *witnesses = new KitText(key, {.font = kitFont(10.5), .colour = &AppColors::textMuted});
        witnesses->setObjectName(QStringLiteral("OriginalTextWitnessKey"));
        column->addWidget(witnesses);
    }
}

// Uses the same half-pixel inset as the card, but fills with a tint of 0.10 that lets the surface
// behind show through. The accent is fetched at each paint, so the frame follows the colours in
// force at that moment.
void OriginalTextBasisNote::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBasisRadius, kBasisRadius);
    const QColor accent = basisAccent(_departs);
    painter.fillPath(box, withAlpha(accent, kBasisTint));
    painter.setPen(QPen(withAlpha(accent, kBasisBorder), 1));
    painter.drawPath(box);
}

} // namespace lectorio
