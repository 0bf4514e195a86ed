/*
 * Shows a sample of two verses in a fixed-height card, with an optional chronology strip above the
 * scrolling text. A change in the store leads to rebuild(), which takes a snapshot of the
 * preferences and composes a whole new sample instead of adjusting the old one. The rail view
 * lives outside the sample and survives these rebuilds, while the passage heading is inserted
 * afresh into each sample. Chronology data is requested only when a preference needs it, and its
 * arrival triggers one more rebuild.
 */
#include "features/settings/presentation/widgets/settings_preview_pane.h"

#include "features/reader_core/presentation/verse_text/bible_chapter_drop_cap.h"
#include "services/chronology/chronology_index.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/presentation/widgets/preview_rich_text.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/scroll_more_hint.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/reading_font_style.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kPreviewLineHeight = 1.55;
constexpr int kPreviewSideInset = 16;
constexpr int kPreviewEndInset = 14;

// The utility pages' card look, with the preview's tighter corners.
BoxDecoration previewCardDecoration()
{
    BoxDecoration decoration = DrawerUtilitySection::sectionDecoration();
    decoration.radii = CornerRadii::all(12);
    return decoration;
}

VerseTextStyle previewBaseStyle(const PreviewSettings &settings, const PreviewColours &colours)
{
    // Only the family is taken from the resolved font; size and weight come straight from the
    // settings.
    const QFont applied = applyReadingFont(settings.fontFamily, QFont(), settings.fontWeight);
    return {.family = applied.family(),
            .size = settings.fontSize,
            .weight = settings.fontWeight,
            .color = colours.text,
            .lineHeight = kPreviewLineHeight};
}

Qt::Alignment previewAlignment(const PreviewSettings &settings)
{
    return settings.justify ? Qt::AlignJustify : Qt::AlignLeft;
}

QWidget *previewChapterHeading(const PreviewSettings &settings, const PreviewColours &colours)
{
    // The title is a quarter larger than the text: a font size of 17 gives 21.25.
    QFont font = verseFont(QString(), settings.fontSize * 1.25, 700);
    font = applyReadingFont(settings.fontFamily, font);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    const QColor colour = lerpColor(colours.textSecondary, colours.text, 0.55);
    // The colour is captured by value and stays fixed for this heading; a new palette shows when
    // the sample is built again.
    auto *heading = new KitText(QStringLiteral("MARK 9"), {.font = font, .colour = [colour] { return colour; }, .wrap = false});
    heading->setObjectName(QStringLiteral("PreviewChapterHeading"));
    return heading;
}

QWidget *previewLargeNumber(const PreviewVerse &verse, const PreviewSettings &settings, const PreviewColours &colours)
{
    // Eight above the text size, so 17 gives 25.
    QFont font = verseFont(previewBaseStyle(settings, colours).family, settings.fontSize + 8, 700);
    const QColor colour = colours.primary;
    auto *number = new KitText(QString::number(verse.number),
                               {.font = font, .colour = [colour] { return colour; }, .wrap = false, .lineHeight = 1.0});
    number->setObjectName(QStringLiteral("PreviewVerseNumber"));
    return number;
}

QWidget *previewVerseRow(const PreviewVerse &verse, const PreviewSettings &settings, const PreviewColours &colours)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("PreviewVerseRow:") + QString::number(verse.number));
    auto *layout = paddedRow(row, QMargins(0, 0, 0, 8), 0);
    if (settings.verseNumbers) {
        layout->addWidget(previewLargeNumber(verse, settings, colours), 0, Qt::AlignTop);
        layout->addSpacing(10);
    }
    // The stretch of 1 hands the text the width left beside the number, and both are aligned to
    // the top so that the number stands by the first line.
    layout->addWidget(new PreviewRichText(inlineSpansForVerse(verse, settings, colours), previewBaseStyle(settings, colours),
                                          previewAlignment(settings)),
                      1, Qt::AlignTop);
    return row;
}

// Returns the last widget of the layout for the caller to add. In verse-by-verse mode it first
// adds verse 1 and a gap to the column itself, which puts them above the returned row, since the
// call is evaluated before the caller's addWidget().
QWidget *previewDropCapLayout(const PreviewSettings &settings, const PreviewColours &colours, QVBoxLayout *column)
{
    VerseTextStyle style = previewBaseStyle(settings, colours);
    style.color = dropCapColour(settings, colours);
    const auto &verses = previewVerses();
    if (settings.verseByVerse) {
        column->addWidget(new BibleChapterDropCap(9, verses[0].text, style, {.justify = settings.justify}));
        column->addSpacing(8);
        return previewVerseRow(verses[1], settings, colours);
    }
    const QString marker = flowMarker(verses[1], settings);
    // Captures copies, as the drop cap keeps the builder beyond this function and the references
    // passed in may be gone by then.
    BibleChapterDropCap::ChunkBuilder chunks = [marker, settings, colours](const QString &text,
                                                                           const VerseTextStyle &chunkStyle,
                                                                           Qt::Alignment alignment) -> QWidget * {
        const std::optional<QList<PreviewSpan>> spans =
            flowChunkSpans(text, chunkStyle.color, marker, previewVerses()[1], settings, colours);
        // Null stands for a chunk without a whole marker, which needs no marks.
        return spans ? new PreviewRichText(*spans, chunkStyle, alignment) : nullptr;
    };
    return new BibleChapterDropCap(9, dropCapFlowText(settings), style,
                                   {.justify = settings.justify, .chunkBuilder = std::move(chunks)});
}

} // namespace

