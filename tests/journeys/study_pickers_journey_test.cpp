#include "journey_study.h"

#include "shared/widgets/effects/box_decoration.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Why the control is not drawn whole where it stands (empty when it is).
QString whyNotWhole(QWidget *control, const QString &name)
{
    if (!control || !control->isVisible())
        return name + QStringLiteral(" is not shown");
    const QRect shown = control->visibleRegion().boundingRect();
    if (shown != control->rect())
        return QStringLiteral("%1 shows %2x%3 of its %4x%5")
            .arg(name)
            .arg(shown.width())
            .arg(shown.height())
            .arg(control->width())
            .arg(control->height());
    return {};
}

// The widgets inside a card that paint a ground of their own over its face and border.
QStringList groundsOver(QWidget *card)
{
    QStringList grounds;
    for (QWidget *child : card->findChildren<QWidget *>())
        if (child->isVisible() && child->autoFillBackground())
            grounds.append(QString::fromLatin1(child->metaObject()->className()));
    return grounds;
}

} // namespace

// The new study's passage sheet, as a user fills it: the verse preview card is
// drawn whole, its face and rounded border under the verses' text, and a topic
// chosen from its row stands whole beside the "Add topics" chip.
class StudyPickersJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passageSheetWithATopic()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        pickStudyPassage(journey, romansTenNineToTenWithFaith());
        if (QTest::currentTestFailed())
            return;

        PassagePickerSheet *sheet = shownWidgetOf<PassagePickerSheet>(window);
        QVERIFY(sheet);
        auto *step = qobject_cast<NewNotePickerVerseStep *>(sheet->body());
        QVERIFY(step && step->preview());
        QVERIFY2(step->preview()->shownText().contains(QStringLiteral("believeth unto righteousness")),
                 qPrintable(step->preview()->shownText()));
        auto *card = step->preview()->findChild<DecoratedBox *>();
        QVERIFY(card);
        const QStringList grounds = groundsOver(card);
        QVERIFY2(grounds.isEmpty(), qPrintable(QStringLiteral("painted over the card: ") + grounds.join(QStringLiteral(", "))));
        QString why = whyNotWhole(card, QStringLiteral("the verse preview card"));
        QVERIFY2(why.isEmpty(), qPrintable(why));

        auto *topics = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
        QVERIFY(topics);
        QCOMPARE(topics->pills().size(), 1);
        QCOMPARE(topics->pills().constFirst()->topic().name, QStringLiteral("Faith"));
        QTRY_VERIFY2((why = whyNotWhole(topics->pills().constFirst(), QStringLiteral("the Faith pill"))).isEmpty(),
                     qPrintable(why));
        QTRY_VERIFY2((why = whyNotWhole(topics->addChip(), QStringLiteral("the Add topics chip"))).isEmpty(), qPrintable(why));
        QVERIFY(saveSettledShot(window, QStringLiteral("new-study-topic-chosen-1280x800.png")));
    }
};

LECTORIO_JOURNEY_STAGE("study-pickers", StudyPickersJourney)
namespace {
const bool kStudyPickersJourney = registerJourney("study-pickers", {QStringLiteral("study-pickers")});
}
#include "study_pickers_journey_test.moc"
