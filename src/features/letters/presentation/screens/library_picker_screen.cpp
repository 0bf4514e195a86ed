/*
 * Keeps a picker page's list in step with its search text and load state. Typing restarts a timer
 * whose timeout stores the query, resets the paging and calls rebuildList(); a finished load calls
 * rebuild(), which also settles the search row, prompt and filters. rebuildList() asks the
 * subclass for match() first and then for cards by index, so those indexes refer to the latest
 * match.
 */
#include "features/letters/presentation/screens/library_picker_screen.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// Members are built in the header's order, so _scroll must stay declared before _paging, which
// receives it. The pure virtual methods can't be called from here: the first rebuild has to wait
// until the subclass is constructed.
LibraryPickerScreen::LibraryPickerScreen(Texts texts, QString subtitle, Router &router, QWidget *parent)
    : QWidget(parent), _texts(std::move(texts)), _subtitle(std::move(subtitle)), _router(&router),
      _searchRow(new QWidget), _scroll(new QScrollArea), _debounce(letterListTimer(kSearchDebounceMs, this)),
      _paging(new LetterListPaging(_scroll, [this] { rebuildList(); }, this))
{
    setObjectName(_texts.name + QStringLiteral("Screen"));
    connect(_debounce, &QTimer::timeout, this, [this] {
        _query = _search->text().trimmed();
        _paging->reset();
        rebuildList();
    });

    auto *column = flushColumn(this, 0);
    column->addWidget(new PageHeader(_texts.title, 22, router));
    auto *searchLayout = new QVBoxLayout(_searchRow);
    searchLayout->setContentsMargins(20, 4, 20, 8);
    auto *field = new NetworkSearchField(_texts.searchHint, [](const QString &) {}, [this] { _search->clearFocus(); });
    field->setObjectName(_texts.name + QStringLiteral("SearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    // textChanged also fires when code sets the text, and start() on a running timer begins its
    // wait again: keys at 0 and 200 ms give one search at 550 ms.
    connect(_search, &QLineEdit::textChanged, _debounce, qOverload<>(&QTimer::start));
    searchLayout->addWidget(field);
    column->addWidget(_searchRow);
    _filtersHost = flushColumn(nullptr);
    column->addLayout(_filtersHost);
    _prompt = new QWidget;
    auto *promptLayout = new QVBoxLayout(_prompt);
    promptLayout->setContentsMargins(20, 4, 20, 0);
    auto *prompt = new KitText(_subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted});
    prompt->setObjectName(_texts.name + QStringLiteral("Prompt"));
    promptLayout->addWidget(prompt);
    column->addWidget(_prompt);
    _scroll->setObjectName(_texts.name + QStringLiteral("List"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(_scroll, 1);
}

QTimer *LibraryPickerScreen::pageTimer() const { return _paging->stepTimer(); }

bool LibraryPickerScreen::loadingRowShown() const { return _paging->moreRemain(); }

// isHidden() reads the row's own flag; isVisible() would also be false while the page itself is
// not on screen.
bool LibraryPickerScreen::searchShown() const { return !_searchRow->isHidden(); }

void LibraryPickerScreen::restartPaging() { _paging->reset(); }

void LibraryPickerScreen::pickValue(const QVariant &value)
{
    // The pointer becomes null if the router is destroyed first. The flag is set before the pop,
    // so a second tap arriving during it is ignored.
    if (_picked || !_router)
        return;
    _picked = true;
    _router->popWithResult(value);
}

void LibraryPickerScreen::rebuild()
{
    // libraryEmpty() is not asked while loading. rebuildFilters() below runs in that state too, so
    // an override must cope with a library that has not arrived.
    const bool empty = !_loading && libraryEmpty();
    _searchRow->setVisible(!_loading && !empty);
    _prompt->setVisible(!_loading && !empty);
    rebuildFilters();
    rebuildList();
}

void LibraryPickerScreen::rebuildList()
{
    // Cleared before any branch, so that ids and message from the previous body don't outlive it.
    _shownIds.clear();
    _paging->setMoreRemain(false);
    _message.clear();
    QWidget *body = nullptr;
    if (_loading) {
        body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        layout->addStretch(1);
        layout->addWidget(listLoadingRing(32), 0, Qt::AlignCenter);
        layout->addStretch(1);
    } else if (libraryEmpty()) {
        // Told apart before match() is called, since an empty library would otherwise read as a
        // search without results.
        _message = _texts.nothingInstalled;
        body = centredListMessage(_message, 24);
    } else if (const int matching = match(); matching == 0) {
        _message = _texts.noMatch;
        body = centredListMessage(_message, 24);
    } else {
        body = new QWidget;
        auto *column = paddedColumn(body, QMargins(20, 8, 20, 24), 10);
        _paging->fillRows(*column, matching, [this](int i) {
            auto [card, id] = matchCard(i);
            // Ids are added as cards are made, so shownIds() follows the rows built, not the full
            // count of matches.
            _shownIds.append(id);
            return card;
        });
    }
    _paging->showBody(body);
}

} // namespace lectorio
