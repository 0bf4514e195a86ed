/*
 * Builds the insights dashboard and keeps its cards on one shared scope. The scope bar's
 * callbacks, the book-name and canon cells and the translation store all end in _refresh(), which
 * hands the current scope, label and title to the header, the scope bar and the cards. The route's
 * seed is resolved by a coroutine that stores it and refreshes again. Two timers run beside this:
 * one scrolls to the section the route asked for, the other reports the sections in view. Since
 * _refresh() uses the card pointers unchecked, it may run only after the constructor has made
 * them.
 */
#include "features/insights/presentation/screens/insights_screen.h"

#include "services/bible/reader/translation_store.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_telemetry.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/insights/presentation/widgets/edition_verse_map_card.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "models/lexicon/lexicon_entry_record.h"
#include "models/study/topic.h"
#include "platform/desktop/app_lifecycle.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_canon.h"
#include "services/lexicon/lexicon_strong_lookup.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kInsightsMaxWidth = 760;
constexpr int kInsightsCardGap = 12;
// Ten tries at 400 ms follow the focused card for about four seconds. The 250 ms scroll is shorter
// than the period, so one normally ends before the next try.
constexpr int kInsightsFocusTicks = 10;
constexpr std::chrono::milliseconds kInsightsFocusPeriod{400};
constexpr std::chrono::milliseconds kInsightsFocusScroll{250};

// The header panel's bottom border line.
class InsightsHeaderPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, height() - 1, width(), 1), AppColors::border());
    }
};

// Holds its content at most 760 wide, centred.
class InsightsCentredRow final : public QWidget {
public:
    explicit InsightsCentredRow(QWidget *content) : _layout(new QHBoxLayout(this))
    {
        _layout->setContentsMargins(0, 0, 0, 0);
        _layout->addWidget(content);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The spare width is split into equal side margins: 1000 wide gives 120 on each side,
        // while 600 gives 0 and the content takes the whole row.
        const int side = std::max(0, (width() - kInsightsMaxWidth) / 2);
        _layout->setContentsMargins(side, 0, side, 0);
        QWidget::resizeEvent(event);
    }

private:
    QHBoxLayout *_layout;
};

QWidget *insightsCentred(QWidget *content) { return new InsightsCentredRow(content); }

// The key is taken by value so that it lives in the coroutine's frame until the lookup has
// finished. Without a lexicon the result is empty; an exception from the lookup passes on to the
// awaiting caller.
QCoro::Task<std::optional<LexiconEntryRecord>> insightsLexeme(LexiconStrongLookup *lexicon, QString key)
{
    if (!lexicon)
        co_return std::nullopt;
    QCoro::Task<std::optional<LexiconEntryRecord>> lookup = lexicon->lookupByStrong(key);
    co_return co_await std::move(lookup);
}

// Loads both cells for the sake of their changed signals; the values themselves are dropped. The
// pointers are guarded because a cell may be destroyed while this is suspended, which is why name
// is tested only after the wait for books. An exception ends the warming quietly, and title()
// keeps its fallback for as long as the name cell is empty.
QCoro::Task<> insightsWarmCell(QPointer<MemoCell<QString>> name, QPointer<MemoCell<QList<CanonBook>>> books)
{
    try {
        if (books) {
            QCoro::Task<QList<CanonBook>> loading = books->get();
            (void)co_await std::move(loading);
        }
        if (name) {
            QCoro::Task<QString> naming = name->get();
            (void)co_await std::move(naming);
        }
    } catch (...) {
    }
}

} // namespace

// One set shared by the whole process, created on first use and handed out by mutable reference. A
// screen reads it once, while it is being built, so a factory set later shows only in screens
// opened after that.
InsightsChronologyCards &insightsChronologyCards()
{
    static InsightsChronologyCards cards;
    return cards;
}

