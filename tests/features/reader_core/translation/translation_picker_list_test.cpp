/*
 * Checks how the picker list groups, filters and marks translations, and what its rows do when
 * tapped. The first cases feed made-up entries straight to the grouping functions; the others
 * build a TranslationPickerList and read its rows, headers and footer against the real catalogue.
 * Whether a hosted text can be read comes from the shared HostedTranslations instance, so a case
 * that holds its answers does so before building the list and clears them afterwards. The last
 * case relies on no account server being set up.
 */
#include "constants/bible_translations.h"
#include "services/bible/downloads/translation_groups.h"
#include "features/reader_core/presentation/translation/translation_online_tag.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "services/bible/translation_availability.h"
#include "support/kit_pointer.h"
#include "support/pointed_backend.h"
#include "support/test_registry.h"

#include <QHash>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Fills in just what the grouping cases need. The abbreviation is the id in capitals, and group
// stays unset unless given, which leaves the language to decide.
BibleTranslation entry(const char *id, const char *language, std::optional<QString> group = std::nullopt)
{
    BibleTranslation translation;
    translation.id = QString::fromLatin1(id);
    translation.abbreviation = translation.id.toUpper();
    translation.language = QString::fromLatin1(language);
    translation.group = std::move(group);
    return translation;
}

// The server's answers held back for a scope, and forgotten after it.
class HeldHostedAnswers final {
public:
    // Must be made before the list it is meant to affect, so that the list starts out with nothing
    // answered. Copying is ruled out because a copy's destructor would end the hold while the
    // first object still stood.
    HeldHostedAnswers() { HostedTranslations::instance().holdAnswersForTesting(); }
    ~HeldHostedAnswers() { HostedTranslations::instance().setForTesting({}); }
    HeldHostedAnswers(const HeldHostedAnswers &) = delete;
    HeldHostedAnswers &operator=(const HeldHostedAnswers &) = delete;
};

// Keeps the order of the groups, so one comparison covers both which groups there are and how they
// are sorted.
QStringList titles(const QList<TranslationGroup> &groups)
{
    QStringList names;
    for (const TranslationGroup &group : groups)
        names.append(group.title);
    return names;
}

} // namespace

class TranslationPickerListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A translation's own group comes before its language: grc alone gives "Greek NT", but with a
    // group of "Septuagint" it gives that. A language without a heading of its own, such as arc,
    // falls under "English".
    void groupOfOneTranslation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("es") << "es" << "" << "Spanish";
        QTest::newRow("grc") << "grc" << "" << "Greek NT";
        QTest::newRow("hbo") << "hbo" << "" << "Hebrew OT";
        QTest::newRow("la") << "la" << "" << "Latin";
        QTest::newRow("en") << "en" << "" << "English";
        QTest::newRow("arc") << "arc" << "" << "English";
        QTest::newRow("own group wins") << "grc" << "Septuagint" << "Septuagint";
    }
    void groupOfOneTranslation()
    {
        QFETCH(QString, language);
        QFETCH(QString, group);
        QFETCH(QString, expected);
        // entry() takes plain character pointers, so the language from the data row is set
        // afterwards.
        BibleTranslation translation = entry("x", "en");
        translation.language = language;
        if (!group.isEmpty())
            translation.group = group;
        QCOMPARE(translationGroup(translation), expected);
    }

    void groupsFollowTheFixedOrderThenFirstSeen()
    {
        const QList<TranslationGroup> groups = groupTranslations(
            {entry("lat1", "la"), entry("own", "en", QStringLiteral("Targums")), entry("gr1", "grc"),
             entry("lxx", "grc", QStringLiteral("Septuagint")), entry("en1", "en"), entry("es1", "es"), entry("en2", "en"),
             entry("misc", "en", QStringLiteral("Apocrypha"))});
        // The first five titles follow the fixed order although the input starts with Latin.
        // Targums and Apocrypha are not part of that order, so they go last, in the order they
        // were met: second and eighth in the input.
        QCOMPARE(titles(groups), (QStringList{QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("Septuagint"),
                                              QStringLiteral("Greek NT"), QStringLiteral("Latin"), QStringLiteral("Targums"),
                                              QStringLiteral("Apocrypha")}));
        // Two and not four: "own" and "misc" are English by language but have groups of their own.
        // Within a group the input order is kept, so en1 stays before en2 even with es1 between
        // them.
        QCOMPARE(groups[0].translations.size(), 2);
        QCOMPARE(groups[0].translations[0].id, QStringLiteral("en1"));
        QCOMPARE(groups[0].translations[1].id, QStringLiteral("en2"));
    }

    void theListShowsTheCatalogueGrouped()
    {
        TranslationPickerList list({.currentId = QStringLiteral("kjv")});
        // The number is written out beside the comparison with the catalogue, so a text added or
        // removed must be changed here as well as in the whole-canon case.
        QCOMPARE(list.rows().size(), 25);
        QCOMPARE(list.rows().size(), bibleTranslations().size());
        QStringList headers;
        for (TranslationGroupHeader *header : list.headers())
            headers.append(header->title());
        QCOMPARE(headers.first(), QStringLiteral("English"));
        QVERIFY(headers.indexOf(QStringLiteral("Spanish")) < headers.indexOf(QStringLiteral("Septuagint")));
        QVERIFY(headers.indexOf(QStringLiteral("Septuagint")) < headers.indexOf(QStringLiteral("Greek NT")));
        // A set drops repeats, so equal sizes mean no heading appears twice, as it would if a
        // group were split.
        QCOMPARE(headers.size(), QSet<QString>(headers.begin(), headers.end()).size());
    }

    void wholeCanonOnlyDropsPartialTexts()
    {
        TranslationPickerList list({.currentId = QStringLiteral("kjv"), .wholeCanonOnly = true});
        for (TranslationPickerRow *row : list.rows())
            QVERIFY2(translationById(row->translationId())->coversWholeCanon, qPrintable(row->translationId()));
        // Makes sure the filter dropped something; the loop above would also pass if each text in
        // the catalogue covered the whole canon.
        QVERIFY(list.rows().size() < 25);
        // No header for a group the filter emptied.
        for (TranslationGroupHeader *header : list.headers()) {
            // Looks for at least one remaining row whose group has this header's title.
            bool any = false;
            for (TranslationPickerRow *row : list.rows())
                any = any || translationGroup(*translationById(row->translationId())) == header->title();
            QVERIFY2(any, qPrintable(header->title()));
        }
    }

    // Taps four things in turn: the chip already selected, another chip, a row and the footer. The
    // lists at the end show which of them reported, and to which callback.
    void rowsMarkTheCurrentAndOfferTheSecond()
    {
        QStringList selected;
        QStringList seconds;
        int copyrights = 0;
        TranslationPickerList list({.currentId = QStringLiteral("kjv"),
                                    .onSelect = [&](const QString &id) { selected.append(id); },
                                    .secondId = QStringLiteral("bsb"),
                                    .onSelectSecond = [&](const QString &id) { seconds.append(id); },
                                    .onOpenCopyrights = [&] { ++copyrights; }});
        // The list is never shown, so it is given its full height by hand for the taps to find
        // their targets.
        list.resize(360, list.sizeHint().height());
        TranslationPickerRow *current = list.rowFor(QStringLiteral("kjv"));
        QVERIFY(current->checkMark());
        QVERIFY(!current->secondChip());
        TranslationSecondChip *second = list.rowFor(QStringLiteral("bsb"))->secondChip();
        QVERIFY(second->isSelected());
        tap(second);
        TranslationSecondChip *web = list.rowFor(QStringLiteral("web"))->secondChip();
        QVERIFY(!web->isSelected());
        tap(web);
        tap(list.rowFor(QStringLiteral("web")));
        tap(list.footer());
        // A single entry proves two things: the bsb chip, already selected, reported nothing, and
        // the tap on the web row was not also taken as a tap on its chip.
        QCOMPARE(seconds, QStringList{QStringLiteral("web")});
        QCOMPARE(selected, QStringList{QStringLiteral("web")});
        QCOMPARE(copyrights, 1);
    }

    void onlineRowsCarryTheTagAndTheServiceName()
    {
        TranslationPickerList list({.currentId = QStringLiteral("kjv")});
        for (const BibleTranslation &translation : bibleTranslations()) {
            TranslationPickerRow *row = list.rowFor(translation.id);
            const bool online = translation.apiBibleId.has_value();
            QCOMPARE(bool(row->findChild<TranslationOnlineTag *>()), online);
            const QStringList texts = row->shownTexts();
            // The abbreviation must stay the first text of the row.
            QCOMPARE(texts.first(), translation.abbreviation);
            if (translation.copyrightShort && !translation.copyrightShort->isEmpty()) {
                const QString line = *translation.copyrightShort + (online ? QStringLiteral(" · API.Bible") : QString());
                QVERIFY2(texts.contains(line), qPrintable(translation.id));
            }
        }
    }

    // With an account server set up, the server's answer lands after the
    // picker shows (held back here); each streamed and offered text is
    // answered either way. No row shown before the answer moves or changes
    // size when it lands, and every row shows once it is in.
    void noShownRowMovesWhenTheServersAnswerLands_data()
    {
        QTest::addColumn<bool>("serves");
        QTest::newRow("the server has none of them") << false;
        QTest::newRow("the server has them all") << true;
    }
    void noShownRowMovesWhenTheServersAnswerLands()
    {
        QFETCH(bool, serves);
        // The order of these three matters: the backend is set, then the answers are held, and
        // only then is the list built. They are undone in reverse, so the list is gone before the
        // answers are cleared.
        const PointedBackend backend(QUrl(QStringLiteral("http://127.0.0.1:9")));
        const HeldHostedAnswers held;
        TranslationPickerList list({.currentId = QStringLiteral("kjv")});
        list.resize(360, list.sizeHint().height());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Only rows visible now are recorded, since a row still waiting for its answer has no
        // place on screen to keep.
        QHash<QString, QRect> before;
        for (TranslationPickerRow *row : list.rows())
            if (row->isVisible())
                before.insert(row->translationId(), row->geometry());
        // Read while the answers are held, because landing them hides the note. It is checked
        // after the rows, so a row that moved is reported first.
        const bool checkingWhileHeld = list.checkingNote()->isVisible();
        // Covers the catalogue and the edition-only texts, so that none is left waiting. Texts
        // that are neither streamed nor downloadable get no entry.
        QHash<QString, bool> answers;
        for (const QList<BibleTranslation> *translations : {&bibleTranslations(), &editionOnlyTranslations()})
            for (const BibleTranslation &translation : *translations)
                if (translation.apiBibleId || translation.downloadable)
                    answers.insert(translation.id, serves);
        HostedTranslations::instance().setForTesting(answers);
        // The height the list asks for may differ once the waiting rows are in, so it is sized
        // again before the layout is read.
        list.resize(360, list.sizeHint().height());
        QCoreApplication::processEvents();
        // Geometry is relative to the parent, so a row or heading put in above a recorded row
        // would show up as a changed y.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(list.rowFor(it.key())->geometry() == it.value(), qPrintable(it.key()));
        // This holds in both data rows: a text the server does not have keeps its row too.
        for (TranslationPickerRow *row : list.rows())
            QVERIFY2(row->isVisible(), qPrintable(row->translationId()));
        QVERIFY(checkingWhileHeld);
        QVERIFY(!list.checkingNote()->isVisible());
    }

    // The texts with none here say so and why, offer no second-text chip and
    // take no tap: those this edition does not include (the publisher's NASB
    // and NBLA among them), and with no account server set up the streamed
    // and downloadable ones; a built-in text chooses.
    void rowsOfTextsNotHereTakeNoTap()
    {
        QStringList selected;
        QStringList seconds;
        TranslationPickerList list({.currentId = QStringLiteral("kjv"),
                                    .onSelect = [&](const QString &id) { selected.append(id); },
                                    .secondId = QStringLiteral("web"),
                                    .onSelectSecond = [&](const QString &id) { seconds.append(id); }});
        list.resize(360, list.sizeHint().height());
        // Pairs each id with the reason its row must give. The first six are left out of the
        // edition itself; the last three would need an account server.
        const QList<std::pair<const char *, QString>> notHere{
            {"bsb", QStringLiteral("Not included in this edition")},
            {"vulgate", QStringLiteral("Not included in this edition")},
            {"geneva", QStringLiteral("Not included in this edition")},
            {"rv", QStringLiteral("Not included in this edition")},
            {"nasb", QStringLiteral("Not included in this edition")},
            {"nbla", QStringLiteral("Not included in this edition")},
            {"nkjv", QStringLiteral("No account server set up")},
            {"csb", QStringLiteral("No account server set up")},
            {"asv", QStringLiteral("No account server set up")}};
        for (const auto &[id, reason] : notHere) {
            TranslationPickerRow *row = list.rowFor(QString::fromLatin1(id));
            QVERIFY2(row->shownTexts().contains(QStringLiteral("Not available here")), id);
            QVERIFY2(row->shownTexts().contains(reason), qPrintable(row->shownTexts().join(QStringLiteral(" | "))));
            // The chip may be missing or merely hidden. The list is never shown, so isVisible()
            // would be false for any chip; isVisibleTo(row) asks whether it would show along with
            // its row.
            QVERIFY2(!row->secondChip() || !row->secondChip()->isVisibleTo(row), id);
            tap(row);
        }
        // Checked after the loop, so it covers the taps on all nine rows at once.
        QVERIFY(selected.isEmpty());
        QVERIFY(!list.rowFor(QStringLiteral("web"))->shownTexts().contains(QStringLiteral("Not available here")));
        // The same kind of tap on a text that is here does report, which shows that the silence
        // above comes from the rows and not from taps that missed.
        tap(list.rowFor(QStringLiteral("web")));
        QCOMPARE(selected, QStringList{QStringLiteral("web")});
        // Web is the second text, yet tapping its row chose it for reading and did not touch the
        // second-text callback.
        QVERIFY(seconds.isEmpty());
    }
};

LECTORIO_TEST(TranslationPickerListTest)
#include "translation_picker_list_test.moc"
