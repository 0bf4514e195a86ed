#pragma once

// The strip under the now-playing sheet that ties the hymn to the library:
// its history backlink, a chip per Scripture passage it draws on (a tap
// opens the reader there) and a pill per topic it is tagged with.

#include "models/hymns/hymn_scripture_ref.h"
#include "models/study/topic.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class Router;

class HymnNowPlayingMetaBar final : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        std::function<QCoro::Task<QList<Topic>>(QString hymnId)> topics;
        std::function<QCoro::Task<QList<HymnScriptureRef>>(QString hymnId)> refs;
    };

    HymnNowPlayingMetaBar(std::optional<QString> hymnId, Router &router, Sources sources = {},
                          QWidget *parent = nullptr);

    // A new id loads its lists; the same id or none changes nothing.
    void setHymnId(const std::optional<QString> &hymnId);

    [[nodiscard]] const QList<Topic> &topics() const { return _topics; }
    [[nodiscard]] const QList<HymnScriptureRef> &refs() const { return _refs; }
    [[nodiscard]] QStringList chipLabels() const;
    // Opens the reader at the reference (verse 1 without the landing flash when it names none).
    void _openRef(const HymnScriptureRef &ref);

private:
    static QCoro::Task<> _load(QPointer<HymnNowPlayingMetaBar> self, Sources sources, QString hymnId);
    void _rebuild();
    // The strip for the lists, in its place in the bar.
    [[nodiscard]] QWidget *_builtStrip();

    Router &_router;
    Sources _sources;
    std::optional<QString> _hymnId;
    std::optional<QString> _requested;
    QList<Topic> _topics;
    QList<HymnScriptureRef> _refs;
    QWidget *_strip = nullptr;
};

} // namespace lectorio
