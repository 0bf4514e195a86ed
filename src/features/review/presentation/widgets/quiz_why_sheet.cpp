/*
 * Assembles the sheet that explains a quiz answer and runs it as a modal. showQuizWhySheet() picks
 * a loader, builds the QuizWhySheet with its callbacks, and waits for it to close before it
 * follows what the reader tapped. Inside, shared tasks form a chain: section match, then verse
 * references, then confessions and commentators, so several waiters can use one result. Evidence
 * goes in at once when the source carries its own references, otherwise after they have been
 * worked out from its section. Content that arrives late changes the page height, which the event
 * filter passes upwards.
 */
#include "features/review/presentation/widgets/quiz_why_sheet.h"

#include "services/bible/reader/translation_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/review/presentation/widgets/quiz_why_sections.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "services/bible/translation_choice.h"
#include "utils/uri_encoding.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Arguments are taken by value because the coroutine goes on after its caller has returned. An
// exception from the section task passes through to whoever waits for the references.
QCoro::Task<QList<QuizVerseRef>> refsAfter(std::shared_ptr<SharedTask<std::optional<QuizWhySectionMatch>>> section,
                                           QuizWhySource source)
{
    const std::optional<QuizWhySectionMatch> match = co_await section->get();
    co_return QuizWhyLoader::refs(source, match);
}

QCoro::Task<QList<QuizWhyConfessionMatch>>
confessionsAfter(QuizWhyLoader loader, std::shared_ptr<SharedTask<std::optional<QuizWhySectionMatch>>> section,
                 std::shared_ptr<SharedTask<QList<QuizVerseRef>>> refs)
{
    // Waiting for the two in turn adds no delay of its own, since the references depend on the
    // section anyway. The match is passed along as well, so the search has something to go on when
    // the list is empty.
    const std::optional<QuizWhySectionMatch> match = co_await section->get();
    const QList<QuizVerseRef> list = co_await refs->get();
    co_return co_await loader.confessions(list, match);
}

// Needs only the references, so unlike the confessions it takes no section match.
QCoro::Task<QuizWhyVoices> voicesAfter(QuizWhyLoader loader, std::shared_ptr<SharedTask<QList<QuizVerseRef>>> refs)
{
    const QList<QuizVerseRef> list = co_await refs->get();
    co_return co_await loader.voices(list);
}

QWidget *linkRow(const QString &label, std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = flushRow(content, 10);
    const ColourRole accent = [] { return accentOn(AppColors::surface()); };
    row->addWidget(new KitIcon(QStringLiteral("translate_outlined"), 20, accent));
    row->addWidget(new KitText(label, {.font = kitFont(14.5, 600), .colour = accent, .wrap = false}), 1);
    return new PressableRow(content, std::move(onTap), QMargins(10, 10, 10, 10), CornerRadii::all(10), label);
}

// The sheet's scrolling page reports its content's height, so the sheet takes only what it needs.
class QuizWhyScroll final : public QScrollArea {
public:
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // The layout's total height includes the page margins. Before a page with a layout has
        // been set, the height is 0.
        const QWidget *page = widget();
        return page && page->layout() ? page->layout()->totalHeightForWidth(width) : 0;
    }
    // The hint depends on the current width and on the content, so it goes stale when either
    // changes; eventFilter() calls updateGeometry() for the content.
    [[nodiscard]] QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
};

} // namespace

