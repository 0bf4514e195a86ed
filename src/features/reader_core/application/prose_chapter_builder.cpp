/*
 * Turns a chapter's verses into flowing runs of items and the breaks between them. For each verse
 * the builder first opens new runs for a title or heading, then adds a spacer, an anchor and the
 * verse's words, and last the plate marker and any open artwork. Each break is appended together
 * with a fresh run, which keeps the runs one ahead of the breaks. The open and closing plates live
 * in a set the builder only reads, so a toggle shows in the model at the next build.
 */
#include "features/reader_core/application/prose_chapter_builder.h"

#include "services/word_study/word_study_service.h"

namespace lectorio {

namespace {

// The room between two verses of a run, where a line may break.
constexpr double kVerseGap = 6.0;
// The plate marker's width, in font sizes.
constexpr double kMarkerWidth = 1.1;

// The only place where breaks grow. Adding both together keeps break i between runs i and i + 1,
// even when the new run stays empty.
void openRunAfter(QList<ProseRun> &runs, QList<ProseBreak> &breaks, ProseBreak record)
{
    breaks.append(std::move(record));
    runs.append(ProseRun{});
}

} // namespace

QString plateKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

// With A open, toggling B leaves B alone in expanded, and A is in neither set, so it vanishes
// without a closing animation. Toggling B again moves it to closing.
bool ProsePlateSets::toggle(const QString &key)
{
    if (expanded.contains(key)) {
        beginClosing({key});
        return false;
    }
    for (const QString &open : std::as_const(expanded))
        closing.remove(open);
    expanded.clear();
    // A plate reopened during its closing animation leaves closing, so a finishClosing that comes
    // late for it removes nothing.
    closing.remove(key);
    expanded.insert(key);
    return true;
}

void ProsePlateSets::beginClosing(const QSet<QString> &keys)
{
    for (const QString &key : keys) {
        expanded.remove(key);
        closing.insert(key);
    }
}

bool ProsePlateSets::finishClosing(const QSet<QString> &keys)
{
    bool any = false;
    // The removal stands before the "||" so that it runs for every key; the other way round, the
    // first hit would skip the rest.
    for (const QString &key : keys)
        any = closing.remove(key) || any;
    return any;
}

ProseChapterBuilder::ProseChapterBuilder(VerseTokenAssembly &assembly, const ReaderPlateLookup &plates,
                                         const ReaderChronologyLookup &chronology, const ProsePlateSets &plateSets,
                                         ProseChapterSettings settings, std::function<bool(int verse)> isSounding)
    : _assembly(assembly), _plates(plates), _chronology(chronology), _plateSets(plateSets), _settings(settings),
      _isSounding(std::move(isSounding))
{
}

QMap<int, Pericope> ProseChapterBuilder::pericopeHeadingsFor(const QString &bookId, int chapter) const
{
    if (!_settings.passageHeadings || !_chronology.isLoaded())
        return {};
    return _chronology.pericopeStartsIn(bookId, chapter);
}

void ProseChapterBuilder::breakRunForHeading(const std::optional<Pericope> &pericope, QList<ProseRun> &runs,
                                             QList<ProseBreak> &breaks) const
{
    // No heading at the very start of a block.
    if (!pericope || runs.constLast().items.isEmpty())
        return;
    // An era card adds its own break and run before the heading's. One run thus becomes three with
    // two breaks, and the run between card and heading stays empty.
    if (_chronology.opensEra(*pericope))
        if (std::optional<BibleEra> era = _chronology.eraById(pericope->era))
            openRunAfter(runs, breaks, {.era = std::move(era)});
    openRunAfter(runs, breaks, {.pericope = pericope});
}

QList<PlateEntry> ProseChapterBuilder::platesToOpenAfter(const QString &bookId, int chapter, int verse) const
{
    // Mounted rather than expanded: plates that are closing still need their place in the text
    // while the animation plays.
    if (!_settings.plateMarks || !_plateSets.isMounted(plateKey(bookId, chapter, verse)))
        return {};
    return _plates.markersForVerse(bookId, chapter, verse);
}

std::optional<QList<PlateEntry>> ProseChapterBuilder::breakRunForPlates(const QString &bookId, int chapter,
                                                                        QList<ProseRun> &runs,
                                                                        QList<ProseBreak> &breaks, int verse) const
{
    QList<PlateEntry> plates = platesToOpenAfter(bookId, chapter, verse);
    if (plates.isEmpty())
        return std::nullopt;
    const QString key = plateKey(bookId, chapter, verse);
    // Closing plates get the same break with open false. After the chapter's last verse this
    // leaves an empty run at the end, which keeps the count right.
    openRunAfter(runs, breaks, {.open = _plateSets.isExpanded(key), .plates = plates, .plateKey = key});
    return plates;
}

// The marker is there whether the plates are open or not; its state only changes the tooltip and
// the expanded flag. At font size 17 it is 18.7 wide.
std::optional<VerseFlowItem> ProseChapterBuilder::buildPlateMarker(const QString &bookId, int chapter, int verse) const
{
    if (!_settings.plateMarks || !_plates.isLoaded() || _plates.markersForVerse(bookId, chapter, verse).isEmpty())
        return std::nullopt;
    const bool expanded = _plateSets.isExpanded(plateKey(bookId, chapter, verse));
    return VerseFlowItem{.kind = VerseFlowItemKind::plateMarker,
                         .width = kMarkerWidth * _settings.fontSize,
                         .expanded = expanded,
                         .tooltip = expanded ? kHideArtworkTooltip : kShowArtworkTooltip,
                         .verseId = QStringLiteral("%1:%2:%3").arg(bookId).arg(chapter).arg(verse),
                         .verse = verse,
                         // It stays on the line of the verse's last word.
                         .glued = true};
}

// The run must already end with the verse's anchor, because the last item's index is taken as the
// anchor's.
void ProseChapterBuilder::_appendVerse(ProseRun &run, const VerseTextSource &source,
                                       std::optional<int> inlineNumber) const
{
    QList<VerseFlowItem> items = _assembly.buildVerseTokenChildren(source, inlineNumber);
    const int anchor = int(run.items.size()) - 1;
    if (!items.isEmpty())
        // The verse's first word wraps with its anchor.
        items.first().glued = true;
    _assembly.lines().addProseVerse(run, source.bookId, source.chapter, source.translationId, source.verse,
                                    std::move(items));
    // A poetic line begins at the verse's anchor, so the anchor stands on that line.
    if (run.lineStarts) {
        // With the anchor at index 9 the verse's items begin at 10. A line start recorded at 10 is
        // moved to 9 with its level; otherwise the anchor would end the line before.
        const auto start = run.lineStarts->constFind(anchor + 1);
        if (start != run.lineStarts->constEnd()) {
            // Copied before the removal, which makes the iterator invalid.
            const int level = *start;
            run.lineStarts->remove(anchor + 1);
            run.lineStarts->insert(anchor, level);
        }
    }
}

ProseChapterModel ProseChapterBuilder::buildProseChapter(const QString &bookId, int chapter,
                                                         const QString &translationId,
                                                         const QList<BibleVerseData> &verses)
{
    // One empty run from the start, so the last run can be read before any verse is added.
    ProseChapterModel model{.runs = {ProseRun{}}};
    const QMap<int, Pericope> headings = pericopeHeadingsFor(bookId, chapter);
    for (qsizetype i = 0; i < verses.size(); ++i) {
        const BibleVerseData &data = verses.at(i);
        const int n = data.number;
        SplitVerseText split = splitVerseText(bookId, chapter, translationId, n, data.text);
        if (split.title) {
            // Goes by position, not verse number: a title found with the first verse handed in
            // heads the whole chapter, and a later one becomes a break inside the text.
            if (i == 0)
                model.title = split.title;
            else
                openRunAfter(model.runs, model.breaks, {.title = split.title});
        }
        breakRunForHeading(headings.contains(n) ? std::optional(headings.value(n)) : std::nullopt, model.runs,
                           model.breaks);

        // Taken only after the title and heading breaks, since appending a run may move the list's
        // storage and leave an earlier reference dangling.
        ProseRun &run = model.runs.last();
        split.source.text = WordStudyService::cleanDisplayText(split.source.text);
        // A run's first verse gets no gap, so a paragraph does not begin with a space.
        if (!run.items.isEmpty())
            run.items.append({.kind = VerseFlowItemKind::spacer, .width = kVerseGap, .collapsible = true});
        // The verse's place, which the target verse's landing also finds.
        run.items.append({.kind = VerseFlowItemKind::anchor, .verseId = split.source.verseId, .verse = n});

        const bool sounding = _isSounding && _isSounding(n);
        // Checked on the cleaned text, so a verse holding nothing but removed markup or blanks
        // counts as omitted. It gets the substitute wording without line starts, plate marker or
        // artwork, and as first verse it leaves the drop cap off.
        if (split.source.text.trimmed().isEmpty()) {
            const std::optional<int> number = _settings.verseNumbers ? std::optional(n) : std::nullopt;
            run.items.append(
                omittedVerseFlowItems(split.source, omittedVerseWording(n, data.note), number, sounding));
            continue;
        }
        // The chapter's numeral takes the place of the first verse's number, so no inline number
        // is passed, and the sounding state goes to the model for the numeral to show.
        if (i == 0 && _settings.dropCap) {
            model.dropCap = true;
            model.numeralSounding = sounding;
            _appendVerse(run, split.source, std::nullopt);
        } else {
            _appendVerse(run, split.source, _settings.verseNumbers ? std::optional(n) : std::nullopt);
        }
        // The marker has to be added before the plates break the run, or it would land in the new
        // run, below the artwork and away from its verse.
        if (std::optional<VerseFlowItem> marker = buildPlateMarker(bookId, chapter, n))
            model.runs.last().items.append(std::move(*marker));
        (void)breakRunForPlates(bookId, chapter, model.runs, model.breaks, n);
    }
    return model;
}

} // namespace lectorio
