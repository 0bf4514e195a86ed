/*
 * Shows a loading ring, loads the documents in a detached coroutine, and then builds a page of two
 * document pickers, a swap button and two columns. A choice by the user changes _first or _second
 * and ends in _rebuild, which replaces the whole body, so no widget is updated in place. The
 * header line and the columns both ask confessionCompareShownSection what a side shows, so they
 * agree. The choice between columns side by side and stacked is made during a build and checked
 * again on resize.
 */
#include "features/confessions/presentation/screens/confession_compare_screen.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_documents_load.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"
#include "utils/async.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The colour names are written into the style string here, so a picker keeps the colours it was
// built with until the next rebuild makes a new one.
QComboBox *comparePicker(QWidget *host)
{
    auto *box = new QComboBox(host);
    box->setMinimumHeight(40);
    box->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                      " padding: 4px 12px; font-size: 14px; font-weight: 600; }")
                           .arg(AppColors::surfaceLight().name(), AppColors::text().name(), AppColors::border().name()));
    return box;
}

// A side without a section gives an empty label, which the header then treats like a section whose
// own label is empty.
QString compareSectionLabel(const ConfessionCompareSide &side)
{
    const ConfessionSection *section = confessionCompareShownSection(side);
    return section ? section->label : QString();
}

} // namespace

// The result points into the document held by the side. It must not be kept once that side is
// changed or destroyed, and a temporary side must not be passed if the pointer is to be used
// later.
const ConfessionSection *confessionCompareShownSection(const ConfessionCompareSide &side)
{
    if (!side.document)
        return nullptr;
    // An id that the document does not have is no error: the search falls through to the first
    // section, so a stale id still shows text.
    if (side.sectionId)
        if (const ConfessionSection *chosen = side.document->sectionById(*side.sectionId))
            return chosen;
    // Chapters without sections are passed over. With 0, 0 and 3 sections in three chapters, the
    // result is the first section of the third.
    for (const ConfessionChapter &chapter : side.document->chapters)
        if (!chapter.sections.isEmpty())
            return &chapter.sections.first();
    return nullptr;
}

QString confessionCompareHeader(const ConfessionCompareSide &first, const ConfessionCompareSide &second)
{
    const QString a = compareSectionLabel(first);
    const QString b = compareSectionLabel(second);
    // One empty label keeps the separator, so that the other label stays on its own side: "Q1" and
    // "" give "Q1  /  ".
    if (a.isEmpty() && b.isEmpty())
        return {};
    return a + QStringLiteral("  /  ") + b;
}

// Builds one card from the side and reads the side only during construction. What lasts is the
// shown text, the picker and the callback, so the side may change afterwards without touching this
// widget.
ConfessionCompareColumn::ConfessionCompareColumn(const ConfessionCompareSide &side,
                                                 std::function<void(const QString &)> onSection, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionCompareColumn"));
    auto *outer = flushColumn(this);
    auto *card = new DecoratedBox([] {
        BoxDecoration dress = stainedGlassCardDecoration(18);
        // A card style without a gradient gets the plain surface colour, so the text does not
        // stand on an unfilled box.
        if (!dress.gradient)
            dress.color = AppColors::surface();
        return dress;
    });
    outer->addWidget(card);
    auto *column = paddedColumn(card, QMargins(16, 16, 16, 18), 12);
    // The side must have a document, as this is not checked here. The screen keeps to that by
    // building columns only once isReady() is true for both sides.
    const ConfessionDocument &document = *side.document;
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new ConfessionEmblem(document.meta, 44), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    KitTextStyle title = confessionSerif(18, {.fontWeight = 700});
    title.maxLines = 2;
    titles->addWidget(new KitText(document.meta.title, title));
    const QString date = ConfessionDisplayMeta::forMeta(document.meta).dateLabel;
    if (!date.isEmpty())
        titles->addWidget(new KitText(date, {.font = kitFont(12), .colour = &AppColors::textMuted}));
    head->addLayout(titles, 1);
    column->addLayout(head);
    const ConfessionSection *shown = confessionCompareShownSection(side);
    // In this early return _picker stays null and _text stays empty, so users of sectionPicker()
    // must expect null.
    if (!shown) {
        column->addWidget(new KitText(QStringLiteral("No sections available."), {.font = kitFont(14), .colour = &AppColors::textMuted}));
        column->addStretch(1);
        return;
    }
    _picker = comparePicker(card);
    // The entry text falls back to whichever part exists: label "Q1" and title "Chief end" give
    // "Q1 · Chief end", while either one alone stands without the dot. The section id travels as
    // item data and is what the callback receives.
    for (const ConfessionSection &section : document.sections())
        _picker->addItem(section.title.isEmpty()   ? section.label
                         : section.label.isEmpty() ? section.title
                                                   : section.label + QStringLiteral(" · ") + section.title,
                         section.id);
    // findData gives -1 for an id that is not in the list, and the max turns that into the first
    // entry.
    _picker->setCurrentIndex(std::max(0, _picker->findData(shown->id)));
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so filling
    // the picker does not set off a rebuild.
    connect(_picker, &QComboBox::activated, this, [this, onSection = std::move(onSection)](int index) {
        if (onSection)
            onSection(_picker->itemData(index).toString());
    });
    column->addWidget(_picker);
    _text = shown->text;
    column->addWidget(new KitText(_text, confessionSerif(16, {.fontWeight = 500, .height = 1.5})));
    column->addStretch(1);
}

