#include "pane/collection_scheme.h"

#include "viewer/collection_url.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void RegisterCollectionScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(CollectionScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // Local: like file:, it may not reach the network; secure: not "mixed content" in itself.
        // Without LocalAccessAllowed its pages cannot load file: URLs.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    (void)registered;
}

void CollectionSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const std::optional<std::string> path = CollectionPath(job->requestUrl());
    if (!path || !ResolvesInsideContentFolder(*path)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString name = QFile::decodeName(QByteArray::fromStdString(*path));
    auto *file = new QFile(name, job);
    if (!QFileInfo(name).isFile() || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // By name only: a page without a charset is decoded by the engine's default, like any file.
    const QString type =
        QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    job->reply(type.toUtf8(), file);
}
