#pragma once

#include <QString>

#include <functional>

class QNetworkAccessManager;

// The installed version and the version the publisher has published.
namespace getversion {

// The installed version of the program, from its package information.
QString getAppVersion();

// The address of the update files: the configuration's UPDATE_BASE_URL (the
// publisher's backend, which need not be the shop's BASE_URL).
QString updateBaseUrl();
// The public object of the update bucket named `name` on that host.
QString updateObjectUrl(const QString& name);

// A version text of one to four whole numbers joined by "."; blanks around
// it are ignored. Anything else is no version.
bool isVersion(const QString& text);

// -1 when `installed` is older than `published`, 1 when newer, 0 when equal.
// The parts are compared as numbers from the left, missing parts are 0
// (1.2 equals 1.2.0, 1.9.9 is older than 1.10.0); a text that is no version
// counts as 0.0.0.
int compareVersions(const QString& installed, const QString& published);

// Reads the published version file with one GET without extra headers; any
// status but 200, a body that is too long or any failure gives "0.0.0".
void runExecutable(QNetworkAccessManager& network, std::function<void(QString)> done);

// Reads the published version afresh and compares the installed one with
// it: -1 when a newer version is published. Never fails.
void checkUpdates(QNetworkAccessManager& network, std::function<void(int)> done);

} // namespace getversion
