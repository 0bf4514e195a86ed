#pragma once

#include "models/bible/translation_pair.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The reading translation, the second translation of parallel reading,
// whether parallel reading is on, and the pairs last read side by side.
// Every id held is lower case; no setter makes the two translations equal.
class TranslationStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRecentPairLimit = 6;

    explicit TranslationStore(QObject *parent = nullptr);

    [[nodiscard]] const QString &translationId() const { return _translationId; }
    [[nodiscard]] const QString &secondTranslationId() const { return _secondTranslationId; }
    [[nodiscard]] bool parallel() const { return _parallel; }
    // Newest first; a copy.
    [[nodiscard]] QList<TranslationPair> recentPairs() const { return _recentPairs; }

    // The translation to print beneath `primaryId`: none with parallel
    // reading off or when the second translation is that same one.
    [[nodiscard]] std::optional<QString> secondFor(const QString &primaryId) const;
    // "kjv" beneath "bsb", "bsb" beneath everything else.
    [[nodiscard]] static QString defaultSecondTranslationFor(const QString &id);

    // Reads the four keys (unknown ids fall back), then notifies once.
    QCoro::Task<> initialize();
    // Any id; choosing the second translation swaps the two.
    QCoro::Task<> setTranslationId(QString id);
    // Ignored for unknown ids, the current second and the reading translation.
    QCoro::Task<> setSecondTranslationId(QString id);
    // Ignored when the two are equal or either is unknown; parallel stays as it is.
    QCoro::Task<> setPair(QString primary, QString second);
    QCoro::Task<> setParallel(bool on);

Q_SIGNALS:
    void changed();

private:
    void _recordCurrentPair();
    void _saveRecentPairs() const;

    QString _translationId = QStringLiteral("kjv");
    QString _secondTranslationId = QStringLiteral("web");
    bool _parallel = false;
    QList<TranslationPair> _recentPairs;
};

} // namespace lectorio
