#pragma once

// "/confessions/saved": the documents and sections bookmarked in the reader,
// the sections grouped by document (a group placed by its newest section)
// and searched by the pill.

#include "features/confessions/application/confession_browse.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class ConfessionReaderStore;
class ConfessionsSearchPill;
class Router;

// One document with its saved sections, in bookmark order.
struct ConfessionSavedGroup {
    ConfessionDocument document;
    QList<ConfessionSection> sections;
};

// Newest bookmark first; references that do not resolve are skipped.
[[nodiscard]] QList<ConfessionSavedGroup> confessionSavedGroups(const QList<ConfessionDocument> &documents,
                                                                const ConfessionReaderStore &reader);
// Sections whose label, title, text and document title hold the (trimmed) query; empty groups go.
[[nodiscard]] QList<ConfessionSavedGroup> filterConfessionSavedGroups(const QList<ConfessionSavedGroup> &groups,
                                                                      const QString &query);

class ConfessionSavedScreen final : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<QList<ConfessionDocument>>()>;

    ConfessionSavedScreen(Router &router, ConfessionReaderStore &reader, Loader loader = {}, QWidget *parent = nullptr);

    [[nodiscard]] ConfessionsSearchPill *searchPill() const { return _pill; }
    [[nodiscard]] QString emptyLine() const { return _emptyLine; }
    [[nodiscard]] int sectionTotal() const { return _sectionTotal; }
    [[nodiscard]] QStringList groupTitles() const { return _groupTitles; }
    [[nodiscard]] bool showsDocuments() const { return _showsDocuments; }
    [[nodiscard]] bool isLoaded() const { return _documents.has_value(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> _load(QPointer<ConfessionSavedScreen> self, Loader loader);
    void _rebuild();
    [[nodiscard]] QWidget *_body(const QList<ConfessionDocument> &documents);

    QPointer<Router> _router;
    QPointer<ConfessionReaderStore> _reader;
    ConfessionsSearchPill *_pill;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_host;
    QWidget *_content = nullptr;
    QString _query;
    std::optional<QList<ConfessionDocument>> _documents;
    QString _emptyLine;
    int _sectionTotal = 0;
    QStringList _groupTitles;
    bool _showsDocuments = false;
};

} // namespace lectorio
