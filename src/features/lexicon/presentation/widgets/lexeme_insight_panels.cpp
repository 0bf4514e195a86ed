/*
 * Draws the AI readings of a word's history, of a chart and of a comparison, and takes all of them
 * through one shared life cycle. A constructor calls openInsightPanel, which uses the service's
 * cached reading or else awaits the stored one; generate calls startInsightGeneration, which
 * streams partials into the panel's state and ends in a result or an error. Each of these steps
 * changes the LexemeInsightState first and then rebuilds, so that make can draw from the state
 * alone. The coroutines hold the panel by QPointer, because it can be destroyed while they are
 * suspended.
 */
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"

#include "services/ai_chat/verse_reference_detection.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/lexeme_analysis/application/lexeme_chart_insight_service.h"
#include "features/lexeme_analysis/application/lexeme_history_insight_service.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexeme_analysis/application/lexeme_insight_service.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_history_timeline.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kChartShape = QStringLiteral("WHY THE SHAPE");

// A reading read from the device while the panel opens: it shows unless a
// result came first. The panel is built once it answered, found or not.
template <typename Panel, typename Model>
QCoro::Task<> hydrateInsightPanel(QPointer<Panel> panel, LexemeStoredReading<Model> stored,
                                  std::function<QCoro::Task<std::optional<Model>>()> service)
{
    // Stays empty when the read throws: a failed read counts as nothing found, so the panel still
    // leaves its ring and offers its invitation.
    std::optional<Model> found;
    try {
        // A reader handed in with the inputs replaces the service's own; when it finds nothing,
        // the service is not asked as well.
        QCoro::Task<std::optional<Model>> reading = stored ? stored() : service();
        found = co_await std::move(reading);
    } catch (...) {
        found.reset();
    }
    // The panel can be gone after the await, so nothing of it is touched before this test.
    if (!panel)
        co_return;
    if (found && !panel->insightState().result)
        panel->insightState().result = *found;
    // Runs with or without a reading, since this call is what ends the ring.
    panel->storedReadingRead();
}

// Builds the panel with this run's reading, else once the device's answered.
template <typename Panel, typename Model>
void openInsightPanel(Panel *panel, std::optional<Model> cached, LexemeStoredReading<Model> stored,
                      std::function<QCoro::Task<std::optional<Model>>()> service)
{
    // Runs in the body of each panel's constructor, where its members exist and the virtual make
    // already resolves to the panel's own override.
    panel->insightState().result = std::move(cached);
    if (panel->insightState().result) {
        // On this path storedReadingSettled is emitted before the constructor returns, when no
        // caller can have connected yet; a caller has to ask storedReadingAnswered first.
        panel->storedReadingRead();
        return;
    }
    startDetached(hydrateInsightPanel<Panel, Model>(QPointer<Panel>(panel), std::move(stored), std::move(service)));
    // A read that answered at once built the panel already.
    if (!panel->storedReadingAnswered())
        panel->rebuild();
}

// Awaits one generation and settles the state from it. A reading becomes the result, a StateError
// gives its trimmed message, and any other exception gives ownFailure. The parameters are values
// because the coroutine outlives the call that started it.
template <typename Panel, typename Model>
QCoro::Task<> followInsightGeneration(QPointer<Panel> panel, QCoro::Task<Model> generating, QString ownFailure)
{
    std::optional<Model> reading;
    QString failure = ownFailure;
    try {
        reading = co_await std::move(generating);
    } catch (const StateError &error) {
        // A message of blanks only, such as "  ", trims to nothing and leaves ownFailure in place.
        if (const QString message = error.message().trimmed(); !message.isEmpty())
            failure = message;
    } catch (...) {
        // A failure that carries no message for the user gets the panel's own.
    }
    if (!panel)
        co_return;
    // Taken after the last await and the null test, because the state lives inside the panel.
    LexemeInsightState<Model> &state = panel->insightState();
    // With loading off and the partial dropped, a failure halfway through a stream makes shown()
    // empty, so the panel returns to its invitation with the error text. A partial that arrives
    // later is ignored, as the handler tests loading.
    state.loading = false;
    state.partial.reset();
    if (reading)
        state.result = *reading;
    else
        state.error = failure;
    panel->rebuild();
}

