/*
 * Weighs how strongly a set of topics is present in a verse or verse range, and shows the shares
 * as tinted text, a bar and rows. The view keeps the run's state in its own fields, and rebuild()
 * turns them into a new header and body. runTopicVerseWeight loads the text, streams the analysis
 * and calls rebuild() at each stage, while partial answers come in through takePartial. The tints,
 * bar, rows and chips all take their colours from topicColoursByName, looked up by normalised
 * name, so a topic looks the same in each place. Saving and the sheet reuse the helpers of the
 * reference view.
 */
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"

#include "features/analysis/application/topic_verse_weight_parts.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/analysis_back_button.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "features/analysis/presentation/widgets/analysis_streaming.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "services/study/bible_study_store.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "services/app_review/app_review_service.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/app/app_services.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/state_error.h"
#include "services/bible/translation_choice.h"
#include "shared/widgets/layout/discard_later.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

QVBoxLayout *topicColumnOf(QWidget *widget, int spacing = 0)
{
    auto *column = flushColumn(widget, spacing);
    return column;
}

QScrollArea *topicScroll(QWidget *inner)
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    // setWidget takes ownership of inner and switches its autoFillBackground on, so the line that
    // switches it off has to come afterwards.
    scroll->setWidget(inner);
    // The scroll area fills the page it is given; the view's own background shows through.
    inner->setAutoFillBackground(false);
    return scroll;
}

// Returns a function that owns its colour table, so it stays valid after the topic list is gone.
// Names are normalised before the lookup, and an unknown topic gets the primary colour.
std::function<quint32(const QString &)> topicColourLookup(const QList<TopicWeight> &topics)
{
    const QHash<QString, quint32> colours = topicColoursByName(topics);
    return [colours](const QString &name) {
        return colours.value(normTopicName(name), AppColors::primary().rgba());
    };
}

// Cuts the text into runs along the spans that topicSpans finds, each with a background if a topic
// covers it. An empty focus stands for all topics; a name asks for the spans of that topic.
QList<AnalysisTextRun> topicRuns(const QString &text, const QList<TopicWeight> &topics,
                                 const std::optional<QString> &focus)
{
    QList<AnalysisTextRun> runs;
    for (const TopicSpan &span : topicSpans(topicColourLookup(topics), focus, text, topics)) {
        // The end of a span is exclusive: a span from 3 to 8 takes five characters.
        AnalysisTextRun run{text.mid(span.start, span.end - span.start), std::nullopt, -1};
        // The base of 0.12 keeps a weak span visible, and strength adds to it: 0.5 gives 0.33 and
        // 1 gives 0.54. Spans without a colour or with zero strength stay plain.
        if (span.colour && span.strength > 0)
            run.background = textHighlightColor(QColor::fromRgba(*span.colour), span.strength * 0.42 + 0.12);
        runs.append(run);
    }
    return runs;
}

KitTextStyle topicVerseStyle() { return {.font = kitFont(15), .lineHeight = 1.6}; }

QWidget *topicRow(const TopicWeight &topic, QColor colour, const QString &definition)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("TopicRow"));
    auto *line = flushRow(row, 10);
    auto *swatch = new QWidget;
    swatch->setFixedSize(12, 12);
    colour.setAlphaF(0.85f);
    // HexArgb keeps the alpha set above; the default name() format would drop it and the swatch
    // would be opaque.
    swatch->setStyleSheet(QStringLiteral("background:%1;border-radius:3px;").arg(colour.name(QColor::HexArgb)));
    line->addWidget(swatch, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->addWidget(new KitText(topic.name, {.font = kitFont(13.5, 600)}), 1);
    head->addWidget(new KitText(QString::number(topic.share) + QLatin1Char('%'),
                                {.font = kitFont(13, 700), .colour = [] { return AppColors::textSecondary(); }}));
    texts->addLayout(head);
    // A definition of nothing but spaces counts as missing. It is cut at two lines, while the note
    // below has no limit.
    if (!definition.trimmed().isEmpty()) {
        QFont italic = kitFont(12);
        italic.setItalic(true);
        texts->addWidget(new KitText(definition.trimmed(),
                                     {.font = italic, .colour = [] { return AppColors::textMuted(); }, .maxLines = 2}));
    }
    if (!topic.note.trimmed().isEmpty())
        texts->addWidget(new KitText(topic.note.trimmed(), {.font = kitFont(12),
                                                            .colour = [] { return AppColors::textSecondary(); },
                                                            .lineHeight = 1.4}));
    line->addLayout(texts, 1);
    return row;
}

