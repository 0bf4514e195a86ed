#pragma once

// The reader's lexicon-underline mode: off at every launch, given way while
// a Bible chapter plays aloud, and a hint shown the first time a user turns
// it on (remembered per user).

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PreferenceStore;

class LexiconUnderlineStore final : public QObject {
    Q_OBJECT
public:
    // The per-user key's base.
    static inline const QString kHintSeenKey = QStringLiteral("bible_lexicon_underline_hint_seen_v1");

    // No store means the boot's preference store, looked up when first needed.
    explicit LexiconUnderlineStore(PreferenceStore *preferences = nullptr, QObject *parent = nullptr);

    [[nodiscard]] bool pinned() const { return _pinned; }
    [[nodiscard]] bool suspendedForAudio() const { return _suspendedForAudio; }
    [[nodiscard]] bool hintSeen() const { return _hintSeen; }
    [[nodiscard]] bool hintVisible() const { return _hintVisible; }

    // Reads whether this user saw the hint; a failed read keeps it hidden.
    QCoro::Task<> initialize();
    void setPinned(bool value);
    void toggle() { setPinned(!_pinned); }
    QCoro::Task<> dismissHint();
    // Bible audio started (true) or ended (false).
    void setAudioActive(bool active);

Q_SIGNALS:
    void changed();

private:
    void _markHintSeen();
    [[nodiscard]] PreferenceStore *_store() const;

    PreferenceStore *_preferences;
    bool _pinned = false;
    bool _suspendedForAudio = false;
    bool _hintSeen = true;
    bool _hintVisible = false;
};

} // namespace lectorio
