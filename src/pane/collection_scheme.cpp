#include "pane/collection_scheme.h"

#include "catalogue/collection.h"
#include "viewer/collection_url.h"

#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <unistd.h>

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
    if (!path) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Opened once, beneath the folder, and served from that handle: nothing found by the name
    // afterwards can be something else.
    const RegularFile opened = OpenCollectionFile(*path, MaxPageFileBytes);
    switch (opened.status) {
    case RegularFileStatus::Ok:
        break;
    case RegularFileStatus::Missing:
    case RegularFileStatus::NotRegular:
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    default:
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    auto *file = new QFile(job);
    if (!file->open(opened.handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.handle);
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // By name only: a page without a charset is decoded by the engine's default, like any file.
    const QString name = QString::fromStdString(*path);
    const QString type =
        QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    job->reply(type.toUtf8(), file);
}
