#pragma once

#include "services/dictionary/isbe_article.h"
#include "utils/json.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

template <typename T> class SharedTask;

// Bible encyclopedia articles for a selected noun. A headword index (the
// asset "assets/isbe/headwords.json", which an asset pack may supply) maps
// word forms to article ids; the articles are rows of the backend's
// isbe_entries, where an entry may redirect to another. Articles are kept
// per asked id for the run; failures keep nothing.
class IsbeService final {
public:
    [[nodiscard]] static IsbeService &instance();

    // Lower-cased, "’" as "'", trimmed, edges outside a–z and 0–9 removed.
    [[nodiscard]] static QString normalizeWord(const QString &word);

    // The ids of the first noun form of the word that the index lists.
    QCoro::Task<QStringList> entryIdsFor(QString word);
    QCoro::Task<bool> hasArticle(QString word);
    // The article of the word's first id.
    QCoro::Task<std::optional<IsbeArticle>> lookupWord(QString word);
    // The article, a redirect followed once. A row field present but not a
    // text fails the task with JsonError.
    QCoro::Task<std::optional<IsbeArticle>> articleForId(QString id);

    void resetForTesting();

private:
    using HeadwordIndex = QHash<QString, QStringList>;
    using IndexLoad = SharedTask<std::optional<HeadwordIndex>>;
    // One row read: the row when there is one; failed tells a read that
    // could not be made from a row that does not exist.
    struct RowRead {
        std::optional<Json> row;
        bool failed = false;
    };

    IsbeService() = default;

    QCoro::Task<std::optional<HeadwordIndex>> _loadIndex();
    static QCoro::Task<std::optional<HeadwordIndex>> _readIndex(IsbeService *self);
    // Decodes large texts on a worker. Throws JsonError on a malformed index.
    static QCoro::Task<HeadwordIndex> _decodeIndex(QString text);
    static QCoro::Task<RowRead> _fetchRow(QString id);

    std::optional<HeadwordIndex> _index;
    std::shared_ptr<IndexLoad> _indexLoad;
    QHash<QString, IsbeArticle> _articles;
};

} // namespace lectorio
