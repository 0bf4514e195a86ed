/*
 * Fills the reader's control bar from the inputs kept in _barInputs and carries the bar's counted
 * actions back to the reader. _updateControlBar builds a fresh settings object on every call and
 * hands it over whole, so what the bar offers follows the inputs of that moment. Listening actions
 * reach countAction through a guarded pointer, and countAction forwards them to the telemetry
 * hook.
 */
#include "features/bible/presentation/screens/bible_screen_control_bar.h"

#include "constants/canon_divisions.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/listening/application/bible_now_playing.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "utils/uri_encoding.h"

namespace lectorio {

BibleListeningServices readerListening(Router &router, AppServices &services, BibleScreen *reader)
{
    BibleListeningServices listening = bibleListeningServices(services, &router);
    listening.underlines = &services.featureStore<LexiconUnderlineStore>();
    // The returned services may be kept longer than the reader. The QPointer turns null when the
    // screen is destroyed, and actions arriving after that are not counted.
    QPointer<BibleScreen> screen = reader;
    listening.countAction = [screen](const QString &action) {
        if (screen)
            screen->countAction(action);
    };
    return listening;
}

QWidget *BibleScreen::controlBar() const { return _bar; }

void BibleScreen::countAction(const QString &action)
{
    // The hook can be empty, and calling an empty std::function throws.
    if (_hooks.telemetryAction)
        _hooks.telemetryAction(action);
}

void BibleScreen::_updateControlBar()
{
    // The steps and listening come from the chapter navigation, which follows the chapter shown.
    const ReaderControlBarInputs &inputs = _barInputs;
    BibleReaderControlBarSettings settings{.translationId = inputs.translationId,
                                           .bookId = inputs.bookId,
                                           .previous = inputs.previous,
                                           .next = inputs.next,
                                           .previousCrossesBook = inputs.previousCrossesBook,
                                           .nextCrossesBook = inputs.nextCrossesBook,
                                           .previousTooltip = inputs.previousLabel,
                                           .nextTooltip = inputs.nextLabel,
                                           .listen = inputs.listenHere};
    // The dashboard scans tagged Hebrew or Greek text, which only the two testaments have.
    if (!inputs.bookId.isEmpty() && canonDivisionGroup(divisionForBookId(inputs.bookId)) < 2) {
        // Book and chapter are copied here, so the action keeps opening this chapter until the
        // settings are built again.
        const QString bookId = inputs.bookId;
        const int chapter = shownChapter();
        settings.insights = [this, bookId, chapter](std::optional<QRectF> origin) {
            // Chapter 3 of "john" gives "/insights/john?chapter=3". Without an origin rectangle an
            // invalid QVariant goes along.
            _router.push(QStringLiteral("/insights/") + encodeUriComponent(bookId) + QStringLiteral("?chapter=") +
                             QString::number(chapter),
                         origin ? QVariant(*origin) : QVariant());
        };
    }
    _bar->setSettings(std::move(settings));
}

} // namespace lectorio
