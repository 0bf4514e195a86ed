/*
 * Turns the parsed KJV study source into verses of tokens that hold a Strong's number and nothing
 * else, in the shape the term scan counts. The path comes from the asset map and the parsed book
 * from WordStudyService; a missing path or a null book gives an empty list.
 */
#include "services/insights/kjv_numbered_verses.h"

#include "services/word_study/usfm_source_book.h"
#include "services/word_study/word_study_service.h"

namespace lectorio {

QCoro::Task<QList<LexemeVerse>> kjvNumberedVerses(QString bookId)
{
    QCoro::Task<QHash<QString, QString>> listing =
        WordStudyService::instance()._loadSourceBookAssetMap(QStringLiteral("kjv"));
    const QString path = (co_await std::move(listing)).value(bookId);
    if (path.isEmpty())
        co_return QList<LexemeVerse>();
    QCoro::Task<std::shared_ptr<const ParsedUsfmBook>> parsing = WordStudyService::instance()._loadParsedUsfm(path);
    const std::shared_ptr<const ParsedUsfmBook> book = co_await std::move(parsing);
    QList<LexemeVerse> verses;
    if (!book)
        co_return verses;
    for (qsizetype i = 0; i < book->verseCount(); ++i) {
        const ParsedUsfmBook::Verse &verse = book->verseAt(i);
        LexemeVerse numbered{.chapter = verse.chapter, .verse = verse.verse, .tokens = {}};
        // Numbers are compared as string ids, where 0 means none. Ids 7, 7, 0, 7 give two tokens:
        // the second 7 continues the first, and the 0 resets previous so the last 7 counts again.
        quint32 previous = 0;
        for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t) {
            const quint32 strong = book->tokenAt(t).strong;
            if (strong != 0 && strong != previous)
                numbered.tokens.push_back(LexemeToken{.form = {}, .strong = book->string(strong)});
            previous = strong;
        }
        // A verse without numbers is left out, so a scan built from this list does not know it.
        if (!numbered.tokens.isEmpty())
            verses.push_back(std::move(numbered));
    }
    co_return verses;
}

} // namespace lectorio
