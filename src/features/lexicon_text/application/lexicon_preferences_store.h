#pragma once

#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class PreferenceStore;

// The order in which the lexicon sources are consulted: the device's stored
// order, read once at start-up, made to hold every available source once.
class LexiconPreferencesStore final : public QObject {
    Q_OBJECT
public:
    // Device-wide, never written by the program.
    static inline const QString kSourceOrderKey = QStringLiteral("lexicon_source_order_v3");

    // No store means the boot's preference store, looked up when first needed.
    explicit LexiconPreferencesStore(PreferenceStore *preferences = nullptr, QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // A copy; the default order until the stored one has been read.
    [[nodiscard]] QStringList preferredSourceIds() const { return _sourceIds; }

    // Reads the stored order once, then notifies. A failed read keeps the
    // default order and throws, so that the boot step reports it.
    QCoro::Task<> initialize();

    // Every available source id, Greek then Hebrew.
    [[nodiscard]] static QStringList _defaultSourceIds();
    // The stored ids that are available, in stored order, each once, with the
    // missing ones put back near their default places.
    [[nodiscard]] static QStringList _sanitizeOrder(const std::optional<QStringList> &stored);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore *_preferences;
    QStringList _sourceIds;
    bool _loaded = false;
};

} // namespace lectorio
