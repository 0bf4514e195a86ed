/*
 * Loads a chapter in the current translation, cuts it to the wanted verses and shows it with its
 * reading controls, either inline or in a full-screen page. In the inline view a change of
 * translation runs _syncTranslation, which points the listening coordinator at the new text and
 * starts a load; a generation count drops answers that arrive for an older one. Each new content
 * first clears the last. The full-screen page instead keeps the translation it opened with. In
 * both, a tracker turns the verse list's scroll position into the value of the progress bar.
 */
#include "features/devotional/presentation/widgets/devotional_passage_view.h"

#include "constants/canon_divisions.h"
#include "features/listening/application/bible_listen_coordinator.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "services/devotional/progress/devotional_passage_focus.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "features/devotional/presentation/widgets/devotional_listen_button.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "shared/navigation/page_leave.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "shared/widgets/layout/discard_later.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Half a percent: on a bar 300 wide, a step of 1.5 pixels.
constexpr double kProgressRedrawStep = 0.005;

QWidget *passageMessage(const QString &text)
{
    auto *message = new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                       .alignment = Qt::AlignCenter});
    message->setObjectName(QStringLiteral("DevotionalPassageUnavailable"));
    return message;
}

// The accent of the fill, darkened where it would vanish on the track.
QColor progressFillColour()
{
    const QColor primary = AppColors::primary();
    const QColor track = AppColors::border();
    // Compares HSL lightness. An accent of 0.6 on a track of 0.5 differs by only 0.1, so it is
    // darkened; one of 0.4 on the same track is lightened. Moving away from the middle this way
    // keeps light accents from turning lighter still.
    if (std::abs(primary.lightnessF() - track.lightnessF()) < 0.25)
        return primary.lightnessF() > 0.5 ? primary.darker(160) : primary.lighter(160);
    return primary;
}

// Without a store the pill starts off and its press does nothing. The press handler holds the
// store weakly, as the pill may outlast it.
LexiconUnderlinePill *underlinePillFor(const DevotionalScriptureServices &services, const QString &bookId)
{
    QPointer<LexiconUnderlineStore> store = services.listening.underlines;
    auto *pill = new LexiconUnderlinePill(store && store->pinned(), [store] {
        if (store)
            store->toggle();
    }, devotionalUnderlineGlyph(bookId));
    pill->setObjectName(QStringLiteral("DevotionalUnderlinePill"));
    if (store)
        QObject::connect(store, &LexiconUnderlineStore::changed, pill, [pill, store, bookId] {
            pill->setOn(store->pinned(), devotionalUnderlineGlyph(bookId));
        });
    return pill;
}

// The full-screen reader of the passage, over the window.
class DevotionalPassageReaderPage final : public ModalOverlay {
public:
    DevotionalPassageReaderPage(QWidget *host, DevotionalScriptureServices services, DevotionalPassageOptions options,
                                std::shared_ptr<ModalSheetOutcome> outcome)
        : ModalOverlay(host, std::chrono::milliseconds(220), QEasingCurve::OutCubic, std::move(outcome)),
          _services(std::move(services)), _options(std::move(options)),
          _translationId(_services.translationId()), _page(new QWidget(this))
    {
        setObjectName(QStringLiteral("DevotionalPassageReader"));
        _page->setObjectName(QStringLiteral("DevotionalPassageReaderPage"));
        auto *column = paddedColumn(_page, QMargins(16, 8, 16, 16), 8);
        auto *header = new QHBoxLayout;
        header->setSpacing(6);
        auto *close = new PaintedIconButton(QSize(40, 40),
                                            {.icon = QStringLiteral("close"), .iconSize = 22,
                                             .iconColour = AppColors::text()},
                                            [this] { this->close(); });
        close->setTip(QStringLiteral("Close"));
        header->addWidget(close);
        auto *title = new KitText(devotionalBookName(*_services.listening.text, _options.bookId, _translationId) +
                                      u' ' + QString::number(_options.chapter),
                                  {.font = kitFont(18, 800), .colour = &AppColors::text, .wrap = false});
        title->setObjectName(QStringLiteral("DevotionalPassageReaderTitle"));
        header->addWidget(title, 1, Qt::AlignVCenter);
        // No open callback is given here, because the reader is already on screen.
        header->addWidget(new DevotionalListenButton(_services.listening, _translationId, _options.bookId,
                                                     _options.chapter),
                          0, Qt::AlignVCenter);
        header->addWidget(underlinePillFor(_services, _options.bookId), 0, Qt::AlignVCenter);
        // Spare room at the right end of the header, which place() shows only outside the desktop
        // shell.
        _gap = new QWidget;
        _gap->setFixedWidth(52);
        header->addWidget(_gap);
        column->addLayout(header);
        _bar = new DevotionalReadingProgressBar;
        column->addWidget(_bar);
        _body = new QVBoxLayout;
        column->addLayout(_body, 1);
        // Text that is already at hand is shown at once, without a loading ring flashing by.
        if (const std::optional<QList<BibleVerseData>> verses =
                _services.listening.text->getChapterVersesSync(_options.bookId, _options.chapter, _translationId))
            _showVerses(*verses);
        else {
            _content = centredLoadingRing();
            _body->addWidget(_content, 1);
            startDetached(_load(QPointer<QWidget>(this)));
        }
        // place() works on _page and _gap, so the overlay opens only after both exist.
        open();
    }

