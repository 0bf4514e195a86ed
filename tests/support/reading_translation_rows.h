#pragma once

// Every reading translation of the catalogue an analysis may start from,
// each with the text the analysis reads: the catalogue's choice where its
// text is on the device (the KJV; the BSB ships none), else the reader's own
// where that is (the WEB, a downloaded text), else the KJV. The downloaded
// rows are made of the KJV's files, written where a finished download leaves
// them.

#include "config/app_paths.h"
#include "constants/bible_translations.h"
#include "support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <memory>

namespace lectorio::test {

inline void addReadingTranslationRows()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("downloaded");
    QTest::addColumn<QString>("analysed");
    for (const BibleTranslation &translation : bibleTranslations()) {
        const bool shipped = translation.id == QLatin1String("kjv") || translation.id == QLatin1String("web");
        QTest::newRow(qPrintable(translation.id))
            << translation.id << false << (shipped ? translation.id : QStringLiteral("kjv"));
    }
    // An English text is analysed in the KJV; another language in its own text when the BSB is not here.
    QTest::newRow("asv downloaded") << QStringLiteral("asv") << true << QStringLiteral("kjv");
    QTest::newRow("rv1909 downloaded") << QStringLiteral("rv1909") << true << QStringLiteral("rv1909");
}

// A data folder of its own, holding the downloaded text when the row asks for one.
class ReadingTranslationData final {
public:
    ReadingTranslationData(const QString &reading, bool downloaded)
    {
        if (!downloaded)
            return;
        const QDir kjv(assetPath(QStringLiteral("bible/translations/kjv")));
        const QDir target(QDir(appDataDir()).filePath(QStringLiteral("bibles/") + reading));
        QVERIFY(QDir().mkpath(target.filePath(QStringLiteral("books"))));
        const QDir books(kjv.filePath(QStringLiteral("books")));
        for (const QString &book : books.entryList({QStringLiteral("*.json")}, QDir::Files))
            QVERIFY(QFile::copy(books.filePath(book), target.filePath(QStringLiteral("books/") + book)));
        // The index last, as a download writes it.
        QVERIFY(QFile::copy(kjv.filePath(QStringLiteral("index.json")), target.filePath(QStringLiteral("index.json"))));
    }

private:
    TempDataDir _data;
};

} // namespace lectorio::test