// Starts the service's generation with a partial handler bound to the panel.
template <typename Panel, typename Model>
void startInsightGeneration(Panel *panel, const std::function<QCoro::Task<Model>(std::function<void(const Model &)>)> &start,
                            const QString &ownFailure)
{
    LexemeInsightState<Model> &state = panel->insightState();
    // Lets one generation run at a time and none once a result is held. A failure leaves both
    // unset, so a tap to retry passes.
    if (state.loading || state.result)
        return;
    // Has to be set before start is called: a partial delivered while the call is still running
    // would otherwise be thrown away by the handler.
    state.loading = true;
    state.error.reset();
    state.partial.reset();
    // Shows the progress state and removes the old error before the service begins its work.
    panel->rebuild();
    QPointer<Panel> guard(panel);
    // The service may call this after the panel has closed or the generation has settled; both
    // cases are dropped here.
    std::function<void(const Model &)> onPartial = [guard](const Model &partial) {
        if (!guard || !guard->insightState().loading)
            return;
        // Each partial replaces the one before it; nothing is merged here, so the panel draws just
        // what the latest one holds.
        guard->insightState().partial = partial;
        guard->rebuild();
    };
    startDetached(followInsightGeneration<Panel, Model>(guard, start(std::move(onPartial)), ownFailure));
}

// Returned without a parent, like the other widgets that make hands back; rebuild adopts it.
QWidget *insightProgressRow(const QString &label)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("LexemeInsightProgress"));
    auto *line = paddedRow(row, QMargins(0, 12, 0, 4), 8);
    line->addWidget(new LoadingRing(row, 14, 2), 0, Qt::AlignVCenter);
    line->addWidget(new KitText(label, KitTextStyle{kitFont(12.5), [] { return AppColors::textMuted(); }, 1, false}, row), 1,
                    Qt::AlignVCenter);
    return row;
}

// What a panel shows while the device's reading is read.
QWidget *storedReadingRing()
{
    auto *row = new QWidget;
    paddedRow(row, QMargins(0, 12, 0, 4), 0)->addWidget(new LoadingRing(row, 14, 2), 0, Qt::AlignLeft);
    return row;
}

// Hands back the box and, through layout, the column that the box owns. Margins start at zero; the
// chart and comparison results set a top margin of 12 afterwards.
QWidget *insightColumn(int spacing, QVBoxLayout **layout)
{
    auto *box = new QWidget;
    *layout = new QVBoxLayout(box);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return box;
}

// Made without a parent, so each caller sets one before placing it in a layout.
KitText *insightParagraph(const QString &text, ColourRole colour = {}, bool italic = false)
{
    QFont font = kitFont(13);
    font.setItalic(italic);
    return new KitText(text, KitTextStyle{font, std::move(colour), 0, true, 1.45});
}