    [[nodiscard]] DevotionalVerseList *list() const { return _list; }

protected:
    void place() override
    {
        setGeometry(parentWidget()->rect());
        const double shown = transition().value();
        // The page rises into place from 48 pixels below: halfway through the transition it sits
        // 24 pixels down.
        _page->setGeometry(0, int(std::lround((1 - shown) * 48)), width(), height());
        _gap->setVisible(!useDesktopShell(ShellMetrics::of(this)));
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor background = AppColors::scaffold();
        // The backdrop fades in along with the slide. setAlphaF accepts only 0 to 1, hence the
        // clamp.
        background.setAlphaF(std::clamp(transition().value(), 0.0, 1.0));
        painter.fillRect(rect(), background);
    }

    // Escape puts the reader away, as its close button does.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Escape) {
            ModalOverlay::keyPressEvent(event);
            return;
        }
        event->accept();
        close();
    }

private:
    // Runs directly up to the co_await, while the page still exists. What the request needs is
    // copied out first, and the page is reached again only through the QPointer.
    static QCoro::Task<> _load(QPointer<QWidget> self)
    {
        auto *page = static_cast<DevotionalPassageReaderPage *>(self.data());
        const QString book = page->_options.bookId;
        const int chapter = page->_options.chapter;
        const QString translation = page->_translationId;
        BibleJsonService &text = *page->_services.listening.text;
        QList<BibleVerseData> verses;
        try {
            verses = co_await text.getChapterVerses(book, chapter, translation);
        } catch (const std::exception &) {
            // A failed load ends up as an empty list, which _showVerses turns into the unavailable
            // message.
            verses.clear();
        }
        if (self)
            static_cast<DevotionalPassageReaderPage *>(self.data())->_showVerses(verses);
    }

    void _showVerses(const QList<BibleVerseData> &verses)
    {
        // Only the waiting path has a ring to remove; when the verses came synchronously, _content
        // is still null.
        if (_content) {
            _body->removeWidget(_content);
            _content->deleteLater();
        }
        if (verses.isEmpty()) {
            _content = passageMessage(DevotionalPassageView::kUnavailable);
            _body->addWidget(_content, 1);
            return;
        }
        // The same verse range as inline, in larger text and without a tap handler for verses.
        _list = new DevotionalVerseList(_services, {.verses = focusVerses(verses, _options.firstVerse, _options.lastVerse),
                                                    .textSize = 19,
                                                    .translationId = _translationId,
                                                    .bookId = _options.bookId,
                                                    .chapter = _options.chapter});
        _content = _list;
        _body->addWidget(_content, 1);
        auto *tracker = new DevotionalProgressTracker(_list, _bar, this);
        tracker->measureAfterFirstFrame();
    }

    DevotionalScriptureServices _services;
    DevotionalPassageOptions _options;
    QString _translationId;
    QWidget *_page;
    QWidget *_gap = nullptr;
    DevotionalReadingProgressBar *_bar = nullptr;
    QVBoxLayout *_body = nullptr;
    QWidget *_content = nullptr;
    DevotionalVerseList *_list = nullptr;
};

} // namespace

QString devotionalUnderlineGlyph(const QString &bookId)
{
    // Books of canon group 1 get the Greek alpha, the others the Hebrew alef.
    return canonDivisionGroup(divisionForBookId(bookId)) == 1 ? QStringLiteral("\u03B1") : QStringLiteral("\u05D0");
}

