#include "library_content_rig.h"

#include "constants/bible_translations.h"
#include "services/audio/bible_audio_storage_service.h"
#include "models/catalog/confession_catalog_entry.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/library_sync_service.h"
#include "services/library/mhcc_fixture.h"
#include "support/image_bytes.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <qcoro/qcorosignal.h>

namespace lectorio::test {

namespace {

// The folder comes from LECTORIO_TEST_AUDIO. A missing file ends the whole test program through
// qFatal, not just the current test, so no caller has to handle an empty recording.
QByteArray recordedPsalm(int psalm)
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QStringLiteral("/psalm%1.mp3").arg(psalm));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test recording psalm%d.mp3", psalm);
    return file.readAll();
}

// A small portrait: a warm disc on a dark ground.
QByteArray portraitPng()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so the fill is needed for the
    // picture to be the same on every run.
    image.fill(QColor(0x3a, 0x2c, 0x22));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xd9, 0xa4, 0x5b));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(24, 14, 48, 48));
    // The shoulders reach from y 66 to 106 on an image 96 high, so the last 10 rows are cut off
    // and the shape runs out of the bottom edge.
    painter.drawRoundedRect(QRectF(14, 66, 68, 40), 20, 20);
    // The painter must let go of the image before it is encoded.
    painter.end();
    return encodedImage(image);
}

// Puts five commentaries in the catalogue but installs only the first, so a screen has both
// installed and merely available rows to show. The example.org addresses of the other four are
// never fetched here.
void installCommentary(InstalledContentEnv &env)
{
    const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
    // Json::array keeps the single row as a list of one; the push_back calls below need an array,
    // not an object.
    Json rows = Json::array({mhccCatalogRow(url)});
    for (const auto &[id, author] : {std::pair{"gill", "John Gill"}, std::pair{"clarke", "Adam Clarke"},
                                     std::pair{"barnes", "Albert Barnes"}, std::pair{"poole", "Matthew Poole"}})
        rows.push_back(Json{{"id", id}, {"author", author}, {"category", "Puritans"}, {"data_url", "https://example.org/x"}});
    env.server().seedRows("commentary_catalog", rows);
    runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url)));
}

void installConfession(InstalledContentEnv &env)
{
    const QString url = env.publish("confessions", "wsc/index.json",
                                    InstalledContentEnv::fixture("westminster_shorter_catechism_q1_q2.json"));
    // This one object is both the seeded row and, through fromJson, the entry to install, so the
    // two cannot drift apart. It is passed to seedRows as a bare object, without an array around
    // it.
    const Json row{{"id", "westminster-shorter-catechism"}, {"title", "Westminster Shorter Catechism"},
                   {"abbreviation", "WSC"}, {"kind", "catechism"}, {"tradition", "Reformed"},
                   {"data_url", url.toStdString()}};
    env.server().seedRows("confession_catalog", row);
    // The row itself, not a fetch: an earlier screen's catalogue read may still be on its way.
    runToEnd(ConfessionStorageService::instance().downloadAndInstall(ConfessionCatalogEntry::fromJson(row)));
}

// Both files are published first because the row and the entry need their addresses. Ignatius is
// installed; Augustine exists only in the catalogue. Their sort_order values run against their
// order in the array, so a list that ignores sort_order comes out the other way round.
void installLetters(InstalledContentEnv &env)
{
    const QString portrait = env.publish("letters", "ignatius/portrait.png", portraitPng());
    const QString data = env.publish("letters", "ignatius/index.json", InstalledContentEnv::fixture("letters_ignatius.json"));
    env.server().seedRows(
        "letter_collection_catalog",
        Json::array({Json{{"id", "ignatius"}, {"author", "Ignatius of Antioch"}, {"tradition", "Patristic"},
                          {"period", "c. 110"}, {"portrait_url", portrait.toStdString()}, {"data_url", data.toStdString()},
                          {"letter_count", 3}, {"sort_order", 2}},
                     Json{{"id", "augustine"}, {"author", "Augustine of Hippo"}, {"tradition", "Patristic"},
                          {"data_url", "https://example.org/a"}, {"letter_count", 12}, {"sort_order", 1}}}));
    // Repeats the seeded row's values by hand. A change to one has to be made in the other, or the
    // installed entry and the catalogue will disagree about the same id.
    const LetterCollectionCatalogEntry row{.id = "ignatius", .author = "Ignatius of Antioch", .tradition = "Patristic",
                                           .period = QStringLiteral("c. 110"), .portraitUrl = portrait, .dataUrl = data,
                                           .letterCount = 3};
    runToEnd(LetterCollectionCatalogService::instance().downloadAndInstall(row));
}

