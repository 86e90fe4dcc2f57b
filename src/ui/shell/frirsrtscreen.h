#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

// Where the workstation's data file is: the preferences `datapath` and
// `datapath2`, written only by the data-file screen.
namespace frirsrtscreen {

// The text of `datapath`, or none when it is absent.
std::optional<QString> getpathFromPrefs();

// Writes a text preference; fails when the store could not be written.
Status savepathInPrefs(const QString& key, const QString& text);

// The value kept in `datapath2`: the file's folder when the file bears the
// standard name "belvoqpos.Belvoq", else the whole path unchanged.
QString secondPathOf(const QString& path);

// Stores a chosen data file in both preferences (native separators),
// `datapath` first; the first failed write ends it.
Status storeChosenPath(const QString& path);

} // namespace frirsrtscreen
