#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"

#include "services/bible/reader/bible_reader_location.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "features/passage_picker/presentation/widgets/passage_picker_book_list.h"
#include "features/passage_picker/presentation/widgets/passage_picker_flight.h"
#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "features/passage_picker/presentation/widgets/passage_picker_sub_selector.h"
#include "services/insights/book_term_scan.h"
#include "platform/motion_preference.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kPickerFlightMs{360};
constexpr std::chrono::milliseconds kPickerGridScrollMs{280};
constexpr int kPickerFlightTitleGap = 16;
constexpr int kPickerCloseInset = 12;

// Lays out what was just built, so that its scroll ranges are known.
void settleLayouts() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

} // namespace

BiblePassagePicker::BiblePassagePicker(PassagePickerEnvironment environment, PassagePickerStart start,
                                       std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent), _environment(std::move(environment)), _start(std::move(start)),
      _dismissSheet(std::move(dismiss)), _flight(new AnimationController(kPickerFlightMs, this)),
      _gridScroll(new AnimationController(kPickerGridScrollMs, this))
{
    setObjectName(QStringLiteral("BiblePassagePicker"));
    connect(_flight, &AnimationController::valueChanged, this, [this](double value) {
        if (_flying)
            _flying->setProgress(value);
        if (value >= 1.0 && _flightRun)
            _finishFlight();
    });
    connect(_gridScroll, &AnimationController::valueChanged, this, [this](double value) {
        if (!_bookList)
            return;
        const double at = _gridScrollFrom + (_gridScrollTo - _gridScrollFrom) * value;
        _bookList->scrollArea()->verticalScrollBar()->setValue(int(std::lround(at)));
    });
    if (_environment.services)
        // Another setting of the store (the second translation, a sign-out's reload) leaves the
        // books as they are: rebuilding them would take a chip from under a press.
        connect(&_environment.services->translationStore(), &TranslationStore::changed, this, [this] {
            if (translationId() != _builtTranslation)
                _rebuild();
        });
    _rebuild();
    if (_start.search)
        _openSearch();
}

BiblePassagePicker::~BiblePassagePicker() = default;

PickerBookList *BiblePassagePicker::bookList() const { return _bookList; }
PickerSubSelectorView *BiblePassagePicker::subSelector() const { return _subSelector; }
BibleSearchView *BiblePassagePicker::searchView() const { return _search; }
PickerRoundButton *BiblePassagePicker::stageCloseButton() const { return _stageClose; }
PickerFlyingNumber *BiblePassagePicker::flyingNumber() const { return _flying; }

QString BiblePassagePicker::translationId() const
{
    if (_environment.readingTranslation)
        return _environment.readingTranslation();
    return _environment.services ? _environment.services->translationStore().translationId() : QStringLiteral("kjv");
}

int BiblePassagePicker::preferredHeight() const
{
    if (_bookList)
        return _bookList->preferredHeight();
    if (_subSelector)
        return _subSelector->preferredHeight();
    if (_search)
        return _searchStageHeight();
    return _view ? _view->sizeHint().height() : 0;
}

void BiblePassagePicker::_updateState(const std::function<void(PassagePickerState &)> &change)
{
    change(_state);
    _rebuild();
}

void BiblePassagePicker::_rebuild()
{
    const QString translation = translationId();
    // The search keeps its query and results while the sheet rebuilds around it.
    if (_state.stage == PickerStage::search && _search && _search->controller().translationId() == translation)
        return;
    if (_bookList)
        _listScroll = _bookList->scrollArea()->verticalScrollBar()->value();
    const int stageScroll = _subSelector ? _subSelector->scrollArea()->verticalScrollBar()->value() : 0;
    const bool sameSubStage = _subSelector && (_state.stage == PickerStage::chapters || _state.stage == PickerStage::verses);
    // What is replaced may be running the tap that got here.
    for (QWidget *old : {_view.data(), static_cast<QWidget *>(_stageClose.data())})
        hideAndDeleteLater(old);
    _bookList = nullptr;
    _subSelector = nullptr;
    _search = nullptr;
    _stageClose = nullptr;
    _builtTranslation = translation;
    _view = _buildStage(translation);
    _view->setParent(this);
    _view->show();
    if (_subSelector) {
        _stageClose = PickerRoundButton::close([this] { _dismiss(); }, this);
        _stageClose->show();
    }
    _placeChildren();
    settleLayouts();
    if (_bookList)
        _bookList->scrollArea()->verticalScrollBar()->setValue(_listScroll);
    if (_subSelector && sameSubStage)
        _subSelector->scrollArea()->verticalScrollBar()->setValue(stageScroll);
    _takeKeys();
    if (_flying)
        _flying->raise();
    Q_EMIT preferredHeightChanged();
}