DevotionalReadingProgressBar::DevotionalReadingProgressBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalReadingProgress"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalReadingProgressBar::setProgress(double progress)
{
    // The clamp lets paintEvent multiply by the width without running past the track.
    _progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void DevotionalReadingProgressBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF track(0, 0, width(), height());
    paintPill(painter, track, AppColors::border());
    // A fill narrower than the bar's height could not keep its round ends, so the smallest
    // progress shows as a dot. At exactly 0 nothing is drawn over the track.
    if (_progress > 0)
        paintPill(painter, QRectF(0, 0, std::max(double(height()), width() * _progress), height()),
                  progressFillColour());
}

DevotionalProgressTracker::DevotionalProgressTracker(DevotionalVerseList *list, DevotionalReadingProgressBar *bar,
                                                     QObject *parent)
    : QObject(parent), _list(list), _bar(bar)
{
    QScrollBar *scroll = list->verticalScrollBar();
    connect(scroll, &QScrollBar::valueChanged, this, &DevotionalProgressTracker::measure);
    // The range changes when the list is laid out or resized, which alters the progress even if
    // the position stays the same.
    connect(scroll, &QScrollBar::rangeChanged, this, &DevotionalProgressTracker::measure);
}

void DevotionalProgressTracker::measure()
{
    // A hidden list may have no scroll range yet, and the rule below would then take it for fully
    // read.
    if (!_list || !_bar || !_list->isVisible())
        return;
    const QScrollBar *scroll = _list->verticalScrollBar();
    // Position 150 of 600 gives 0.25. A passage that fits without scrolling counts as read to the
    // end, and this also avoids a division by zero.
    const double progress =
        scroll->maximum() > 0 ? std::clamp(double(scroll->value()) / scroll->maximum(), 0.0, 1.0) : 1.0;
    // The comparison is with the value the bar holds, not with the last measurement, so many tiny
    // scroll steps add up to a redraw instead of being lost.
    if (std::abs(progress - _bar->progress()) > kProgressRedrawStep)
        _bar->setProgress(progress);
}

// Takes the first reading once the list is on screen. A hidden list is watched for its show event,
// which leads back here; a visible one is measured in a deferred call, after the current work has
// finished.
void DevotionalProgressTracker::measureAfterFirstFrame()
{
    _measured = false;
    if (_list && !_list->isVisible()) {
        _watched = _list.data();
        _list->installEventFilter(this);
        return;
    }
    deferCall(this, [this] {
        _measured = true;
        measure();
    });
}

bool DevotionalProgressTracker::eventFilter(QObject *watched, QEvent *event)
{
    // The list's first frame comes after it is shown.
    // Compared as a plain object: the list may be part-way through its destruction.
    if (event->type() == QEvent::Show && watched == _watched) {
        // Removed before the next call, so one wait reacts to one show event. Qt already counts
        // the widget as visible when it sends that event, so the call takes the deferred branch.
        watched->removeEventFilter(this);
        measureAfterFirstFrame();
    }
    // The event is passed on, not consumed, so the list still handles being shown.
    return QObject::eventFilter(watched, event);
}

