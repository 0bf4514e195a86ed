#include "features/bible/presentation/screens/bible_screen_control_bar.h"

#include "constants/canon_divisions.h"
#include "features/bible/application/bible_now_playing.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "routes/router.h"
#include "services/bible/bible_json_service.h"
#include "utils/uri_encoding.h"

namespace lectorio {

BibleListeningServices readerListening(Router &router, AppServices &services, BibleScreen *reader)
{
    BibleListeningServices listening = bibleListeningServices(services, &router);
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
    if (_hooks.telemetryAction)
        _hooks.telemetryAction(action);
}

void BibleScreen::_updateControlBar(const ChapterPlacement &placement, const QString &translationId)
{
    const QList<BibleBookMeta> &books = BibleJsonService::instance().getBibleIndex(translationId).books;
    qsizetype at = -1;
    for (qsizetype i = 0; i < books.size(); ++i)
        if (books.at(i).id == placement.book.id)
            at = i;
    const auto goTo = [this, translationId](const QString &bookId, int chapter) -> std::function<void()> {
        return [this, translationId, bookId, chapter] { _router.go(bibleChapterLocation(bookId, chapter, translationId)); };
    };
    BibleReaderControlBarSettings settings{.translationId = translationId, .bookId = placement.book.id};
    if (placement.chapter > 1) {
        settings.previous = goTo(placement.book.id, placement.chapter - 1);
    } else if (at > 0) {
        const BibleBookMeta &book = books.at(at - 1);
        const int last = std::max(1, book.chapterCount);
        settings.previous = goTo(book.id, last);
        settings.previousCrossesBook = true;
        settings.previousTooltip = book.name + QLatin1Char(' ') + QString::number(last);
    }
    if (placement.chapter < placement.book.chapterCount) {
        settings.next = goTo(placement.book.id, placement.chapter + 1);
    } else if (at >= 0 && at + 1 < books.size()) {
        const BibleBookMeta &book = books.at(at + 1);
        settings.next = goTo(book.id, 1);
        settings.nextCrossesBook = true;
        settings.nextTooltip = book.name + QStringLiteral(" 1");
    }
    // The dashboard scans tagged Hebrew or Greek text, which only the two testaments have.
    if (canonDivisionGroup(divisionForBookId(placement.book.id)) < 2) {
        const QString bookId = placement.book.id;
        const int chapter = placement.chapter;
        settings.insights = [this, bookId, chapter](std::optional<QRectF> origin) {
            _router.push(QStringLiteral("/insights/") + encodeUriComponent(bookId) + QStringLiteral("?chapter=") +
                             QString::number(chapter),
                         origin ? QVariant(*origin) : QVariant());
        };
    }
    _bar->setSettings(std::move(settings));
}

} // namespace lectorio