// One outlined era name, as the idle history panel lists the four.
class EraNameChip final : public QWidget {
public:
    explicit EraNameChip(QString name) : _name(std::move(name))
    {
        // Measured with the same font that paintEvent draws with, or the name could be cut. An
        // advance of 40.2 rounds up to 41 and gives a chip 59 wide, leaving about 9 on each side.
        setFixedSize(int(std::ceil(kitTextAdvance(_name, kitFont(11, 600)))) + 18, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        // The pen is 1 wide and centred on its path, so the path runs half a pixel inside: on a
        // chip 24 high it goes from 0.5 to 23.5, and the outline is not clipped at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setFont(kitFont(11, 600));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _name);
    }

private:
    QString _name;
};

// A tappable line: the key passage of a comparison, its verse in the primary colour.
class KeyPassageLine final : public TapSurface {
public:
    KeyPassageLine(const DetectedVerse &verse, const QString &note, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _verse(verse)
    {
        setObjectName(QStringLiteral("LexemeKeyPassage"));
        auto *row = paddedRow(this, QMargins(0, 4, 0, 4), 0);
        row->addWidget(new KitText(verse.label + QStringLiteral(" — "),
                                   KitTextStyle{kitFont(13, 700), [] { return AppColors::primary(); }, 1, false, 1.45}, this),
                       0, Qt::AlignTop);
        _note = new KitText(note, KitTextStyle{kitFont(13), [] { return AppColors::textMuted(); }, 0, true, 1.45}, this);
        row->addWidget(_note, 1);
        setCursor(Qt::PointingHandCursor);
    }
    // Lets the comparison panel's make tell whether this line can serve the next build too.
    [[nodiscard]] const DetectedVerse &verse() const { return _verse; }
    // Changes the note alone. The label and the tap action stay bound to the verse given at
    // construction, so a line may be kept only for an equal verse.
    void setNote(const QString &note) { _note->setText(note); }

private:
    DetectedVerse _verse;
    KitText *_note;
};

} // namespace

// Leaves the content empty, since make is pure virtual at this point; the derived constructor
// brings about the first build through openInsightPanel.
LexemeInsightPanelFrame::LexemeInsightPanelFrame(QWidget *parent) : QWidget(parent), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
}

// The flag comes before the rebuild, which would draw the ring again without it, and the signal
// comes last, so listeners find the new content in place.
void LexemeInsightPanelFrame::storedReadingRead()
{
    _storedAnswered = true;
    rebuild();
    Q_EMIT storedReadingSettled();
}

void LexemeInsightPanelFrame::rebuild()
{
    // The old content is not deleted on the spot because a rebuild can start from inside it: a tap
    // on the footer calls generate, which rebuilds while the tap's handler is still running. The
    // comparison panel also needs the old widgets alive during make, to take its key passage line
    // out of them.
    hideAndDeleteLater(_content);
    // Until the stored reading has answered, the ring stays whatever the state holds, even if a
    // generation has begun.
    _content = _storedAnswered ? make() : storedReadingRing();
    _content->setParent(this);
    _column->addWidget(_content);
    // setParent leaves a widget hidden, so it has to be shown explicitly.
    _content->show();
}

// The body reads _inputs, not inputs, which has been moved from by then.
LexemeHistoryPanel::LexemeHistoryPanel(LexemeHistoryPanelInputs inputs, QWidget *parent)
    : LexemeInsightPanelFrame(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("LexemeHistoryPanel"));
    openInsightPanel<LexemeHistoryPanel, LexemeHistoryInsight>(
        this, LexemeHistoryInsightService::cached(_inputs.strong), _inputs.stored,
        [strong = _inputs.strong] { return LexemeHistoryInsightService::persisted(strong); });
}

// Number and digest are copied into the start function, so it needs nothing from the panel.
// Without a digest function the service gets an empty digest.
void LexemeHistoryPanel::generate()
{
    const QString strong = _inputs.strong;
    const QString digest = _inputs.digest ? _inputs.digest() : QString();
    startInsightGeneration<LexemeHistoryPanel, LexemeHistoryInsight>(
        this,
        [strong, digest](std::function<void(const LexemeHistoryInsight &)> onPartial) {
            return LexemeHistoryInsightService::generate(strong, digest, std::move(onPartial));
        },
        QStringLiteral("Couldn't trace this word's history — tap to retry."));
}

