/*
 * Shows a letter's scripture references and topics as two groups of chips on one card, each cut to
 * a limit until its toggle is tapped. The only state that changes is the two expanded flags: a
 * toggle flips its flag and _rebuild() throws the card away and makes a new one from the stored
 * lists. Chip pointers are therefore good only until the next rebuild. A reference chip opens a
 * passage preview when tapped, while topic chips have no action.
 */
#include "features/letters/presentation/widgets/reader/letter_reader_references.h"

#include "data/default_topics.h"
#include "services/bible/reader/translation_store.h"
#include "features/letters/application/letter_scripture_refs.h"
#include "features/letters/application/letters_topics.h"
#include "features/letters/presentation/widgets/reader/letter_reader_chip.h"
#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The count is the group's full total, not the number of chips currently visible.
QWidget *referencesGroupLabel(const QString &icon, const QString &title, int count)
{
    auto *row = new QWidget;
    auto *layout = paddedRow(row, QMargins(0, 0, 0, 8), 6);
    layout->addWidget(new KitIcon(icon, 16, &AppColors::textMuted));
    layout->addWidget(new KitText(title, {.font = kitFont(13, 700), .colour = &AppColors::text, .wrap = false}));
    layout->addWidget(new KitText(QStringLiteral("\u00b7 ") + QString::number(count),
                                  {.font = kitFont(12, 600), .colour = &AppColors::textMuted, .wrap = false}));
    layout->addStretch(1);
    return row;
}

// The hidden count is used only in the collapsed form, as in "+3"; when expanded it is ignored and
// the text is "Show less".
LetterReaderChip *letterOverflowToggle(bool expanded, int hidden, std::function<void()> onTap)
{
    return new LetterReaderChip({.text = expanded ? QStringLiteral("Show less") : QStringLiteral("+") + QString::number(hidden),
                                 .font = kitFont(11.5, 600),
                                 .textColour = AppColors::textSecondary(),
                                 .border = AppColors::border(),
                                 .radius = 6,
                                 .padX = 8,
                                 .icon = expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                 .iconColour = AppColors::textSecondary(),
                                 .iconTrailing = true},
                                std::move(onTap));
}

} // namespace

// A colour text that cannot be parsed falls back to the theme's primary colour, so a topic chip
// always has something to tint with.
QColor letterTopicColour(const QString &text)
{
    const std::optional<quint32> argb = parseTopicHexColor(text);
    return argb ? QColor::fromRgba(*argb) : AppColors::primary();
}

// The pill form has semicircular ends, since a negative radius means that to the chip, with
// slightly smaller text and wider padding; the other form has 6-pixel corners.
LetterReaderChip *letterScriptureChip(const LetterScriptureRef &ref, const LetterReaderContext &context, bool pill)
{
    LetterReaderChipLook look{.text = formatScriptureRef(ref),
                              .font = kitFont(pill ? 11 : 11.5, 600),
                              .textColour = AppColors::text(),
                              .fill = AppColors::background(),
                              .border = AppColors::border(),
                              .radius = pill ? -1.0 : 6.0,
                              .padX = pill ? 10 : 8};
    // The tap handler needs the chip as context for the sheet, yet it must exist before the chip
    // does. Both share this holder, which is filled once the chip is made. Being a QPointer, it
    // reads null again after the chip is deleted, and the handler then does nothing.
    auto host = std::make_shared<QPointer<QWidget>>();
    auto *chip = new LetterReaderChip(std::move(look), [host, ref, context] {
        if (!*host)
            return;
        // Read at the moment of the tap, so a translation chosen after the chip was built is
        // respected. KJV stands in when there is no translation store.
        const QString translation = context.translations ? context.translations->translationId() : QStringLiteral("KJV");
        startDetached(showLetterScripturePreviewSheet(host->data(), ref, translation, context.text, context.router));
    });
    chip->setObjectName(QStringLiteral("LetterScriptureChip"));
    *host = chip;
    return chip;
}

