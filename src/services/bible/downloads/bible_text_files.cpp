/*
 * Carries out the text file work by passing each call to the RemoteBibleService singleton. It adds
 * one thing of its own: a removal is checked by asking again whether the copy is there, and a copy
 * that remains becomes an exception.
 */
#include "services/bible/downloads/bible_text_files.h"

#include "services/bible/online/remote_bible_service.h"

#include <stdexcept>

namespace lectorio {

namespace {

class RemoteBibleTextFiles final : public BibleTextFiles {
public:
    bool isDownloaded(const QString &id) const override { return RemoteBibleService::instance().isDownloaded(id); }

    QCoro::Task<> download(QString id, std::function<void(double)> onProgress) override
    {
        co_await RemoteBibleService::instance().download(std::move(id), std::move(onProgress));
    }

    void removeDownload(const QString &id) override
    {
        RemoteBibleService &remote = RemoteBibleService::instance();
        remote.removeDownload(id);
        // The folder removal reports nothing; a copy still readable is a failure.
        if (remote.isDownloaded(id))
            throw std::runtime_error("the offline copy of " + id.toStdString() + " could not be removed");
    }
};

} // namespace

BibleTextFiles &remoteBibleTextFiles()
{
    // Built on the first call and kept until the program ends, so stores may hold the reference.
    static RemoteBibleTextFiles files;
    return files;
}

} // namespace lectorio
