#pragma once

// The device-wide settings of chapter rounds: their level and how many
// questions each plays ("trivia_round_level", "trivia_round_count").

#include "features/paths/application/trivia_levels.h"

#include <QList>
#include <QObject>
#include <QString>

namespace lectorio {

class PreferenceStore;

class TriviaSettings final : public QObject {
    Q_OBJECT
public:
    static inline const QString kLevelKey = QStringLiteral("trivia_round_level");
    static inline const QString kCountKey = QStringLiteral("trivia_round_count");
    // 0 plays every question of the chapter.
    static inline const QList<int> kCounts = {3, 5, 0};

    // No store means the boot's store, looked up when first needed.
    explicit TriviaSettings(PreferenceStore *store = nullptr, QObject *parent = nullptr);

    [[nodiscard]] static TriviaSettings &instance();

    [[nodiscard]] TriviaLevel level() const { return _level; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] bool loaded() const { return _loaded; }

    // Reads both settings once; values outside the allowed ones read as the
    // defaults. After a set it reads nothing, so the choice stands.
    void load();
    void setLevel(TriviaLevel level);
    // A count other than 3, 5 or 0 is stored as 0.
    void setCount(int count);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] PreferenceStore *_preferences() const;

    PreferenceStore *_store = nullptr;
    TriviaLevel _level = TriviaLevel::ramp;
    int _count = 0;
    bool _loaded = false;
};

// "All" for 0, else the number.
[[nodiscard]] QString triviaChapterCountLabel(int count);

} // namespace lectorio