// The initialisers read _args and _services, not the parameters, which have been moved from by
// then. This relies on both being declared before the other members. Without a chapter in the
// arguments the scope gets none, while _chapter still starts at 1 for the scope bar. The companion
// pane gets no router in its header even when the services hold one.
InsightsScreen::InsightsScreen(Services services, InsightsScreenArgs args, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _args(std::move(args)), _scope(_args.bookId, _args.chapter),
      _chapter(_args.chapter.value_or(1)),
      _header(new InsightsHeader(insightsTitleCase(_args.bookId), _args.companion ? nullptr : _services.router)),
      _scopeBar(new InsightsScopeBar({.onScope = [this](const InsightsScope &scope) { _setScope(scope); },
                                      .onChapter = [this](int chapter) { _setChapter(chapter); }})),
      _scroll(new QScrollArea), _cards(nullptr),
      _scrollAnimation(new AnimationController(kInsightsFocusScroll, this, AnimationController::Bounds::unbounded))
{
    setObjectName(QStringLiteral("InsightsScreen"));
    fillBackground(*this, _args.companion ? AppColors::surface() : AppColors::scaffold());
    // Kept so that _routeIsCurrent() can tell later whether the router has moved on to another
    // page.
    if (_services.router)
        _location = _services.router->location();

    auto *page = flushColumn(this, 0);
    auto *panel = new InsightsHeaderPanel;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(20, 14, 20, 12);
    auto *headerColumn = new QWidget;
    auto *headerLayout = flushColumn(headerColumn, 12);
    headerLayout->addWidget(_header);
    headerLayout->addWidget(_scopeBar);
    panelLayout->addWidget(insightsCentred(headerColumn));
    page->addWidget(panel);

    _scroll->setObjectName(QStringLiteral("InsightsScroll"));
    makePlainVerticalScroll(*_scroll);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(20, 16, 20, 40);
    auto *column = new QWidget;
    _cards = flushColumn(column, kInsightsCardGap);
    contentLayout->addWidget(insightsCentred(column));
    contentLayout->addStretch(1);
    _scroll->setWidget(content);
    page->addWidget(_scroll, 1);
    // The animation's value is the scroll position in pixels, not a fraction from 0 to 1, hence
    // the unbounded controller.
    connect(_scrollAnimation, &AnimationController::valueChanged, this,
            [this](double value) { _scroll->verticalScrollBar()->setValue(int(std::lround(value))); });

    // The order of the _addCard() calls is the order on the page, and _showCardsOnceFilled()
    // depends on it: it stops at the editions card. The keys must match those in
    // InsightsTelemetry::kSectionKeys, or a card is neither counted nor accepted as a focus
    // target.
    _frequency = new TermFrequencyCard(*_services.providers, _services.router, _scope, scopeLabel());
    _addCard(QStringLiteral("frequency"), _frequency);
    _topTerms = new TopTermsCard(*_services.providers, _services.router, _scope, scopeLabel());
    _addCard(QStringLiteral("terms"), _topTerms);
    _topicMap = new TopicMapCard(*_services.providers, _services.router, _scope, scopeLabel());
    _addCard(QStringLiteral("topics"), _topicMap);
    _verses = new VerseLandscapeCard(
        {.providers = _services.providers, .router = _services.router, .translations = _services.translations, .topics = _services.topics},
        _scope, scopeLabel());
    _addCard(QStringLiteral("verses"), _verses);
    _coverage = new CommentaryCoverageCard(*_services.providers, _services.router, _args.bookId, title(), _scope,
                                           scopeLabel());
    _addCard(QStringLiteral("coverage"), _coverage);
    // A factory may be unset or return null for a book without such a chart. The key is then
    // absent and sectionCard() gives null for it. These cards depend on the book id alone, so
    // _refresh() does not touch them.
    const InsightsChronologyCards &chronology = insightsChronologyCards();
    if (chronology.synchronism)
        if (QWidget *card = chronology.synchronism(_args.bookId))
            _addCard(QStringLiteral("synchronism"), card);
    if (chronology.patriarch)
        if (QWidget *card = chronology.patriarch(_args.bookId))
            _addCard(QStringLiteral("patriarch"), card);
    _editions = new EditionsCard(*_services.providers, _services.router, _services.translations, _scope, scopeLabel());
    _addCard(QStringLiteral("editions"), _editions);
    _witnessMap =
        new EditionVerseMapCard(*_services.providers, _services.router, _services.translations, _scope, scopeLabel());
    _addCard(QStringLiteral("witness_map"), _witnessMap);

    // The signals are connected before the warming starts, so a cell that fills at once is not
    // missed. By this point all cards exist, as the handlers need.
    MemoCell<QString> &name = _services.providers->insightsBookName(_args.bookId);
    MemoCell<QList<CanonBook>> &books = _services.providers->canonBooks();
    connect(&name, &MemoCellSignals::changed, this, [this] { _refresh(); });
    connect(&books, &MemoCellSignals::changed, this, [this] { _refresh(); });
    startDetached(insightsWarmCell(&name, &books));
    if (_services.translations)
        connect(_services.translations, &TranslationStore::changed, this, [this] { _refresh(); });
    // This first refresh gives the header its title and the scope bar its state. It comes before
    // the loading check, so the cards are asked whether they are loading after they have received
    // their scope.
    _refresh();
    _showCardsOnceFilled(*column);

    startDetached(_resolveSeed(this, _args));
    _startSectionTelemetry();
    // An unknown focus key never starts the timer, so no ticks are spent looking for a card that
    // cannot appear.
    if (_args.focus && InsightsTelemetry::kSectionKeys.contains(*_args.focus)) {
        connect(&_focusTimer, &QTimer::timeout, this, [this] { _focusTick(); });
        _focusTimer.start(kInsightsFocusPeriod);
    }
}

// _tracking is true only if _startSectionTelemetry() got past its early return, so a companion
// pane or a screen without telemetry reports no leaving here.
InsightsScreen::~InsightsScreen()
{
    _focusTimer.stop();
    if (_tracking) {
        _sectionTimer.stop();
        qApp->removeEventFilter(this);
        InsightsTelemetry::instance().pageLeft();
    }
}

// Falls back to the title-cased book id while the name cell has no value or holds an empty name.
// The result can therefore change when the cell fills, which is why that signal leads to
// _refresh().
QString InsightsScreen::title() const
{
    const MemoCell<QString> &name = _services.providers->insightsBookName(_args.bookId);
    return name.value() && !name.value()->isEmpty() ? *name.value() : insightsTitleCase(_args.bookId);
}

// With the title "Genesis" and chapter 3 this gives "Genesis 3". For the whole book it is the
// chapter count, such as "50 chapters".
QString InsightsScreen::scopeLabel() const
{
    if (_scope.isWholeBook())
        return QString::number(BibleCanon::instance().chapterCount(_args.bookId)) + QStringLiteral(" chapters");
    return title() + QLatin1Char(' ') + QString::number(_chapter);
}

// Null both for a key the page never added and for a card that has since been destroyed, as the
// hash holds guarded pointers.
QWidget *InsightsScreen::sectionCard(const QString &key) const { return _sections.value(key).data(); }

void InsightsScreen::_addCard(const QString &key, QWidget *card)
{
    _sections.insert(key, card);
    _cards->addWidget(card);
}

// The cards show together once those above the editions' (last, and read
// from the server) have their content: a card filled late would push the
// cards below it away from under a press.
void InsightsScreen::_showCardsOnceFilled(QWidget &column)
{
    QList<QPointer<InsightsCard>> waiting;
    for (int index = 0; index < _cards->count(); ++index) {
        QWidget *card = _cards->itemAt(index)->widget();
        // The editions card and whatever follows it never hold up the page, so a slow answer there
        // leaves the cards above it usable.
        if (!card || card == _editions)
            break;
        for (InsightsCard *frame : card->findChildren<InsightsCard *>())
            if (frame->isLoading())
                waiting.append(frame);
    }
    if (waiting.isEmpty())
        return;
    // The ring goes above the hidden column in the same layout, so the scroll area keeps its
    // content widget throughout.
    auto *standIn = new LoadingRing(nullptr, 28, 2);
    auto *content = qobject_cast<QBoxLayout *>(_scroll->widget()->layout());
    content->insertWidget(0, standIn, 0, Qt::AlignHCenter);
    column.hide();
    const QPointer<QWidget> shown(&column);
    // Each signal checks the whole list afresh, so the column appears only when no waiting frame
    // is loading at that moment. A frame destroyed meanwhile counts as done.
    const auto showOnceFilled = [waiting, standIn, shown] {
        if (std::any_of(waiting.begin(), waiting.end(), [](const QPointer<InsightsCard> &frame) {
                return frame && frame->isLoading();
            }))
            return;
        standIn->hide();
        standIn->deleteLater();
        if (shown)
            shown->show();
    };
    // With the ring as the context object, deleting it also drops these connections, so later body
    // changes no longer reach the lambda.
    for (const QPointer<InsightsCard> &frame : waiting)
        connect(frame.data(), &InsightsCard::bodyChanged, standIn, showOnceFilled);
}

// Static, with a guarded pointer and its own copy of the arguments, because the screen may be
// closed while the lexicon is being asked. self is used freely before the wait and tested again
// after it. A lexeme wins when the route names both a lexeme and a topic.
QCoro::Task<> InsightsScreen::_resolveSeed(QPointer<InsightsScreen> self, InsightsScreenArgs args)
{
    std::optional<InsightsSeed> seed;
    if (args.strong && !args.strong->isEmpty()) {
        LexiconStrongLookup *lexicon = self->_services.lexicon;
        std::optional<LexiconEntryRecord> entry;
        try {
            QCoro::Task<std::optional<LexiconEntryRecord>> lookup = insightsLexeme(lexicon, *args.strong);
            entry = co_await std::move(lookup);
        } catch (...) {
        }
        // A failed lookup, a missing entry and a blank lemma all end the same way: the key itself
        // becomes the label, so "H7225" is shown as "H7225".
        const QString lemma = entry && entry->lemma ? entry->lemma->trimmed() : QString();
        seed = InsightsSeed{InsightsSeed::Kind::lexeme, *args.strong, lemma.isEmpty() ? *args.strong : lemma};
    } else if (args.topic && !args.topic->isEmpty()) {
        const QList<Topic> topics = self->_services.topics ? self->_services.topics() : QList<Topic>();
        seed = InsightsSeed{InsightsSeed::Kind::topic, *args.topic, topicLabelFrom(topics, *args.topic)};
    }
    if (seed && self) {
        self->_seed = std::move(seed);
        self->_refresh();
    }
}

// Only this path reports a scope switch; _setChapter() does not. _chapter is left alone, so the
// scope bar still receives the last chosen chapter while the whole book is shown.
void InsightsScreen::_setScope(const InsightsScope &scope)
{
    InsightsTelemetry::instance().scopeShown(scope.isWholeBook());
    _scope = scope;
    _refresh();
}

void InsightsScreen::_setChapter(int chapter)
{
    _chapter = chapter;
    _scope = _scope.withChapter(chapter);
    _refresh();
}

// Repeatable at any time after construction: it pushes the full state on each call and does not
// work out what changed. A stored seed is handed to the frequency card again each time.
void InsightsScreen::_refresh()
{
    _header->setTitle(title());
    _scopeBar->setScope(_scope, _chapter, BibleCanon::instance().chapterCount(_args.bookId));
    _topicMap->setScope(_scope, scopeLabel());
    _frequency->setScope(_scope, scopeLabel());
    _topTerms->setScope(_scope, scopeLabel());
    _verses->setScope(_scope, scopeLabel());
    _coverage->setScope(_scope, scopeLabel(), title());
    _editions->setScope(_scope, scopeLabel());
    _witnessMap->setScope(_scope, scopeLabel());
    // The frequency card waits for the route's seed before it follows it.
    if (_seed)
        _frequency->setFocus(_seed->kind == InsightsSeed::Kind::lexeme
                                 ? FrequencySeed::ofLemma(_seed->key, _seed->label)
                                 : FrequencySeed::ofTopic(_seed->key, _seed->label));
}

void InsightsScreen::_startSectionTelemetry()
{
    InsightsTelemetry &telemetry = InsightsTelemetry::instance();
    if (!telemetry.isEnabled() || _args.companion)
        return;
    _tracking = true;
    // Leaving is reported only on the step from active to inactive, so moving on through further
    // inactive states does not report it twice.
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
        const bool active = state == AppLifecycleState::resumed;
        if (!active && _active)
            InsightsTelemetry::instance().pageLeft();
        _active = active;
    });
    telemetry.pageOpened(_args.bookId, _scope.isWholeBook());
    connect(&_sectionTimer, &QTimer::timeout, this, [this] { _sectionTick(); });
    // The interval must agree with the 1000 that _sectionTick() passes on as the time seen.
    _sectionTimer.start(1000);
    // The filter sits on the application because mouse releases go to the child widgets inside the
    // cards, not to this screen.
    qApp->installEventFilter(this);
}

