/*
 * Ties a study store to temporary preferences and keeps each push in a list, so that a test can
 * look at what was stored and what was sent. The free functions build small records to fill such a
 * store.
 */
#include "study_store_harness.h"

#include "services/study/bible_study_store_lifecycle.h"
#include "support/run_task.h"

using namespace std::chrono_literals;

namespace lectorio::test {

StudyStoreHarness::StudyStoreHarness() : StudyStoreHarness(std::function<QList<Topic>()>{}) {}

StudyStoreHarness::StudyStoreHarness(std::function<QList<Topic>()> builtInTopics) : store(std::move(builtInTopics))
{
    // The callback holds this harness's address, so the harness must stay where it was built while
    // its store can still push.
    store.setPushTarget([this](BibleStudySnapshot snapshot, QString ns) { pushes.push_back({std::move(snapshot), ns}); });
}

QString StudyStoreHarness::stored(const QString &base, const QString &ns)
{
    return prefs.store().getString(base + QLatin1Char('_') + ns).value_or(QString());
}

void StudyStoreHarness::storeRecords(const QString &base, const Json &records, const QString &ns)
{
    // Base and namespace join as in stored(), so text written here under one pair is read back
    // there under the same pair.
    prefs.store().setString(base + QLatin1Char('_') + ns, json::dump(records));
}

void StudyStoreHarness::load() { runWithin(BibleStudyStoreLifecycle::initialize(&store), 10s); }

BiblePassage studyPassage(const QString &id, const QString &book, int chapter, int first, std::optional<int> last)
{
    BiblePassage p;
    p.id = id;
    p.reference = BibleReference{book, chapter, first, last};
    p.text = QStringLiteral("text of ") + id;
    // Without a last verse there is one verse. First 16 and last 18 give three, with ids ending in
    // -16, -17 and -18.
    for (int v = first; v <= last.value_or(first); ++v)
        p.verses.push_back(BibleVerse{id + QLatin1Char('-') + QString::number(v), BibleReference{book, chapter, v, std::nullopt},
                                      QStringLiteral("verse")});
    return p;
}

StudyNote studyNote(const QString &id, const QString &passageId, const QString &title, qint64 createdAt, const QString &content)
{
    return StudyNote{id, passageId, title, content, {}, createdAt, createdAt};
}

ReferenceLink studyLink(const QString &id, const QString &from, const QString &to, ReferenceType type)
{
    ReferenceLink link;
    link.id = id;
    link.fromPassageId = from;
    link.toPassageId = to;
    link.type = type;
    return link;
}

} // namespace lectorio::test