// The arguments are moved into members first, so the body reads _source, _loader and _actions
// rather than the emptied parameters.
QuizWhySheet::QuizWhySheet(QString answer, QWidget *detail, QuizWhySource source, QuizWhyLoader loader,
                           QuizWhySheetActions actions, QWidget *parent)
    : QWidget(parent), _source(std::move(source)), _loader(std::move(loader)), _actions(std::move(actions))
{
    auto *outer = flushColumn(this);
    auto *scroll = new QuizWhyScroll;
    _scroll = scroll;
    makeFramelessVerticalScroll(*scroll);
    clearScrollAreaGround(*scroll);
    auto *page = new QWidget;
    _page = page;
    page->installEventFilter(this);
    _column = paddedColumn(page, QMargins(20, 0, 20, 20), 10);
    _column->addWidget(new KitText(QStringLiteral("Answer: ") + answer, {.font = kitFont(20, 700)}));
    // The detail widget is optional; once added to the column it belongs to the page and is
    // deleted with it.
    if (detail) {
        _column->addSpacing(6);
        _column->addWidget(detail);
    }
    if (_source.hasLink()) {
        const QString link = *_source.link;
        // Capturing this is sound because the row is a descendant of the sheet and cannot outlive
        // it. The callback is looked up at the tap and may be unset.
        _column->addWidget(linkRow(*_source.linkLabel, [this, link] {
            if (_actions.onOpenLink)
                _actions.onOpenLink(link);
        }));
    }
    scroll->setWidget(page);
    outer->addWidget(scroll);

    // The order matters: each later task copies the shared pointers of the earlier ones, so
    // creating one too soon would hand it a null pointer.
    _section = std::make_shared<SharedTask<std::optional<QuizWhySectionMatch>>>(_loader.section(_source));
    _refs = std::make_shared<SharedTask<QList<QuizVerseRef>>>(refsAfter(_section, _source));
    _confessions = std::make_shared<SharedTask<QList<QuizWhyConfessionMatch>>>(confessionsAfter(_loader, _section, _refs));
    _voices = std::make_shared<SharedTask<QuizWhyVoices>>(voicesAfter(_loader, _refs));

    // References given by the source take precedence over its section. With neither, the sheet
    // stays at the answer, the detail and the link.
    if (!_source.refs.isEmpty()) {
        showEvidence(_source.refs);
    } else if (_source.hasSection()) {
        // The spinner is in the column before startSection() runs, because that coroutine may
        // finish at once and delete it.
        _refsSpinner = new QuizWhySpinner;
        _column->addWidget(_refsSpinner);
        startSection(this);
    }
    _column->addStretch(1);
}

QCoro::Task<> QuizWhySheet::startSection(QPointer<QuizWhySheet> self)
{
    // A copy of the shared pointer keeps the task alive if the sheet is closed and destroyed
    // during the wait.
    const std::shared_ptr<SharedTask<QList<QuizVerseRef>>> refs = self->_refs;
    // Without a value after a failure, showEvidence() treats it like an empty list and still adds
    // the confessions part.
    std::optional<QList<QuizVerseRef>> list;
    try {
        list = co_await refs->get();
    } catch (...) {
    }
    if (!self)
        co_return;
    delete self->_refsSpinner;
    // Reset because isSettled() takes a non-null pointer to mean that the references are still
    // pending.
    self->_refsSpinner = nullptr;
    self->showEvidence(list);
}

void QuizWhySheet::showEvidence(const std::optional<QList<QuizVerseRef>> &refs)
{
    // New widgets go in front of the closing stretch, if it is there yet. With an answer and the
    // stretch, count is 2 and at becomes 1, so the stretch stays last; when called from the
    // constructor there is no stretch and at remains the count.
    int at = _column->count();
    if (at > 0 && _column->itemAt(at - 1)->spacerItem())
        --at;
    const auto add = [this, &at](QWidget *widget) { _column->insertWidget(at++, widget); };
    const bool withPassages = refs && !refs->isEmpty();
    if (withPassages) {
        // The heading says "Proof texts" only when the references were derived from a section;
        // those the source brought itself are headed "Scripture".
        const bool proofTexts = _source.refs.isEmpty() && _source.hasSection();
        add(new QuizWhyHeading(proofTexts ? QStringLiteral("Proof texts") : QStringLiteral("Scripture")));
        add(new QuizWhyScripture(_loader.passages(*refs), _loader.translationLabel, _actions.onOpenVerse));
    }
    // Added even without references, since the confessions task also works from the section match.
    // The commentators need verses and are left out in that case.
    add(new QuizWhyHeading(QStringLiteral("Creeds & confessions")));
    add(new QuizWhyConfessions(_confessions, _actions.onOpenConfession));
    if (withPassages) {
        add(new QuizWhyHeading(QStringLiteral("Theologians")));
        add(new QuizWhyTheologians(_voices, _actions.onOpenVoice));
    }
    updateGeometry();
}