// A screen without a router has no route to lose and counts as current.
bool InsightsScreen::_routeIsCurrent() const
{
    return !_services.router || _services.router->location() == _location;
}

QStringList InsightsScreen::sectionsInView() const
{
    QStringList seen;
    QWidget *viewport = _scroll->viewport();
    const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    for (const QString &key : InsightsTelemetry::kSectionKeys) {
        QWidget *card = _sections.value(key);
        if (!card || !card->isVisible())
            continue;
        const QRect box(card->mapToGlobal(QPoint(0, 0)), card->size());
        const QRect overlap = view.intersected(box);
        // Half of the smaller height is required. In a view 800 high, a card of 300 needs 150
        // visible, and one of 1200 needs 400; measured by its own height alone, a very tall card
        // could never count.
        if (overlap.height() > 0 && overlap.height() >= std::min(box.height(), view.height()) / 2.0)
            seen.push_back(key);
    }
    return seen;
}

void InsightsScreen::_sectionTick()
{
    // An idle second is still reported, with no sections and no time.
    if (!_active || !_routeIsCurrent() || !isVisible()) {
        InsightsTelemetry::instance().sectionsSeen({}, 0);
        return;
    }
    InsightsTelemetry::instance().sectionsSeen(sectionsInView(), 1000);
}

