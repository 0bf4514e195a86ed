#pragma once

// A catechism step: one question and its answer (or one article of a
// confession) with the Scripture proofs the document cites for it.

#include "models/confessions/confession_section.h"
#include "shared/navigation/router.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class DevotionalScriptureSupport;
struct ConfessionDocument;

struct DevotionalCatechismEntry {
    QString heading;
    ConfessionSection section;
};

class DevotionalCatechismView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnavailable = QStringLiteral("Catechism unavailable.");
    using DocumentLoader = std::function<QCoro::Task<ConfessionDocument>(QString id)>;

    // The route "/confessions/<document id>?section=<section id>"; no loader: the confession library.
    // The text service reads the proof texts the answer cites.
    DevotionalCatechismView(QString route, QString translationId, BibleJsonService *text, QPointer<Router> router,
                            DocumentLoader load = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    // None while loading or when nothing could be shown.
    [[nodiscard]] const std::optional<DevotionalCatechismEntry> &entry() const { return _entry; }
    [[nodiscard]] DevotionalScriptureSupport *support() const { return _support; }
    [[nodiscard]] QStringList texts() const;

private:
    static QCoro::Task<> _load(QPointer<DevotionalCatechismView> self);
    void _show();

    QString _route;
    QString _translationId;
    BibleJsonService *_text;
    QPointer<Router> _router;
    DocumentLoader _loadDocument;
    bool _loading = true;
    std::optional<DevotionalCatechismEntry> _entry;
    QVBoxLayout *_outer;
    QWidget *_body = nullptr;
    DevotionalScriptureSupport *_support = nullptr;
};

} // namespace lectorio
