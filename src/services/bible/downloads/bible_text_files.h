#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The file work behind translation text downloads.
class BibleTextFiles {
public:
    virtual ~BibleTextFiles() = default;

    // Throws when the device cannot be checked.
    [[nodiscard]] virtual bool isDownloaded(const QString &id) const = 0;
    // Throws the first failure.
    virtual QCoro::Task<> download(QString id, std::function<void(double)> onProgress) = 0;
    // Throws when the copy is still on the device afterwards.
    virtual void removeDownload(const QString &id) = 0;
};

// The program's downloads folder through RemoteBibleService.
[[nodiscard]] BibleTextFiles &remoteBibleTextFiles();

} // namespace lectorio