// Follows the same pattern as the letters: "pdh" is published, seeded and installed, while
// "psalter" is listed only, with the lower sort_order. The year is given for "pdh" alone, so the
// catalogue also holds a hymnal without one.
void installHymnal(InstalledContentEnv &env)
{
    const QString url = env.publish("hymnals", "pdh/index.json", InstalledContentEnv::fixture("hymnal_three_hymns.json"));
    env.server().seedRows(
        "hymnal_catalog",
        Json::array({Json{{"id", "pdh"}, {"name", "Three Public-Domain Hymns"}, {"short_code", "PDH"},
                          {"tradition", "Protestant"}, {"year_published", 1903}, {"data_url", url.toStdString()},
                          {"hymn_count", 3}, {"sort_order", 2}},
                     Json{{"id", "psalter"}, {"name", "Psalter Hymnal"}, {"short_code", "PH"}, {"tradition", "Reformed"},
                          {"data_url", "https://example.org/p"}, {"hymn_count", 150}, {"sort_order", 1}}}));
    runToEnd(HymnCollectionCatalogService::instance().downloadAndInstall(
        HymnalCatalogEntry{.id = "pdh", .name = "Three Public-Domain Hymns", .shortCode = "PDH", .tradition = "Protestant",
                           .yearPublished = 1903, .dataUrl = url, .hymnCount = 3}));
}

// Needs no download: the recordings are copied to where the storage service keeps the book, and
// the manifest entry is added afterwards. The files must be there first, since the entry describes
// them by folder, count and size.
void installPsalmsAudio(InstalledContentEnv &env)
{
    const QString folder = BibleAudioStorageService::bookDir("kjv", "psalms");
    QDir().mkpath(folder);
    qint64 bytes = 0;
    for (int psalm : {133, 134, 135}) {
        const QByteArray recording = recordedPsalm(psalm);
        QFile file(folder + QStringLiteral("/%1.mp3").arg(psalm));
        // A failed open skips the write, and a short or failed write is caught by comparing the
        // byte counts. The file closes at the end of each pass, so its contents are flushed before
        // install runs.
        if (!file.open(QIODevice::WriteOnly) || file.write(recording) != recording.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        bytes += recording.size();
    }
    // The chapter count of 3 stands for psalms 133, 134 and 135, and the size is the sum of their
    // bytes. Adding a psalm to the loop means changing the count as well.
    runToEnd(BibleAudioStorageService::instance().install({.id = BibleAudioStorageService::idFor("kjv", "psalms"),
                                                           .translation = "kjv",
                                                           .bookId = "psalms",
                                                           .bookName = "Psalms",
                                                           .chapterCount = 3,
                                                           .dataDir = folder,
                                                           .fileSizeBytes = bytes}));
    // Only an address is formed here; no recording is published under it. Both catalogue rows
    // share it.
    const QString base = env.publicUrl("bible-audio", "kjv-read");
    env.server().seedRows("bible_audio_catalog",
                          Json::array({Json{{"id", "kjv-read"}, {"translation", "kjv"}, {"name", "King James read aloud"},
                                            {"base_url", base.toStdString()}, {"sort_order", 2}},
                                       Json{{"id", "web-read"}, {"translation", "web"}, {"name", "World English read aloud"},
                                            {"base_url", base.toStdString()}, {"sort_order", 1}}}));
}

} // namespace

// For the held id, progress stops at 0.4 until the gate fires; other ids go straight to 1.0. The
// id is added to the present set after the last progress call, so a callback that sees 1.0 does
// not yet find the text there. The parameters are taken by value because they must survive the
// wait.
QCoro::Task<> LibraryTextFiles::download(QString id, std::function<void(double)> onProgress)
{
    if (id == heldDownload) {
        if (onProgress)
            onProgress(0.4);
        // Only a signal fired after this wait has begun is noticed, so a test must start the
        // download before it opens the gate.
        co_await qCoro(&gate, &lectorio::detail::Signal::fired);
    }
    if (onProgress)
        onProgress(1.0);
    present.insert(id);
}

