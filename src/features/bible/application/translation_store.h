#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The chosen Bible translation.
class TranslationStore final : public QObject {
    Q_OBJECT
public:
    explicit TranslationStore(QObject *parent = nullptr);

    [[nodiscard]] const QString &translationId() const { return _translationId; }

    // Reads "translation_id" (lower-cased; "kjv" when absent), then notifies.
    QCoro::Task<> initialize();
    // Lower-cases id, persists "translation_id", then notifies.
    QCoro::Task<> setTranslationId(QString id);

Q_SIGNALS:
    void changed();

private:
    QString _translationId = QStringLiteral("kjv");
};

} // namespace lectorio
