#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The reader's text settings. The palette itself lives with the theme (it is
// made of colours, which the core does not link): BibleThemePalette::byId(themeId()).
class ReadingPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit ReadingPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once, then notifies.
    QCoro::Task<> initialize();

    [[nodiscard]] const QString &themeId() const { return _themeId; }
    [[nodiscard]] bool keepScreenOn() const { return _keepScreenOn; }

    // Notifies only on a real change.
    QCoro::Task<> setThemeId(QString id);

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
    QString _themeId = QStringLiteral("peach");
    bool _keepScreenOn = false;
};

} // namespace lectorio