QWidget *BiblePassagePicker::_buildStage(const QString &translationId)
{
    const BibleIndex *index = _environment.source.index ? _environment.source.index(translationId) : nullptr;
    if (!index) {
        if (!_indexTried.contains(translationId) && _environment.source.loadIndex) {
            _indexTried.insert(translationId);
            _indexLoading.insert(translationId);
            startDetached(_loadIndex(this, translationId));
        }
        return _buildIndexNotice(_indexLoading.contains(translationId));
    }
    const PickerBooks books = pickerBooks(index->books);
    switch (_state.stage) {
    case PickerStage::list:
        return _buildBookList(translationId, books);
    case PickerStage::chapters:
    case PickerStage::verses:
        return _buildSubSelector(translationId, books);
    case PickerStage::search:
        return _buildSearchStage(translationId);
    }
    return _buildBookList(translationId, books);
}

QWidget *BiblePassagePicker::_buildBookList(const QString &translationId, const PickerBooks &books)
{
    PickerBookListActions actions{
        .openSearch = [this] { _openSearch(); },
        .dismiss = [this] { _dismiss(); },
        .openLocationChapters =
            [this, translationId] {
                if (const std::optional<PickerLocation> place = _state.location(_start))
                    _openChapterStage(translationId, place->bookId);
            },
        .openLocationVerses =
            [this, translationId] {
                if (const std::optional<PickerLocation> place = _state.location(_start))
                    _openVerseStage(translationId, place->bookId, place->chapter.value_or(1), false);
            },
        .toggleSection =
            [this](bool oldTestament) {
                _updateState([oldTestament](PassagePickerState &state) {
                    bool &expanded = oldTestament ? state.oldTestamentExpanded : state.newTestamentExpanded;
                    expanded = !expanded;
                });
            },
        .selectBook = [this, translationId](const QString &bookId) { _selectBook(bookId, translationId); },
        .selectChapter = [this](int chapter) { _selectChapter(chapter); },
        .selectVerse = [this, translationId](int verse) { _navigateToVerse(translationId, verse); },
    };
    _bookList = new PickerBookList(_state, books, _start, actions);
    return _bookList;
}

QWidget *BiblePassagePicker::_buildSubSelector(const QString &translationId, const PickerBooks &books)
{
    const PickerStageView view = _state.stageView(books);
    PickerSubSelectorSpec spec{.title = view.title,
                               .label = view.label,
                               .numberCount = view.numberCount,
                               .loading = view.loading,
                               .failed = view.failed};
    PickerSubSelectorActions actions{.back = [this] { _closeSubStage(); },
                                     .retry = [this, translationId] {
                                         if (_state.retryStageCounts() && _state.stageBookId) {
                                             const QString bookId = *_state.stageBookId;
                                             _rebuild();
                                             _loadSubCounts(bookId, translationId);
                                         }
                                     }};
    if (_state.stage == PickerStage::chapters) {
        const QString bookId = _state.stageBookId.value_or(QString());
        if (_flightRun)
            spec.hiddenNumber = _flightRun->number;
        if (BookTermScan::hasCorpus(bookId)) {
            const BibleBookMeta *book = books.find(bookId);
            spec.insights = PickerInsightsLink{bookId, book ? book->name : QString()};
        }
        actions.numberTapped = [this, translationId, bookId](int chapter, QPoint centre) {
            _startChapterFlight(translationId, bookId, chapter, centre);
        };
        actions.openInsights = [this, bookId] { _openInsights(bookId); };
    } else {
        actions.numberTapped = [this, translationId](int verse, QPoint) { _navigateTo(translationId, verse); };
    }
    _subSelector = new PickerSubSelectorView(spec, actions);
    return _subSelector;
}

QWidget *BiblePassagePicker::_buildSearchStage(const QString &translationId)
{
    BibleSearchViewActions actions;
    actions.onBack = [this] { _closeSearch(); };
    actions.onOpen = [this](const QString &translation, const QString &bookId, int chapter, int verse) {
        _go(translation, bookId, chapter, verse);
    };
    _search = BibleSearchView::create(*_environment.services, translationId, std::move(actions),
                                      PickerRoundButton::close([this] { _dismiss(); }));
    _search->setFixedHeight(_searchStageHeight());
    return _search;
}