// The evidence arrives after the sheet opened: its new height goes up to the sheet.
bool QuizWhySheet::eventFilter(QObject *watched, QEvent *event)
{
    // A child's updateGeometry() reaches the page as a LayoutRequest. The scroll area's hint is
    // invalidated along with the sheet's own, so the layouts above ask for the height again. The
    // event is not consumed, so the page still lays itself out.
    if (watched == _page && event->type() == QEvent::LayoutRequest) {
        _scroll->updateGeometry();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

bool QuizWhySheet::isSettled() const
{
    // While the references are pending the evidence views do not exist yet, and the empty searches
    // below would wrongly report a settled sheet. Verses and portraits that are still loading are
    // not counted.
    if (_refsSpinner)
        return false;
    for (const QuizWhyConfessions *view : findChildren<QuizWhyConfessions *>())
        if (!view->isSettled())
            return false;
    for (const QuizWhyTheologians *view : findChildren<QuizWhyTheologians *>())
        if (!view->isSettled())
            return false;
    return true;
}

QuizWhyLoader quizWhyLoaderOf(AppServices *services, const std::optional<QString> &translationId)
{
    // The translation is chosen in steps: the id passed in, then the one from the translation
    // store, then "kjv". An empty id counts as none, and an exception from the store leads to the
    // last step.
    QString translation = translationId.value_or(QString());
    if (translation.isEmpty() && services) {
        try {
            translation = resolveAnalysisTranslation(services->translationStore().translationId());
        } catch (...) {
            translation.clear();
        }
    }
    if (translation.isEmpty())
        translation = QStringLiteral("kjv");
    QuizWhyInstalledCommentaries installed;
    if (services) {
        // The lambda keeps a bare pointer to the store, so the services must outlive each loader
        // made here.
        BibleStudyStore *study = &services->bibleStudyStore();
        installed = [study](const QString &bookName, int chapter, int verse) {
            return study->getCommentariesForVerse(bookName, chapter, verse);
        };
    }
    return QuizWhyLoader::app(services ? &services->bibleText() : nullptr, std::move(installed), translation);
}

QCoro::Task<> showQuizWhySheet(QPointer<QWidget> context, QuizWhyHost host, QString answer,
                               std::function<QWidget *()> detail, QuizWhySource source,
                               std::optional<QString> translationId)
{
    // A loader supplied by the host wins, and the services and translation id are then not
    // consulted.
    QuizWhyLoader loader = host.loader ? *host.loader : quizWhyLoaderOf(host.services, translationId);
    // What a row asked for runs only once the sheet has closed, so the page opens over what was under it.
    auto leadOn = std::make_shared<std::function<void(Router &)>>();
    std::function<QWidget *(ModalSheet &)> builder = [=](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> shown(&sheet);
        // The step is stored before close() is called, since closing lets the wait below continue
        // and read it.
        const auto closeThen = [shown, leadOn](std::function<void(Router &)> step) {
            *leadOn = std::move(step);
            if (shown)
                shown->close(QVariant(true));
        };
        QuizWhySheetActions actions;
        actions.onOpenVerse = [closeThen](const QuizVerseRef &ref) {
            closeThen([ref](Router &router) { openBibleAt(router, ref.book, ref.chapter, ref.verse); });
        };
        actions.onOpenVoice = [closeThen](const QuizVerseRef &ref, const CommentaryVoice &) {
            // The voice itself is not used: the reader opens at the verse with the commentaries
            // tab showing.
            closeThen([ref](Router &router) {
                openBibleAt(router, ref.book, ref.chapter, ref.verse,
                            {.drawerTab = QStringLiteral("commentaries"), .openDrawer = true});
            });
        };
        actions.onOpenConfession = [closeThen](const QString &documentId, const ConfessionSection &section) {
            // Both ids are encoded so that a character such as "/" or "&" in them cannot split the
            // route. The string is built before closing, because section is only a reference to
            // the row's copy.
            const QString route = QStringLiteral("/confessions/") + encodeUriComponent(documentId)
                                  + QStringLiteral("?section=") + encodeUriComponent(section.id);
            closeThen([route](Router &router) { router.push(route); });
        };
        actions.onOpenLink = [closeThen](const QString &route) {
            closeThen([route](Router &router) { router.push(route); });
        };
        return new QuizWhySheet(answer, detail ? detail() : nullptr, source, loader, std::move(actions));
    };
    ModalSheetOptions options;
    options.background = AppColors::surface();
    options.maxHeightFraction = 0.85;
    // Held weakly, because the router may be destroyed while the sheet is open.
    QPointer<Router> router = host.router;
    co_await showModalBottomSheet(std::move(context), std::move(builder), options);
    // A sheet dismissed without a tap on a row leaves the step empty, and nothing is opened.
    if (*leadOn && router)
        (*leadOn)(*router);
}

} // namespace lectorio
