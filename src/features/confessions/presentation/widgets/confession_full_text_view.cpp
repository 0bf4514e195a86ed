/*
 * Builds a document's reading page as a column of section blocks, once, in the constructor; later
 * calls only look things up. Sections with no body text are dropped, and the rest get a heading
 * chosen from their own title or their chapter, unless the document is a creed. The heading
 * builders record the strings they show in a dynamic property, which the constructor copies to the
 * tap surface around the heading and headingTexts reads back. Text lookups go through the block
 * map filled in the same loop, so an id without a block gives an empty answer.
 */
#include "features/confessions/presentation/widgets/confession_full_text_view.h"

#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "features/confessions/presentation/widgets/confession_narration_views.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/drop_cap_paragraph.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The key shared by the heading builders, the tap surface and headingTexts; all must use this one
// name.
constexpr char kHeadingTextProperty[] = "confessionHeadingText";

// An unset property reads as an empty list, so the first call starts it. Texts keep the order of
// the calls, which must follow the layout from top to bottom.
void noteHeadingText(QWidget *heading, const QString &text)
{
    QStringList texts = heading->property(kHeadingTextProperty).toStringList();
    texts.append(text);
    heading->setProperty(kHeadingTextProperty, texts);
}

QWidget *fullTextLabelPill(const QString &label, bool narrated, bool muted, double letterSpacing)
{
    // Only a label that is both muted and not narrated gets the muted ink; narration brings a
    // muted label back to the primary colour.
    const ColourRole ink = narrated || !muted ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted);
    auto *text = new KitText(label.toUpper(), {.font = kitFont(12, 700, letterSpacing), .colour = ink, .wrap = false});
    return new ConfessionAudioLabelPill(narrated, text);
}

// A blank label or title adds neither a widget nor a noted text. For "Chapter 1" and "Of God" the
// noted texts are "CHAPTER 1" and "Of God"; with a blank label only "Of God" is noted.
void plainHeadingInto(QVBoxLayout *column, QWidget *heading, const QString &label, const QString &title,
                      double fontSize, bool narrated)
{
    if (!label.trimmed().isEmpty()) {
        column->addWidget(fullTextLabelPill(label, narrated, false, 0.8), 0, Qt::AlignLeft);
        noteHeadingText(heading, label.toUpper());
    }
    if (!title.trimmed().isEmpty()) {
        column->addSpacing(4);
        column->addWidget(new KitText(title, confessionSerif(fontSize + 1, {.fontWeight = 700, .height = 1.3})));
        noteHeadingText(heading, title);
    }
}

} // namespace

// The heading is made without a parent, so the caller must put it in a layout that takes it over.
QWidget *confessionFullTextHeading(const QString &label, const QString &title, double fontSize, bool isAudioActive)
{
    auto *heading = new QWidget;
    heading->setObjectName(QStringLiteral("ConfessionFullTextHeading"));
    auto *column = flushColumn(heading, 0);
    plainHeadingInto(column, heading, label, title, fontSize, isAudioActive);
    return heading;
}

QWidget *confessionFullTextSectionHeading(const QString &sectionLabel, const std::optional<QString> &chapterLabel,
                                          const std::optional<QString> &chapterTitle, bool narrated, double fontSize)
{
    auto *heading = new QWidget;
    heading->setObjectName(QStringLiteral("ConfessionFullTextSectionHeading"));
    auto *column = flushColumn(heading, 0);
    // An absent label or title counts as blank, so the test below handles both cases at once.
    const QString label = chapterLabel.value_or(QString()).trimmed();
    const QString title = chapterTitle.value_or(QString()).trimmed();
    if (!label.isEmpty() || !title.isEmpty()) {
        // The chapter's pill is never shown as narrated here; the section's own pill below carries
        // that mark.
        plainHeadingInto(column, heading, label, title, fontSize, false);
        column->addSpacing(10);
    }
    column->addWidget(fullTextLabelPill(sectionLabel, narrated, true, 1.2), 0, Qt::AlignLeft);
    noteHeadingText(heading, sectionLabel.toUpper());
    return heading;
}

DropCapParagraph *confessionFullTextFirstBlock(const QString &text, const KitTextStyle &style)
{
    // The initial is sized from the body font, so it grows with the reader's text size: 17 px
    // times 3.4 is 57.8, set as 58 px.
    QFont initial = style.font;
    initial.setPixelSize(qRound(fontPixelSize(style.font) * kConfessionInitialScale));
    initial.setWeight(QFont::DemiBold);
    auto *block = new DropCapParagraph(text, {.text = style.font,
                                              .lineHeight = style.lineHeight,
                                              .textColour = style.colour ? style.colour : &AppColors::text,
                                              .cap = initial,
                                              .capColour = QColor::fromRgba(kConfessionInitialGold),
                                              .gap = 6});
    block->setObjectName(QStringLiteral("ConfessionFullTextFirstBlock"));
    return block;
}

