/*
 * Shows a panel that fetches suggested topics on request and turns a tapped one into an
 * assignment. suggest() starts a coroutine that sets the state flags, reads the passage text, asks
 * the service and stores its answer; rebuild() then derives the header and body from that state.
 * Tapping a chip changes the store and not the panel, which follows through the store's changed
 * signal and drops suggestions the passage now carries. Both coroutines hold the panel weakly,
 * because it can be closed while they wait.
 */
#include "features/study/presentation/widgets/reference_topic_suggestions.h"

#include "services/bible/reader/bible_reader_location.h"
#include "services/bible/reader/verse_topics_view.h"
#include "services/study/bible_study_store.h"
#include "services/study/topic_by_name.h"
#include "services/analysis/topic_suggestion_service.h"
#include "services/bible/ai_safe_bible_text.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kRefSuggestPanelRadius = 12;
constexpr int kRefSuggestPadding = 14;
constexpr int kRefSuggestChipHeight = 32;

class ReferenceSuggestionLink final : public TapSurface {
public:
    ReferenceSuggestionLink(const QString &label, const QFont &font, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent)
    {
        setAccessibleName(label);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(new KitText(label, {.font = font, .colour = &AppColors::primary, .wrap = false}, this));
    }
};

// The message filling the width, then the action label.
class ReferenceTopicActionText final : public QWidget {
public:
    ReferenceTopicActionText(const QString &message, const QString &actionLabel, std::function<void()> onAction, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ReferenceTopicActionText"));
        auto *row = flushRow(this, 8);
        row->addWidget(new KitText(message, {.font = kitFont(13), .colour = &AppColors::textMuted}, this), 1);
        auto *action = new ReferenceSuggestionLink(actionLabel, kitFont(13, 700), std::move(onAction), this);
        action->setObjectName(QStringLiteral("ReferenceTopicAction"));
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
};

// Has no Q_OBJECT, so the panel finds its chips by the object name set here. No other widget may
// take that name, since resizeEvent casts on the strength of it.
class ReferenceTopicSuggestChip final : public TapSurface {
public:
    ReferenceTopicSuggestChip(TopicSuggestion suggestion, std::function<void()> onTap, int maxWidth, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _suggestion(std::move(suggestion))
    {
        setObjectName(QStringLiteral("ReferenceTopicChip"));
        setAccessibleName(_suggestion.name);
        setMaxWidth(maxWidth);
    }

    // The panel's inner width, or none (0): the chip narrows to it, eliding its name.
    void setMaxWidth(int maxWidth)
    {
        // The 47 pixels are the 33 before the text, the 12 after it and 2 to spare. A name 80.3
        // wide gives 81 + 47 = 128, and a text box of 83. Capped at 100, the box shrinks to 55 and
        // the name is elided.
        const int natural = int(std::ceil(QFontMetricsF(kitFont(13, 600)).horizontalAdvance(_suggestion.name))) + 47;
        setFixedSize(maxWidth > 0 ? std::min(natural, maxWidth) : natural, kRefSuggestChipHeight);
    }

    [[nodiscard]] const TopicSuggestion &suggestion() const { return _suggestion; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor primary = AppColors::primary();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = roundedPath(box, CornerRadii::all(box.height() / 2));
        painter.fillPath(path, withAlpha(primary, isPressed() ? 0.2 : 0.1));
        painter.setPen(QPen(withAlpha(primary, 0.5), 1));
        painter.drawPath(path);
        paintIcon(painter, QRectF(12, (height() - 16) / 2.0, 16, 16), QStringLiteral("add"), std::nullopt, primary, 16);
        painter.setPen(AppColors::text());
        painter.setFont(kitFont(13, 600));
        // Starts after the icon, which covers 12 to 28, and ends 12 short of the right edge. The
        // offsets belong together with the width worked out in setMaxWidth.
        const QRectF textBox(33, 0, width() - 45, height());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(_suggestion.name, Qt::ElideRight, int(textBox.width())));
    }

private:
    TopicSuggestion _suggestion;
};

// Put together at each paint, so it picks up the colours in force at that moment.
BoxDecoration referencePanelDecoration()
{
    BoxDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.gradient = stainedGlassCardGradient();
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = withAlpha(AppColors::primary(), 0.35);
    decoration.radii = CornerRadii::all(kRefSuggestPanelRadius);
    return decoration;
}

// The names in order serve as a fingerprint of the list on screen, which storeChanged compares.
QStringList suggestionNames(const QList<TopicSuggestion> &suggestions)
{
    QStringList names;
    for (const TopicSuggestion &suggestion : suggestions)
        names << suggestion.name;
    return names;
}

} // namespace