// The definitions must be keyed by normalised topic name. A topic without one gets an empty
// string, and topicRow then leaves the line out.
QWidget *topicRows(const QList<TopicWeight> &topics, const QHash<QString, QString> &definitions)
{
    auto *rows = new QWidget;
    auto *column = topicColumnOf(rows, 14);
    const auto colourOf = topicColourLookup(topics);
    for (const TopicWeight &topic : topics)
        column->addWidget(topicRow(topic, QColor::fromRgba(colourOf(topic.name)),
                                   definitions.value(normTopicName(topic.name))));
    return rows;
}


TopicVerseWeightService::OnPartial topicPartialSink(QPointer<TopicVerseWeightView> view)
{
    // Partials that arrive after the view is destroyed are dropped here.
    return [view](const TopicVerseWeight &partial) {
        if (view)
            view->takePartial(partial);
    };
}

AnalysisViewBuilder topicViewBuilder(TopicVerseRequest request, AnalysisViewServices services)
{
    return [request, services](std::function<void()> onClose) -> QWidget * {
        return new TopicVerseWeightView(request, services, std::move(onClose));
    };
}

} // namespace

// The colours are made from the member _topics because the parameter has already been moved from.
// This relies on _topics being declared before _colours.
TopicWeightBar::TopicWeightBar(QList<TopicWeight> topics, QWidget *parent)
    : QWidget(parent), _topics(std::move(topics)), _colours(topicColoursByName(_topics))
{
    setObjectName(QStringLiteral("TopicWeightBar"));
    int total = 0;
    for (const TopicWeight &topic : _topics)
        total += topic.share;
    // The bar takes no height when the shares add up to less than 1, as with an empty list or all
    // zeros.
    setFixedHeight(total < 1 ? 0 : 14);
}

// Divides the width by share, counting each topic as at least 1 so that a zero share still shows
// as a sliver. Shares of 60, 40 and 0 over a width of 202 count as 101 parts and give 120, 80 and
// 2. The widths add up to the full width.
QList<double> TopicWeightBar::segmentWidths(double width) const
{
    double total = 0;
    for (const TopicWeight &topic : _topics)
        total += std::max(1, topic.share);
    QList<double> widths;
    for (const TopicWeight &topic : _topics)
        widths.push_back(total > 0 ? width * std::max(1, topic.share) / total : 0);
    return widths;
}

// setFixedHeight in the constructor also set the maximum height, so a maximum of 0 marks the bar
// that is not to be shown.
QSize TopicWeightBar::sizeHint() const { return {200, maximumHeight() == 0 ? 0 : 14}; }

void TopicWeightBar::paintEvent(QPaintEvent *)
{
    if (height() == 0)
        return;
    SmoothPainter painter(this);
    // The segments are plain rectangles; the clip rounds just the outer corners of the bar.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    painter.setClipPath(clip);
    double x = 0;
    const QList<double> widths = segmentWidths(width());
    // The position is summed in fractions of a pixel, so neighbouring segments meet without
    // rounding gaps.
    for (int i = 0; i < _topics.size(); ++i) {
        painter.fillRect(QRectF(x, 0, widths.at(i), height()),
                         QColor::fromRgba(_colours.value(normTopicName(_topics.at(i).name), AppColors::primary().rgba())));
        x += widths.at(i);
    }
}

TopicFocusChip::TopicFocusChip(QString label, QColor colour, bool selected, bool dot, std::function<void()> onTap,
                               QWidget *parent)
    : AnalysisFocusChip(std::move(label), std::move(colour), selected, dot, std::move(onTap),
                        {.fontSize = 12.5, .across = 12, .down = 6, .labelLimit = 240}, parent)
{
    setObjectName(QStringLiteral("TopicFocusChip"));
}

