/*
 * This test runs the weight of a single reference pair on real King James verses instead of
 * made-up text. It loads both verses, generates the weight with partial results, checks that the
 * highlights can be found in the verses, and then repeats the call with memory cleared to show
 * that the device entry answers.
 */
#include "support/analysis_backend_rig.h"
#include "models/analysis/rw_highlight_ranges.h"
#include "services/analysis/reference_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Every range lies inside the text and covers one of the quoted phrases.
void checkRangesQuote(const QString &text, const QList<ReferenceHighlight> &highlights)
{
    // The number of ranges must equal the number of highlights, so the check fails if a quoted
    // phrase is not found in the verse or if resolving overlaps drops or splits one.
    const QList<RwHighlightRange> ranges = rwHighlightRanges(text, highlights, RwOverlap::carve);
    QCOMPARE(ranges.size(), highlights.size());
    for (int i = 0; i < ranges.size(); ++i) {
        QVERIFY(ranges[i].start >= 0 && ranges[i].end <= text.size());
        QCOMPARE(ranges[i].dim, QStringLiteral("verbal"));
        // The end of a range is exclusive: a start of 3 and an end of 8 cover the five characters
        // from 3 to 7. An end equal to the length of the text is therefore still valid.
        const QString covered = text.mid(ranges[i].start, ranges[i].end - ranges[i].start);
        // Case is ignored because a highlight may quote a word with different capitals than the
        // verse has.
        QVERIFY2(std::any_of(highlights.begin(), highlights.end(),
                             [&covered](const ReferenceHighlight &h) { return h.text.compare(covered, Qt::CaseInsensitive) == 0; }),
                 qPrintable(covered));
    }
}

} // namespace

class ReferenceWeightKjvTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void johnThreeFourteenAgainstNumbersTwentyOneNine()
    {
        AnalysisRig rig;
        rig.signIn();
        BibleJsonService &bible = BibleJsonService::instance();
        const QString source = finishWithin(bible.getVerse(QStringLiteral("john"), 3, 14, QStringLiteral("kjv")));
        const QString target = finishWithin(bible.getVerse(QStringLiteral("numbers"), 21, 9, QStringLiteral("kjv")));
        QVERIFY(source.contains(QLatin1String("serpent")));
        QVERIFY(target.contains(QLatin1String("serpent")));

        QList<ReferenceWeight> partials;
        const ReferenceWeight weight = finishWithin(ReferenceWeightService::instance().generate(
            QStringLiteral("John 3:14"), source, QStringLiteral("Numbers 21:9"), target, QStringLiteral("kjv"),
            [&partials](const ReferenceWeight &partial) { partials.append(partial); }));
        QVERIFY(partials.size() > 3);
        // The first partial holds fewer dimensions than the final weight, which shows that results
        // are passed on while the answer is still growing.
        QVERIFY(partials.first().dimensions.size() < weight.dimensions.size());
        QCOMPARE(weight.dimensions.first().key, QStringLiteral("verbal"));
        QCOMPARE(weight.dimensions.first().label, QStringLiteral("Verbal echo"));
        QVERIFY(weight.dimensions.first().percent >= 70);
        QVERIFY(weight.sourceHighlights.size() >= 2);
        // Both sides have the same number of highlights, at least two each.
        QCOMPARE(weight.sourceHighlights.size(), weight.targetHighlights.size());
        checkRangesQuote(source, weight.sourceHighlights);
        checkRangesQuote(target, weight.targetHighlights);

        const QString key = QStringLiteral("rw_cache_v4:kjv:John 3:14\u2192Numbers 21:9");
        QCOMPARE(ReferenceWeight::fromJson(rig.storedAnswer(key)), weight);

        // With memory empty, only the device entry can give the same weight without a second
        // request. Like an answer from memory, it arrives without partial results.
        ReferenceWeightService::instance().clearMemoryCache();
        int laterPartials = 0;
        const ReferenceWeight again = finishWithin(ReferenceWeightService::instance().generate(
            QStringLiteral("John 3:14"), source, QStringLiteral("Numbers 21:9"), target, QStringLiteral("kjv"),
            [&laterPartials](const ReferenceWeight &) { ++laterPartials; }));
        QCOMPARE(again, weight);
        QCOMPARE(rig.aiCalls(), 1);
        QCOMPARE(laterPartials, 0);
    }
};

LECTORIO_TEST(ReferenceWeightKjvTest)
#include "reference_weight_kjv_test.moc"
