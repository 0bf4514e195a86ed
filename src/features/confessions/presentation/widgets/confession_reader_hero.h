#pragma once

// The views around a confession's text in the reader: the hero, the
// backlinks, the summary title over the text and the source attribution.

#include "models/confessions/confession_document.h"

#include <QString>
#include <QWidget>

namespace lectorio {

class Router;

class KitText;
class TapSurface;

class ConfessionReaderHero final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionReaderHero(const ConfessionDocument &document, QWidget *parent = nullptr);
    [[nodiscard]] QString spellingNote() const { return _note; }

private:
    QString _note;
};

// The council backlink, then the history chip of the creed (placed when the history has it).
class ConfessionBacklinks final : public QWidget {
    Q_OBJECT
public:
    ConfessionBacklinks(const QString &documentId, Router *router, QWidget *parent = nullptr);
};

class ConfessionReaderSectionSummary final : public QWidget {
    Q_OBJECT
public:
    ConfessionReaderSectionSummary(const QString &kicker, const QString &title, QWidget *parent = nullptr);
    [[nodiscard]] QString kicker() const { return _kicker; }
    [[nodiscard]] QString title() const { return _title; }

private:
    QString _kicker;
    QString _title;
};

struct ConfessionAttributionTexts {
    QString source;
    QString url;
    QString spellingLabel;
    QString note;
};

// The texts of the attribution; an empty source shows none.
[[nodiscard]] ConfessionAttributionTexts confessionAttributionTexts(const ConfessionDocument &document, bool modern);

class ConfessionSourceAttribution final : public QWidget {
    Q_OBJECT
public:
    ConfessionSourceAttribution(const ConfessionDocument &document, bool modern, QWidget *parent = nullptr);
    [[nodiscard]] const ConfessionAttributionTexts &texts() const { return _texts; }
    [[nodiscard]] bool isSourceTappable() const;
    // The source link comes from document data: only a web address opens.
    void _openSource() const;

private:
    ConfessionAttributionTexts _texts;
    TapSurface *_sourceTap = nullptr;
};

} // namespace lectorio