// The panel must exist on entry. QCoro tasks start running at once, so _loading is already true
// when suggest() returns and a second call is turned away. Suggestions from an earlier request
// stay in _suggestions until a new list replaces them, even if this request fails.
QCoro::Task<> runReferenceTopicSuggestions(QPointer<ReferenceTopicSuggestions> panel)
{
    panel->_loading = true;
    panel->_requested = true;
    panel->_error.reset();
    panel->rebuild();
    // Copied into the coroutine, because the panel may be destroyed during either wait and these
    // values are needed after the first.
    const BiblePassage passage = panel->_passage;
    const QString label = panel->_referenceLabel;
    QString text;
    try {
        QCoro::Task<QString> reading = AiSafeBibleText::textForReference(
            panel->_text, passageBookId(passage), passage.reference.chapter, passage.reference.verseStart, passage.text,
            passage.translationId, passage.reference.verseEnd);
        text = co_await std::move(reading);
    } catch (const std::exception &) {
        // Failing to read the text does not end the request: the service is then asked with the
        // reference label and an empty text.
        text.clear();
    }
    QCoro::Task<TopicSuggestionsAnswer> asking = askTopicSuggestionService(label, text);
    TopicSuggestionsAnswer answer = co_await std::move(asking);
    // A panel closed meanwhile drops the result.
    if (!panel)
        co_return;
    // An empty list still counts as an answer and leads to "No new suggestions."; a missing list
    // makes the failure message the panel's error.
    if (answer.suggestions)
        panel->_suggestions = std::move(*answer.suggestions);
    else
        panel->_error = answer.failure;
    panel->_loading = false;
    panel->rebuild();
}

QCoro::Task<> addReferenceTopicSuggestion(QPointer<ReferenceTopicSuggestions> panel, TopicSuggestion suggestion)
{
    if (!panel)
        co_return;
    // Store and passage id are copied before the wait, so an assignment once begun is completed
    // even if the panel closes meanwhile.
    const QPointer<BibleStudyStore> store = panel->_store;
    const QString passageId = panel->_passageId;
    QCoro::Task<std::optional<QString>> finding =
        findOrAddTopicNamed(store, suggestion.name, suggestion.description, referenceTopicColorFor);
    const std::optional<QString> topicId = co_await std::move(finding);
    // Without a topic id there is nothing to assign, and the store has to be tested again after
    // the wait. The panel is not touched here; its chip goes when the store reports the change.
    if (!topicId || !store)
        co_return;
    QCoro::Task<> assigning = store->assignTopicToPassage(passageId, *topicId);
    co_await std::move(assigning);
}

// `text` is kept as a reference, so the service must outlive the panel. The column has to exist
// before the rebuild at the end.
ReferenceTopicSuggestions::ReferenceTopicSuggestions(QString passageId, QString referenceLabel, BiblePassage passage,
                                                     QPointer<BibleStudyStore> store, BibleJsonService &text,
                                                     QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _referenceLabel(std::move(referenceLabel)),
      _passage(std::move(passage)), _store(std::move(store)), _text(text), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ReferenceTopicSuggestions"));
    _column->setContentsMargins(kRefSuggestPadding, 12, kRefSuggestPadding, 14);
    _column->setSpacing(10);
    // Suggestions already kept for this reference count as requested, so the panel opens on its
    // chips and a Refresh link instead of the invitation.
    if (std::optional<QList<TopicSuggestion>> kept = TopicSuggestionService::instance().cached(_referenceLabel)) {
        _suggestions = std::move(*kept);
        _requested = true;
    }
    if (_store)
        connect(_store.data(), &BibleStudyStore::changed, this, &ReferenceTopicSuggestions::storeChanged);
    rebuild();
}

// Filters at each call and leaves _suggestions whole, so a topic taken off the passage can come
// back as a chip. A topic may contribute several name keys. Without a store nothing counts as
// present.
QList<TopicSuggestion> ReferenceTopicSuggestions::visibleSuggestions() const
{
    QSet<QString> present;
    if (_store)
        for (const Topic &topic : _store->getTopicsForPassage(_passageId))
            present.unite(topicNameKeys(topic));
    return visibleTopicSuggestions(_suggestions, present);
}