TopicVerseCard::TopicVerseCard(QString referenceLabel, QString text, TopicVerseWeight result, QWidget *parent)
    : QWidget(parent), _verse(std::move(text)), _result(std::move(result))
{
    setObjectName(QStringLiteral("TopicVerseCard"));
    auto *column = topicColumnOf(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->addWidget(new KitText(referenceLabel, {.font = kitFont(11, 800, 0.4),
                                                   .colour = [] { return AppColors::textMuted(); }}));
    column->addSpacing(8);
    // _focus is still empty here, so the card opens with all topics tinted.
    _text = new AnalysisSpanText(topicRuns(_verse, _result.topics, _focus), topicVerseStyle());
    column->addWidget(_text);
    column->addSpacing(12);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(AppColors::border().name(QColor::HexArgb)));
    column->addWidget(rule);
    column->addSpacing(12);
    column->addWidget(new KitText(QStringLiteral("Highlight by"), {.font = kitFont(11.5, 700),
                                                                   .colour = [] { return AppColors::textMuted(); }}));
    column->addSpacing(8);
    _chipRow = new QWidget;
    // Passing _chipRow as the parent installs the layout on it, and rebuildChips relies on finding
    // it through layout(). Both must exist before that call.
    new WrapLayout(8, 8, Qt::AlignLeft, _chipRow);
    column->addWidget(_chipRow);
    rebuildChips();
}

// Chips replaced by rebuildChips stay children of the row until the event loop deletes them, so
// until then they are found here as well.
QList<TopicFocusChip *> TopicVerseCard::chips() const { return _chipRow->findChildren<TopicFocusChip *>(); }

// Changes the tints and the chips in place; the rest of the card stays. An empty name goes back to
// showing all topics.
void TopicVerseCard::setFocusTopic(std::optional<QString> name)
{
    _focus = std::move(name);
    _text->setRuns(topicRuns(_verse, _result.topics, _focus));
    rebuildChips();
}

void TopicVerseCard::rebuildChips()
{
    QLayout *layout = _chipRow->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Hidden at once because deleteLater waits for the event loop, and the old chips would
        // otherwise overlap the new ones until then.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    QPointer<TopicVerseCard> self(this);
    // The tap handler belongs to a chip that setFocusTopic is going to replace, so the call is
    // queued and runs after the handler has returned. All is selected while there is no focus.
    layout->addWidget(new TopicFocusChip(QStringLiteral("All"), AppColors::primary(), !_focus, false, [self] {
        if (self)
            QMetaObject::invokeMethod(self, [self] { self->setFocusTopic(std::nullopt); }, Qt::QueuedConnection);
    }));
    const auto colourOf = topicColourLookup(_result.topics);
    for (const TopicWeight &topic : _result.topics) {
        const QString name = topic.name;
        // Comparing an empty _focus with a name gives false, so no topic chip is selected while
        // All is. The name is copied into the handler, which outlives the loop.
        layout->addWidget(new TopicFocusChip(name, QColor::fromRgba(colourOf(name)), _focus == name, true, [self, name] {
            if (self)
                QMetaObject::invokeMethod(self, [self, name] { self->setFocusTopic(name); }, Qt::QueuedConnection);
        }));
    }
}

void TopicVerseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAnalysisCard(painter, rect());
}

