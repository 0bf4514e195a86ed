#include "local_backend.h"

#include <QDir>
#include <QFile>

namespace lectorio::local {
namespace {

struct CatalogCommentarySample {
    const char *id;
    const char *author;
    const char *category;
    const char *period;
    const char *description;
};

constexpr CatalogCommentarySample kCatalogCommentaries[] = {
    {"scofield", "C. I. Scofield", "Western Theology", "1917",
     "Study notes of the 1917 reference edition, from Genesis to Revelation."},
    {"tdavid", "C. H. Spurgeon", "Puritans", "1869\u20131885",
     "The Treasury of David: an overview and a verse-by-verse exposition of every psalm."},
};

} // namespace

QStringList seedSampleCommentaries(LocalBackend &backend, const QString &folder)
{
    QStringList seeded;
    Json rows = Json::array();
    for (const CatalogCommentarySample &sample : kCatalogCommentaries) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(sample.id) + QStringLiteral(".compact.json")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QString name = QString::fromLatin1(sample.id) + QStringLiteral("/index.json");
        backend.putObject(QStringLiteral("commentaries"), name, bytes, QStringLiteral("application/json"));
        const QString dataUrl = backend.url().toString() + QStringLiteral("/storage/v1/object/public/commentaries/") + name;
        rows.push_back(Json{{"id", sample.id},
                            {"author", sample.author},
                            {"category", sample.category},
                            {"period", sample.period},
                            {"source", nullptr},
                            {"source_url", nullptr},
                            {"description", sample.description},
                            {"portrait_url", nullptr},
                            {"data_url", dataUrl.toStdString()},
                            {"file_size_bytes", bytes.size()}});
        seeded.append(QString::fromLatin1(sample.id));
    }
    if (!rows.empty())
        backend.seedRows(QStringLiteral("commentary_catalog"), rows);
    return seeded;
}

} // namespace lectorio::local
