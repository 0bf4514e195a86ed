#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class DeepLinkSource;

// Turns links from outside the program ("lectorio://..." or the website's
// "/open?to=..." links) into route locations and goes there.
class DeepLinkService final : public QObject {
    Q_OBJECT
public:
    // Replaces the navigation stack with the location (the router's go).
    using Navigate = std::function<void(const QString &location)>;

    DeepLinkService(DeepLinkSource &source, Navigate go, QObject *parent = nullptr);

    // Listens for incoming links, then handles the link the program was started with.
    void initialize();
    void dispose();

    // The route location for a link, or none; every value is percent-encoded
    // so that it can never change the path or add a query key.
    [[nodiscard]] static std::optional<QString> locationForDeepLink(const QString &link);

private:
    void _handle(const QString &link);

    QPointer<DeepLinkSource> _source;
    Navigate _go;
    QMetaObject::Connection _listener;
};

} // namespace lectorio