// Covers the states with no reading to draw: untouched, waiting for the first partial, and failed.
// The compact row is given the error and loading flag and stays in use for all of them; the full
// form swaps to a progress row while loading.
QWidget *LexemeHistoryPanel::_idle()
{
    QPointer<LexemeHistoryPanel> self = this;
    const auto onGenerate = [self] {
        if (self)
            self->generate();
    };
    if (_inputs.compact)
        return new LexemeHistoryCompactRow(_state.error, _state.loading, onGenerate);
    if (_state.loading)
        return insightProgressRow(QStringLiteral("Tracing the word…"));
    QVBoxLayout *column = nullptr;
    QWidget *box = insightColumn(0, &column);
    auto *chips = new QWidget(box);
    chips->setObjectName(QStringLiteral("LexemeEraNameChips"));
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    // The era keys and their order are the same for any word; the number only decides which names
    // they are shown under.
    const bool hebrew = isHebrewStrong(_inputs.strong);
    for (const QString &era : LexemeHistoryInsight::eraOrder())
        wrap->addWidget(new EraNameChip(lexemeEraName(era, hebrew)));
    column->addWidget(chips);
    column->addWidget(new LexemeInsightFooter(_state.error,
                                              QStringLiteral("Trace ") + _inputs.headword
                                                  + QStringLiteral(" from its pre-biblical background into Scripture — "
                                                                   "and how the church received it."),
                                              QStringLiteral("Generate history"), onGenerate, box));
    return box;
}

// A partial is drawn by the same view as a finished reading, with streaming() telling the view
// which it has.
QWidget *LexemeHistoryPanel::make()
{
    const std::optional<LexemeHistoryInsight> shown = _state.shown();
    if (!shown)
        return _idle();
    auto *view = new LexemeHistoryResultView(*shown, isHebrewStrong(_inputs.strong), _state.streaming(), _inputs.actions);
    if (!_inputs.compact)
        return view;
    auto *card = new DecoratedBox([] { return gradientCardDecoration(12); });
    card->setObjectName(QStringLiteral("LexemeHistoryCompactCard"));
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(14, 12, 14, 4);
    inside->addWidget(view);
    // The gap of 12 above the card belongs to this outer holder: the card's own layout margins lie
    // inside its painted background and would widen the gradient instead.
    auto *holder = new QWidget;
    auto *outside = new QVBoxLayout(holder);
    outside->setContentsMargins(0, 12, 0, 0);
    outside->addWidget(card);
    return holder;
}

// Fills the struct by position, and most fields are strings, so reordering the fields would swap
// texts without a compile error. The stored reader is left unset, which makes the panel ask the
// service; actions start empty and can be set before the panel is built.
LexemeChartPanelInputs LexemeChartPanelInputs::forKind(const QString &chart, const QString &strong,
                                                       std::function<QString()> digest, std::optional<QString> identity)
{
    if (chart == QLatin1String("root_family"))
        return {chart,
                strong,
                std::move(digest),
                std::move(identity),
                QStringLiteral("How did these words grow from one root, and does each belong? An AI reading of the family above."),
                QStringLiteral("Explain this family"),
                QStringLiteral("HOW THE FAMILY GREW"),
                QStringLiteral("Reading the family…"),
                {}};
    // Any kind other than "root_family" gets these texts, an unknown one included.
    return {chart,
            strong,
            std::move(digest),
            std::move(identity),
            QStringLiteral("Why does the chart look this way? An AI reading of the measured figures above."),
            QStringLiteral("Explain this pattern"),
            kChartShape,
            QStringLiteral("Reading the chart…"),
            {}};
}

// Cached and persisted readings are looked up by chart and number alone; the identity is passed on
// only when a reading is generated.
LexemeChartInsightPanel::LexemeChartInsightPanel(LexemeChartPanelInputs inputs, QWidget *parent)
    : LexemeInsightPanelFrame(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("LexemeChartInsightPanel"));
    openInsightPanel<LexemeChartInsightPanel, LexemeChartInsight>(
        this, LexemeChartInsightService::cachedChart(_inputs.chart, _inputs.strong), _inputs.stored,
        [chart = _inputs.chart, strong = _inputs.strong] { return LexemeChartInsightService::persistedChart(chart, strong); });
}

