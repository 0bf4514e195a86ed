#pragma once

#include <QObject>
#include <QString>

namespace lectorio {

// The user's study data: passages, topics, references, notes, marks and
// their links, for the current namespace.
class BibleStudyStore final : public QObject {
    Q_OBJECT
public:
    explicit BibleStudyStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // The namespace the loaded data belongs to.
    [[nodiscard]] const QString &loadedNamespace() const { return _namespace; }

Q_SIGNALS:
    void changed();

private:
    friend class BibleStudyStoreLifecycle;
    bool _loaded = false;
    QString _namespace;
};

} // namespace lectorio
