#include "features/hymns/presentation/screens/hymn_picker_screen.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "routes/router.h"
#include "routes/router_result.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kHymnPickerCardRadius = 12;

QWidget *hymnPickerCard(const Hymn &hymn, std::function<void()> onTap)
{
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(kHymnPickerCardRadius); });
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(3);
    column->addWidget(new KitText(hymn.title, {.font = kitFont(15, 700), .colour = &AppColors::text, .maxLines = 2}));
    if (hymn.author && !hymn.author->isEmpty())
        column->addWidget(new KitText(*hymn.author, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(kHymnPickerCardRadius));
    card->setObjectName(QStringLiteral("HymnPickerCard:") + hymn.id);
    return card;
}

QCoro::Task<HymnLibrary> installedHymnLibrary() { return HymnDataService::instance().load(); }

} // namespace

QList<Hymn> hymnPickerMatches(const QList<Hymn> &hymns, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return hymns;
    QList<Hymn> matches;
    for (const Hymn &hymn : hymns)
        if (hymn.title.toLower().contains(needle) || hymn.author.value_or(QString()).toLower().contains(needle)
            || hymn.firstLine.value_or(QString()).toLower().contains(needle))
            matches.append(hymn);
    return matches;
}

HymnPickerScreen::HymnPickerScreen(QString subtitle, Router &router, LibraryLoader loader, QWidget *parent)
    : QWidget(parent), _subtitle(std::move(subtitle)), _router(&router),
      _loader(loader ? std::move(loader) : LibraryLoader(&installedHymnLibrary)), _searchRow(new QWidget),
      _scroll(new QScrollArea), _debounce(letterListTimer(kSearchDebounceMs, this)),
      _paging(new LetterListPaging(_scroll, [this] { rebuildList(); }, this))
{
    setObjectName(QStringLiteral("HymnPickerScreen"));
    connect(_debounce, &QTimer::timeout, this, [this] {
        _query = _search->text().trimmed();
        _paging->reset();
        rebuildList();
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(QStringLiteral("Pick a Hymn"), 22, router));
    auto *searchLayout = new QVBoxLayout(_searchRow);
    searchLayout->setContentsMargins(20, 4, 20, 8);
    auto *field = new NetworkSearchField(QStringLiteral("Search hymns…"), [](const QString &) {},
                                         [this] { _search->clearFocus(); });
    field->setObjectName(QStringLiteral("HymnPickerSearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    connect(_search, &QLineEdit::textChanged, _debounce, qOverload<>(&QTimer::start));
    searchLayout->addWidget(field);
    column->addWidget(_searchRow);
    _prompt = new QWidget;
    auto *promptLayout = new QVBoxLayout(_prompt);
    promptLayout->setContentsMargins(20, 4, 20, 0);
    auto *prompt = new KitText(_subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted});
    prompt->setObjectName(QStringLiteral("HymnPickerPrompt"));
    promptLayout->addWidget(prompt);
    column->addWidget(_prompt);
    _scroll->setObjectName(QStringLiteral("HymnPickerList"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(_scroll, 1);

    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this, [this] { startDetached(reload()); });
    rebuild();
    startDetached(reload());
}

QCoro::Task<> HymnPickerScreen::reload()
{
    QPointer<HymnPickerScreen> self(this);
    const int generation = ++_loadGeneration;
    HymnLibrary library;
    try {
        QCoro::Task<HymnLibrary> loading = _loader();
        library = co_await std::move(loading);
    } catch (...) {
        library = {}; // a failed load reads as nothing installed
    }
    if (!self || generation != self->_loadGeneration)
        co_return;
    self->_library = std::move(library);
    self->_loading = false;
    self->_paging->reset();
    self->rebuild();
}

QTimer *HymnPickerScreen::pageTimer() const { return _paging->stepTimer(); }

bool HymnPickerScreen::loadingRowShown() const { return _paging->moreRemain(); }

bool HymnPickerScreen::searchShown() const { return !_searchRow->isHidden(); }

void HymnPickerScreen::pick(const Hymn &hymn)
{
    // One choice only, however fast the taps.
    if (_picked || !_router)
        return;
    _picked = true;
    _router->popWithResult(QVariant::fromValue(hymn));
}

void HymnPickerScreen::rebuild()
{
    const bool empty = !_loading && _library.hymns.isEmpty();
    _searchRow->setVisible(!_loading && !empty);
    _prompt->setVisible(!_loading && !empty);
    rebuildList();
}

void HymnPickerScreen::rebuildList()
{
    const QSignalBlocker quiet(_scroll->verticalScrollBar());
    const int scrolled = _scroll->verticalScrollBar()->value();
    _shownIds.clear();
    _paging->setMoreRemain(false);
    _message.clear();
    QWidget *body = nullptr;
    if (_loading) {
        body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        layout->addStretch(1);
        layout->addWidget(new SearchProgressRing(32), 0, Qt::AlignCenter);
        layout->addStretch(1);
    } else if (_library.hymns.isEmpty()) {
        _message = QStringLiteral("No hymnals are installed. Install one from Library first, then come back here to "
                                  "reference a hymn.");
        body = centredListMessage(_message, 24);
    } else {
        const QList<Hymn> matching = hymnPickerMatches(_library.hymns, _query);
        if (matching.isEmpty()) {
            _message = QStringLiteral("No hymns match your filter.");
            body = centredListMessage(_message, 24);
        } else {
            QPointer<HymnPickerScreen> self(this);
            body = new QWidget;
            auto *column = new QVBoxLayout(body);
            column->setContentsMargins(20, 8, 20, 24);
            column->setSpacing(10);
            const int shown = std::min(_paging->visibleCount(), int(matching.size()));
            for (int i = 0; i < shown; ++i) {
                const Hymn &hymn = matching.at(i);
                column->addWidget(hymnPickerCard(hymn, [self, hymn] {
                    if (self)
                        self->pick(hymn);
                }));
                _shownIds.append(hymn.id);
            }
            if (shown < matching.size()) {
                column->addWidget(lettersLoadingTile());
                _paging->setMoreRemain(true);
            }
            column->addStretch(1);
        }
    }
    body->setAutoFillBackground(false);
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

QCoro::Task<std::optional<Hymn>> pickHymnFromLibrary(QPointer<Router> router, QString subtitle)
{
    QCoro::Task<std::optional<QVariant>> picking =
        pushAwaitingResult(router, QStringLiteral("/hymns/pick?subtitle=") + encodeUriComponent(subtitle));
    const std::optional<QVariant> result = co_await std::move(picking);
    if (!result || !result->canConvert<Hymn>())
        co_return std::nullopt;
    co_return result->value<Hymn>();
}

} // namespace lectorio