void LexemeChartInsightPanel::generate()
{
    const QString chart = _inputs.chart;
    const QString strong = _inputs.strong;
    const std::optional<QString> identity = _inputs.identity;
    const QString digest = _inputs.digest ? _inputs.digest() : QString();
    startInsightGeneration<LexemeChartInsightPanel, LexemeChartInsight>(
        this,
        [chart, strong, identity, digest](std::function<void(const LexemeChartInsight &)> onPartial) {
            return LexemeChartInsightService::generateChart(chart, strong, identity, digest, std::move(onPartial));
        },
        QStringLiteral("Couldn't explain this chart — tap to retry."));
}

QWidget *LexemeChartInsightPanel::make()
{
    const std::optional<LexemeChartInsight> shown = _state.shown();
    // Loading without a partial shows progress. Once the first partial arrives, shown() is set and
    // the result layout takes over, still marked as streaming.
    if (!shown && _state.loading)
        return insightProgressRow(_inputs.progressLabel);
    if (!shown) {
        QPointer<LexemeChartInsightPanel> self = this;
        return new LexemeInsightFooter(_state.error, _inputs.invitation, _inputs.actionLabel, [self] {
            if (self)
                self->generate();
        });
    }
    QVBoxLayout *column = nullptr;
    QWidget *box = insightColumn(8, &column);
    box->setObjectName(QStringLiteral("LexemeChartInsightResult"));
    column->setContentsMargins(0, 12, 0, 0);
    column->addWidget(new LexemeInsightHeader(_inputs.headerTitle, _state.streaming(), box));
    // Headline, points and caution are each left out while empty, so a partial that holds only a
    // headline draws without blank rows.
    if (!shown->headline.isEmpty())
        column->addWidget(new KitText(shown->headline, KitTextStyle{kitFont(13.5, 600), {}, 0, true, 1.4}, box));
    for (const QString &point : shown->points) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        // The dot is a label of its own, aligned to the top, so the wrapped lines of a long point
        // stay clear of it.
        row->addWidget(new KitText(QStringLiteral("·  "), KitTextStyle{kitFont(13, 700), [] { return AppColors::primary(); }, 1, false},
                                   box),
                       0, Qt::AlignTop);
        auto *text = insightParagraph(point);
        text->setParent(box);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    if (!shown->caution.isEmpty()) {
        auto *caution = insightParagraph(QStringLiteral("Caution: ") + shown->caution, [] { return AppColors::textMuted(); }, true);
        caution->setParent(box);
        column->addWidget(caution);
    }
    return box;
}

// Gives back a panel without a parent, or null when the family has no anchor, so the caller must
// test it and take ownership. Chart kind and anchor form the lookup key, which is how members with
// the same anchor reach one reading.
LexemeChartInsightPanel *makeRootFamilyInsightPanel(const RootFamily &family, VerseActionsServices actions)
{
    const std::optional<QString> anchor = rootFamilyAnchor(family);
    if (!anchor)
        return nullptr;
    // The digest function keeps its own copy of the family, as it runs on a later press, when the
    // caller's reference may no longer be valid.
    LexemeChartPanelInputs inputs = LexemeChartPanelInputs::forKind(
        QStringLiteral("root_family"), *anchor, [family] { return rootFamilyRows(family); }, rootFamilyIdentity(family));
    inputs.actions = std::move(actions);
    auto *panel = new LexemeChartInsightPanel(std::move(inputs));
    // Replaces the object name set by the constructor, so panels of different families can be told
    // apart.
    panel->setObjectName(QStringLiteral("root-family-insight-") + *anchor);
    return panel;
}

LexemeCompareInsightPanel::LexemeCompareInsightPanel(QStringList strongs, VerseActionsServices actions, QWidget *parent)
    : LexemeInsightPanelFrame(parent), _strongs(std::move(strongs)), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("LexemeCompareInsightPanel"));
    // The empty stored reader sends the lookup to the service's persistedCompare.
    openInsightPanel<LexemeCompareInsightPanel, LexemeCompareInsight>(
        this, LexemeInsightService::cachedCompare(_strongs), {},
        [strongs = _strongs] { return LexemeInsightService::persistedCompare(strongs); });
}

