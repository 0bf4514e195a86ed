#include "features/bible_search/application/bible_search_index.h"
#include "features/bible_search/application/bible_search_index_cache.h"
#include "features/bible_search/application/porter_stem.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

#include <libstemmer.h>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QString snowballPorterStem(sb_stemmer *stemmer, const QString &word)
{
    const QByteArray utf8 = word.toUtf8();
    const sb_symbol *stem = sb_stemmer_stem(stemmer, reinterpret_cast<const sb_symbol *>(utf8.constData()), utf8.size());
    return QString::fromUtf8(reinterpret_cast<const char *>(stem), sb_stemmer_length(stemmer));
}

} // namespace

// Our stemmer against Snowball's "porter" over every distinct folded word of
// the King James text. Snowball follows the 1980 paper; ours keeps words
// under three letters whole and takes the later suffix list of the
// algorithm's author ("bli" to "ble", "logi" to "log"), which keeps "humbly"
// with "humble". These are all the words where the two part.
class PorterStemVocabularyTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void differsFromSnowballOnlyWhereOurRulesDo()
    {
        const BibleSearchIndexPtr kjv = runToEnd(BibleSearchIndexCache::instance().load("kjv"));
        QVERIFY(kjv);
        QSet<QString> vocabulary;
        for (int position = 0; position < kjv->size(); ++position)
            for (const QString &word : QString::fromUtf8(kjv->normalizedAt(position)).split(u' ', Qt::SkipEmptyParts))
                vocabulary.insert(word);
        QVERIFY(vocabulary.size() > 12000);

        const std::unique_ptr<sb_stemmer, decltype(&sb_stemmer_delete)> snowball(sb_stemmer_new("porter", "UTF_8"),
                                                                                 &sb_stemmer_delete);
        QVERIFY(snowball);
        QStringList differing;
        for (const QString &word : vocabulary)
            if (porterStem(word) != snowballPorterStem(snowball.get(), word))
                differing.append(QStringLiteral("%1: %2 / %3").arg(word, porterStem(word), snowballPorterStem(snowball.get(), word)));
        differing.sort();
        QCOMPARE(differing.join(u'|'), (QStringList{"as: as / a", "assemblies: assembl / assembli", "assembly: assembl / assembli",
                                         "genealogies: genealog / genealogi", "genealogy: genealog / genealogi",
                                         "horribly: horribl / horribli", "humbly: humbl / humbli", "is: is / i",
                                         "terribly: terribl / terribli", "us: us / u"}.join(u'|')));
    }
};

LECTORIO_TEST(PorterStemVocabularyTest)
#include "porter_stem_vocabulary_test.moc"
