/*
 * Sets the application's name, version, desktop file name and window icon. The icon is looked up
 * in the theme, with a built-in picture as the fallback; that fallback is an icon engine which
 * makes the real icon at the first call that needs it and passes the calls on to it.
 */
#include "app/desktop_identity.h"

#include "config/app_paths.h"

#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>

#include <memory>
#include <optional>

namespace lectorio {

namespace {

// An icon read from its file only when first drawn or measured: the built-in
// picture is large, and most starts never ask for it before their first frame.
class FileIconOnDemand final : public QIconEngine {
public:
    explicit FileIconOnDemand(QString path) : _source(std::make_shared<Source>(Source{std::move(path), {}})) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    // The copy takes the same _source, so an icon made through one engine serves its clones too.
    QIconEngine *clone() const override { return new FileIconOnDemand(*this); }

private:
    struct Source {
        QString path;
        std::optional<QIcon> icon;
    };

    // Every drawing and measuring call comes through here, isNull() included, so even asking
    // whether the icon is empty makes it. The optional is filled whatever the file gave, so a file
    // that could not be read is not tried again.
    const QIcon &icon()
    {
        if (!_source->icon)
            _source->icon = QIcon(_source->path);
        return *_source->icon;
    }

    std::shared_ptr<Source> _source;
};

} // namespace

void applyDesktopIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral(LECTORIO_APP_NAME));
    QGuiApplication::setApplicationDisplayName(QStringLiteral(LECTORIO_APP_NAME));
    QGuiApplication::setApplicationVersion(QStringLiteral(LECTORIO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LECTORIO_APP_ID));
    // The QIcon takes ownership of the engine.
    const QIcon builtIn(new FileIconOnDemand(assetPath(QStringLiteral("images/app_v5.png"))));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(LECTORIO_APP_ID), builtIn));
}

} // namespace lectorio