TopicVerseWeightView::TopicVerseWeightView(TopicVerseRequest request, AnalysisViewServices services,
                                           std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _request(std::move(request)), _services(std::move(services)), _onClose(std::move(onClose)),
      _column(topicColumnOf(this))
{
    setObjectName(QStringLiteral("TopicVerseWeightView"));
    // The view is given its first header and body before the run starts, since the run rebuilds
    // them straight away.
    rebuild();
    startDetached(runTopicVerseWeight(this));
}

// The card exists only in the result body, so this is null while loading and after an error.
TopicVerseCard *TopicVerseWeightView::verseCard() const { return _body ? _body->findChild<TopicVerseCard *>() : nullptr; }

QWidget *TopicVerseWeightView::buildHeader()
{
    auto *header = new QWidget;
    auto *row = paddedRow(header, QMargins(0, 2, 0, 0), 6);
    QPointer<TopicVerseWeightView> self(this);
    TapSurface *back = analysisBackButton([self] {
        if (self && self->_onClose)
            self->_onClose();
    }, QStringLiteral("TopicBack"));
    row->addWidget(back, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(QStringLiteral("Topic Analysis"), {.font = kitFont(17, 800), .wrap = false}));
    titles->addWidget(new KitText(_request.referenceLabel, {.font = kitFont(12.5, 600),
                                                            .colour = [] { return AppColors::textSecondary(); },
                                                            .wrap = false}));
    row->addLayout(titles, 1);
    // The old button goes away with the old header, so the pointer is cleared before a new one may
    // be made. It stays null as long as there is no result.
    _saveButton = nullptr;
    if (_result) {
        _saveButton = new AnalysisSaveButton(_saved, [self] {
            if (self)
                self->save();
        });
        row->addWidget(_saveButton, 0, Qt::AlignVCenter);
    }
    return header;
}

// Has three looks. Without verse text there is just a ring; with text the verse is shown in an
// animated card; once a topic has phrases, a tinted card takes its place. Skeleton rows stand in
// for the bar and the rows until the first topic arrives.
QWidget *TopicVerseWeightView::buildLoadingBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("TopicLoadingBody"));
    auto *outer = topicColumnOf(body);
    if (_verseText.isEmpty()) {
        outer->addWidget(new LoadingRing, 1, Qt::AlignCenter);
        return body;
    }
    auto *inner = new QWidget;
    auto *list = topicColumnOf(inner);
    const QList<TopicWeight> topics = _partial ? _partial->topics : QList<TopicWeight>{};
    // One phrase in one topic is enough to change to the tinted card.
    const bool anyPhrase = std::any_of(topics.cbegin(), topics.cend(), [](const TopicWeight &t) { return !t.phrases.isEmpty(); });
    if (anyPhrase) {
        // Made with empty text because setRuns below supplies the text and its tints together.
        auto *card = new RwHighlightCard({.title = _request.referenceLabel, .text = QString()});
        card->setObjectName(QStringLiteral("tinted-source"));
        card->textView()->setRuns(topicRuns(_verseText, topics, std::nullopt));
        list->addWidget(card);
    } else {
        auto *card = new RwAnimatedVerseCard(_request.referenceLabel, _verseText);
        card->setObjectName(QStringLiteral("wave-source"));
        list->addWidget(card);
    }
    list->addSpacing(14);
    list->addWidget(new AnalysisStageTicker(topicStages()), 0, Qt::AlignHCenter);
    list->addSpacing(14);
    if (topics.isEmpty()) {
        list->addWidget(new AnalysisSkeletonRows(3));
    } else {
        list->addWidget(new TopicWeightBar(topics));
        list->addSpacing(14);
        list->addWidget(topicRows(topics, topicDefinitionsByName(_request.topics)));
    }
    list->addStretch(1);
    outer->addWidget(topicScroll(inner), 1);
    return body;
}

QWidget *TopicVerseWeightView::buildResultBody()
{
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("TopicResultBody"));
    auto *list = topicColumnOf(inner);
    // The note appears when the translation used is known and differs from the requested one. Case
    // is ignored, so KJV and kjv count as the same.
    if (!_analysisTranslation.isEmpty() && _analysisTranslation.toLower() != _request.translationId.toLower()) {
        list->addWidget(new RwAnalysisTranslationNote(_request.translationId, _analysisTranslation));
        list->addSpacing(12);
    }
    // The card gets its own copy of the result, so it can tint the text again for a chosen topic
    // without asking the view.
    list->addWidget(new TopicVerseCard(_request.referenceLabel, _verseText, *_result));
    list->addSpacing(14);
    list->addWidget(new TopicWeightBar(_result->topics));
    list->addSpacing(14);
    list->addWidget(topicRows(_result->topics, topicDefinitionsByName(_request.topics)));
    if (!_result->summary.isEmpty()) {
        list->addSpacing(14);
        list->addWidget(new RwSummary(_result->summary));
    }
    list->addSpacing(10);
    list->addStretch(1);
    return topicScroll(inner);
}