// Inputs are copied into the view first, since the loop and the later heading taps read them from
// there.
ConfessionFullTextView::ConfessionFullTextView(ConfessionFullTextInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("ConfessionFullTextView"));
    auto *column = paddedColumn(this, QMargins(0, 4, 0, 8), 0);
    QList<ConfessionSection> kept;
    // Emptiness is judged in the wording chosen by the modern flag, so a section may be kept in
    // one wording and dropped in the other.
    for (const ConfessionSection &section : _inputs.sections)
        if (!section.bodyText(_inputs.modern).trimmed().isEmpty())
            kept.push_back(section);
    // With nothing to show the view keeps just its padding, no blocks and a null first block.
    if (kept.isEmpty())
        return;
    const double size = _inputs.fontSize;
    const KitTextStyle style = confessionSerif(size, {.fontWeight = 500, .height = 1.5});
    const bool creed = _inputs.document.meta.kind == QLatin1String("creed");
    // The pointers refer into the stored inputs, not a copy, and are used only during this
    // constructor. When two chapters share a number, the first one wins.
    QHash<int, const ConfessionChapter *> chapters;
    for (const ConfessionChapter &chapter : _inputs.document.chapters)
        if (!chapters.contains(chapter.number))
            chapters.insert(chapter.number, &chapter);

    // Unset until the first section has passed, so that section opens its chapter whatever the
    // number is.
    std::optional<int> previousChapter;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const ConfessionSection &section = kept[i];
        const QString text = section.bodyText(_inputs.modern).trimmed();
        const bool narrated = _inputs.narratedSectionId && *_inputs.narratedSectionId == section.id;
        QWidget *heading = nullptr;
        // A creed reads as one text: its sections, titled or not, carry no headings.
        if (creed) {
            // none
        } else if (!section.title.trimmed().isEmpty()) {
            heading = confessionFullTextHeading(section.label, section.title, size, narrated);
        } else {
            // Null when no chapter has the section's number; an untitled section then gets no
            // heading.
            const ConfessionChapter *chapter = chapters.value(section.chapter);
            const bool opensChapter = chapter && (!previousChapter || chapter->number != *previousChapter);
            // A chapter with fewer than two sections shows only its own heading, since a section
            // label under it would add nothing to tell apart.
            if (!chapter || chapter->sections.size() < 2) {
                if (opensChapter)
                    heading = confessionFullTextHeading(chapter->label, chapter->title, size, narrated);
            } else {
                // With two untitled sections in chapter 3, the first shows the chapter's label and
                // title above its own label, and the second shows its own label only.
                heading = confessionFullTextSectionHeading(
                    section.label, opensChapter ? std::optional(chapter->label) : std::nullopt,
                    opensChapter ? std::optional(chapter->title) : std::nullopt, narrated, size);
            }
        }
        // Set for titled sections too, so an untitled section that follows one in the same chapter
        // does not announce the chapter again.
        previousChapter = section.chapter;

        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("ConfessionFullTextBlock:") + section.id);
        auto *blockColumn = flushColumn(block, 0);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        if (heading) {
            // The tap handler outlives this loop, so it keeps the id by value and finds the
            // section again in the stored inputs.
            const QString id = section.id;
            auto *tap = new TapSurface([this, id] { tapHeading(id); });
            tap->setObjectName(QStringLiteral("ConfessionFullTextHeadingTap"));
            auto *tapLayout = flushColumn(tap);
            tapLayout->addWidget(heading);
            // headingTexts looks for the tap surface, not the heading inside it, so the texts must
            // be carried over.
            tap->setProperty(kHeadingTextProperty, heading->property(kHeadingTextProperty));
            top->addWidget(tap, 1, Qt::AlignTop);
        } else {
            // Takes the heading's place in the row, which keeps the actions at the right edge.
            top->addStretch(1);
        }
        // Asked once while building; without the callback the section counts as not bookmarked.
        const bool bookmarked = _inputs.isBookmarked && _inputs.isBookmarked(section);
        // The section is captured by value because the kept list ends with the constructor, while
        // the button can be pressed long after.
        auto onCopy = [copy = _inputs.onCopy, section] {
            if (copy)
                copy(section);
        };
        auto onSave = [save = _inputs.onSave, section] {
            if (save)
                save(section);
        };
        top->addWidget(new ConfessionSectionActions(bookmarked, onCopy, onSave, true), 0, Qt::AlignTop);
        blockColumn->addLayout(top);
        blockColumn->addSpacing(6);
        // Only the first kept section of a creed gets the drop initial; its later sections use the
        // ordinary body text.
        if (i == 0 && creed) {
            _first = confessionFullTextFirstBlock(text, style);
            blockColumn->addWidget(_first);
        } else {
            auto *body = new ConfessionHighlightText(text, QString(), style, {.selectable = true});
            body->setObjectName(QStringLiteral("ConfessionFullTextBody"));
            blockColumn->addWidget(body);
        }
        // The gap stands above each block but the first: 22 px before one with a heading, 14 px
        // before one without.
        if (i > 0)
            column->addSpacing(heading ? 22 : 14);
        column->addWidget(block);
        _blocks.insert(section.id, block);
        _order.append(section.id);
    }
}

QStringList ConfessionFullTextView::headingTexts(const QString &sectionId) const
{
    QWidget *block = _blocks.value(sectionId);
    if (!block)
        return {};
    auto *tap = block->findChild<TapSurface *>(QStringLiteral("ConfessionFullTextHeadingTap"));
    return tap ? tap->property(kHeadingTextProperty).toStringList() : QStringList();
}

QString ConfessionFullTextView::bodyText(const QString &sectionId) const
{
    QWidget *block = _blocks.value(sectionId);
    if (!block)
        return {};
    // An ordinary body is found by its type. The creed's opening block holds a drop cap paragraph
    // instead, so it falls through to the check below.
    if (auto *body = block->findChild<ConfessionHighlightText *>())
        return body->plainText();
    // Adding the paragraph to the block's layout made the block its parent, which ties the one
    // drop cap to its section.
    if (_first && _first->parent() == block)
        return _first->text();
    return {};
}

void ConfessionFullTextView::tapHeading(const QString &sectionId)
{
    // Searches all the sections given, including those left out for lack of text; an unknown id
    // does nothing.
    for (const ConfessionSection &section : _inputs.sections)
        if (section.id == sectionId) {
            if (_inputs.onHeading)
                _inputs.onHeading(section);
            return;
        }
}

} // namespace lectorio