DevotionalPassageView::DevotionalPassageView(DevotionalScriptureServices services, DevotionalPassageOptions options,
                                             QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _options(std::move(options)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DevotionalPassageView"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    if (_services.translations)
        connect(_services.translations, &TranslationStore::changed, this, &DevotionalPassageView::_syncTranslation);
    if (_services.listening.underlines)
        connect(_services.listening.underlines, &LexiconUnderlineStore::changed, this, [this] {
            // The band is looked up by name each time because _showPassage builds a new one with
            // each passage; a stored pointer would go stale.
            if (QWidget *band = findChild<QWidget *>(QStringLiteral("DevotionalUnderlineHint")))
                band->setVisible(_services.listening.underlines->hintVisible());
        });
    // Performs the first load through the same path as later changes of translation.
    _syncTranslation();
}

// Defined here, where BibleListenCoordinator is a complete type, as deleting the owned coordinator
// requires.
DevotionalPassageView::~DevotionalPassageView() = default;

void DevotionalPassageView::_syncTranslation()
{
    const QString translation = _services.translationId();
    // The store may signal for other reasons. Stopping here keeps the passage and its scroll
    // position when the translation is the same.
    if (translation == _translationId)
        return;
    _translationId = translation;
    // Listening needs both the switch and the player; without either, the passage is still shown
    // and no coordinator is made. It is created once and afterwards only pointed at the new
    // translation, so its connection and the leave hook are also set up just once.
    if (_services.listening.listen && _services.listening.player) {
        if (_coordinator)
            _coordinator->setPassage(_translationId, _options.bookId, _options.chapter);
        else {
            _coordinator = std::make_unique<BibleListenCoordinator>(*_services.listening.text,
                                                                    *_services.listening.listen,
                                                                    *_services.listening.player, _translationId,
                                                                    _options.bookId, _options.chapter);
            connect(_coordinator.get(), &BibleListenCoordinator::cannotPlay, this,
                    [this](const QString &message) { startDetached(showSnackBar(this, message)); });
            whenPageLeaves(this, [this] { _coordinator->leave(); });
        }
    }
    _startLoad();
}

void DevotionalPassageView::_startLoad()
{
    // Raised even when the text is at hand. If load 3 is still waiting and the new translation
    // shows at once as 4, the late answer carries 3 and is dropped.
    const int generation = ++_generation;
    if (const std::optional<QList<BibleVerseData>> verses =
            _services.listening.text->getChapterVersesSync(_options.bookId, _options.chapter, _translationId)) {
        _showPassage(*verses);
        return;
    }
    _showMessage(centredLoadingRing(), QStringLiteral("loading"));
    startDetached(_load(QPointer<DevotionalPassageView>(this), _translationId, generation));
}

QCoro::Task<> DevotionalPassageView::_load(QPointer<DevotionalPassageView> self, QString translation, int generation)
{
    // Nothing has suspended yet, so self is still valid here. After the co_await it has to be
    // checked again.
    const QString book = self->_options.bookId;
    const int chapter = self->_options.chapter;
    BibleJsonService &text = *self->_services.listening.text;
    QList<BibleVerseData> verses;
    try {
        verses = co_await text.getChapterVerses(book, chapter, translation);
    } catch (const std::exception &) {
        // An error and an empty chapter both lead to the unavailable message.
        verses.clear();
    }
    // A newer translation's load replaced this one.
    if (!self || self->_generation != generation)
        co_return;
    if (verses.isEmpty())
        self->_showMessage(passageMessage(kUnavailable), QStringLiteral("unavailable"));
    else
        self->_showPassage(verses);
}

void DevotionalPassageView::_clear()
{
    // Deletion is put off because a control inside the old content, such as the translation pill,
    // can be what set off the change and may still be handling its press.
    discardWidgetLater(_content);
    _content = nullptr;
    // These all point into the content just discarded. The tracker is a child of that content and
    // goes with it.
    _list = nullptr;
    _bar = nullptr;
    _pill = nullptr;
    _underline = nullptr;
    _tracker = nullptr;
    _shown.clear();
}

// Takes over the given widget, which must be newly made, as _clear discards the one shown before.
void DevotionalPassageView::_showMessage(QWidget *content, const QString &state)
{
    _clear();
    _state = state;
    _content = content;
    _column->addWidget(_content, 1);
}

void DevotionalPassageView::_showPassage(const QList<BibleVerseData> &verses)
{
    _clear();
    _state = QStringLiteral("passage");
    // focusVerses narrows the loaded chapter to the step's range. The result is kept in _shown and
    // also handed to the list.
    _shown = focusVerses(verses, _options.firstVerse, _options.lastVerse);
    _content = new QWidget;
    auto *column = flushColumn(_content, 10);

    auto *trailing = new QWidget;
    auto *trailingRow = flushRow(trailing, 4);
    // The pill is made for the translation being shown; a change of translation rebuilds it with
    // the rest of the content.
    _pill = new TranslationPill(_translationId, std::nullopt, [this](QWidget *) { startDetached(pickTranslation()); });
    trailingRow->addWidget(_pill, 0, Qt::AlignVCenter);
    auto *expand = new PaintedIconButton(QSize(36, 36),
                                         {.icon = QStringLiteral("open_in_full"), .iconSize = 20,
                                          .iconColour = AppColors::textSecondary()},
                                         [this] { openReader(); });
    expand->setObjectName(QStringLiteral("DevotionalPassageExpand"));
    expand->setTip(QStringLiteral("Expand"));
    trailingRow->addWidget(expand, 0, Qt::AlignVCenter);
    column->addWidget(new DevotionalStepHeader(_options.headerLabel, QStringLiteral("READ"), trailing));

    // Without an underline store there is no hint band at all, while the underline pill further
    // down is still made.
    if (LexiconUnderlineStore *underlines = _services.listening.underlines) {
        auto *band = new LexiconUnderlineHintBand([store = QPointer<LexiconUnderlineStore>(underlines)] {
            if (store)
                startDetached(store->dismissHint());
        });
        band->setObjectName(QStringLiteral("DevotionalUnderlineHint"));
        band->setVisible(underlines->hintVisible());
        column->addWidget(band);
    }

    auto *controls = new QHBoxLayout;
    controls->setSpacing(8);
    // Pressing Listen here also opens the full-screen reader, through the callback.
    controls->addWidget(new DevotionalListenButton(_services.listening, _translationId, _options.bookId,
                                                   _options.chapter, [this] { openReader(); }),
                        0, Qt::AlignVCenter);
    _underline = underlinePillFor(_services, _options.bookId);
    controls->addWidget(_underline, 0, Qt::AlignVCenter);
    _bar = new DevotionalReadingProgressBar;
    controls->addWidget(_bar, 1, Qt::AlignVCenter);
    column->addLayout(controls);

    const QString bookId = _options.bookId;
    const int chapter = _options.chapter;
    _list = new DevotionalVerseList(
        _services,
        {.verses = _shown,
         .onVerseTap =
             [this, bookId, chapter](int verse) {
                 startDetached(showDevotionalVerseSheet(QPointer<QWidget>(this), _services, bookId, chapter, verse));
             },
         .textSize = 16,
         .translationId = _translationId,
         .bookId = bookId,
         .chapter = chapter});
    column->addWidget(_list, 1);
    _column->addWidget(_content, 1);
    // With _content as its parent, the tracker lives exactly as long as the list and bar it
    // connects. It is made after both are in the layout.
    _tracker = new DevotionalProgressTracker(_list, _bar, _content);
    _tracker->measureAfterFirstFrame();
}

QCoro::Task<> DevotionalPassageView::pickTranslation()
{
    // The view can be destroyed while the dropdown is open, and this pointer tells whether it was.
    QPointer<DevotionalPassageView> self(this);
    const std::optional<QString> choice = co_await showTranslationDropdown(
        QPointer<QWidget>(_pill), _translationId,
        {.wholeCanonOnly = true, .audio = _services.listening.availability});
    // No choice means the dropdown was dismissed, and the translation stays as it is.
    if (!self || !choice)
        co_return;
    // Awaited as a member coroutine, so it goes through the pointer that was just checked.
    co_await self->applyChoice(*choice);
}

QCoro::Task<> DevotionalPassageView::applyChoice(QString choice)
{
    // One entry of the list is not a translation: this marker opens the about page and leaves the
    // text alone.
    if (choice == QLatin1String("::copyrights")) {
        if (Router *router = _services.router())
            router->push(QStringLiteral("/about"));
        co_return;
    }
    // The choice is lowered first, so "KJV" is applied as "kjv". Nothing is reloaded here; a
    // change in the store comes back through _syncTranslation. Without a text service an empty
    // loader is passed.
    co_await applyTranslationChoice(
        QPointer<QWidget>(this), QPointer<TranslationStore>(_services.translations), choice.toLower(),
        _services.text() ? translationTextLoader(*_services.text()) : TranslationTextLoader());
}

void DevotionalPassageView::openReader()
{
    // The reader gets its own copies of the services and options, so it does not depend on this
    // view's members.
    startDetached(showDevotionalPassageReader(QPointer<QWidget>(this), _services, _options));
}

QCoro::Task<> showDevotionalPassageReader(QPointer<QWidget> context, DevotionalScriptureServices services,
                                          DevotionalPassageOptions options)
{
    // A context that is already gone ends the task at once, with no reader opened.
    if (!context)
        co_return;
    // Shared between the page and this coroutine, so the result can still be read after the page
    // is gone.
    auto outcome = std::make_shared<ModalSheetOutcome>();
    // No pointer is kept: the page belongs to the overlay host, and this task only waits for its
    // outcome.
    new DevotionalPassageReaderPage(overlayHostOf(context), std::move(services), std::move(options), outcome);
    (void)co_await awaitModalOutcome(outcome);
}

} // namespace lectorio