// Makes a new header and body from the current fields and puts them in place of the old ones. Any
// change to those fields becomes visible only through this call.
void TopicVerseWeightView::rebuild()
{
    QWidget *header = buildHeader();
    QWidget *body = nullptr;
    // _loading overrides both outcomes, so a retry shows the loading body even though _done is
    // still true from the failed run. An error comes before a result, and every other state counts
    // as loading.
    if (_done && !_loading && _error)
        body = new RwError(*_error, [self = QPointer<TopicVerseWeightView>(this)] {
            if (self)
                self->retry();
        });
    else if (_done && !_loading && _result)
        body = buildResultBody();
    else
        body = buildLoadingBody();
    // The call can come from a button inside the old widgets, such as the one that retries, so
    // they are discarded later and not deleted under their own handler.
    for (QWidget *old : {_header, _body})
        discardWidgetLater(old);
    // Deleting a layout item leaves its widget alone. This clears the spacing and any leftover
    // items, so the column can be filled again from the start.
    while (QLayoutItem *item = _column->takeAt(0))
        delete item;
    _column->addWidget(header);
    _column->addSpacing(16);
    _column->addWidget(body, 1);
    _header = header;
    _body = body;
}

void TopicVerseWeightView::takePartial(const TopicVerseWeight &partial)
{
    // Only what the loading body shows changes: the stages keep their ticker while topics arrive.
    const bool reshape = !_partial || _partial->topics.size() != partial.topics.size()
                         || std::any_of(partial.topics.cbegin(), partial.topics.cend(),
                                        [](const TopicWeight &t) { return !t.phrases.isEmpty(); });
    // Stored in any case, but redrawn only if the number of topics changed or some topic has
    // phrases. Going from two topics to three rebuilds; three followed by three without phrases
    // does not, so new shares then wait for the next rebuild.
    _partial = partial;
    if (reshape)
        rebuild();
}

void TopicVerseWeightView::retry()
{
    // A run still in progress blocks a second one, which would write to the same fields.
    if (!_loading)
        startDetached(runTopicVerseWeight(this));
}

void TopicVerseWeightView::save()
{
    // Needs a result, and refuses while a save is under way or already done. saveTopicVerseWeight
    // sets _saving before its first wait, so a second tap is stopped here.
    if (!_result || _saving || _saved)
        return;
    startDetached(saveTopicVerseWeight(this));
}

// Carries one run from start to finish: clear the old state, load the verse, stream the analysis,
// then show the result or the error. The view must exist on entry and is checked again after each
// wait.
QCoro::Task<> runTopicVerseWeight(QPointer<TopicVerseWeightView> view)
{
    // This flag is what brings the loading body back on a retry, because _done is not reset. The
    // old error and partial are cleared before the rebuild so that neither shows up in the new
    // run.
    view->_loading = true;
    view->_error.reset();
    view->_partial.reset();
    view->rebuild();
    // Copied because the view may be destroyed while the coroutine waits.
    const TopicVerseRequest request = view->_request;
    try {
        const QString translation = resolveAnalysisTranslation(request.translationId);
        BibleJsonService &bible = *view->_services.text;
        // A range is read only if the end lies after the start: verse 16 with end 18 reads three
        // verses, while an end of 16 or 0 reads verse 16 alone.
        QCoro::Task<QString> verse =
            request.verseEnd > request.verse
                ? bible.getVerseRange(request.bookId, request.chapter, request.verse, request.verseEnd, translation)
                : bible.getVerse(request.bookId, request.chapter, request.verse, translation);
        // The cleaned text is both shown and sent for analysis, so phrases in the answer refer to
        // the same wording that is tinted.
        const QString text = WordStudyService::cleanDisplayText(co_await std::move(verse));
        if (!view)
            co_return;
        view->_verseText = text;
        view->_analysisTranslation = translation;
        // Replaces the ring with the verse while the analysis is still to come.
        view->rebuild();
        QCoro::Task<TopicVerseWeight> generation = TopicVerseWeightService::instance().generate(
            request.referenceLabel, text, request.topics, translation, topicPartialSink(view));
        const TopicVerseWeight result = co_await std::move(generation);
        if (!view)
            co_return;
        view->_done = true;
        view->_result = result;
        view->_loading = false;
        // Comes after _result, _verseText and _analysisTranslation are set, because savedBlocks
        // reads all three, and before the rebuild, because the save button shows _saved.
        view->_saved = analysisAlreadySaved(analysisStudyStore(view->_services), view->saveTarget(), view->savedBlocks());
        view->rebuild();
        // Detached, so neither the view nor the end of this run waits for the activity store.
        startDetached(AnalysisActivityStore::instance().recordRecent(topicActivity(request, result, QDateTime::currentDateTime())));
        AppReviewService::instance().recordDelight(AppReviewTrigger::topicVerseWeight);
    } catch (const StateError &error) {
        // A StateError has its own message to show. Its handler must stand before the one for
        // std::exception, which would otherwise catch it too.
        if (view)
            view->_error = QString::fromUtf8(error.what());
    } catch (const std::exception &) {
        if (view)
            view->_error = QStringLiteral("Couldn't weigh this.");
    }
    // _error was cleared at the start and is set only in the handlers above, so it tells a failed
    // run from a finished one. If the view is gone, the failure is dropped without a message.
    if (view && view->_error) {
        view->_done = true;
        view->_loading = false;
        view->rebuild();
    }
}

