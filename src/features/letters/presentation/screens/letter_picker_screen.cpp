/*
 * Supplies the letter-specific parts of the shared picker screen: loading the library, the
 * tradition filter, the matching and the cards. The base class asks for them through match,
 * matchCard and rebuildFilters. The matches are stored in _matching, and cards are built from it
 * by index. Tapping a card picks its letter directly, while the preview picks it only after the
 * sheet has answered yes.
 */
#include "features/letters/presentation/screens/letter_picker_screen.h"

#include "features/letters/application/letter_picker_filter.h"
#include "features/letters/presentation/widgets/letter_picker_parts.h"
#include "features/letters/presentation/widgets/letter_preview_sheet.h"
#include "shared/navigation/router_result.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QTimer>

namespace lectorio {

namespace {

QCoro::Task<LetterLibrary> lettersOnTheDevice() { return LetterDataService::instance().loadCatalog(); }

} // namespace

// An empty loader is replaced by the device's own letters, so _loader can be called without a
// check from here on.
LetterPickerScreen::LetterPickerScreen(QString subtitle, Router &router, LibraryLoader loader, QWidget *parent)
    : LibraryPickerScreen({.title = QStringLiteral("Pick a Letter"),
                           .searchHint = QStringLiteral("Search title or author..."),
                           .name = QStringLiteral("LetterPicker"),
                           .nothingInstalled = QStringLiteral("No letters are installed. Install a letter collection from "
                                                              "Library first, then come back here to reference it."),
                           .noMatch = QStringLiteral("No letters match your filter.")},
                          std::move(subtitle), router, parent),
      _loader(loader ? std::move(loader) : LibraryLoader(&lettersOnTheDevice))
{
    // Collections installed or removed while the picker is open are read in again through the same
    // loader.
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this,
            [this] { startDetached(reloadInto(_library, _loader)); });
    startDetached(reloadInto(_library, _loader));
}

bool LetterPickerScreen::traditionRowShown() const { return _traditionRow && !_traditionRow->isHidden(); }

void LetterPickerScreen::toggleTradition(const QString &tradition)
{
    // QSet::remove tells whether the value was there, which makes this a toggle: a first tap
    // inserts the tradition, a second removes it.
    if (!_selectedTraditions.remove(tradition))
        _selectedTraditions.insert(tradition);
    // The filter changes which letters match, so the paging starts over before the list is drawn.
    restartPaging();
    rebuild();
}

void LetterPickerScreen::pick(const Letter &letter) { pickValue(QVariant::fromValue(letter)); }

QCoro::Task<> LetterPickerScreen::preview(Letter letter)
{
    QPointer<LetterPickerScreen> self(this);
    QCoro::Task<std::optional<bool>> previewing = showLetterPreviewSheet(this, letter);
    const std::optional<bool> added = co_await std::move(previewing);
    // An answer of false and no answer at all both leave the picker open. The letter is a by-value
    // parameter, so it is still valid after the await.
    if (self && added.value_or(false))
        self->pick(letter);
}

void LetterPickerScreen::rebuildFilters()
{
    // Dropped before the early return, so the row also disappears when a reload leaves fewer than
    // two traditions to choose from.
    delete _traditionRow;
    _traditionRow = nullptr;
    const QStringList traditions = letterPickerTraditions(_library.letters);
    if (!loaded() || traditions.size() <= 1)
        return;
    QPointer<LetterPickerScreen> self(this);
    _traditionRow = new LetterPickerTraditionRow(traditions, _selectedTraditions, [self](const QString &tradition) {
        // The tapped chip goes with the rebuild.
        QTimer::singleShot(0, self, [self, tradition] {
            if (self)
                self->toggleTradition(tradition);
        });
    });
    filtersHost()->addWidget(_traditionRow);
    _traditionRow->show();
}

int LetterPickerScreen::match()
{
    // Refreshes the list that matchCard reads, so it has to run before cards are asked for;
    // indexes from an earlier match no longer apply.
    _matching = letterPickerMatches(_library.letters, query(), _selectedTraditions);
    return int(_matching.size());
}

std::pair<QWidget *, QString> LetterPickerScreen::matchCard(int index)
{
    // The reference points into _matching and ends with the next match, so both callbacks capture
    // a copy of the letter.
    const Letter &letter = _matching.at(index);
    QPointer<LetterPickerScreen> self(this);
    return {letterPickerCard(
                letter, _library.portraitPathForLetter(letter.id),
                [self, letter] {
                    if (self)
                        self->pick(letter);
                },
                [self, letter] {
                    if (self)
                        startDetached(self->preview(letter));
                }),
            letter.id};
}

QCoro::Task<std::optional<Letter>> pickLetterOnDevice(QPointer<Router> router, QString subtitle)
{
    // The prompt is free text: without the encoding an & or # in it would cut the query short.
    return pushAwaitingValue<Letter>(router, QStringLiteral("/letters/pick?subtitle=") + encodeUriComponent(subtitle));
}

} // namespace lectorio
