/*
 * Checks which audio and text download controls the picker's rows carry, and what they show as
 * catalogue answers, installed books and running downloads change. PickerRig joins a local audio
 * backend with fake files and a fake audio library, and hands the list pointers to its stores, so
 * the rig must outlive the list. The KJV is loaded once before the cases because its index
 * supplies the book ids. Connectivity and hosted answers live in shared instances that are set for
 * a case and put back after it. Catalogue answers arrive later than the list, so the checks wait
 * for them.
 */
#include "features/listening/bible_audio_backend.h"
#include "features/listening/application/bible_audio_availability.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "features/reader_core/presentation/translation/translation_audio_download_control.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "features/reader_core/presentation/translation/translation_text_download_control.h"
#include "services/bible/bible_json_service.h"
#include "services/connectivity/connectivity_service.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/program_idle.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "translation_download_fakes.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Takes ids in index order until count is reached; a count above the number of books gives them
// all.
QStringList kjvBooks(int count)
{
    QStringList ids;
    for (const BibleBookMeta &book : BibleJsonService::instance().getBibleIndex("kjv").books)
        if (ids.size() < count)
            ids.append(book.id);
    return ids;
}

// The trailing widgets of a row, left to right, by kind.
QStringList trailingKinds(TranslationPickerRow *row)
{
    QStringList kinds;
    auto *layout = qobject_cast<QHBoxLayout *>(row->layout());
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        // This has to come before the comparisons: a spacer has no widget, and a row without a
        // chip has a null secondChip(), so the two nulls would match and be listed as "chip".
        if (!widget)
            continue;
        if (widget == row->secondChip())
            kinds.append("chip");
        else if (widget == row->checkMark())
            kinds.append("check");
        else if (widget == row->audioControl())
            kinds.append("audio");
        else if (widget == row->textControl())
            kinds.append("text");
    }
    return kinds;
}

// Everything the list reads, over fakes and the local backend's catalogue.
struct PickerRig {
    PickerRig() : audio(BibleJsonService::instance(), library), availability(library), texts(files)
    {
        // The KJV and the ASV have narrated audio in the catalogue. The cases count on brenton and
        // drc having none unless they seed it themselves.
        backend.seedCatalogRow("kjv-read", "kjv", 1);
        backend.seedCatalogRow("asv-read", "asv", 2);
    }
    TranslationPickerListOptions options(const QString &current)
    {
        return {.currentId = current,
                .onSelect = [](const QString &) {},
                .onOpenCopyrights = [] {},
                .audio = &availability,
                .textDownloads = &texts,
                .audioDownloads = &audio};
    }
    // Members are built in the order declared here, whatever the constructor's list says. The
    // library must stay above audio and availability, and files above texts, because each is
    // passed to the ones below it.
    BibleAudioBackend backend;
    FakeAudioLibrary library;
    BibleAudioDownloadStore audio{BibleJsonService::instance()};
    BibleAudioAvailability availability;
    FakeTextFiles files;
    BibleDownloadStore texts;
};

} // namespace

class TranslationPickerDownloadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }
    void init()
    {
        // A scripted source keeps the result from depending on the network of the machine running
        // the test.
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
    }
    void cleanup()
    {
        ConnectivityService::instance().setSourceForTesting(nullptr);
        HostedTranslations::instance().setForTesting({});
    }

    // The ASV is current, so it has a check and no chip; the KJV is the second text and has a
    // chip. The KJV shows no text control because it is not downloadable.
    void rowsCarryTheControlsInOrder()
    {
        PickerRig rig;
        rig.library.installBooks("brenton", {"genesis"});
        TranslationPickerListOptions options = rig.options("asv");
        options.secondId = QStringLiteral("kjv");
        options.onSelectSecond = [](const QString &) {};
        TranslationPickerList list(options);
        // Waits for the catalogue's answer, which the audio controls depend on.
        QTRY_VERIFY(rig.availability.catalogIfKnown());

        QCOMPARE(trailingKinds(list.rowFor("asv")), (QStringList{"check", "audio", "text"}));
        QCOMPARE(trailingKinds(list.rowFor("kjv")), (QStringList{"chip", "audio"}));
        // Downloadable texts always carry the text control.
        for (TranslationPickerRow *row : list.rows())
            QCOMPARE(bool(row->textControl()), translationById(row->translationId())->downloadable);

        // Up to here only presence was checked. A child widget is visible only when its parents
        // are, so the list must be shown before visibility means anything.
        list.resize(420, list.sizeHint().height());
        list.show();
        QTRY_VERIFY(list.rowFor("asv")->audioControl()->isVisible());
        QCOMPARE(list.rowFor("asv")->audioControl()->toolTip(), QStringLiteral("Download audio"));
        // No catalogue row and nothing installed: no audio control.
        QVERIFY(!list.rowFor("drc")->audioControl()->isVisible());
        // No catalogue row, but a book installed: the manage form.
        QVERIFY(list.rowFor("brenton")->audioControl()->isVisible());
        QCOMPARE(list.rowFor("brenton")->audioControl()->toolTip(),
                 QStringLiteral("Audio: 1 books downloaded — tap to manage"));
    }

    // The backend is made unreachable before the list is built, so no catalogue answer can get in.
    // No book is installed either, which rules out the manage form seen in the case above.
    void withoutTheCatalogueNoRowOffersAudio()
    {
        PickerRig rig;
        rig.backend.setReachable(false);
        TranslationPickerList list(rig.options("kjv"));
        list.resize(420, list.sizeHint().height());
        list.show();
        // The catalogue's refused request has had its answer.
        QVERIFY(waitUntilIdle());
        for (TranslationPickerRow *row : list.rows())
            QVERIFY2(!row->audioControl()->isVisible(), qPrintable(row->translationId()));
    }

    // Puts the rows into different states side by side: drc downloaded, brenton failed, asv
    // partway, with audio installed for kjv and asv. It then opens the manage dialog and the
    // download prompt over the same list and saves a picture at each stage.
    void theListScreenShowsEveryControlState()
    {
        PickerRig rig;
        // The account server offers the three texts: a row it does not offer shows only why, with no control to tap.
        HostedTranslations::instance().setForTesting(
            {{QStringLiteral("brenton"), true}, {QStringLiteral("asv"), true}, {QStringLiteral("drc"), true}});
        rig.backend.seedCatalogRow("brenton-read", "brenton", 3);
        rig.files.present = {"drc"};
        rig.files.failingDownloads = {"brenton"};
        rig.files.heldDownload = "asv";
        // The fake's files are set before this, so that initialize() finds drc already there.
        runToEnd(rig.texts.initialize());
        runToEnd(rig.texts.download("brenton"));
        // Started without waiting, because the fake holds this download until its gate opens at
        // the end; running it to its end here would block.
        startDetached(rig.texts.download("asv"));
        rig.library.installBooks("kjv", kjvBooks(30));
        rig.library.installBooks("asv", kjvBooks(12));

        QWidget window;
        window.resize(1280, 800);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(&window);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto *list = new TranslationPickerList(rig.options("kjv"));
        scroll->setWidget(list);
        scroll->setFixedWidth(460);
        layout->addWidget(scroll, 0, Qt::AlignLeft);
        window.show();
        // Brenton has no installed audio, so its control can only come from the catalogue row
        // seeded above. Once it shows, the catalogue has been read.
        QTRY_VERIFY(list->rowFor("brenton")->audioControl()->isVisible());
        QCOMPARE(list->rowFor("drc")->textControl()->iconName(), QStringLiteral("offline_pin"));
        QVERIFY(list->rowFor("asv")->textControl()->showsRing());
        // The held download does not advance, so an exact fraction can be compared.
        QCOMPARE(list->rowFor("asv")->textControl()->ringFraction(), 0.4);
        QCOMPARE(list->rowFor("brenton")->textControl()->toolTip(),
                 QStringLiteral("The account server couldn't send this translation (HTTP 500). Tap to retry."));
        QCOMPARE(list->rowFor("asv")->audioControl()->toolTip(),
                 QStringLiteral("Audio: 12 books downloaded — tap to manage"));
        QCOMPARE(list->rowFor("kjv")->audioControl()->toolTip(),
                 QStringLiteral("Audio: 30 books downloaded — tap to manage"));
        // Brings the drc row to about 200 pixels below the top of the view, so the rows above it
        // are in the picture too.
        scroll->verticalScrollBar()->setValue(list->rowFor("drc")->y() - 200);
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, "translation-list-downloads-1280x800.png"));

        // The manage dialog of the KJV's audio over the list.
        scroll->verticalScrollBar()->setValue(0);
        // The list was scrolled back to the top first, so that the KJV's control is in view for
        // the tap.
        tap(list->rowFor("kjv")->audioControl());
        QVERIFY(shownAlert(&window));
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, "translation-audio-manage-1280x800.png"));
        tap(shownAlert(&window)->action("Close"));
        // The first dialog has to be gone before the next tap, or shownAlert could return it in
        // place of the prompt.
        QTRY_VERIFY(!shownAlert(&window));

        // The text-and-audio prompt of a translation with narrated audio and no audio installed.
        scroll->verticalScrollBar()->setValue(list->rowFor("drc")->y() - 200);
        // After scrolling, the control must really be in view before it can be tapped.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(list->rowFor("brenton")->textControl()), 15000);
        tap(list->rowFor("brenton")->textControl());
        AlertDialogPanel *prompt = shownAlert(&window);
        QVERIFY(prompt);
        QCOMPARE(prompt->title(), QStringLiteral("Download BRENTON"));
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, "translation-download-prompt-1280x800.png"));
        tap(prompt->action("Cancel"));
        QTRY_VERIFY(!shownAlert(&window));
        // Opened last, so the ring stays put through the pictures. Waiting for the download to
        // finish also keeps the detached task from running on after the rig it uses is destroyed.
        rig.files.gate.open();
        QTRY_VERIFY(rig.texts.isDownloaded("asv"));
    }
};

LECTORIO_TEST(TranslationPickerDownloadsTest)
#include "translation_picker_downloads_test.moc"