// A picker opened straight at its search is built before it is in the window:
// the height is taken again from the window it is placed in.
int BiblePassagePicker::_searchStageHeight() const { return passagePickerSearchHeight(window()->height()); }

QWidget *BiblePassagePicker::_buildIndexNotice(bool loading)
{
    auto *notice = new QWidget;
    notice->setObjectName(QStringLiteral("PickerIndexNotice"));
    auto *layout = paddedRow(notice, QMargins(20, 16, 12, 16), 12);
    if (loading) {
        layout->addWidget(pickerProgress(), 1);
    } else {
        layout->addWidget(new KitText(QStringLiteral("Unable to load Bible data."),
                                      {.font = kitFont(15), .colour = &AppColors::textMuted, .wrap = false}),
                          1, Qt::AlignVCenter);
    }
    layout->addWidget(PickerRoundButton::close([this] { _dismiss(); }), 0, Qt::AlignTop);
    return notice;
}

void BiblePassagePicker::resizeEvent(QResizeEvent *) { _placeChildren(); }

// Built hidden, the stage could not take the keys yet.
void BiblePassagePicker::showEvent(QShowEvent *) { _takeKeys(); }

// The search field has the keys, or in the book list the field that opens it.
void BiblePassagePicker::_takeKeys()
{
    if (_search)
        _search->field()->setFocus(Qt::OtherFocusReason);
    else if (_bookList && _bookList->searchEntry())
        _bookList->searchEntry()->setFocus(Qt::OtherFocusReason);
}

// What is typed in the book list is a search: the search opens with it.
void BiblePassagePicker::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
                           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (_state.stage != PickerStage::list || !_bookList || !printable) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    _openSearch();
    if (_search)
        _search->field()->insert(typed);
}

void BiblePassagePicker::_placeChildren()
{
    if (_search && _search->height() != _searchStageHeight())
        _search->setFixedHeight(_searchStageHeight());
    if (_view)
        _view->setGeometry(rect());
    if (_stageClose)
        _stageClose->move(width() - PickerRoundButton::kSize - kPickerCloseInset, kPickerCloseInset);
    if (_stageClose)
        _stageClose->raise();
    if (_flying) {
        _flying->setGeometry(rect());
        _flying->raise();
    }
}

void BiblePassagePicker::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const CornerRadii corners{0, 0, kCornerRadius, kCornerRadius};
    painter.fillPath(roundedPath(QRectF(rect()), corners), AppColors::surface());
}

void BiblePassagePicker::_selectBook(const QString &bookId, const QString &translationId)
{
    bool load = false;
    _updateState([&](PassagePickerState &state) { load = state.selectBook(bookId); });
    if (load)
        startDetached(_loadCounts(this, bookId, translationId, CountsFor::bookList));
}

void BiblePassagePicker::_selectChapter(int chapter)
{
    _updateState([chapter](PassagePickerState &state) { state.selectChapter(chapter); });
    QTimer::singleShot(0, this, [this] { _scrollVerseCardIntoView(); });
}

void BiblePassagePicker::_scrollVerseCardIntoView()
{
    if (!_bookList || !_bookList->verseCard() || !_bookList->verseCard()->isVisible())
        return;
    QScrollBar *bar = _bookList->scrollArea()->verticalScrollBar();
    const int top = _bookList->verseCard()->mapTo(_bookList->scrollArea()->widget(), QPoint()).y();
    _gridScrollFrom = bar->value();
    _gridScrollTo = std::clamp(top, bar->minimum(), bar->maximum());
    _gridScroll->setValue(0.0);
    _gridScroll->animateTo(1.0, motionDuration(kPickerGridScrollMs), easeOutCubicCurve());
}

void BiblePassagePicker::_openChapterStage(const QString &translationId, const QString &bookId)
{
    bool load = false;
    _updateState([&](PassagePickerState &state) { load = state.openChapterStage(bookId); });
    if (load)
        _loadSubCounts(bookId, translationId);
}

void BiblePassagePicker::_openVerseStage(const QString &translationId, const QString &bookId, int chapter,
                                         bool fromChapters)
{
    bool load = false;
    _updateState([&](PassagePickerState &state) { load = state.openVerseStage(bookId, chapter, fromChapters); });
    if (load)
        _loadSubCounts(bookId, translationId);
}

