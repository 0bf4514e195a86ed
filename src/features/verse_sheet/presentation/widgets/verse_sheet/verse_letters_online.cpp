/*
 * Keeps a single child widget in step with the connectivity store and the shared online sources: a
 * loader, a column of letter rows, an empty note, or nothing. The constructor connects both change
 * signals to rebuild(), which starts the letter load when online, drops the old child and chooses
 * the new one. The outcome is recorded only in _shown, which hasContent() and emptyMessage() read,
 * so it must be null whenever the section displays nothing.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letters_online.h"

#include "features/verse_sheet/application/verse_letter_matches.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letter_cards.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_online_section_loader.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/layout/discard_later.h"

#include <QVBoxLayout>

namespace lectorio {

OnlineLettersForVerseSection::OnlineLettersForVerseSection(QString bookId, int chapter, int verse, bool showEmptyState,
                                                           VerseOnlineSources &sources,
                                                           QPointer<ConnectivityStore> connectivity,
                                                           std::function<void(const QString &)> openLetter,
                                                           QWidget *parent)
    : QWidget(parent), _bookId(std::move(bookId)), _chapter(chapter), _verse(verse), _showEmptyState(showEmptyState),
      _sources(&sources), _connectivity(std::move(connectivity)), _openLetter(std::move(openLetter)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("OnlineLettersForVerseSection"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    connect(&sources, &VerseOnlineSources::changed, this, &OnlineLettersForVerseSection::rebuild);
    if (_connectivity)
        connect(_connectivity.data(), &ConnectivityStore::changed, this, &OnlineLettersForVerseSection::rebuild);
    // The first build comes last, when the column and both connections exist, because rebuild()
    // adds to the column and may itself set off a change signal.
    rebuild();
}

QList<OnlineLetterRow *> OnlineLettersForVerseSection::rows() const { return findChildren<OnlineLetterRow *>(); }

QString OnlineLettersForVerseSection::emptyMessage() const
{
    // The cast yields null for the loader and for the rows, so these states report an empty string
    // just as an empty section does.
    auto *empty = _shown ? qobject_cast<LettersEmptyState *>(_shown) : nullptr;
    return empty ? empty->message() : QString();
}

void OnlineLettersForVerseSection::rebuild()
{
    // A connectivity store that is gone counts as offline, and no load is started.
    const bool online = _connectivity && _connectivity->isOnline();
    // First: a load that ends at once rebuilds the section before this goes on.
    if (online && _sources)
        _sources->ensureLetters();
    // _shown is cleared before the branches, so one that builds nothing leaves hasContent() false
    // instead of pointing at the discarded widget.
    discardWidgetLater(std::exchange(_shown, nullptr));
    if (!online) {
        if (_showEmptyState)
            _shown = new LettersEmptyState(kLettersOfflineMessage);
    } else if (!_sources || _sources->lettersLoading()) {
        _shown = new OnlineSectionLoader;
    } else {
        const std::optional<LetterLibrary> &library = _sources->letters();
        // An absent library gives an empty list and takes the same path as a library without
        // matches.
        const QList<OnlineLetterMatch> matches =
            library ? onlineLettersForVerse(*library, _bookId, _chapter, _verse) : QList<OnlineLetterMatch>();
        if (!matches.isEmpty() && _connectivity) {
            _shown = new QWidget;
            auto *rows = new QVBoxLayout(_shown);
            // Each row holds the room for its card's shadow.
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            for (const OnlineLetterMatch &match : matches) {
                auto open = _openLetter;
                // Copied, since the row's callback outlives both the loop variable and the local
                // list of matches.
                const QString id = match.letter.id;
                rows->addWidget(new OnlineLetterRow(match, *_connectivity, [open, id] {
                    if (open)
                        open(id);
                }));
            }
        } else if (_showEmptyState) {
            _shown = new LettersEmptyState(kNoLetterMessage);
        }
    }
    if (_shown)
        _column->addWidget(_shown);
    // Without a parent it would show as a window; its host shows it once placed.
    if (parentWidget())
        setVisible(hasContent());
}

} // namespace lectorio
