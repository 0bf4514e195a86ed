/*
 * Checks the topic picker in its two uses, assigning topics to a stored passage and collecting ids
 * in a set the caller hands in, and with it the pills, the chip and the colour parser for topics.
 * The picker tests build a rig, start an opening task, look for the picker in the window and tap
 * rows by name. Row taps are followed by polling checks, since rows and store may catch up later.
 * The task is run to its end only after the sheet or panel was told to close.
 */
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "studies_rig.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/bible_theme_palette.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QStringList rowNames(const PassageTopicPicker &picker)
{
    QStringList names;
    for (PassageTopicPickerRow *row : picker.rows())
        names.append(row->topic().name);
    return names;
}

// Gives null when no row carries the name, for instance while a search hides it.
PassageTopicPickerRow *rowNamed(const PassageTopicPicker &picker, const QString &name)
{
    for (PassageTopicPickerRow *row : picker.rows())
        if (row->topic().name == name)
            return row;
    return nullptr;
}

void addTopics(BibleStudyStore &store, const QStringList &names)
{
    for (const QString &name : names)
        runWithin(store.addTopic(name, QStringLiteral("#8E44AD")), 5s);
}

// Polls for up to five seconds, since the picker may need some turns of the event loop to appear.
// The predicate stores what it found, so a null pointer already tells of a timeout and the result
// of qWaitFor() adds nothing.
PassageTopicPicker *waitForPicker(QWidget &window)
{
    PassageTopicPicker *picker = nullptr;
    (void)QTest::qWaitFor([&] { return (picker = shownIn<PassageTopicPicker>(window)) != nullptr; }, 5000);
    return picker;
}

void tapRow(PassageTopicPicker *picker, const QString &name)
{
    PassageTopicPickerRow *row = rowNamed(*picker, name);
    QVERIFY(row);
    // The sheet or panel may still be coming in, so the tap waits until the row can take it.
    QTRY_VERIFY(tappable(row));
    tap(row);
}

} // namespace

class PassageTopicPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topicColoursFallBackToThePrimaryColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor primary = AppColors::primary();
        // The hash rows fit reading # as hex FF in front of the digits and keeping the low 32
        // bits: #3498DB gives FF3498DB, opaque; #80112233 gives FF80112233, cut to 80112233; #
        // alone gives FF, which is 255.
        QTest::newRow("six digits") << "#3498DB" << QColor::fromRgba(0xFF3498DB);
        QTest::newRow("lower case") << "#e74c3c" << QColor::fromRgba(0xFFE74C3C);
        QTest::newRow("eight digits keep the low bytes") << "#80112233" << QColor::fromRgba(0x80112233);
        // Without a hash the text counts as a decimal number: 255 is 0x000000FF, full blue with an
        // alpha of zero, and is not replaced by the primary colour.
        QTest::newRow("decimal") << "255" << QColor::fromRgba(0x000000FF);
        QTest::newRow("word") << "blue" << primary;
        QTest::newRow("empty") << "" << primary;
        QTest::newRow("hash only") << "#" << QColor::fromRgba(0x000000FF);
        QTest::newRow("bad digit") << "#12G456" << primary;
    }
    void topicColoursFallBackToThePrimaryColour()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(parseTopicColor(text).rgba(), colour.rgba());
    }

    void passagePickerListsSearchesAndToggles()
    {
        StudiesRig rig({420, 900}, true);
        rig.openTab();
        BibleStudyStore &store = rig.store();
        // With Creation and Love from the rig these make seven rows. "Gracious words" is a near
        // miss: it shares "grac" with the search word below but does not contain "grace".
        addTopics(store, {QStringLiteral("atonement"), QStringLiteral("Zeal"), QStringLiteral("grace of God"),
                          QStringLiteral("Amazing Grace"), QStringLiteral("Gracious words")});
        auto opened = openPassageTopicPicker(rig.screen, kGenesis1, &store);
        PassageTopicPicker *picker = waitForPicker(rig.window);
        QVERIFY(picker);
        QVERIFY(!picker->closeButton());
        // Plain code-unit order: capitals first.
        QCOMPARE(rowNames(*picker), (QStringList{"Amazing Grace", "Creation", "Gracious words", "Love", "Zeal",
                                                 "atonement", "grace of God"}));
        QVERIFY(rowNamed(*picker, QStringLiteral("Creation"))->isSelected());
        QCOMPARE(rowNamed(*picker, QStringLiteral("Creation"))->count(), 2);

        // Neither the spaces at the ends nor the capitals may count, and the match can sit inside
        // a name, as in "Amazing Grace".
        QTest::keyClicks(picker->searchField(), QStringLiteral(" GRACE "));
        QCOMPARE(rowNames(*picker), (QStringList{"Amazing Grace", "grace of God"}));
        QTest::keyClicks(picker->searchField(), QStringLiteral("zz"));
        QVERIFY(picker->rows().isEmpty());
        QCOMPARE(picker->emptyText(), QStringLiteral("No topics match your search."));
        picker->searchField()->clear();
        QCOMPARE(picker->rows().size(), 7);

        // An assigned topic comes off the passage and its count drops; again puts it back.
        tapRow(picker, QStringLiteral("Creation"));
        // The row is looked up again on each poll, so the check holds even if the picker replaces
        // its rows after a change.
        QTRY_VERIFY(!rowNamed(*picker, QStringLiteral("Creation"))->isSelected());
        QCOMPARE(rowNamed(*picker, QStringLiteral("Creation"))->count(), 1);
        QVERIFY(store.getTopicsForPassage(kGenesis1).isEmpty());
        tapRow(picker, QStringLiteral("Creation"));
        QTRY_VERIFY(rowNamed(*picker, QStringLiteral("Creation"))->isSelected());
        QCOMPARE(rowNamed(*picker, QStringLiteral("Creation"))->count(), 2);
        tapRow(picker, QStringLiteral("Zeal"));
        QTRY_VERIFY(rowNamed(*picker, QStringLiteral("Zeal"))->isSelected());
        QCOMPARE(store.getTopicsForPassage(kGenesis1).size(), 2);

        rig.window.findChild<ModalSheet *>()->close();
        runWithin(std::move(opened), 5s);
        QVERIFY(!shownIn<PassageTopicPicker>(rig.window));
    }

    void selectionPickerOnTheDesktopPanel()
    {
        StudiesRig rig({1280, 800}, true);
        rig.openTab();
        BibleStudyStore &store = rig.store();
        const BibleStudySnapshot before = store.currentSnapshot();
        auto ids = std::make_shared<TopicIdSet>();
        auto opened = openTopicSelectionPicker(rig.screen, ids, &store);
        PassageTopicPicker *picker = waitForPicker(rig.window);
        QVERIFY(picker);
        auto *dialog = rig.window.findChild<BarrierDialog *>();
        QVERIFY(dialog);
        // The geometry below is read only once the panel has come in fully; in a window 1280 wide
        // its left edge then stands at 1280 - 420 = 860.
        QTRY_COMPARE(dialog->shown(), 1.0);
        QCOMPARE(dialog->panel()->width(), 420);
        QCOMPARE(dialog->panel()->height(), rig.window.height());
        QCOMPARE(dialog->panel()->mapTo(&rig.window, QPoint(0, 0)).x(), rig.window.width() - 420);
        QCOMPARE(picker->window()->focusWidget(), picker->searchField());

        tapRow(picker, QStringLiteral("Love"));
        QTRY_COMPARE(*ids, TopicIdSet{rig.fixture->love.id});
        tapRow(picker, QStringLiteral("Creation"));
        QTRY_COMPARE(*ids, (TopicIdSet{rig.fixture->love.id, rig.fixture->creation.id}));
        tapRow(picker, QStringLiteral("Love"));
        QTRY_COMPARE(*ids, TopicIdSet{rig.fixture->creation.id});
        // The store is not touched.
        QCOMPARE(store.currentSnapshot().passageTopics, before.passageTopics);
        QCOMPARE(store.getPassageCountForTopic(rig.fixture->love.id), 1);

        // A click beside the panel leaves it open; its close button closes it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(200, 300));
        QVERIFY(shownIn<PassageTopicPicker>(rig.window));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(shownIn<PassageTopicPicker>(rig.window));
        tap(picker->closeButton());
        runWithin(std::move(opened), 5s);
        // findChild() also finds hidden widgets, so this waits until the dialog is gone from the
        // window, not merely out of sight.
        QTRY_VERIFY(!rig.window.findChild<BarrierDialog *>());
        QCOMPARE(*ids, TopicIdSet{rig.fixture->creation.id});
    }

    void topicsRowPillsAndChip()
    {
        StudiesRig rig({420, 900}, true);
        BibleStudyStore &store = rig.store();
        runWithin(store.addTopic(QStringLiteral("Sky"), QStringLiteral("blue")), 5s);
        auto topics = std::make_shared<PassagePickerTopics>(store);
        PassagePickerTopicsRow row(topics);
        QVERIFY(row.pills().isEmpty());
        QVERIFY(row.addChip());
        // Sky goes in before Love, yet Love is the first pill below: the pills do not follow the
        // order of choosing.
        toggleTopicId(*topics->ids(), store.topics().last().id);
        toggleTopicId(*topics->ids(), rig.fixture->love.id);
        PassagePickerTopicsRow filled(topics);
        QCOMPARE(filled.pills().size(), 2);
        QCOMPARE(filled.pills().at(0)->topic().name, QStringLiteral("Love"));
        QCOMPARE(filled.pills().at(0)->colour().rgba(), QColor::fromRgba(0xFFE74C3C).rgba());
        // A colour that is no number shows in the primary colour.
        QCOMPARE(filled.pills().at(1)->colour().rgba(), AppColors::primary().rgba());
    }

    void aPaleTopicsCountStaysReadable_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("peach") << QStringLiteral("peach");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    // "Adversary" and the other silver topics (#ECF0F1) once showed their
    // verse count white on near-white.
    void aPaleTopicsCountStaysReadable()
    {
        QFETCH(QString, palette);
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // The palette is shared by the whole program, so the guard puts dark back even when the
        // final check fails and returns early.
        const auto restore = qScopeGuard([] { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark"))); });
        Topic topic;
        topic.id = QStringLiteral("adversary");
        topic.name = QStringLiteral("Adversary");
        topic.color = QStringLiteral("#ECF0F1");
        PassageTopicPickerRow row(topic, 5, false, {});
        row.resize(360, 64);
        QImage image(row.size(), QImage::Format_ARGB32);
        image.fill(AppColors::surfaceLight());
        // DrawChildren is left out, so only what the row itself paints reaches the image, over the
        // same surface colour that the contrast is measured against.
        row.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The count's pill sits in the row's last 96 pixels.
        double strongest = 1;
        // In a row of 360 by 64 this scans x from 264 to 347 and y from 8 to 55. The maximum is
        // taken because the soft edges of the glyphs blend into the ground and score lower than
        // their core.
        for (int x = row.width() - 96; x < row.width() - 12; ++x)
            for (int y = 8; y < row.height() - 8; ++y)
                strongest = std::max(strongest, contrastRatio(QColor(image.pixel(x, y)), AppColors::surfaceLight()));
        // 4.5:1 is the least contrast that WCAG level AA asks of normal text.
        QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("the count's ink reaches %1:1").arg(strongest)));
    }

    void topicChipOpensTheTopicPage()
    {
        StudiesRig rig({420, 900}, true);
        PassageTopicChip chip(rig.fixture->love, *rig.router);
        chip.resize(chip.sizeHint());
        chip.show();
        tap(&chip);
        QCOMPARE(rig.router->location(), QStringLiteral("/topics/") + rig.fixture->love.id);
    }
};

LECTORIO_TEST(PassageTopicPickerTest)
#include "passage_topic_picker_test.moc"