// Duplicates are removed before anything is stored, so the count, the limit and the chips all work
// on the same unique list.
LetterReaderReferences::LetterReaderReferences(QList<LetterScriptureRef> refs, QStringList topicIds,
                                               LetterReaderContext context, QWidget *parent)
    : QWidget(parent), _refs(dedupeLetterRefs(refs)), _topicIds(std::move(topicIds)), _context(std::move(context))
{
    setObjectName(QStringLiteral("LetterReaderReferences"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _rebuild();
}

// Topic ids that match no built-in topic do not count: a letter with only such ids and no
// references is empty, matching the collapse in _rebuild().
bool LetterReaderReferences::isEmpty() const { return _refs.isEmpty() && resolveBuiltInTopics(_topicIds).isEmpty(); }

// Read from the chips that exist now, so a collapsed group gives only the references it shows.
QStringList LetterReaderReferences::refChipTexts() const
{
    QStringList texts;
    for (LetterReaderChip *chip : _refChips)
        texts.append(chip->text());
    return texts;
}

QStringList LetterReaderReferences::topicChipTexts() const
{
    QStringList texts;
    for (LetterReaderChip *chip : _topicChips)
        texts.append(chip->text());
    return texts;
}

// Empty when the group is short enough to need no toggle.
QString LetterReaderReferences::refToggleText() const { return _refToggle ? _refToggle->text() : QString(); }
QString LetterReaderReferences::topicToggleText() const { return _topicToggle ? _topicToggle->text() : QString(); }

void LetterReaderReferences::toggleRefs()
{
    _refsExpanded = !_refsExpanded;
    _rebuild();
}

void LetterReaderReferences::toggleTopics()
{
    _topicsExpanded = !_topicsExpanded;
    _rebuild();
}

void LetterReaderReferences::_rebuild()
{
    // The chips and toggles live inside the card and go with it, so every pointer to them must be
    // dropped here before new ones are collected.
    delete _card;
    _card = nullptr;
    _refChips.clear();
    _topicChips.clear();
    _refToggle = nullptr;
    _topicToggle = nullptr;
    const QList<Topic> topics = resolveBuiltInTopics(_topicIds);
    // Tested on the resolved topics rather than the raw ids, so unknown ids alone do not leave an
    // empty card behind.
    if (_refs.isEmpty() && topics.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    // Fixing the height at 0 sets both the minimum and the maximum, so both have to be released
    // for the card to take its natural height.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    _card = new DecoratedBox([] {
        BoxDecoration decoration = stainedGlassCardDecoration(12);
        if (!decoration.gradient)
            decoration.color = AppColors::surfaceLight();
        return decoration;
    });
    auto *column = paddedColumn(_card, QMargins(14, 12, 14, 14), 0);
    // The toggles' handlers hold this guarded pointer, which turns null if the widget is
    // destroyed, instead of a bare this.
    QPointer<LetterReaderReferences> self(this);
    if (!_refs.isEmpty()) {
        column->addWidget(referencesGroupLabel(QStringLiteral("menu_book"), QStringLiteral("Scripture references"),
                                               int(_refs.size())));
        auto *wrap = new QWidget;
        auto *chips = new WrapLayout(6, 6, Qt::AlignLeft, wrap);
        // If the limit were 6, nine references would show 6 chips and a "+3" toggle when
        // collapsed, and all nine with "Show less" when expanded.
        const qsizetype shown = _refsExpanded || _refs.size() <= kRefLimit ? _refs.size() : kRefLimit;
        for (qsizetype i = 0; i < shown; ++i) {
            LetterReaderChip *chip = letterScriptureChip(_refs[i], _context, false);
            _refChips.append(chip);
            chips->addWidget(chip);
        }
        // The second half keeps the toggle once everything is shown, or there would be no way
        // back. A list exactly as long as the limit gets no toggle.
        if (shown < _refs.size() || (_refsExpanded && _refs.size() > kRefLimit)) {
            _refToggle = letterOverflowToggle(_refsExpanded, int(_refs.size() - shown), [self] {
                if (self)
                    self->toggleRefs();
            });
            chips->addWidget(_refToggle);
        }
        column->addWidget(wrap);
    }
    // The gap is only wanted between two groups, so a lone group adds none.
    if (!_refs.isEmpty() && !topics.isEmpty())
        column->addSpacing(14);
    if (!topics.isEmpty()) {
        column->addWidget(referencesGroupLabel(QStringLiteral("sell"), QStringLiteral("Topics"), int(topics.size())));
        auto *wrap = new QWidget;
        auto *chips = new WrapLayout(6, 6, Qt::AlignLeft, wrap);
        const qsizetype shown = _topicsExpanded || topics.size() <= kTopicLimit ? topics.size() : kTopicLimit;
        for (qsizetype i = 0; i < shown; ++i) {
            // One topic colour serves both fill and border at different strengths, while the text
            // keeps the theme's colour. The radius is left at its default of -1, which gives
            // rounded ends, unlike the reference chips above.
            const QColor colour = letterTopicColour(topics[i].color);
            auto *chip = new LetterReaderChip({.text = topics[i].name,
                                               .font = kitFont(11.5, 600),
                                               .textColour = AppColors::text(),
                                               .fill = withAlpha(colour, 0.14),
                                               .border = withAlpha(colour, 0.55)},
                                              {});
            _topicChips.append(chip);
            chips->addWidget(chip);
        }
        // Same rule as for the references, with its own flag and limit, so opening one group
        // leaves the other as it was.
        if (shown < topics.size() || (_topicsExpanded && topics.size() > kTopicLimit)) {
            _topicToggle = letterOverflowToggle(_topicsExpanded, int(topics.size() - shown), [self] {
                if (self)
                    self->toggleTopics();
            });
            chips->addWidget(_topicToggle);
        }
        column->addWidget(wrap);
    }
    layout()->addWidget(_card);
    // A rebuild after a tap happens under a parent that is already visible, and a new child widget
    // starts out hidden, so the card is shown explicitly.
    _card->show();
}

} // namespace lectorio