// With "Grace" and "Hope" on screen, assigning "Grace" leaves just "Hope"; the names differ and
// the panel is rebuilt. A change that leaves the names alone keeps the chips.
void ReferenceTopicSuggestions::storeChanged()
{
    if (suggestionNames(visibleSuggestions()) != _shownNames)
        rebuild();
}

void ReferenceTopicSuggestions::suggest()
{
    if (!_loading)
        startDetached(runReferenceTopicSuggestions(this));
}

void ReferenceTopicSuggestions::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintBoxDecoration(painter, QRectF(rect()), referencePanelDecoration(), false);
}

void ReferenceTopicSuggestions::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chips are limited to the panel's inner width. They are narrowed in
    // place: a chip rebuilt away mid-resize would drop a press on it.
    const int width = std::max(0, this->width() - 2 * kRefSuggestPadding);
    if (width == _chipWidth)
        return;
    _chipWidth = width;
    if (_body)
        for (QWidget *child : _body->findChildren<QWidget *>(QStringLiteral("ReferenceTopicChip")))
            static_cast<ReferenceTopicSuggestChip *>(child)->setMaxWidth(width);
}

void ReferenceTopicSuggestions::rebuild()
{
    // Discarded later, not deleted on the spot: a tap on Refresh, Try again or Suggest topics
    // reaches this code from a child of these very widgets.
    for (QWidget *old : {_header, _body})
        discardWidgetLater(old);
    // The old link belongs to the discarded header, so the pointer is cleared before refreshLink()
    // could return it.
    _refresh = nullptr;
    _header = new QWidget(this);
    auto *row = flushRow(_header, 6);
    row->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 16, &AppColors::primary, _header));
    row->addWidget(new KitText(QStringLiteral("AI topic suggestions"), {.font = kitFont(13, 700), .wrap = false}, _header),
                   1);
    // Offered after a failure too, next to "Try again". It is left out during a request, when
    // suggest() would ignore the tap.
    if (_requested && !_loading) {
        _refresh = new ReferenceSuggestionLink(QStringLiteral("Refresh"), kitFont(12, 600), [this] { suggest(); }, _header);
        _refresh->setObjectName(QStringLiteral("ReferenceTopicRefresh"));
        row->addWidget(_refresh);
    }
    _body = buildBody();
    _column->addWidget(_header);
    _column->addWidget(_body);
}

QWidget *ReferenceTopicSuggestions::buildBody()
{
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("ReferenceTopicSuggestionsBody"));
    auto *column = flushColumn(body);
    const QList<TopicSuggestion> visible = visibleSuggestions();
    // Recorded in every state, even while the ring or an error hides the chips, so storeChanged
    // has a current list to compare with.
    _shownNames = suggestionNames(visible);
    // The order of the tests matters. _requested is true during a request and after a failure as
    // well, so loading and error must be ruled out before the suggestions are considered.
    if (_loading) {
        column->addWidget(new LoadingRing(body, 18, 2), 0, Qt::AlignLeft);
    } else if (_error) {
        column->addWidget(new ReferenceTopicActionText(*_error, QStringLiteral("Try again"), [this] { suggest(); }, body));
    } else if (!_requested) {
        column->addWidget(new ReferenceTopicActionText(QStringLiteral("Get AI-suggested topics for this passage."),
                                         QStringLiteral("Suggest topics"), [this] { suggest(); }, body));
    } else if (!visible.isEmpty()) {
        auto *chips = new QWidget(body);
        auto *wrap = flushWrap(chips, 8, 8);
        QPointer<ReferenceTopicSuggestions> self(this);
        for (const TopicSuggestion &suggestion : visible)
            wrap->addWidget(new ReferenceTopicSuggestChip(suggestion, [self, suggestion] {
                startDetached(addReferenceTopicSuggestion(self, suggestion));
            }, _chipWidth, chips));
        column->addWidget(chips);
    } else {
        // Reached both when the service proposed nothing and when the passage already carries all
        // it proposed.
        column->addWidget(new KitText(QStringLiteral("No new suggestions."),
                                      {.font = kitFont(13), .colour = &AppColors::textMuted}, body));
    }
    return body;
}

} // namespace lectorio