HeldAudioLibrary::HeldAudioLibrary()
{
    // Passes the storage service's signal on as this object's own. Qt drops the connection when
    // this object is destroyed, which matters because the service is a singleton that outlives it.
    connect(&BibleAudioStorageService::instance(), &BibleAudioStorageService::changed, this, &HeldAudioLibrary::changed);
}

// Keeps no list of its own: reads and writes go to the shared service, so content installed by the
// helpers above shows up here too.
QList<BibleAudioManifestEntry> HeldAudioLibrary::manifest() const { return BibleAudioStorageService::instance().manifest(); }

QCoro::Task<> HeldAudioLibrary::install(BibleAudioManifestEntry entry)
{
    co_await BibleAudioStorageService::instance().install(std::move(entry));
}

// While held, nothing has been removed yet and manifest() still lists the book. The flag is read
// once at the start, so clearing it later does not free a waiting removal; only the release signal
// does.
QCoro::Task<> HeldAudioLibrary::uninstall(QString translation, QString bookId)
{
    if (holdRemovals)
        co_await qCoro(&release, &lectorio::detail::Signal::fired);
    co_await BibleAudioStorageService::instance().uninstall(translation, bookId);
}

QCoro::Task<int> HeldAudioLibrary::downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                                          std::function<void(double)> onProgress)
{
    co_return co_await BibleAudioStorageService::instance().downloadAndInstallBook(std::move(entry), std::move(bookId),
                                                                                   std::move(onProgress));
}

LibrarySyncService &HeldAudioLibrary::librarySync() { return LibrarySyncService::instance(); }

// Leaves five commentaries, one confession, two letter collections, two hymnals and two audio
// readings in the catalogues, with one of each installed. Tests that count rows depend on these
// numbers.
void installLibraryContent(InstalledContentEnv &env)
{
    installCommentary(env);
    installConfession(env);
    installLetters(env);
    installHymnal(env);
    installPsalmsAudio(env);
}

// Picks the first downloadable translation that translationById also knows and that is not
// edition-only. With none left it ends the program; qFatal does not return, so no value is needed
// after it.
QString downloadedTranslationId()
{
    for (const BibleTranslation &translation : downloadableBibleTranslations())
        if (translationById(translation.id) && !isEditionOnlyTranslation(translation.id))
            return translation.id;
    qFatal("no downloadable translation");
}

// Every route builds an empty widget, so a test can follow where the screen navigates without
// building the real pages. A path the screen opens has to be in this list to have a route, and the
// start location must be one of them.
std::unique_ptr<Router> libraryRouter()
{
    Router::Config config;
    for (const char *path : {"/library", "/bible-translations/catalog", "/library/lexicon", "/commentaries/catalog",
                             "/confessions", "/confessions/:id", "/letters/catalog", "/letters/author/:slug", "/hymns",
                             "/hymns/catalog", "/bible-audio/catalog", "/theologian/:id", "/library/history/:kind/:id",
                             "/library/timeline", "/library/illustrations", "/now-playing"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/library");
    return std::make_unique<Router>(std::move(config));
}

// The screen receives pointers to the rig's members and a reference to its router, so the rig must
// outlive it. A second call builds the new screen before the old one is destroyed, which means
// both exist for a moment.
LibraryScreen &LibraryScreenRig::open(QSize size, LibraryCatalogLoaders loaders)
{
    screen = std::make_unique<LibraryScreen>(
        LibraryScreenInputs{.translations = &downloads, .bibleAudio = &audio, .assetPacks = &packs.store,
                            .restore = restore, .catalogs = std::move(loaders)},
        *router);
    screen->resize(size);
    screen->show();
    // A timeout is only logged, and the caller still gets the screen.
    if (!QTest::qWaitForWindowExposed(screen.get()))
        qWarning("the screen was never shown");
    return *screen;
}

} // namespace lectorio::test

