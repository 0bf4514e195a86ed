#pragma once

// Every classic pair, classic verse or starter cluster as full-width rows;
// a row closes the page with its item as the route's result.

#include "features/analyze/application/classic_verses_loader.h"
#include "features/analyze/application/starter_clusters_loader.h"
#include "features/analyze/presentation/widgets/analyze_sub_page.h"

#include <QVariant>

#include <qcoro/qcorotask.h>

namespace lectorio {

class KitText;

enum class AnalyzeSeeAllKind { pairs, verses, clusters };

// "verses" and "clusters" name those kinds; anything else lists the pairs.
[[nodiscard]] AnalyzeSeeAllKind analyzeSeeAllKindOf(const QString &parameter);
// "Classic pairs", "Classic verses" or "Starter clusters".
[[nodiscard]] QString analyzeSeeAllTitle(AnalyzeSeeAllKind kind);

struct AnalyzeSeeAllRowData {
    QString kicker;
    QString title;
    QString hook;
    QList<AnalyzeHue> hues;
    // The AnalysisPair, FeaturedVerse or StarterCluster the row stands for.
    QVariant item;
};

struct AnalyzeSeeAllSources {
    StarterClustersLoader clusters = StarterClustersLoader();
    ClassicVersesLoader verses = ClassicVersesLoader();
};

// The rows of a kind; a failing asset gives none (never the built-in clusters).
[[nodiscard]] QCoro::Task<QList<AnalyzeSeeAllRowData>> loadAnalyzeSeeAllRows(AnalyzeSeeAllKind kind,
                                                                           AnalyzeSeeAllSources sources);

class AnalyzeSeeAllRow final : public QWidget {
    Q_OBJECT
public:
    AnalyzeSeeAllRow(AnalyzeSeeAllRowData data, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const AnalyzeSeeAllRowData &data() const { return _data; }
    [[nodiscard]] QWidget *tapTarget() const { return _tapTarget; }

private:
    AnalyzeSeeAllRowData _data;
    QWidget *_tapTarget = nullptr;
};

class AnalyzeSeeAllScreen final : public AnalyzeSubPage {
    Q_OBJECT
public:
    AnalyzeSeeAllScreen(AnalyzeSeeAllKind kind, Router &router, AnalyzeSeeAllSources sources = AnalyzeSeeAllSources(),
                        QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeSeeAllKind kind() const { return _kind; }
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] QList<AnalyzeSeeAllRow *> rows() const;
    // "Nothing here yet." when there are no rows, else empty.
    [[nodiscard]] QString emptyText() const;

private:
    static QCoro::Task<> load(QPointer<AnalyzeSeeAllScreen> self, AnalyzeSeeAllKind kind, AnalyzeSeeAllSources sources);
    void showRows(const QList<AnalyzeSeeAllRowData> &rows);

    AnalyzeSeeAllKind _kind;
    bool _loading = true;
    KitText *_empty = nullptr;
};

} // namespace lectorio
