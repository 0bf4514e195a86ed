#pragma once

#include <QList>
#include <QString>

namespace lectorio {

// The product website's host name (a build setting), whose "/open" links the
// program accepts as deep links.
[[nodiscard]] QString websiteHost();

// The product's home page on its website.
[[nodiscard]] QString websiteHomeUrl();

// One of the product's pages on a social service, with the service's logo
// as the path data of a 24 × 24 picture (build settings, like the host).
struct SocialLink {
    QString service;
    QString url;
    QString logoPath;
};

// Instagram, Facebook and YouTube, in that order.
[[nodiscard]] const QList<SocialLink> &socialLinks();

} // namespace lectorio
