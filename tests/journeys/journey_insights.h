#pragma once

// Reaching a chapter's dashboard as a user does: the reader picked to the
// chapter on the window when it shows another, then its insights button.

#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "journey_boot.h"
#include "journey_reader.h"
#include "local_backend.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lectorio::test {

// The editions matrix row that reads the label.
inline QWidget *matrixRowLabelled(EditionsBody *body, const QString &label)
{
    for (QWidget *row : body->matrixRows())
        for (const KitText *text : row->findChildren<KitText *>())
            if (text->text() == label)
                return row;
    return nullptr;
}

// The note a card's body shows, or is, else empty.
inline QString insightsNoteOf(InsightsCard *card)
{
    QWidget *body = card ? card->body() : nullptr;
    auto *note = body ? (qobject_cast<InsightsCardNote *>(body) ? qobject_cast<InsightsCardNote *>(body)
                                                                 : body->findChild<InsightsCardNote *>())
                      : nullptr;
    return note ? note->text() : QString();
}

// The card's offer of a missing pack, while it shows one.
inline AssetPackProgressCard *insightsOfferOf(InsightsCard *card)
{
    QWidget *body = card ? card->body() : nullptr;
    auto *offer = body ? (qobject_cast<AssetPackProgressCard *>(body) ? qobject_cast<AssetPackProgressCard *>(body)
                                                                      : body->findChild<AssetPackProgressCard *>())
                       : nullptr;
    return offer && offer->isVisible() ? offer : nullptr;
}

inline InsightsScreen *openChapterInsightsOnWindow(QWidget &window, const QString &book, int chapter, QString &failure)
{
    BibleScreen *reader = nullptr;
    if (!QTest::qWaitFor([&] { return (reader = shownWidgetOf<BibleScreen>(window)) && pagesSettledIn(window); },
                         30000)) {
        failure = QStringLiteral("the reader did not show");
        return nullptr;
    }
    if (!readerShowing(window, book, chapter, 1)) {
        BiblePassagePicker *picker = openPickerOnWindow(window, *reader);
        if (!picker) {
            failure = QStringLiteral("the passage picker did not open");
            return nullptr;
        }
        failure = pickPassageOnWindow(window, *picker, book, chapter, 1);
        if (!failure.isEmpty())
            return nullptr;
        // The reader turns while the picker is still closing over it.
        if (!QTest::qWaitFor(
                [&] { return readerShowing(window, book, chapter, 1) && !shownWidgetOf<BarrierDialog>(window); },
                15000)) {
            failure = QStringLiteral("the reader did not turn to the chapter");
            return nullptr;
        }
    }
    failure = clickDrawnFound(window, [&window] { return shownWidgetOf<ReaderInsightsButton>(window); });
    if (!failure.isEmpty())
        return nullptr;
    InsightsScreen *screen = nullptr;
    if (!QTest::qWaitFor([&] {
            return (screen = shownWidgetOf<InsightsScreen>(window)) && screen->scope().bookId() == book
                   && pagesSettledIn(window);
        },
                         15000))
        failure = QStringLiteral("the dashboard did not show");
    return failure.isEmpty() ? screen : nullptr;
}

// A file of the source tree's test fixtures.
inline QByteArray sourceFixture(const QString &relative)
{
    return readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative);
}

// The fixture editions in the backend's "bibles" bucket, as the Library offers them.
inline void serveEditions(local::LocalBackend &server, const QStringList &editions, const QString &book)
{
    for (const QString &edition : editions) {
        const QString prefix = QStringLiteral("translations/") + edition + QLatin1Char('/');
        server.putObject(QStringLiteral("bibles"), prefix + QStringLiteral("index.json"),
                         sourceFixture(QStringLiteral("editions/bibles/%1/index.json").arg(edition)));
        server.putObject(QStringLiteral("bibles"), prefix + QStringLiteral("books/") + book + QStringLiteral(".json"),
                         sourceFixture(QStringLiteral("editions/bibles/%1/books/%2.json").arg(edition, book)));
    }
}

// Tagged books (each a path to its file) installed as the tagged-corpus pack in
// the folder the program boots on, as a download would have left them.
inline void installTaggedBooks(const QString &dataPath, const QStringList &sources)
{
    const std::optional<AssetPack> pack = packById(QStringLiteral("tagged-corpus"));
    QVERIFY(pack);
    QStringList files;
    for (const QString &path : sources) {
        const QString relative = QStringLiteral("assets/tagged_text/") + QFileInfo(path).fileName();
        const QString target = dataPath + QStringLiteral("/asset_packs/") + pack->id + QLatin1Char('/') + relative;
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QFile source(path);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(source.readAll());
        files << relative;
    }
    runToEnd(AssetPacks::writeManifest(*pack, files, 1));
}

// A journey booted past the first run on a folder `install` filled first; none
// when the install failed, or the shell did not show.
inline std::unique_ptr<Journey> bootOverInstalled(const std::function<void(const QString &)> &install)
{
    const QString dataPath = journeyDataPath();
    Journey::markPastFirstRun(dataPath);
    auto journey = std::make_unique<Journey>(dataPath);
    install(dataPath);
    if (QTest::currentTestFailed() || !journey->boot())
        return nullptr;
    if (!QTest::qWaitFor([&journey] { return journey->scaffold() && journey->scaffold()->rail(); }, 30000))
        return nullptr;
    return journey;
}

} // namespace lectorio::test
