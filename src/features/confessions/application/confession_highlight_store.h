#pragma once

#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The confession sections the user highlighted (whole sections), under a
// per-user key and synced as the row collection "confession_highlights".
// Its list changes only by loading and by pulling highlights made elsewhere.
class ConfessionHighlightStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString kHighlightsKey = QStringLiteral("confession_reader.highlights");
    static inline const QString kHighlightsCollection = QStringLiteral("confession_highlights");

    [[nodiscard]] static ConfessionHighlightStore &instance();
    explicit ConfessionHighlightStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    QCoro::Task<> initialize();
    QCoro::Task<> reload();
    QCoro::Task<> syncFromRemote();

    [[nodiscard]] const QStringList &highlights() const { return _highlights; }
    [[nodiscard]] bool isHighlighted(const QString &documentId, const QString &sectionId) const;

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
    int _loadGeneration = 0;
    QStringList _highlights;
};

} // namespace lectorio