// Keeps the two requested ids for _hydrate, since they can be matched to documents only after the
// load.
ConfessionCompareScreen::ConfessionCompareScreen(std::optional<QString> a, std::optional<QString> b, Router &router,
                                                 Loader loader, QWidget *parent)
    : QWidget(parent), _a(std::move(a)), _b(std::move(b)), _router(&router)
{
    setObjectName(QStringLiteral("ConfessionCompareScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *layout = flushColumn(this, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    QPointer<ConfessionCompareScreen> self(this);
    auto *back = new PaintedIconButton(QSize(44, 44), {.icon = QStringLiteral("arrow_back"), .iconSize = 24,
                                                       .iconColour = AppColors::text()},
                                       [self] {
                                           if (!self || !self->_router)
                                               return;
                                           // With nothing to go back to, pop would have no target,
                                           // so the button goes to the confessions page instead.
                                           if (self->_router->canPop())
                                               self->_router->pop();
                                           else
                                               self->_router->go(QStringLiteral("/confessions"));
                                       });
    back->setTip(QStringLiteral("Back"));
    bar->addWidget(back);
    bar->addWidget(new KitText(QStringLiteral("Compare"), confessionSerif(22, {.fontWeight = 700})), 1, Qt::AlignVCenter);
    layout->addLayout(bar);
    // The host layout has to exist before the first _rebuild, which adds the body to it.
    _host = flushColumn(nullptr);
    layout->addLayout(_host, 1);
    _rebuild();
    // An empty loader is replaced by one that reads the library's catalog. The ring is already in
    // place by now, so a load that finishes at once still finds a body to replace.
    startDetached(_load(self, loader ? std::move(loader) : Loader([] {
        return ConfessionLibraryService::instance().loadCatalog();
    })));
}

// Static, with the screen held in a QPointer: the coroutine can outlive the widget, so the pointer
// is tested after the wait and before any member is used.
QCoro::Task<> ConfessionCompareScreen::_load(QPointer<ConfessionCompareScreen> self, Loader loader)
{
    QCoro::Task<std::optional<QList<ConfessionDocument>>> loading =
        loadConfessionDocuments(std::move(loader), QStringLiteral("[Confessions] compare list not loaded"));
    std::optional<QList<ConfessionDocument>> documents = co_await std::move(loading);
    if (!self)
        co_return;
    if (!documents) {
        self->_failed = true;
        self->_rebuild();
        co_return;
    }
    self->_hydrate(std::move(*documents));
}

void ConfessionCompareScreen::_hydrate(QList<ConfessionDocument> documents)
{
    // The fallbacks below call first(), which QList does not allow on an empty list.
    if (documents.isEmpty())
        return;
    // The list is stored before the search, because byId returns pointers into _documents. They
    // stay valid until the two sides have taken their copies.
    _documents = std::move(documents);
    auto byId = [this](const std::optional<QString> &id) -> const ConfessionDocument * {
        if (id)
            for (const ConfessionDocument &document : _documents)
                if (document.meta.id == *id)
                    return &document;
        return nullptr;
    };
    const ConfessionDocument *first = byId(_a);
    const ConfessionDocument *second = byId(_b);
    _first = {first ? *first : _documents.first(), std::nullopt};
    // An id that is unset or unknown falls back by position: the first side takes entry 0 and the
    // second entry 1. With a single document both sides take entry 0.
    _second = {second ? *second : _documents.value(_documents.size() > 1 ? 1 : 0), std::nullopt};
    _rebuild();
}

// The whole side is exchanged, document and section id together, so each document keeps its chosen
// section when it moves across.
void ConfessionCompareScreen::_swap()
{
    std::swap(_first, _second);
    _rebuild();
}

// Side 0 is the first and any other number the second. The section is unset along with the change,
// as its id belongs to the former document; picking the same document again therefore also returns
// to its first section. An unknown id changes nothing.
void ConfessionCompareScreen::chooseDocument(int side, const QString &documentId)
{
    for (const ConfessionDocument &document : _documents)
        if (document.meta.id == documentId) {
            (side == 0 ? _first : _second) = {document, std::nullopt};
            _rebuild();
            return;
        }
}

// The id is stored unchecked, since confessionCompareShownSection falls back to the first section
// when the document lacks it.
void ConfessionCompareScreen::chooseSection(int side, const QString &sectionId)
{
    (side == 0 ? _first : _second).sectionId = sectionId;
    _rebuild();
}

void ConfessionCompareScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A rebuild is needed only when the width crosses 640: going from 639 to 640 switches the
    // layout, while 700 to 800 just fits the page again. Before both sides are ready there are no
    // columns to rearrange.
    if (isReady() && (width() >= kSideBySideWidth) != _sideBySide)
        _rebuild();
    else if (_scrollArea)
        fitPageToViewportWidth(*_scrollArea);
}

void ConfessionCompareScreen::_rebuild()
{
    // The call often comes from a picker or button inside the old body, so that body must outlast
    // the signal being handled and is discarded later.
    discardWidgetLater(_body);
    // These raw pointers belong to the old body, so they are dropped with it and columns() does
    // not hand out dead widgets.
    _columns.clear();
    _message.clear();
    _scrollArea = nullptr;
    if (_failed) {
        _message = QStringLiteral("Unable to load confessions.");
        _body = new KitText(_message, {.font = kitFont(15), .colour = &AppColors::textMuted,
                                       .alignment = Qt::AlignCenter});
    } else if (isReady()) {
        _body = _buildBody();
    } else {
        auto *waiting = new QWidget;
        auto *column = new QVBoxLayout(waiting);
        column->addWidget(new LoadingRing, 0, Qt::AlignCenter);
        _body = waiting;
    }
    _host->addWidget(_body, 1);
}

// Needs both sides to have documents, because the pickers read them unchecked. It also sets
// _columns, _sideBySide and _scrollArea, which _rebuild and resizeEvent rely on.
QWidget *ConfessionCompareScreen::_buildBody()
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(16, 8, 16, 32), 14);
    QPointer<ConfessionCompareScreen> self(this);

    auto *selectors = new QHBoxLayout;
    selectors->setSpacing(8);
    for (int side = 0; side < 2; ++side) {
        auto *picker = comparePicker(page);
        picker->setObjectName(QStringLiteral("ConfessionCompareDocPicker"));
        for (const ConfessionDocument &document : _documents)
            picker->addItem(document.meta.abbreviation.isEmpty() ? document.meta.title : document.meta.abbreviation,
                            document.meta.id);
        const ConfessionCompareSide &current = side == 0 ? _first : _second;
        picker->setCurrentIndex(std::max(0, picker->findData(current.document->meta.id)));
        connect(picker, &QComboBox::activated, this, [self, picker, side](int index) {
            if (self)
                self->chooseDocument(side, picker->itemData(index).toString());
        });
        selectors->addWidget(picker, 1);
        if (side == 0) {
            auto *swap = new PaintedIconButton(QSize(40, 40), {.icon = QStringLiteral("swap_horiz"), .iconSize = 24,
                                                               .iconColour = AppColors::primary()},
                                               [self] {
                                                   if (self)
                                                       self->_swap();
                                               });
            swap->setTip(QStringLiteral("Swap sides"));
            selectors->addWidget(swap);
        }
    }
    column->addLayout(selectors);
    const QString header = confessionCompareHeader(_first, _second);
    if (!header.isEmpty())
        column->addWidget(new KitText(header, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary,
                                               .alignment = Qt::AlignHCenter}));
    // Remembered so that resizeEvent can tell whether the built layout still suits the width.
    _sideBySide = width() >= kSideBySideWidth;
    // The cast gives both branches of the conditional a common type; two unrelated layout pointers
    // would not compile.
    QBoxLayout *columns = _sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    columns->setSpacing(14);
    for (int side = 0; side < 2; ++side) {
        auto *view = new ConfessionCompareColumn(side == 0 ? _first : _second, [self, side](const QString &id) {
            if (self)
                self->chooseSection(side, id);
        });
        _columns.append(view);
        columns->addWidget(view, 1);
    }
    column->addLayout(columns);
    column->addStretch(1);
    scroll->setWidget(page);
    _scrollArea = scroll;
    // The fit waits for the next turn of the event loop, when the area has been put in the
    // window's layout. With the scroll area as context, the call is dropped if a further rebuild
    // destroys it first.
    QTimer::singleShot(0, scroll, [scroll] { fitPageToViewportWidth(*scroll); });
    return scroll;
}

} // namespace lectorio
