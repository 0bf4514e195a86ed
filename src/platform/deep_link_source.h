#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// The platform's deep-link listener: the link the program was started with,
// and the links a second start of the program hands over while it runs.
class DeepLinkSource final : public QObject {
    Q_OBJECT
public:
    explicit DeepLinkSource(QObject *parent = nullptr) : QObject(parent) {}

    // The program's own source, fed by main and the single-instance server.
    [[nodiscard]] static DeepLinkSource &instance();

    [[nodiscard]] const std::optional<QString> &initialLink() const { return _initialLink; }
    void setInitialLink(std::optional<QString> link) { _initialLink = std::move(link); }

    void deliver(const QString &link) { Q_EMIT linkReceived(link); }
    // Another start of the program asked this one to come to the front.
    void requestActivation() { Q_EMIT activationRequested(); }

Q_SIGNALS:
    void linkReceived(const QString &link);
    void activationRequested();

private:
    std::optional<QString> _initialLink;
};

// The first program argument (after the program's name) that is an accepted deep link.
[[nodiscard]] std::optional<QString> deepLinkFromArguments(const QStringList &arguments);

} // namespace lectorio