bool InsightsScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && _tracking) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *release = static_cast<QMouseEvent *>(event);
        // A release passed on to a parent is the same touch.
        if (widget && isAncestorOf(widget) && release->timestamp() != _lastRelease) {
            _lastRelease = release->timestamp();
            const QPoint global = release->globalPosition().toPoint();
            // The release position decides the section, not the widget that received the event.
            // The first matching key ends the search, so one release counts for at most one
            // section.
            for (const QString &key : InsightsTelemetry::kSectionKeys) {
                QWidget *card = _sections.value(key);
                if (card && card->isVisible() && QRect(card->mapToGlobal(QPoint(0, 0)), card->size()).contains(global)) {
                    InsightsTelemetry::instance().sectionTouched(key);
                    break;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Aims again on each tick because cards above the target may still change height as they fill. A
// tick also counts while the column is hidden behind the loading ring. The eleventh tick stops the
// timer.
void InsightsScreen::_focusTick()
{
    if (++_focusTicks > kInsightsFocusTicks) {
        _focusTimer.stop();
        return;
    }
    QWidget *card = _args.focus ? sectionCard(*_args.focus) : nullptr;
    if (!card || !card->isVisible())
        return;
    QScrollBar *bar = _scroll->verticalScrollBar();
    // Measured within the scrolled content, so the value does not depend on the current scroll
    // position.
    const int top = card->mapTo(_scroll->widget(), QPoint(0, 0)).y();
    // A card near the end cannot reach the top of the view. With its top at 1900 and a maximum of
    // 1500 the target is 1500, and once the bar is there the next tick does nothing.
    const int target = std::clamp(top, bar->minimum(), bar->maximum());
    if (target == bar->value() || _scrollAnimation->isAnimating())
        return;
    // Starts from where the bar is now, since it may have moved since the last animation and would
    // otherwise jump.
    _scrollAnimation->setValue(bar->value());
    _scrollAnimation->animateTo(target, kInsightsFocusScroll);
}

} // namespace lectorio
