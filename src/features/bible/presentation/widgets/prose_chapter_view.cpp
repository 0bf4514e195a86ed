/*
 * Lays out a prose chapter as a column of alternating runs and breaks under an optional title.
 * ProseChapterContent plans line starts and break makers once in its constructor, and geometry()
 * stacks their heights for a width without creating a widget. ProseChapterView builds widgets from
 * that content, and _place() puts them at the tops geometry() worked out, handing each run its
 * finished layout. Both sides share one numbering, so _runs and _breaks must keep the order of the
 * model. setContent() either refreshes the run views in place or rebuilds all children.
 */
#include "features/bible/presentation/widgets/prose_chapter_view.h"

#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "features/bible/presentation/widgets/prose_run_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/bible/presentation/widgets/reader_flow_underlays.h"
#include "theme/app_colors.h"

#include <cmath>

namespace lectorio {
namespace {

// Both closures copy the title and style, so they outlive the record they came from. Measuring and
// making pass the same true flag, which keeps the reserved height in step with the widget; the
// chapter's own title passes false instead.
ProseBreakView titleBreak(const QString &title, const VerseTextStyle &style)
{
    return {.measure = [title, style](double width) { return BibleVerseSuperscription::heightFor(title, style, true, width); },
            .create = [title, style](QWidget *parent) -> QWidget * {
                return new BibleVerseSuperscription(title, style, true, parent);
            }};
}

// The first match wins: title, then era, then pericope, and a record with none of these is taken
// as artwork. A missing maker gives a view with two empty functions, which geometry() counts as
// height 0 and the chapter view stores as null.
ProseBreakView breakViewFor(const ProseBreak &record, const VerseTextStyle &style, const ProseBreakViews &views,
                            const InlinePlatesRequest &plateActions,
                            const std::function<void(const BibleEra &)> &openEra)
{
    if (record.title)
        return titleBreak(*record.title, style);
    if (record.era) {
        if (!views.eraCard)
            return {};
        const BibleEra era = *record.era;
        // The closure holds copies of the era and the callback, since the references passed in may
        // end before a tap comes. An empty callback makes the tap do nothing.
        return views.eraCard(era, [openEra, era] {
            if (openEra)
                openEra(era);
        });
    }
    if (!record.pericope) {
        if (!views.plateBlock)
            return {};
        // The copy keeps the shared callbacks and duration; only the plates and the open flag
        // belong to this break.
        InlinePlatesRequest request = plateActions;
        request.plates = record.plates.value_or(QList<PlateEntry>());
        request.open = record.open;
        return views.plateBlock(request);
    }
    return views.pericopeHeading ? views.pericopeHeading(*record.pericope) : ProseBreakView{};
}

std::optional<VerseDropCap> runDropCap(const ProseChapterContent &content, int run)
{
    // _buildChildren() uses the same condition, so the measured layout and the built view agree on
    // which run has the numeral.
    if (run != 0 || !content.model().dropCap)
        return std::nullopt;
    return VerseDropCap{.chapter = content.chapter(), .indentFloor = 0, .indent = 0};
}

} // namespace

ProseChapterContent::ProseChapterContent(ProseChapterModel model, VerseLinePlanner planner, VerseTextStyle style,
                                         QString bookId, int chapter, QString translationId, bool rightToLeft,
                                         const ProseBreakViews &views, const InlinePlatesRequest &plateActions,
                                         std::function<void(const BibleEra &)> openEra, ProseChapterActions actions)
    : _model(std::move(model)), _planner(std::move(planner)), _style(std::move(style)), _bookId(std::move(bookId)),
      _chapter(chapter), _translationId(std::move(translationId)), _rightToLeft(rightToLeft),
      _actions(std::move(actions))
{
    // From here on the members are read, because the model and planner parameters have been moved
    // from. One entry is appended for each run and each break, so their indexes match the model's.
    _runLines.reserve(_model.runs.size());
    for (const ProseRun &run : std::as_const(_model.runs))
        _runLines.append(_planner.proseRunLines(run, _bookId, _chapter, _translationId));
    _breakViews.reserve(_model.breaks.size());
    for (const ProseBreak &record : std::as_const(_model.breaks))
        _breakViews.append(breakViewFor(record, _style, views, plateActions, openEra));
}

std::optional<int> ProseChapterContent::openPlateBreak() const
{
    // The first break with both plates and the open flag wins. For a title, closed plates and open
    // plates in that order the answer is 2.
    for (int i = 0; i < _model.breaks.size(); ++i)
        if (_model.breaks.at(i).plates && _model.breaks.at(i).open)
            return i;
    return std::nullopt;
}

const ProseChapterGeometry &ProseChapterContent::geometry(double width) const
{
    // Holds one width at a time: asking for another overwrites the object behind a reference
    // returned earlier. The initial width of -1 makes the first call at a real width compute.
    if (_geometry.width == width)
        return _geometry;
    ProseChapterGeometry geometry{.width = width};
    // A width of 600 leaves 592 for the text. The floor of 1 keeps the layout width positive when
    // the view is narrower than its insets.
    const double inner = std::max(1.0, width - 2 * kProseInsetH);
    double y = kProseInsetV;
    if (_model.title) {
        // Block heights are rounded up to whole pixels, so every top stays whole and the int()
        // casts in _place() lose nothing. A title of 30.2 takes 31, which puts the first run at
        // 39.
        geometry.titleHeight = std::ceil(BibleVerseSuperscription::heightFor(*_model.title, _style, false, inner));
        y += geometry.titleHeight;
    }
    const std::shared_ptr<const VerseFonts> fonts = VerseFonts::shared(_style);
    for (int i = 0; i < _model.runs.size(); ++i) {
        const ProseRun &run = _model.runs.at(i);
        // The reference points into geometry.runs and holds until the next run is appended, so it
        // is used within this pass only.
        const VerseFlowGeometry &flow = geometry.runs.emplace_back(
            layoutVerseText(run.items, *fonts, _runLines.at(i), inner, _rightToLeft, runDropCap(*this, i)));
        const double height = std::ceil(flow.height);
        // Both sizes are checked, as the layout may hold fewer items than the run. An item's top
        // counts from its own run, so the run's y is added: 20 inside a run at 39 becomes 59.
        for (int item = 0; item < run.items.size() && item < flow.items.size(); ++item)
            if (run.items.at(item).kind == VerseFlowItemKind::anchor)
                geometry.anchorTops.append({run.items.at(item).verse, y + flow.items.at(item).top()});
        geometry.blockTops.append(y);
        geometry.blockHeights.append(height);
        y += height;
        if (i < _breakViews.size()) {
            const ProseBreakView &view = _breakViews.at(i);
            // A break that cannot be measured still gets a block of height 0. Leaving it out would
            // shift the later runs off their even indexes.
            const double breakHeight = view.measure ? std::ceil(view.measure(inner)) : 0.0;
            geometry.blockTops.append(y);
            geometry.blockHeights.append(breakHeight);
            y += breakHeight;
        }
    }
    // Without a title, runs of 100 and 50 around a break of 20 start at 8 and 128, and the height
    // is 178 + 8 = 186.
    geometry.height = y + kProseInsetV;
    _geometry = std::move(geometry);
    return _geometry;
}

// The content must not be null, as the children are built from it at once. The fixed vertical
// policy makes the height follow from the width rather than from spare room.
ProseChapterView::ProseChapterView(std::shared_ptr<const ProseChapterContent> content, QWidget *parent)
    : QWidget(parent), _content(std::move(content))
{
    setObjectName(QStringLiteral("ProseChapterView"));
    _buildChildren();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Appends to _runs and _breaks without clearing them, so a caller that rebuilds must empty both
// first.
void ProseChapterView::_buildChildren()
{
    const ProseChapterContent &c = *_content;
    const ProseChapterModel &model = c.model();
    if (model.title)
        _title = new BibleVerseSuperscription(*model.title, c.style(), false, this);
    const ProseChapterActions &actions = c.actions();
    for (int i = 0; i < model.runs.size(); ++i) {
        const bool first = i == 0 && model.dropCap;
        VerseFlowView *flow =
            renderProseRun(c.planner(), model.runs.at(i), c.bookId(), c.chapter(), c.translationId(),
                           {.style = c.style(),
                            .dropCap = first,
                            .numeralHighlight = first && model.numeralSounding
                                                    ? std::optional<QColor>(AppColors::primary())
                                                    : std::nullopt,
                            .onNumeralTap = first ? actions.onNumeralTap : std::function<void()>()},
                           this);
        flow->setLayoutDirection(c.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        flow->setUnderlays(readerFlowUnderlays());
        // Gestures and taps are wired when the view is made; a refresh that keeps the run views
        // keeps this wiring too.
        flow->setWordGestures(actions.wordGestures);
        if (actions.onVerseNumberTap)
            connect(flow, &VerseFlowView::verseNumberTapped, this, actions.onVerseNumberTap);
        if (actions.onPlateMarkerTap)
            connect(flow, &VerseFlowView::plateMarkerTapped, this, actions.onPlateMarkerTap);
        _runs.append(flow);
        if (i < model.breaks.size()) {
            const ProseBreakView &view = c.breakView(i);
            // A null holds the place of a break without a maker, so that index i still means the
            // break after run i.
            _breaks.append(view.create ? view.create(this) : nullptr);
        }
    }
}

void ProseChapterView::setContent(std::shared_ptr<const ProseChapterContent> content)
{
    if (content == _content)
        return;
    const ProseChapterContent &was = *_content;
    const ProseChapterModel &model = content->model();
    // The same chapter built again (a selection, mark or sounding verse changed) keeps its run views.
    const bool sameChapter = content->bookId() == was.bookId() && content->chapter() == was.chapter()
                             && content->translationId() == was.translationId() && content->style() == was.style()
                             && content->rightToLeft() == was.rightToLeft()
                             && model.runs.size() == was.model().runs.size() && model.title == was.model().title
                             && model.dropCap == was.model().dropCap;
    // The old content may lose its last owner here, so the comparisons with it come before this
    // line. The model reference stays good, because its object now belongs to _content.
    _content = std::move(content);
    if (sameChapter) {
        for (int i = 0; i < _runs.size(); ++i)
            _runs.at(i)->setItems(model.runs.at(i).items);
        if (model.dropCap && !_runs.isEmpty())
            _runs.constFirst()->setNumeralHighlight(model.numeralSounding ? std::optional<QColor>(AppColors::primary())
                                                                          : std::nullopt);
        // The views between the runs follow their own state (plates opening or closing): made anew.
        qDeleteAll(_breaks);
        _breaks.clear();
        for (int i = 0; i < model.breaks.size(); ++i) {
            const ProseBreakView &view = _content->breakView(i);
            QWidget *made = view.create ? view.create(this) : nullptr;
            // A child added to a parent that is already visible stays hidden until it is shown.
            if (made)
                made->show();
            _breaks.append(made);
        }
    } else {
        // Takes the title, runs and breaks together, so the pointers to them are reset before
        // building again. Only direct children are listed, since deleting one also deletes its
        // descendants.
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
        _title = nullptr;
        _runs.clear();
        _breaks.clear();
        _buildChildren();
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();
    }
    // The parent layout is told that the height may differ, and the children are placed directly
    // because an unchanged size brings no resize event.
    updateGeometry();
    _place();
}

int ProseChapterView::heightForWidth(int width) const { return int(std::ceil(_content->geometry(width).height)); }

QSize ProseChapterView::sizeHint() const
{
    const int w = width() > 0 ? width() : 600;
    return {w, heightForWidth(w)};
}

void ProseChapterView::resizeEvent(QResizeEvent *) { _place(); }

void ProseChapterView::_place()
{
    const ProseChapterGeometry &geometry = _content->geometry(width());
    // Must equal the inner width used by geometry(), as the layouts handed to the runs were made
    // for it.
    const int inner = std::max(1, int(width() - 2 * kProseInsetH));
    const int left = int(kProseInsetH);
    if (_title)
        _title->setGeometry(left, int(kProseInsetV), inner, int(geometry.titleHeight));
    for (int i = 0; i < _runs.size(); ++i) {
        const int block = 2 * i;
        if (block < geometry.blockTops.size()) {
            _runs.at(i)->adoptLayout(inner, geometry.runs.at(i));
            _runs.at(i)->setGeometry(left, int(geometry.blockTops.at(block)), inner,
                                     int(geometry.blockHeights.at(block)));
        }
        if (i < _breaks.size() && _breaks.at(i) && block + 1 < geometry.blockTops.size())
            _breaks.at(i)->setGeometry(left, int(geometry.blockTops.at(block + 1)), inner,
                                       int(geometry.blockHeights.at(block + 1)));
    }
}

} // namespace lectorio