void LexemeCompareInsightPanel::generate()
{
    const QStringList strongs = _strongs;
    startInsightGeneration<LexemeCompareInsightPanel, LexemeCompareInsight>(
        this,
        [strongs](std::function<void(const LexemeCompareInsight &)> onPartial) {
            return LexemeInsightService::generateCompare(strongs, std::move(onPartial));
        },
        QStringLiteral("Couldn't analyze this comparison — tap to retry."));
}

QWidget *LexemeCompareInsightPanel::make()
{
    // The line shown for the same verse is kept as its note streams in, so a press on it lands.
    auto *shownLine = static_cast<KeyPassageLine *>(_keyPassage.data());
    // Cleared first, so that a build ending in progress, invitation or a result without a key
    // passage leaves keyPassage() null. Only this method sets the pointer, and always to a
    // KeyPassageLine, which is what the static_cast relies on.
    _keyPassage = nullptr;
    const std::optional<LexemeCompareInsight> shown = _state.shown();
    if (!shown && _state.loading)
        return insightProgressRow(QStringLiteral("Analyzing…"));
    if (!shown) {
        QPointer<LexemeCompareInsightPanel> self = this;
        return new LexemeInsightFooter(_state.error,
                                       QStringLiteral("What genuinely separates these words? An AI reading of the "
                                                      "distinction, grounded in their usage."),
                                       QStringLiteral("Analyze this comparison"), [self] {
                                           if (self)
                                               self->generate();
                                       });
    }
    QVBoxLayout *column = nullptr;
    QWidget *box = insightColumn(8, &column);
    box->setObjectName(QStringLiteral("LexemeCompareInsightResult"));
    column->setContentsMargins(0, 12, 0, 0);
    column->addWidget(new LexemeInsightHeader(QStringLiteral("WHAT SEPARATES THESE WORDS"), _state.streaming(), box));
    const KitTextStyle body{kitFont(13), {}, 0, true, 1.45};
    // A word without a lemma shows its line alone, with no dangling dash.
    for (const LexemeCompareWord &word : shown->words) {
        QList<LexiconTextSpan> spans;
        if (!word.lemma.isEmpty())
            spans << LexiconTextSpan{word.lemma + QStringLiteral(" — "), true, false};
        spans << LexiconTextSpan{word.line};
        column->addWidget(new LexiconRichText(spans, body, box));
    }
    if (!shown->divergence.isEmpty()) {
        auto *divergence = insightParagraph(shown->divergence);
        divergence->setParent(box);
        column->addWidget(divergence);
    }
    // While streaming, the reference may still be too short to name a verse; no line is shown
    // until one is detected and the note has text. If several verses are detected, the first is
    // used.
    const QList<DetectedVerseSpan> spans = detectVerseSpans(shown->keyPassageRef);
    if (!spans.isEmpty() && !shown->keyPassageNote.isEmpty()) {
        const DetectedVerse verse = spans.constFirst().verse;
        // As the note grows from "It" to "It shows" for the same verse, the widget is kept and
        // only its text changes. For a different verse a new line is made and the old one goes
        // with the old content.
        KeyPassageLine *line = shownLine && shownLine->verse() == verse ? shownLine : nullptr;
        if (line) {
            line->setNote(shown->keyPassageNote);
        } else {
            QPointer<LexemeCompareInsightPanel> self = this;
            const VerseActionsServices actions = _actions;
            // The callback holds copies of the actions and the verse, and opens the sheet only
            // while the panel that parents it still exists.
            line = new KeyPassageLine(verse, shown->keyPassageNote, [self, actions, verse] {
                if (self)
                    startDetached(showVerseActionsSheet(self.data(), actions, verse));
            });
        }
        // For a kept line this moves it out of the old content, which is already due for deletion
        // and would take the line with it.
        line->setParent(box);
        column->addWidget(line);
        line->show();
        _keyPassage = line;
    }
    return box;
}

} // namespace lectorio
