/*
 * Checks the Spanish translation at both ends of the import. One test renders single entries
 * straight from the installed SWORD module and compares them with the printed text; the other
 * walks the finished JSON files from the index to every verse. The first needs the module
 * installed, the second needs LECTORIO_CONTENT to name the folder with the imported content.
 */
#include "models/bible/bible_book_data.h"
#include "models/bible/bible_index.h"
#include "osis_verse_renderer.h"
#include "support/test_registry.h"

#include <swmgr.h>
#include <swmodule.h>

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;

namespace {

// An unset variable reads as an empty string, which leaves a path from the filesystem root, and
// the first readJson then throws with that path.
QDir rv1909Folder() { return QDir(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations/rv1909")); }

Json readJson(const QString &path)
{
    QFile file(path);
    // Throws because a helper that returns a value cannot use QVERIFY; the path in the message
    // tells which file was missing.
    if (!file.open(QIODevice::ReadOnly))
        throw JsonError("missing " + path.toStdString());
    return json::parseObject(file.readAll());
}

// What spoils a verse on its way from the module: markup, entities, broken
// bytes, decomposed accents and stray spaces.
QString faultOf(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("empty");
    // U+FFFD is what a decoder puts in place of bytes it cannot read. U+00C3 shows UTF-8 taken for
    // Latin-1: é is the bytes C3 A9 and would come out as "Ã©".
    for (const QString &mark : {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"), QStringLiteral("\uFFFD"),
                                QStringLiteral("  "), QStringLiteral("\u00C3")})
        if (text.contains(mark))
            return QStringLiteral("holds \"%1\"").arg(mark);
    // An é stored as e plus a combining accent looks the same but changes under composition, so
    // the comparison finds it.
    if (text.normalized(QString::NormalizationForm_C) != text)
        return QStringLiteral("not composed");
    if (text.trimmed() != text)
        return QStringLiteral("untrimmed");
    // An empty result means no fault, which is what the caller tests for.
    return {};
}

} // namespace

// The Reina-Valera 1909 as the importer reads it from Debian's SWORD module.
class DownloadableTranslationImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A slice of the module's own entries: Strong's tags, added words, a chapter's
    // closing marks and punctuation outside the tagged words.
    void versesComeOutAsPrinted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("tagged words") << "John 3:16"
                                      << "Porque de tal manera amó Dios al mundo, que ha dado á su Hijo unigénito, para que "
                                         "todo aquel que en él cree, no se pierda, mas tenga vida eterna.";
        QTest::newRow("added words") << "Genesis 1:9"
                                     << "Y dijo Dios: Júntense las aguas que están debajo de los cielos en un lugar, y "
                                        "descúbrase la seca: y fué así.";
        QTest::newRow("chapter end") << "Genesis 1:31"
                                     << "Y vió Dios todo lo que había hecho, y he aquí que era bueno en gran manera. Y fué "
                                        "la tarde y la mañana el día sexto.";
        // The psalm's title belongs to the expected text of verse 1, ahead of the verse proper.
        QTest::newRow("opening mark outside a word")
            << "Psalms 3:1"
            << "Salmo de David, cuando huía de delante de Absalom su hijo. ¡OH Jehová, cuánto se han multiplicado mis "
               "enemigos! muchos se levantan contra mí.";
    }
    void versesComeOutAsPrinted()
    {
        QFETCH(QString, key);
        // Static, so the modules are loaded once and serve all the rows. The manager owns the
        // module it hands out and has to outlive its use.
        static sword::SWMgr manager(LECTORIO_SWORD_PATH, true, nullptr, false, false);
        sword::SWModule *module = manager.getModule("spaRV1909eb");
        QVERIFY2(module, "sword-text-sparv is not installed");
        // The raw entry is read at the module's current key, so the key must be set before
        // getRawEntry.
        module->setKey(key.toUtf8().constData());
        const auto rendered = bible_import::renderVerse(module->getRawEntry(), {.verse = 1});
        QTEST(QString::fromStdString(rendered.text), "text");
    }

    // The files the build imported for download: the whole canon, every verse clean.
    void theImportedTranslationIsCleanThroughout()
    {
        const QDir folder = rv1909Folder();
        const BibleIndex index = BibleIndex::fromJson(readJson(folder.filePath(QStringLiteral("index.json"))));
        QCOMPARE(index.id, QStringLiteral("rv1909"));
        QCOMPARE(index.books.size(), 66);
        int verses = 0;
        for (const auto &meta : index.books) {
            const BibleBookData book =
                BibleBookData::fromJson(readJson(folder.filePath(QStringLiteral("books/%1.json").arg(meta.id))));
            // Holds each book file to what the index promises for it, so a chapter lost from a
            // file shows here.
            QCOMPARE(book.chapters.size(), meta.chapterCount);
            for (const auto &chapter : book.chapters)
                for (const auto &verse : chapter.verses) {
                    const QString fault = faultOf(verse.text);
                    // Fault and text go into one arg call, which fills both places at once; a
                    // percent sign with a digit in the fault is then not taken for the place of
                    // the text.
                    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 %2:%3 %4: %5")
                                                             .arg(meta.id).arg(chapter.number).arg(verse.number)
                                                             .arg(fault, verse.text)));
                    ++verses;
                }
        }
        // A floor and not an exact count. The chapter check above does not see single verses
        // dropped from a chapter; a large loss of them shows only here.
        QVERIFY2(verses > 31000, qPrintable(QString::number(verses)));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("paragraphs.json"))));
    }
};

LECTORIO_TEST(DownloadableTranslationImportTest)
#include "downloadable_translation_import_test.moc"