// The order of items matters outside this function: _placeChronology() inserts the passage heading
// by index, 0 with a drop cap and 2 without. A new item above the first verse changes those
// numbers.
QWidget *buildPreviewSample(const PreviewSettings &settings, const PreviewColours &colours)
{
    auto *sample = new QWidget;
    sample->setObjectName(QStringLiteral("SettingsPreviewSample"));
    auto *column = paddedColumn(sample, QMargins(kPreviewSideInset, kPreviewEndInset, kPreviewSideInset, kPreviewEndInset), 0);
    if (settings.dropCap) {
        column->addWidget(previewDropCapLayout(settings, colours, column));
    } else {
        column->addWidget(previewChapterHeading(settings, colours));
        column->addSpacing(12);
        if (settings.verseByVerse) {
            for (const PreviewVerse &verse : previewVerses())
                column->addWidget(previewVerseRow(verse, settings, colours));
        } else {
            column->addWidget(new PreviewRichText(flowingParagraphSpans(settings, colours), previewBaseStyle(settings, colours),
                                                  previewAlignment(settings)));
        }
    }
    // Takes up spare height at the bottom, so a short sample stays at the top of the card.
    column->addStretch(1);
    return sample;
}

SettingsPreviewPane::SettingsPreviewPane(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent), _store(store), _box(new DecoratedBox(&previewCardDecoration)), _rail(new QWidget),
      _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("SettingsPreviewPane"));
    auto *layout = paddedColumn(this, QMargins(0, 0, 0, kMarginBelow), 0);
    layout->addWidget(_box);
    _box->setFixedHeight(kBoxHeight);
    auto *inside = paddedColumn(_box, QMargins(1, 1, 1, 1), 0);
    // The strip keeps its room while the chronology loads.
    _rail->setObjectName(QStringLiteral("SettingsPreviewRail"));
    _rail->setFixedHeight(kRailPlaceholderHeight);
    inside->addWidget(_rail);
    makeFramelessVerticalScroll(*_scroll);
    inside->addWidget(new ScrollMoreHint(_scroll), 1);
    // Needs the rail, the scroll area and the layout set up above. Later runs come from the
    // store's signal or from a finished chronology load.
    rebuild();
    connect(&_store, &ReadingPreferencesStore::changed, this, &SettingsPreviewPane::rebuild);
}

QWidget *SettingsPreviewPane::box() const { return _box; }

void SettingsPreviewPane::setHeightLimit(int limit)
{
    // The margin below the box counts towards the limit. A limit smaller than the margin gives 0
    // rather than a negative height, and a generous one never takes the box beyond kBoxHeight.
    _box->setFixedHeight(std::clamp(limit - kMarginBelow, 0, kBoxHeight));
}

void SettingsPreviewPane::rebuild()
{
    const PreviewSettings settings = PreviewSettings::of(_store);
    _rail->setVisible(settings.chronologyRail);
    // The former sample is still owned by the scroll area at this point; setWidget() below deletes
    // it. _sample already points to the new one, so nothing here reaches for the old.
    _sample = buildPreviewSample(settings, PreviewColours::current());
    _placeChronology(settings.passageHeadings);
    _scroll->setWidget(_sample);
    // Has to follow setWidget(), which turns the background fill on; switched off, the card shows
    // through behind the text.
    _sample->setAutoFillBackground(false);
    // Last: a load that is already done rebuilds at once, and must find this sample in place.
    _ensureChronology(settings.chronologyRail || settings.passageHeadings);
}

void SettingsPreviewPane::_ensureChronology(bool wanted)
{
    ChronologyIndex &index = ChronologyIndex::instance();
    // Nothing to do when no preference wants the data, when it is there already, or when this pane
    // has asked before.
    if (!wanted || index.isLoaded() || _chronologyRequested)
        return;
    // Set before the load starts, because the rebuild() at its end and any preference change
    // during the wait come through here again and would otherwise start another load.
    _chronologyRequested = true;
    QPointer<SettingsPreviewPane> self = this;
    // The lambda captures nothing and receives its values as parameters, which are kept in the
    // coroutine's frame. Captures would belong to the temporary lambda, which is gone once this
    // statement ends, while the task may still be waiting.
    startDetached([](QPointer<SettingsPreviewPane> pane, ChronologyIndex &chronology) -> QCoro::Task<> {
        co_await chronology.ensureLoaded();
        // The pane may have been closed during the wait.
        if (pane)
            pane->rebuild();
    }(self, index));
}

// Works on the _sample just built, so it runs after that is assigned. Before the data is loaded it
// leaves both strip and sample alone; the rebuild after loading fills them in.
void SettingsPreviewPane::_placeChronology(bool headings)
{
    const ChronologyIndex &index = ChronologyIndex::instance();
    if (!index.isLoaded())
        return;
    const std::optional<Pericope> mark9 = index.forVerse(QStringLiteral("mark"), 9, 1);
    // Created once and kept, since the strip is not part of the sample. Without eras no view is
    // made and the strip stays empty.
    if (!_railView && !index.eras().isEmpty()) {
        _railView = new ChronologyRail(index, {}, _rail);
        _railView->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *layout = flushColumn(_rail);
        layout->addWidget(_railView);
    }
    if (_railView)
        _railView->setPericope(mark9);
    if (headings && mark9) {
        // Without a drop cap the column starts with the title at 0 and its spacing at 1, so index
        // 2 falls just before the verses. With a drop cap there is no title, and the heading goes
        // to 0.
        auto *column = qobject_cast<QVBoxLayout *>(_sample->layout());
        auto *heading = new PericopeHeading(*mark9, _sample);
        heading->setObjectName(QStringLiteral("SettingsPreviewHeading"));
        // Under the chapter's title, above its first verse.
        column->insertWidget(PreviewSettings::of(_store).dropCap ? 0 : 2, heading);
    }
}

} // namespace lectorio
