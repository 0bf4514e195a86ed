#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleCanon;
class DeepLinkSource;

// Turns links from outside the program ("lectorio://..." or the website's
// "/open?to=..." links) into route locations and goes there.
class DeepLinkService final : public QObject {
    Q_OBJECT
public:
    // Replaces the navigation stack with the location (the router's go).
    using Navigate = std::function<void(const QString &location)>;
    // Tells the user why a link was not followed.
    using Refuse = std::function<void(const QString &why)>;

    DeepLinkService(DeepLinkSource &source, Navigate go, Refuse refuse = {}, QObject *parent = nullptr);

    // Listens for incoming links, then handles the link the program was started with.
    void initialize();
    void dispose();

    // The route location for a link, or none; every value is percent-encoded
    // so that it can never change the path or add a query key.
    [[nodiscard]] static std::optional<QString> locationForDeepLink(const QString &link);
    // Why a Bible link cannot be followed (a book the canon lacks, a chapter
    // past the book's last); none for any other link or a reachable place.
    [[nodiscard]] static std::optional<QString> unreachablePlace(const QString &link, const BibleCanon &canon);

private:
    void _handle(const QString &link);
    static QCoro::Task<> _follow(QPointer<DeepLinkService> self, QString link);

    QPointer<DeepLinkSource> _source;
    Navigate _go;
    Refuse _refuse;
    QMetaObject::Connection _listener;
};

} // namespace lectorio
