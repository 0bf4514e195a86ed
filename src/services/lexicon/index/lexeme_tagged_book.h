#pragma once

#include "services/lexicon/index/lexeme_token.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>

namespace lectorio {

// Which Greek edition an English translation stands on, as a bit of the
// tokens' edition mask: kjv 64, web 128, bsb 1, any other none.
struct GreekEditions final {
    [[nodiscard]] static std::optional<int> behind(const QString &translationId);
};

// Every tagged word of a book of one corpus, read once per process; a book
// that failed to load is read again after an asset pack changes.
class LexemeTaggedBook final {
public:
    [[nodiscard]] static LexemeTaggedBook &instance();

    // The verses of the book; for "TAGNT" with a mask only the verses and
    // tokens of that edition, for "TAHOT" or without a mask the whole book.
    QCoro::Task<QList<LexemeVerse>> book(QString bookId, QString corpus, std::optional<int> edition = 1);
    // Starts reading every book not read yet at once, each on a worker, for
    // a caller about to go through them all in turn.
    void readAhead(const QStringList &bookIds, const QString &corpus);
    // Drops every cached list that is empty.
    void forgetEmptyBooks();
    void resetForTesting();

private:
    LexemeTaggedBook();
    QCoro::Task<QList<LexemeVerse>> _wholeBook(QString key, QString assetPath);
    QCoro::Task<QList<LexemeVerse>> _loadBook(QString key, QString assetPath);

    QHash<QString, QList<LexemeVerse>> _loaded;
    std::map<QString, SharedTask<QList<LexemeVerse>>> _pending;
};

// The verses of a tagged book file, chapters and verses in numeric order;
// text that is not a JSON object gives no verses.
[[nodiscard]] QList<LexemeVerse> parseTaggedBook(const QString &text);

} // namespace lectorio
