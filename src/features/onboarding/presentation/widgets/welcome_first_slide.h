#pragma once

#include <QScrollArea>

namespace lectorio {

class SocialLinksBar;
class WelcomeOrbit;

// The first welcome slide: the orbit over the greeting and the social links,
// in white on the dark stage.
class WelcomeFirstSlide final : public QScrollArea {
    Q_OBJECT
public:
    explicit WelcomeFirstSlide(QWidget *parent = nullptr);

    [[nodiscard]] WelcomeOrbit *orbit() const { return _orbit; }
    [[nodiscard]] SocialLinksBar *socialLinks() const { return _social; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_column;
    WelcomeOrbit *_orbit;
    SocialLinksBar *_social;
};

} // namespace lectorio
