#pragma once

// Small links from a translation or a verse to outside sites: the
// publisher's site, the translation-tips page of a verse and the
// translators' notes of a verse. Each opens in the external browser.

#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PressBounce;

// Underlined accent text of the publisher's host with an open-in-new icon.
class PublisherNoticeLink final : public TapSurface {
    Q_OBJECT
public:
    explicit PublisherNoticeLink(QString address, QWidget *parent = nullptr);

    [[nodiscard]] QString shownText() const { return _shown; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _address;
    QString _shown;
};

// "Translation TIPs": resolves the verse's page on the tips site and opens it.
class TranslationTipsLink final : public TapSurface {
    Q_OBJECT
public:
    TranslationTipsLink(QString bookName, int chapter, int verse, QWidget *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    // A resolution has ended, the page opened or not.
    void finished(bool opened);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> open(QPointer<TranslationTipsLink> self);

    QString _bookName;
    int _chapter;
    int _verse;
    bool _busy = false;
};

// "NET": opens the verse's translators' notes.
class NetBibleNotesLink final : public QWidget {
    Q_OBJECT
public:
    NetBibleNotesLink(QString bookName, int chapter, int verse, QWidget *parent = nullptr);

    [[nodiscard]] PressBounce *bounce() const { return _bounce; }

private:
    void open();

    QString _bookName;
    int _chapter;
    int _verse;
    PressBounce *_bounce;
};

} // namespace lectorio
