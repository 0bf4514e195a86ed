#pragma once

// The product's website link and its pages on three social services,
// stacked (the buttons wrap) or in one row that scales down as a whole.

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>

namespace lectorio {

struct SocialLink;

struct SocialLinksBarOptions {
    bool lightOnDark = false; // over a dark or picture background
    bool singleRow = false;
};

class SocialIconButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSize = 38;

    SocialIconButton(const SocialLink &link, bool lightOnDark, QWidget *parent = nullptr);

    [[nodiscard]] const QString &service() const { return _service; }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _service;
    QString _logoPath;
    bool _lightOnDark;
};

class SocialLinksBar final : public QWidget {
    Q_OBJECT
public:
    explicit SocialLinksBar(SocialLinksBarOptions options = {}, QWidget *parent = nullptr);

    [[nodiscard]] QList<SocialIconButton *> buttons() const;
    [[nodiscard]] QWidget *websiteLink() const { return _website; }
    // The single row's scale at its current width (1 when it fits).
    [[nodiscard]] double rowScale() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int naturalRowWidth() const;
    void arrange();

    SocialLinksBarOptions _options;
    QWidget *_website;
    QWidget *_buttons;
    QList<SocialIconButton *> _icons;
};

} // namespace lectorio
