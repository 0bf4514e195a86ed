#pragma once

// The hymn downloads under way and how far each has come. A hymn's download
// icon is built again whenever its list is; each one shows the download of
// its hymn from here, so one built midway shows it too.

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace lectorio {

class HymnDownloadsRunning final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static HymnDownloadsRunning &instance();

    // The fraction of the hymn's download that has arrived; none when none runs.
    [[nodiscard]] std::optional<double> progressOf(const QString &hymnId) const;
    // The download's fraction now, or none once it has ended.
    void report(const QString &hymnId, std::optional<double> fraction);

Q_SIGNALS:
    void changed(const QString &hymnId);

private:
    HymnDownloadsRunning() = default;
    QHash<QString, double> _fractions;
};

} // namespace lectorio
