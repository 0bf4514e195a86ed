#include "features/letters/presentation/screens/letter_picker_screen.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/letters/application/letter_picker_filter.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letter_picker_parts.h"
#include "features/letters/presentation/widgets/letter_preview_sheet.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "routes/router.h"
#include "routes/router_result.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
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

#include <algorithm>

namespace lectorio {

namespace {

QCoro::Task<LetterLibrary> lettersOnTheDevice() { return LetterDataService::instance().loadCatalog(); }

} // namespace

LetterPickerScreen::LetterPickerScreen(QString subtitle, Router &router, LibraryLoader loader, QWidget *parent)
    : QWidget(parent), _subtitle(std::move(subtitle)), _router(&router),
      _loader(loader ? std::move(loader) : LibraryLoader(&lettersOnTheDevice)), _searchRow(new QWidget),
      _scroll(new QScrollArea), _debounce(letterListTimer(kSearchDebounceMs, this)),
      _paging(new LetterListPaging(_scroll, [this] { rebuildList(); }, this))
{
    setObjectName(QStringLiteral("LetterPickerScreen"));
    connect(_debounce, &QTimer::timeout, this, [this] {
        _query = _search->text().trimmed();
        _paging->reset();
        rebuildList();
    });

    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addWidget(new PageHeader(QStringLiteral("Pick a Letter"), 22, router));
    auto *searchLayout = new QVBoxLayout(_searchRow);
    searchLayout->setContentsMargins(20, 4, 20, 8);
    auto *field = new NetworkSearchField(QStringLiteral("Search title or author..."), [](const QString &) {},
                                         [this] { _search->clearFocus(); });
    field->setObjectName(QStringLiteral("LetterPickerSearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    connect(_search, &QLineEdit::textChanged, _debounce, qOverload<>(&QTimer::start));
    searchLayout->addWidget(field);
    _column->addWidget(_searchRow);
    _traditionHost = new QVBoxLayout;
    _traditionHost->setContentsMargins(0, 0, 0, 0);
    _column->addLayout(_traditionHost);
    auto *prompt = new KitText(_subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted});
    prompt->setObjectName(QStringLiteral("LetterPickerPrompt"));
    auto *promptBox = new QWidget;
    auto *promptLayout = new QVBoxLayout(promptBox);
    promptLayout->setContentsMargins(20, 4, 20, 0);
    promptLayout->addWidget(prompt);
    _prompt = promptBox;
    _column->addWidget(_prompt);
    _scroll->setObjectName(QStringLiteral("LetterPickerList"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _column->addWidget(_scroll, 1);

    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this, [this] { startDetached(reload()); });
    startDetached(reload());
}

QCoro::Task<> LetterPickerScreen::reload()
{
    QPointer<LetterPickerScreen> self(this);
    const int generation = ++_loadGeneration;
    LetterLibrary library;
    try {
        QCoro::Task<LetterLibrary> loading = _loader();
        library = co_await std::move(loading);
    } catch (...) {
        library = {}; // a failed load reads as nothing installed
    }
    if (!self || generation != _loadGeneration)
        co_return;
    _library = std::move(library);
    _loading = false;
    _paging->reset();
    rebuild();
}

QTimer *LetterPickerScreen::pageTimer() const { return _paging->stepTimer(); }

bool LetterPickerScreen::loadingRowShown() const { return _paging->moreRemain(); }

bool LetterPickerScreen::traditionRowShown() const { return _traditionRow && !_traditionRow->isHidden(); }

void LetterPickerScreen::toggleTradition(const QString &tradition)
{
    if (!_selectedTraditions.remove(tradition))
        _selectedTraditions.insert(tradition);
    _paging->reset();
    rebuild();
}

void LetterPickerScreen::pick(const Letter &letter)
{
    // One choice only, however fast the taps.
    if (_picked || !_router)
        return;
    _picked = true;
    _router->popWithResult(QVariant::fromValue(letter));
}

QCoro::Task<> LetterPickerScreen::preview(Letter letter)
{
    QPointer<LetterPickerScreen> self(this);
    QCoro::Task<std::optional<bool>> previewing = showLetterPreviewSheet(this, letter);
    const std::optional<bool> added = co_await std::move(previewing);
    if (self && added.value_or(false))
        self->pick(letter);
}

void LetterPickerScreen::rebuild()
{
    delete _traditionRow;
    _traditionRow = nullptr;
    const bool empty = !_loading && _library.letters.isEmpty();
    _searchRow->setVisible(!_loading && !empty);
    _prompt->setVisible(!_loading && !empty);
    const QStringList traditions = letterPickerTraditions(_library.letters);
    if (!_loading && traditions.size() > 1) {
        QPointer<LetterPickerScreen> self(this);
        _traditionRow = new LetterPickerTraditionRow(traditions, _selectedTraditions, [self](const QString &tradition) {
            // The tapped chip goes with the rebuild.
            QTimer::singleShot(0, self, [self, tradition] {
                if (self)
                    self->toggleTradition(tradition);
            });
        });
        _traditionHost->addWidget(_traditionRow);
        _traditionRow->show();
    }
    rebuildList();
}

void LetterPickerScreen::rebuildList()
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
    } else if (_library.letters.isEmpty()) {
        _message = QStringLiteral(
            "No letters are installed. Install a letter collection from Library first, then come back here to reference it.");
        body = centredListMessage(_message, 24);
    } else {
        const QList<Letter> matching = letterPickerMatches(_library.letters, _query, _selectedTraditions);
        if (matching.isEmpty()) {
            _message = QStringLiteral("No letters match your filter.");
            body = centredListMessage(_message, 24);
        } else {
            QPointer<LetterPickerScreen> self(this);
            body = new QWidget;
            auto *column = new QVBoxLayout(body);
            column->setContentsMargins(20, 8, 20, 24);
            column->setSpacing(10);
            const int shown = std::min(_paging->visibleCount(), int(matching.size()));
            for (int i = 0; i < shown; ++i) {
                const Letter &letter = matching.at(i);
                column->addWidget(letterPickerCard(
                    letter, _library.portraitPathForLetter(letter.id),
                    [self, letter] {
                        if (self)
                            self->pick(letter);
                    },
                    [self, letter] {
                        if (self)
                            startDetached(self->preview(letter));
                    }));
                _shownIds.append(letter.id);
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

QCoro::Task<std::optional<Letter>> pickLetterOnDevice(QPointer<Router> router, QString subtitle)
{
    QCoro::Task<std::optional<QVariant>> picking =
        pushAwaitingResult(router, QStringLiteral("/letters/pick?subtitle=") + encodeUriComponent(subtitle));
    const std::optional<QVariant> result = co_await std::move(picking);
    if (!result || !result->canConvert<Letter>())
        co_return std::nullopt;
    co_return result->value<Letter>();
}

} // namespace lectorio