void BiblePassagePicker::_loadSubCounts(const QString &bookId, const QString &translationId)
{
    startDetached(_loadCounts(this, bookId, translationId, CountsFor::stages));
}

void BiblePassagePicker::_startChapterFlight(const QString &translationId, const QString &bookId, int chapter,
                                             QPoint tapPoint)
{
    KitText *title = _subSelector ? _subSelector->title() : nullptr;
    if (_flightRun || !title || !title->isVisible() || tapPoint.isNull()) {
        if (!_flightRun)
            _openVerseStage(translationId, bookId, chapter, true);
        return;
    }
    const QPoint target = title->mapTo(window(), QPoint(title->width(), title->height() / 2));
    const PickerFlightPath path{.number = chapter,
                                .start = QPointF(mapFrom(window(), tapPoint)),
                                .end = QPointF(mapFrom(window(), target)) + QPointF(kPickerFlightTitleGap, 0)};
    _flightRun = Flight{chapter, translationId, bookId};
    _subSelector->setHiddenNumber(chapter);
    _flying = new PickerFlyingNumber(path, this);
    _flying->show();
    _placeChildren();
    _flight->setValue(0.0);
    _flight->setDuration(motionDuration(kPickerFlightMs));
    _flight->forward();
}

void BiblePassagePicker::_finishFlight()
{
    const std::optional<Flight> run = std::exchange(_flightRun, std::nullopt);
    hideAndDeleteLater(std::exchange(_flying, nullptr));
    if (run && !run->translationId.isEmpty() && !run->bookId.isEmpty() && run->number > 0)
        _openVerseStage(run->translationId, run->bookId, run->number, true);
}

void BiblePassagePicker::_closeSubStage()
{
    _updateState([](PassagePickerState &state) { state.closeSubStage(); });
}

void BiblePassagePicker::_dismiss()
{
    if (_dismissSheet)
        _dismissSheet();
}

void BiblePassagePicker::_go(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    const QPointer<Router> router = _environment.router;
    _dismiss();
    if (router)
        router->go(bibleVerseLocation(bookId, chapter, verse, {.translationId = translationId}));
}

void BiblePassagePicker::_navigateTo(const QString &translationId, int verse)
{
    if (_state.stageBookId)
        _go(translationId, *_state.stageBookId, _state.stageChapter, verse);
}

void BiblePassagePicker::_navigateToVerse(const QString &translationId, int verse)
{
    if (_state.expandedBookId && _state.chosenChapter)
        _go(translationId, *_state.expandedBookId, *_state.chosenChapter, verse);
}

void BiblePassagePicker::_openSearch()
{
    _updateState([](PassagePickerState &state) { state.openSearch(); });
}

void BiblePassagePicker::_closeSearch()
{
    _updateState([](PassagePickerState &state) { state.closeSearch(); });
}

void BiblePassagePicker::_openInsights(const QString &bookId)
{
    const QPointer<Router> router = _environment.router;
    _dismiss();
    if (router)
        router->push(QStringLiteral("/insights/") + bookId);
}

QCoro::Task<> BiblePassagePicker::_loadCounts(QPointer<BiblePassagePicker> picker, QString bookId,
                                              QString translationId, CountsFor target)
{
    if (!picker)
        co_return;
    std::optional<QList<int>> counts;
    try {
        QCoro::Task<QList<int>> load = picker->_environment.source.chapterVerseCounts(bookId, translationId);
        counts = co_await std::move(load);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] chapters of" << bookId << "not loaded:" << error.what();
    }
    if (!picker)
        co_return;
    picker->_updateState([&](PassagePickerState &state) {
        if (target == CountsFor::bookList)
            counts ? state.inlineCountsLoaded(bookId, std::move(*counts)) : state.inlineCountsFailed(bookId);
        else
            counts ? state.stageCountsLoaded(bookId, std::move(*counts)) : state.stageCountsFailed(bookId);
    });
}

QCoro::Task<> BiblePassagePicker::_loadIndex(QPointer<BiblePassagePicker> picker, QString translationId)
{
    if (!picker)
        co_return;
    try {
        QCoro::Task<bool> load = picker->_environment.source.loadIndex(translationId);
        (void)co_await std::move(load);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] book list of" << translationId << "not loaded:" << error.what();
    }
    if (!picker)
        co_return;
    picker->_indexLoading.remove(translationId);
    picker->_rebuild();
}

} // namespace lectorio