// Describes the shown result as note blocks, both for the check for an earlier save and for the
// save itself. Dereferences _result, so it may be called only once there is one.
QList<NoteBlock> TopicVerseWeightView::savedBlocks() const
{
    const AnalysisPassageInput source{.ref = _request.referenceLabel,
                                      .text = _verseText,
                                      .type = {},
                                      .bookId = _request.bookId,
                                      .chapter = _request.chapter,
                                      .verse = _request.verse};
    return topicAnalysisBlocks(source, _request.topics, *_result, _analysisTranslation);
}

AnalysisSaveTarget TopicVerseWeightView::saveTarget() const
{
    // The title joins a fixed start and the reference, for example "Topic Analysis · John 3:16".
    // The target keeps the requested translation, while the blocks carry the one that was
    // analysed.
    return {.bookId = _request.bookId,
            .chapter = _request.chapter,
            .verse = _request.verse,
            .verseEnd = _request.verseEnd,
            .noteTitle = QStringLiteral("Topic Analysis \u00B7 ") + _request.referenceLabel,
            .translationId = _request.translationId};
}

// Writes the shown result into the study store and then updates the save button. Everything it
// needs from the view is read before the wait, so the save does not depend on the view staying
// open.
QCoro::Task<> saveTopicVerseWeight(QPointer<TopicVerseWeightView> view)
{
    view->_saving = true;
    const TopicVerseRequest request = view->_request;
    const TopicVerseWeight result = *view->_result;
    const QPointer<BibleStudyStore> store = analysisStudyStore(view->_services);
    QCoro::Task<AnalysisSaveResult> saving = saveAnalysisToStudies(
        QPointer<QWidget>(view.data()), store, &AnalysisActivityStore::instance(),
        topicActivity(request, result, QDateTime::currentDateTime()), view->savedBlocks(), view->saveTarget());
    const AnalysisSaveResult outcome = co_await std::move(saving);
    if (!view)
        co_return;
    view->_saving = false;
    // Any outcome other than failed counts as saved. After a failure both flags are false, so
    // save() accepts another try.
    view->_saved = outcome != AnalysisSaveResult::failed;
    view->rebuild();
}

QCoro::Task<> showTopicVerseWeightSheet(QPointer<QWidget> context, TopicVerseRequest request,
                                        AnalysisViewServices services, AnalysisInlinePresenter present)
{
    // Uses the same sheet and inline handling as the reference view, but with the scaffold colour
    // behind it.
    return showAnalysisViewSheet(std::move(context), QStringLiteral("TopicVerseWeightSheet"),
                                 topicViewBuilder(std::move(request), std::move(services)), std::move(present),
                                 AppColors::scaffold());
}

} // namespace lectorio
