/*
 * Builds a whole letter as one column in the constructor: for each section an optional heading,
 * then link rows and paragraphs. Along the way it files headings and paragraphs under their anchor
 * keys, and target() and setNarrated() later find widgets through that map. Narration changes no
 * layout: setNarrated() swaps text colours and asks for a repaint, and paintEvent() draws the tint
 * from the paragraph's current geometry.
 */
#include "features/letters/presentation/widgets/reader/letter_reader_body.h"

#include "features/letters/application/letter_scripture_refs.h"
#include "features/letters/presentation/widgets/reader/letter_anchor_links.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/drop_cap_paragraph.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QVBoxLayout>


namespace lectorio {

namespace {

// An explicit weight wins over the reader's chosen one, so headings (700) and the drop cap (600)
// keep their emphasis while still following the chosen family.
QFont letterReadingFont(const LetterReaderBodyLook &look, double size, std::optional<int> weight = std::nullopt)
{
    QFont font = kitFont(size);
    return applyReadingFont(look.fontFamily, font, weight.value_or(look.fontWeight));
}

// The first paragraph with its opening letter large and gold, as a drop cap
// six pixels clear of the text beside it.
QWidget *letterDropCapParagraph(const QString &text, const LetterReaderBodyLook &look)
{
    // The cap scales with the reading size: at the default 17 it is 17 * 3.3 = 56.1.
    auto *paragraph = new DropCapParagraph(text, {.text = letterReadingFont(look, look.fontSize),
                                                  .lineHeight = 1.55,
                                                  .textColour = &AppColors::textSecondary,
                                                  .cap = letterReadingFont(look, look.fontSize * 3.3, 600),
                                                  .capColour = QColor::fromRgba(LetterReaderBody::kDropCapColour),
                                                  .gap = 6});
    paragraph->setObjectName(QStringLiteral("LetterDropCapParagraph"));
    return paragraph;
}

} // namespace

LetterReaderBody::LetterReaderBody(const LetterBody &body, const QString &letterId,
                                   const QList<LetterScriptureRef> &refs, const LetterReaderAnchors &anchors,
                                   LetterReaderBodyLook look, LetterReaderContext context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterReaderBody"));
    auto *column = flushColumn(this, 0);
    // Decides where link rows go for the whole letter. The two checks on it below are opposites,
    // so a letter gets rows per section or per paragraph, never both.
    const bool headings = letterHasHeadings(body);
    const KitTextStyle paragraphStyle{.font = letterReadingFont(look, look.fontSize),
                                      .colour = &AppColors::textSecondary, .lineHeight = 1.55};
    QFont headingFont = letterReadingFont(look, look.fontSize * 0.85, 700);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    // Runs on across sections, while j restarts in each. If the first section has two paragraphs,
    // the next section's first one is labelled "Paragraph 3" but its id ends in "::p0".
    int paragraphNumber = 0;
    for (int i = 0; i < body.sections.size(); ++i) {
        const LetterSection &section = body.sections[i];
        const QList<LetterScriptureRef> sectionRefs = letterRefsOfSection(refs, section.id);
        if (section.label) {
            auto *heading = new KitText(*section.label, {.font = headingFont, .colour = &AppColors::text});
            heading->setObjectName(QStringLiteral("LetterSectionHeading"));
            if (anchors.headingKeys.contains(i))
                _targets.insert(anchors.headingKeys.value(i), heading);
            column->addWidget(heading);
            column->addSpacing(6);
        }
        // In a letter with headings, a section lacking its own label still gets a row, named
        // "Section".
        if (headings && look.showLinks) {
            auto *row = new LetterAnchorLinks(letterId, section.id, section.label.value_or(QStringLiteral("Section")).trimmed(),
                                              sectionRefs, context);
            _linkRows.append(row);
            column->addWidget(row);
        }
        for (int j = 0; j < section.paragraphs.size(); ++j) {
            ++paragraphNumber;
            if (!headings && look.showLinks) {
                // The references are known per section, not per paragraph, so the section's first
                // row carries them all and the later rows get an empty list instead of repeating
                // them.
                auto *row = new LetterAnchorLinks(letterId, section.id + QStringLiteral("::p") + QString::number(j),
                                                  QStringLiteral("Paragraph ") + QString::number(paragraphNumber),
                                                  j == 0 ? sectionRefs : QList<LetterScriptureRef>{}, context);
                _linkRows.append(row);
                column->addWidget(row);
            }
            const QString &text = section.paragraphs[j];
            QWidget *paragraph = nullptr;
            // Only the first paragraph of the first section is tried. When that section has no
            // paragraphs, no later one takes over the cap.
            const std::optional<QChar> cap = i == 0 && j == 0 ? letterDropCap(text) : std::nullopt;
            if (cap) {
                _dropCap = cap;
                paragraph = letterDropCapParagraph(text, look);
            } else {
                paragraph = new KitText(text, paragraphStyle);
                paragraph->setObjectName(QStringLiteral("LetterParagraph"));
            }
            // Built from the section and paragraph positions, not from ids. It is only the lookup
            // key into the anchors; the value found there is what the widget is filed under.
            const QString key = letterParagraphKey(i, j);
            if (anchors.paragraphKeys.contains(key))
                _targets.insert(anchors.paragraphKeys.value(key), paragraph);
            column->addWidget(paragraph);
            column->addSpacing(8);
        }
        column->addSpacing(18);
    }
}

void LetterReaderBody::setNarrated(const std::optional<QString> &paragraphKey)
{
    // An unknown key yields null from the hash, so it clears the narration just as none does.
    QWidget *next = paragraphKey ? _targets.value(*paragraphKey) : nullptr;
    if (next == _narrated)
        return;
    // The cast gives null for no widget and for one that is not a KitText; such a paragraph keeps
    // its colours and shows the tint alone.
    if (auto *text = qobject_cast<KitText *>(_narrated.data()))
        text->setColour(&AppColors::textSecondary);
    _narrated = next;
    if (auto *text = qobject_cast<KitText *>(next))
        text->setColour(&AppColors::text);
    // The tint belongs to this widget rather than to the paragraph, so recolouring the text would
    // not redraw it.
    update();
}

void LetterReaderBody::paintEvent(QPaintEvent *)
{
    if (!_narrated || !_narrated->isVisible())
        return;
    // A parent paints before its children, which puts the tint behind the text. The box reaches 5
    // pixels into the gaps above and below: a paragraph spanning y 100 to 140 is tinted from 95 to
    // 145.
    SmoothPainter painter(this);
    paintTintedBox(painter, QRectF(_narrated->geometry()).adjusted(0, -5, 0, 5), 8, AppColors::primary(), 0.09);
}

} // namespace lectorio
